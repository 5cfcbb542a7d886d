#include "draw/ScoringMemoView.h"

#include "draw/ScoringMemoModel.h"
#include "draw/ScoringPass.h"
#include "platform/widgets/ShownRowsAccessible.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace {

constexpr int kMargin = 3; // between the frame and the text, in pixels

} // namespace

ScoringMemoView::ScoringMemoView(const ScoringPass &pass, QWidget *parent)
    : QAbstractScrollArea(parent), m_model(new ScoringMemoModel(pass, this))
{
    ShownRowsAccessible<ScoringMemoView, QAccessible::StaticText>::install();
    setFocusPolicy(Qt::StrongFocus); // the arrows and page keys scroll it
    connect(m_model, &QAbstractItemModel::modelReset, this, &ScoringMemoView::updateScrollBars);
    // A new draw may give its cards longer lots, and so longer winner lines.
    connect(&pass, &ScoringPass::memoChanged, this, &ScoringMemoView::layOutRows);
    layOutRows();
}

void ScoringMemoView::showNotice(const QStringList &lines)
{
    m_model->showNotice(lines);
}

// The rows that fit whole between the margins.
int ScoringMemoView::rowsOnScreen() const
{
    return std::max(1, (viewport()->height() - 2 * kMargin) / m_rowHeight);
}

QStringList ScoringMemoView::shownRows() const
{
    QStringList rows;
    const int first = verticalScrollBar()->value();
    const int end = std::min(m_model->rowCount(), first + rowsOnScreen() + 1); // and the one cut short
    for (int row = first; row < end; ++row)
        rows << m_model->index(row).data().toString();
    return rows;
}

void ScoringMemoView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Text));
    const int ascent = fontMetrics().ascent();
    const QStringList rows = shownRows();
    for (qsizetype i = 0; i < rows.size(); ++i)
        painter.drawText(kMargin - horizontalScrollBar()->value(), kMargin + int(i) * m_rowHeight + ascent,
                         rows[i]);
}

void ScoringMemoView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    layOutRows();
}

void ScoringMemoView::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        layOutRows();
}

void ScoringMemoView::scrollContentsBy(int, int)
{
    viewport()->update();
}

// Wrapped to the width shown, but never narrower than the longest winner line: those are not
// wrapped, so that the n-th row stays the n-th line. The fixed-pitch font makes every character
// as wide as a digit.
void ScoringMemoView::layOutRows()
{
    const QFontMetrics metrics(font());
    const int characterWidth = std::max(1, metrics.horizontalAdvance(QLatin1Char('0')));
    m_rowHeight = std::max(1, metrics.lineSpacing());
    const int columns =
        std::max((viewport()->width() - 2 * kMargin) / characterWidth, m_model->widestWinnerLine());
    m_contentWidth = columns * characterWidth + 2 * kMargin;
    m_model->setWrapColumns(columns);
    updateScrollBars();
}

void ScoringMemoView::updateScrollBars()
{
    verticalScrollBar()->setRange(0, std::max(0, m_model->rowCount() - rowsOnScreen()));
    verticalScrollBar()->setPageStep(rowsOnScreen());
    horizontalScrollBar()->setRange(0, std::max(0, m_contentWidth - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    viewport()->update();
}
