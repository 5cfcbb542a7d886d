#pragma once

#include "draw/ScoringPass.h"
#include "platform/report/ReportDataSource.h"
#include "platform/report/ReportFormDescription.h"

#include <QDate>

// The result sheet of a draw (FormSantinho): the winners and the cards with the fewest points,
// one group each with its count, and the balls in the order they came. Printed or saved as PDF
// from the preview that opens after each ball once a card is full.
ReportFormDescription resultSheetFormDescription();

// The texts that change from draw to draw: the event's title, the day, the card kind and the
// order of the balls; the group footers count their cards as they print.
void fillResultSheet(ReportForm &form, const QString &title, const QDate &day, const QString &kindText,
                     const QString &orderText);

// The fewest-points list as the sheet's rows (fields Ordem and Numero), winners first.
MemoryRows resultSheetRows(const std::vector<FewestPointsRow> &rows);
