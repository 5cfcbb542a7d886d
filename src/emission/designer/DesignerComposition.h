#pragma once

class DesignerLayout;
class QString;
class ReportForm;

// "Procede a emissão": the blocks of the designer's sheet form go where the layout's handles stand
// (DesignerScale times the handle's place, in report pixels from the card band's corner), and the
// options decide what prints. A hidden handle or a suppressed block goes to the ParkedPosition,
// off every page. Composing twice from the same layout gives the same form. The background picture
// is the operator's, which two of the sheets load here rather than in the print run.
void composeSheets(const DesignerLayout &layout, ReportForm &form, const QString &backgroundPicture);
