#pragma once

#include <QString>

class QPrinter;
class ReportDocument;

// Writes every page to a PDF file of the form's paper size. The file is replaced only once the
// whole document is written; on failure it is left as it was and the reason is given.
bool writeReportPdf(ReportDocument &document, const QString &path, QString *error);

// Gives the printer the form's paper and orientation and the whole sheet to draw on; done before
// the printer set-up dialog, so that the operator sees and may change them there.
void preparePrinter(QPrinter &printer, ReportDocument &document);

// Prints the pages the printer was set up for (all, or the range chosen in its dialog).
bool printReport(ReportDocument &document, QPrinter &printer, QString *error);
