#pragma once

#include "platform/report/ReportDocument.h"

#include <QImage>
#include <QList>

class QWidget;

// The modal preview of a report, from which the operator prints it or saves it as PDF. Tests
// switch it to recording mode, in which show() opens nothing and returns at once: it records the
// form's name, its page count and the pages asked for, as images and as printed texts, while the
// rows are still there to read.
class ReportPreview
{
public:
    // Returns when the operator closes the preview.
    static void show(ReportDocument &document, QWidget *parent);

    // --- for tests ---
    struct Page
    {
        int index;
        QImage image; // at 1 device pixel per ReportPixel
        QList<PrintedText> texts;
    };
    struct Shown
    {
        QString formName;
        int pageCount;
        QList<Page> pages;
    };
    // Pages to record by index; a negative index counts from the end (-1: the last page).
    static void startRecording(const QList<int> &pagesToRecord = {0, -1});
    static QList<Shown> takeShown();
};

// Shows the printer set-up dialog and prints the report when the operator confirms; a printer
// that cannot start is reported to the operator. Returns whether the pages were printed.
bool printWithPrinterSetup(ReportDocument &document, QWidget *parent);
