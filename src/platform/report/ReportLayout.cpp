/*
 * Splits a form's bands over pages. layOut() walks the whole report once with a Cursor, moving
 * through title, per-row group footer, group header and detail, last group footer and summary, and
 * saves the cursor at each page start. page() copies its saved cursor and repeats the same walk,
 * this time recording placements. Both passes run fillPage() with the same arithmetic, so the
 * placements agree with the page count. Reading group values moves the data source.
 */
#include "platform/report/ReportLayout.h"

#include "platform/report/ReportDataSource.h"

#include <algorithm>

using Kind = ReportBand::Kind;

ReportLayout::ReportLayout(const ReportForm &form, ReportDataSource &rows) : m_form(form), m_rows(rows) {}

void ReportLayout::layOut()
{
    m_title = m_form.band(Kind::Title);
    m_pageHeader = m_form.band(Kind::PageHeader);
    m_groupHeader = m_form.band(Kind::GroupHeader);
    m_detail = m_form.band(Kind::Detail);
    m_groupFooter = m_form.band(Kind::GroupFooter);
    m_summary = m_form.band(Kind::Summary);
    // Without a named group field no group footer is ever produced.
    m_grouped = m_groupHeader && !m_groupHeader->groupField.isEmpty();
    m_rowCount = m_rows.rowCount();

    m_pageStarts.clear();
    Cursor cursor;
    m_pageStarts.push_back(cursor);
    // Each page places at least its first item, so every pass advances and the loop ends; a report
    // with no rows or bands still has one page.
    while (fillPage(cursor, nullptr))
        m_pageStarts.push_back(cursor);
    m_laidOut = true;
}

int ReportLayout::pageCount()
{
    if (!m_laidOut)
        layOut();
    return int(m_pageStarts.size());
}

QList<BandPlacement> ReportLayout::page(int index)
{
    QList<BandPlacement> placements;
    if (index < 0 || index >= pageCount())
        return placements;
    Cursor cursor = m_pageStarts[size_t(index)];
    fillPage(cursor, &placements);
    return placements;
}

QVariant ReportLayout::groupValue(int row)
{
    // Leaves the data source standing on that row.
    m_rows.moveTo(row);
    return m_rows.field(m_groupHeader->groupField);
}

std::optional<ReportLayout::Item> ReportLayout::nextItem(Cursor &c)
{
    using Stage = Cursor::Stage;
    using Step = Cursor::Step;
    for (;;) {
        switch (c.stage) {
        case Stage::Title:
            c.stage = Stage::Rows;
            if (m_title)
                return Item{m_title, m_rowCount > 0 ? 0 : -1, 0};
            break;

        case Stage::Rows:
            if (c.row >= m_rowCount) {
                c.stage = Stage::LastFooter;
                break;
            }
            if (c.step == Step::CloseGroup) {
                c.step = Step::OpenGroup;
                if (!m_grouped)
                    continue;
                const QVariant value = groupValue(c.row);
                // The first row always opens a group. Rows 0-2 of value A and 3-4 of B: at row 3
                // the footer comes for row 2 with 3 - 0 = 3 rows, then the header for row 3.
                c.groupChanged = c.row == 0 || value != c.groupValue;
                if (!c.groupChanged)
                    continue;
                const int closedStart = c.groupStart;
                c.groupValue = value;
                c.groupStart = c.row;
                // The step is already OpenGroup, so the next call returns the new group's header.
                if (c.row > 0 && m_groupFooter)
                    return Item{m_groupFooter, c.row - 1, c.row - closedStart};
            } else if (c.step == Step::OpenGroup) {
                c.step = Step::Detail;
                if (c.groupChanged)
                    return Item{m_groupHeader, c.row, 0};
            } else {
                c.step = Step::CloseGroup;
                c.groupChanged = false;
                // The row advances before returning, so the detail item carries c.row - 1.
                ++c.row;
                if (m_detail)
                    return Item{m_detail, c.row - 1, 0};
            }
            break;

        case Stage::LastFooter:
            c.stage = Stage::Summary;
            if (m_grouped && m_groupFooter && m_rowCount > 0)
                return Item{m_groupFooter, m_rowCount - 1, m_rowCount - c.groupStart};
            break;

        case Stage::Summary:
            c.stage = Stage::End;
            if (m_summary)
                return Item{m_summary, m_rowCount - 1, 0};
            break;

        case Stage::End:
            return std::nullopt;
        }
    }
}

bool ReportLayout::fillPage(Cursor &cursor, QList<BandPlacement> *placements)
{
    const ReportPage &page = m_form.page();
    const QRectF content = page.contentRect();
    const qreal columnWidth = page.columnWidth();
    const int columns = std::max(1, page.columns);

    qreal top = content.top();
    qsizetype headerIndex = -1;
    if (m_pageHeader) {
        if (placements) {
            headerIndex = placements->size();
            // Its height is reserved in the counting pass too, so both passes start the bands at
            // the same top.
            placements->append(
                {m_pageHeader, -1, QRectF(content.left(), top, content.width(), m_pageHeader->height), 0});
        }
        top += m_pageHeader->height;
    }

    // Column bands run down columnTop .. bottom of the current column; a band spanning the columns
    // goes below everything placed so far and restarts the columns under it.
    qreal columnTop = top;
    qreal columnY = top;
    qreal lowest = top;
    int column = 0;
    bool placedAny = false;
    bool more = false;
    int firstRow = -1;

    for (;;) {
        const Cursor before = cursor;
        const std::optional<Item> item = nextItem(cursor);
        if (!item)
            break;
        const qreal height = item->band->height;
        QRectF rect;
        // The first band of a page always goes on it, even one taller than the page.
        if (item->band->spansColumns()) {
            if (placedAny && lowest + height > content.bottom()) {
                // Restoring the cursor makes this item the first of the next page, the start
                // layOut() saves.
                cursor = before;
                more = true;
                break;
            }
            rect = QRectF(content.left(), lowest, content.width(), height);
            lowest += height;
            columnTop = columnY = lowest;
            column = 0;
        } else {
            // Content bottom 1000, columnTop 100, height 300, two columns: bands go at 100, 400
            // and 700 in column 0, the fourth moves to column 1 at 100, and only a full last
            // column ends the page.
            while (placedAny && columnY + height > content.bottom() && column + 1 < columns) {
                ++column;
                columnY = columnTop;
            }
            if (placedAny && columnY + height > content.bottom()) {
                cursor = before;
                more = true;
                break;
            }
            rect = QRectF(content.left() + column * columnWidth, columnY, columnWidth, height);
            columnY += height;
            lowest = std::max(lowest, columnY);
        }
        if (!placedAny)
            firstRow = item->row;
        placedAny = true;
        if (placements)
            placements->append({item->band, item->row, rect, item->groupRowCount});
    }

    if (headerIndex >= 0)
        (*placements)[headerIndex].row = firstRow;
    // True only when the page ended for lack of room, so more items remain.
    return more;
}
