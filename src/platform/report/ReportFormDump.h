#pragma once

#include <QString>

class ReportForm;

// The whole geometry and look of a form as text, one line per page set-up, band and element, in
// drawing order: what a golden file keeps so that a moved box or a changed font shows up as a
// one-line difference. Lengths are ReportPixel, rounded to hundredths; texts are quoted with C-style
// escapes. Pictures are given by their size only, and the band hook not at all.
QString describeForm(const ReportForm &form);
