#pragma once

#include "platform/report/ReportForm.h"

#include <QList>
#include <QVariant>

#include <optional>
#include <vector>

class ReportDataSource;

// One band as it lands on a page.
struct BandPlacement
{
    const ReportBand *band = nullptr;
    int row = -1;          // see BandPrint::row
    QRectF rect;           // ReportPixel from the paper's top-left corner
    int groupRowCount = 0; // group footers: rows of the group they close
};

// Places the bands of a form on pages. The bands follow one another in report order: the title,
// then per row a group footer and header where the group value changes and the detail, then the
// last group footer and the summary. Column bands fill a page's columns top to bottom, one column
// after the other; a band that does not fit starts the next column or page. Every page begins
// with the page header, which belongs to the page's first row. Band heights are fixed, so pages
// are found from the row count (and the group values) without painting anything.
//
// Only where each page starts is kept: a page's placements are worked out again when it is
// asked for, so memory does not grow with the page count.
class ReportLayout
{
public:
    ReportLayout(const ReportForm &form, ReportDataSource &rows);

    int pageCount();
    // The bands of page 0 .. pageCount() - 1, page header first.
    QList<BandPlacement> page(int index);

private:
    // Where the band sequence stands: enough to resume it at any page start.
    struct Cursor
    {
        enum class Stage
        {
            Title,
            Rows,
            LastFooter,
            Summary,
            End
        };
        enum class Step
        {
            CloseGroup,
            OpenGroup,
            Detail
        };
        Stage stage = Stage::Title;
        Step step = Step::CloseGroup;
        int row = 0;
        bool groupChanged = false;
        QVariant groupValue;
        int groupStart = 0;
    };
    struct Item
    {
        const ReportBand *band;
        int row;
        int groupRowCount;
    };

    std::optional<Item> nextItem(Cursor &cursor);
    // Places the bands of one page from the cursor on; the cursor ends at the first band that
    // did not fit. Returns whether any band is left for later pages.
    bool fillPage(Cursor &cursor, QList<BandPlacement> *placements);
    QVariant groupValue(int row);
    void layOut();

    const ReportForm &m_form;
    ReportDataSource &m_rows;
    const ReportBand *m_title = nullptr;
    const ReportBand *m_pageHeader = nullptr;
    const ReportBand *m_groupHeader = nullptr;
    const ReportBand *m_detail = nullptr;
    const ReportBand *m_groupFooter = nullptr;
    const ReportBand *m_summary = nullptr;
    bool m_grouped = false;
    int m_rowCount = 0;
    std::vector<Cursor> m_pageStarts;
    bool m_laidOut = false;
};
