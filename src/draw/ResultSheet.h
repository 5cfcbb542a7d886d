#pragma once

#include "draw/FewestPointsList.h"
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

// The fewest-points list as the sheet's rows (fields Ordem and Numero), winners first. A sheet of
// a million winners holds a million small rows; each row's texts are made as it prints.
class ResultSheetRows : public ReportDataSource
{
public:
    explicit ResultSheetRows(std::vector<FewestPointsRow> rows) : m_rows(std::move(rows)) {}

    int rowCount() const override { return int(m_rows.size()); }
    bool moveTo(int row) override;
    QVariant field(const QString &name) const override;

private:
    std::vector<FewestPointsRow> m_rows;
    int m_current = -1;
};
