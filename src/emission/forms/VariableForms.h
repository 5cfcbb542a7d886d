#pragma once

#include "platform/report/ReportFormDescription.h"

// The sheet forms whose blocks a layout designer places. Each element has its size and font here;
// its place on the card is set by the designer's composition before every print, so the forms
// leave every block the designer moves at the band's corner.
namespace sheetform {

// One card per A4 page with up to nine frames, six card-number blocks, a check matrix and a stub.
ReportFormDescription formCar9();
// Up to six large frames on A4.
ReportFormDescription formCarG();
// Two or three cards across A4 landscape, each with one or two frames.
ReportFormDescription formCar23();
// Up to nine small frames on A5, or two such cards side by side on A4 landscape.
ReportFormDescription formCarA5();
// The 25 numbers placed one by one, one or two cards per A4 page.
ReportFormDescription formCar25();

// Element names shared by these forms and the compositions that place them.
QString frameElement(const char *family, int frame, int part = 0); // such as h34: rule 4 of frame 3
QString numberCellElement(int frame, int place);                   // C<frame><place>: N<place> in the frame

} // namespace sheetform
