/*
 * Works out a form's paper from its set-up, in millimetres and in ReportPixel. pageSizeOf picks a
 * standard QPageSize or an exact custom one. The size methods turn it as the orientation says, and
 * contentRect and columnWidth take the margins and columns from it.
 */
#include "platform/report/ReportPage.h"

#include "platform/report/ReportUnits.h"

#include <QPageSize>

#include <algorithm>

namespace {

QPageSize pageSizeOf(const ReportPage &page)
{
    switch (page.paper) {
    case ReportPage::Paper::A4:
        return QPageSize(QPageSize::A4);
    case ReportPage::Paper::A5:
        return QPageSize(QPageSize::A5);
    case ReportPage::Paper::Letter:
        return QPageSize(QPageSize::Letter);
    case ReportPage::Paper::Custom:
        break;
    }
    // ExactMatch keeps the custom size as given, instead of snapping it to a nearby standard size.
    return QPageSize(page.customSizeMm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
}

} // namespace

ReportPage ReportPage::custom(QSizeF sizeMm, QMarginsF marginsMm)
{
    ReportPage page;
    page.paper = Paper::Custom;
    page.customSizeMm = sizeMm;
    page.marginsMm = marginsMm;
    return page;
}

QSizeF ReportPage::sizeMm() const
{
    const QSizeF portrait = pageSizeOf(*this).size(QPageSize::Millimeter);
    // QPageSize gives portrait sizes, so landscape swaps them: A4's 210 × 297 mm becomes 297 ×
    // 210.
    return orientation == QPageLayout::Landscape ? portrait.transposed() : portrait;
}

QSizeF ReportPage::size() const
{
    const QSizeF mm = sizeMm();
    return {fromMm(mm.width()), fromMm(mm.height())};
}

QRectF ReportPage::contentRect() const
{
    const QRectF paper(QPointF(0, 0), size());
    return paper.adjusted(fromMm(marginsMm.left()), fromMm(marginsMm.top()), -fromMm(marginsMm.right()),
                          -fromMm(marginsMm.bottom()));
}

qreal ReportPage::columnWidth() const
{
    // With zero or negative columns this divides by 1, giving a single column instead of a
    // division by zero.
    return contentRect().width() / std::max(1, columns);
}

QPageLayout ReportPage::pageLayout() const
{
    // No device margins: the form's own margins are applied through contentRect.
    return QPageLayout(pageSizeOf(*this), orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}
