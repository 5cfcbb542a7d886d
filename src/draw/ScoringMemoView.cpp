#include "draw/ScoringMemoView.h"

#include "draw/ScoringMemoModel.h"
#include "draw/ScoringPass.h"

#include <QEvent>
#include <QFontMetrics>

#include <algorithm>

ScoringMemoView::ScoringMemoView(const ScoringPass &pass, QWidget *parent)
    : QListView(parent), m_model(new ScoringMemoModel(pass, this))
{
    setModel(m_model);
    setUniformItemSizes(true); // no row is measured: a million of them cost nothing to lay out
    setTextElideMode(Qt::ElideNone);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // A new draw may give its cards longer lots, and so longer winner lines.
    connect(&pass, &ScoringPass::memoChanged, this, &ScoringMemoView::layOutRows);
    layOutRows();
}

void ScoringMemoView::showNotice(const QStringList &lines)
{
    m_model->showNotice(lines);
}

void ScoringMemoView::resizeEvent(QResizeEvent *event)
{
    QListView::resizeEvent(event);
    layOutRows();
}

void ScoringMemoView::changeEvent(QEvent *event)
{
    QListView::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        layOutRows();
}

// The fixed-pitch font makes every character as wide as a digit.
void ScoringMemoView::layOutRows()
{
    const QFontMetrics metrics(font());
    const int characterWidth = std::max(1, metrics.horizontalAdvance(QLatin1Char('0')));
    const int margin = 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 2;
    const int columns =
        std::max((viewport()->width() - margin) / characterWidth, m_model->widestWinnerLine());
    m_model->setRowLayout(columns, QSize(columns * characterWidth + margin, metrics.height()));
}
