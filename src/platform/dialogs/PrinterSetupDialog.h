#pragma once

#include <QString>

class QPrinter;
class QWidget;

// The one way the program shows the printer set-up dialog. Tests switch it to recording mode, in
// which nothing is shown: each showing is counted and answered with the next queued choice, and
// with "cancelled" when none is queued.
class PrinterSetupDialog
{
public:
    struct Choice
    {
        bool accepted = false;
        QString pdfFile; // accepted: print to this PDF file

        static Choice cancelled() { return {}; }
        static Choice printToPdf(const QString &path) { return {true, path}; }
    };

    // True when the operator confirmed; the printer then holds the choices made.
    static bool run(QPrinter &printer, QWidget *parent);

    // --- for tests ---
    static void startRecording();
    static void setNextChoice(const Choice &choice);
    static int takeShownCount();
};
