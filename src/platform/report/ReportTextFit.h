#pragma once

#include "platform/report/ReportElement.h"

// How a text element's words are laid into its box: flags for QPainter::drawText and for measuring
// the same layout. Memos wrap at word boundaries, the other texts stay on one line; all hang from
// the top of the box and may run past it.
int textLayoutFlags(const ReportElement &element);

// The box a text element prints in, ReportPixel. An element without autoSize prints in its own box.
// With autoSize, a Label or DataText gets the width of its text, and any text gets a taller box
// when it needs more height than its box gives: a single line the font's line height, a memo its
// lines wrapped to the box width. A box never gets shorter. Texts are measured once here, for the
// painter and for the text dumps alike, so that both see the same box on every device.
QRectF printedTextBox(const ReportElement &element, const ReportFont &font, const QRectF &box,
                      const QString &text);
