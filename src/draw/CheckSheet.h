#pragma once

#include "draw/CardCheck.h"
#include "draw/DrawType.h"
#include "platform/report/ReportFormDescription.h"

#include <QStringList>

// The check sheet (TFormRelConf): one checked card on a small page, its numbers in a framed grid
// under the column letters, an X over each number drawn when it was checked, the card number and
// its code beside the grid, and the notice that the sheet claims no prize. Printed or saved as
// PDF from the check window's preview; the form prints once, from its elements alone.
ReportFormDescription checkSheetFormDescription();

// The grid and the texts of the card as checked; the positions the card kind does not count print
// neither number nor X. The empty check prints an empty grid.
void fillCheckSheet(ReportForm &form, const CardCheck::Result &check, CardKind kind,
                    const QStringList &columnTitles);
