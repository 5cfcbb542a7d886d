/*
 * Paints a model's rows as a header band over fixed-height cells and lets the operator choose one
 * row, keeping no state per row. The vertical scroll bar counts rows: its value is the first shown
 * row, and its range is the row count less the rows that fit. updateScrollBars derives the row and
 * header heights from the font and resets that range, so it runs on construction, setModel,
 * resize, font change and each model signal that can change the row count. Keys and clicks set the
 * current index through the selection model, whose currentChanged scrolls that row into sight and
 * repaints. Painting asks the model only for the rows in view.
 */
#include "platform/widgets/RowGrid.h"

#include "platform/widgets/ShownRowsAccessible.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>

#include <algorithm>

namespace {

constexpr int kPadding = 3; // around a cell's text, in pixels

} // namespace

RowGrid::RowGrid(QWidget *parent) : QAbstractScrollArea(parent)
{
    // Registers, once for the class, the accessible factory that reads shownRows to screen
    // readers.
    ShownRowsAccessible<RowGrid, QAccessible::List>::install();
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff); // the columns share the width
    updateScrollBars();
}

void RowGrid::setModel(QAbstractItemModel *model)
{
    m_model = model;
    // A selection model tracks a single model, so each new model gets a selection model of its
    // own.
    delete m_selection;
    m_selection = new QItemSelectionModel(model, this);
    connect(model, &QAbstractItemModel::modelReset, this, &RowGrid::updateScrollBars);
    connect(model, &QAbstractItemModel::layoutChanged, this, &RowGrid::updateScrollBars);
    connect(model, &QAbstractItemModel::rowsInserted, this, &RowGrid::updateScrollBars);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &RowGrid::updateScrollBars);
    // Changed data keeps the row count, so a repaint is all it needs.
    connect(model, &QAbstractItemModel::dataChanged, viewport(), qOverload<>(&QWidget::update));
    connect(m_selection, &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &current) {
        // currentChanged fires however the row changes (keys, clicks or a caller's
        // setCurrentIndex), so bringing the row into sight is done here once for all of them.
        if (current.isValid())
            scrollToRow(current.row());
        viewport()->update();
    });
    updateScrollBars();
}

QModelIndex RowGrid::currentIndex() const
{
    return m_selection ? m_selection->currentIndex() : QModelIndex();
}

void RowGrid::setCurrentIndex(const QModelIndex &index)
{
    if (m_selection)
        m_selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void RowGrid::scrollToBottom()
{
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

int RowGrid::rowCount() const
{
    return m_model ? m_model->rowCount() : 0;
}

int RowGrid::firstShownRow() const
{
    return verticalScrollBar()->value();
}

int RowGrid::rowsOnScreen() const
{
    // Counts only whole rows below the header, and at least 1, so paging still moves in a viewport
    // shorter than a row; a viewport 200 high with rows of 20 gives (200 - 20) / 20 = 9.
    return std::max(1, (viewport()->height() - m_headerHeight) / m_rowHeight);
}

QStringList RowGrid::shownRows() const
{
    QStringList rows;
    // Only rows that fit whole are read, unlike painting, which adds the row cut short.
    const int end = std::min(rowCount(), firstShownRow() + rowsOnScreen());
    for (int row = firstShownRow(); row < end; ++row) {
        QStringList cells;
        for (int column = 0; column < m_model->columnCount(); ++column)
            cells << m_model->index(row, column).data().toString();
        rows << cells.join(QLatin1Char('\t'));
    }
    return rows;
}

// The row under a point of the viewport, -1 over the header or below the last row.
int RowGrid::rowAt(int y) const
{
    if (y < m_headerHeight)
        return -1;
    // With rows and header 20 high and first shown row 100, y = 65 gives 100 + 45 / 20 = 102.
    const int row = firstShownRow() + (y - m_headerHeight) / m_rowHeight;
    return row < rowCount() ? row : -1;
}

// The columns share the width; the last takes what the division leaves.
QRect RowGrid::cellRect(int shownRow, int column) const
{
    // At least 1 column, so a model with no columns does not divide by zero.
    const int columns = std::max(1, m_model->columnCount());
    // For a viewport 103 wide with 4 columns, the widths are 25, 25, 25 and 28.
    const int width = viewport()->width() / columns;
    const int left = column * width;
    const int right = column == columns - 1 ? viewport()->width() : left + width;
    return {left, m_headerHeight + shownRow * m_rowHeight, right - left, m_rowHeight};
}

void RowGrid::paintEvent(QPaintEvent *)
{
    if (!m_model)
        return;
    QPainter painter(viewport());
    paintHeader(painter);
    const int current = currentIndex().row();
    const int end = std::min(rowCount(), firstShownRow() + rowsOnScreen() + 1); // and the one cut short
    for (int row = firstShownRow(); row < end; ++row)
        for (int column = 0; column < m_model->columnCount(); ++column)
            paintCell(painter, m_model->index(row, column), cellRect(row - firstShownRow(), column),
                      row == current);
}

void RowGrid::paintHeader(QPainter &painter) const
{
    for (int column = 0; column < m_model->columnCount(); ++column) {
        QStyleOptionHeader option;
        option.initFrom(this);
        // Row 0's cell moved up by the header height gives each column's header, with the same
        // left edge and width as its cells.
        option.rect = cellRect(0, column).translated(0, -m_headerHeight);
        option.rect.setHeight(m_headerHeight);
        option.section = column;
        option.text = m_model->headerData(column, Qt::Horizontal).toString();
        option.textAlignment = Qt::AlignCenter;
        style()->drawControl(QStyle::CE_Header, &option, &painter, this);
    }
}

void RowGrid::paintCell(QPainter &painter, const QModelIndex &index, const QRect &place, bool chosen) const
{
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Normal : QPalette::Disabled;
    const QVariant background = index.data(Qt::BackgroundRole);
    // The chosen row's highlight wins over any background the model gives.
    if (chosen)
        painter.fillRect(place, palette().color(group, QPalette::Highlight));
    else if (background.canConvert<QBrush>())
        painter.fillRect(place, background.value<QBrush>());
    painter.setPen(palette().color(group, QPalette::Mid));
    // Only the bottom and right edges are drawn; the neighbouring cells above and to the left draw
    // the other grid lines.
    painter.drawLine(place.bottomLeft(), place.bottomRight());
    painter.drawLine(place.topRight(), place.bottomRight());
    const QVariant font = index.data(Qt::FontRole);
    painter.setFont(font.canConvert<QFont>() ? font.value<QFont>() : this->font());
    painter.setPen(palette().color(group, chosen ? QPalette::HighlightedText : QPalette::Text));
    const QVariant alignment = index.data(Qt::TextAlignmentRole);
    const auto flags =
        alignment.isValid() ? Qt::Alignment(alignment.toInt()) : Qt::AlignLeft | Qt::AlignVCenter;
    // The padding keeps the text off the grid lines on both sides.
    painter.drawText(place.adjusted(kPadding, 0, -kPadding, 0), int(flags), index.data().toString());
}

void RowGrid::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void RowGrid::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        updateScrollBars();
}

// Painting reads the scroll bar's value each time, so a scroll needs only a repaint; no pixels are
// moved.
void RowGrid::scrollContentsBy(int, int)
{
    viewport()->update();
}

void RowGrid::keyPressEvent(QKeyEvent *event)
{
    // With no rows, the clamp below would get an empty range, so the keys go to the base class.
    if (!m_model || rowCount() == 0)
        return QAbstractScrollArea::keyPressEvent(event);
    // No current row counts as row 0, so Down on a fresh grid chooses row 1.
    const int current = std::max(0, currentIndex().row());
    int row = -1;
    switch (event->key()) {
    case Qt::Key_Up:
        row = current - 1;
        break;
    case Qt::Key_Down:
        row = current + 1;
        break;
    case Qt::Key_PageUp:
        row = current - rowsOnScreen();
        break;
    case Qt::Key_PageDown:
        row = current + rowsOnScreen();
        break;
    case Qt::Key_Home:
        row = 0;
        break;
    case Qt::Key_End:
        row = rowCount() - 1;
        break;
    default:
        return QAbstractScrollArea::keyPressEvent(event);
    }
    // The clamp turns Up on the first row, or PageDown past the end, into the first or last row;
    // the current column is kept, or 0 when there is none.
    setCurrentIndex(m_model->index(std::clamp(row, 0, rowCount() - 1), std::max(0, currentIndex().column())));
}

void RowGrid::mousePressEvent(QMouseEvent *event)
{
    const int row = rowAt(event->position().toPoint().y());
    // A click over the header or below the last row chooses nothing.
    if (row >= 0 && event->button() == Qt::LeftButton)
        setCurrentIndex(m_model->index(row, 0));
}

void RowGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    const int row = rowAt(event->position().toPoint().y());
    if (row < 0 || event->button() != Qt::LeftButton)
        return;
    setCurrentIndex(m_model->index(row, 0)); // the row named is the row chosen
    emit doubleClicked(m_model->index(row, 0));
}

void RowGrid::scrollToRow(int row)
{
    // Scrolls the least distance: a row above the view becomes the first shown, and one below
    // becomes the last whole row; with 9 rows on screen, row 30 makes row 22 the first shown.
    if (row < firstShownRow())
        verticalScrollBar()->setValue(row);
    else if (row >= firstShownRow() + rowsOnScreen())
        verticalScrollBar()->setValue(row - rowsOnScreen() + 1);
}

void RowGrid::updateScrollBars()
{
    const QFontMetrics metrics(font());
    // A row is the font's line height plus padding above and below, and the header takes the same
    // height.
    m_rowHeight = metrics.height() + 2 * kPadding;
    m_headerHeight = m_rowHeight;
    // The range ends where the last row is the last whole row in sight: 1,000 rows with 9 on
    // screen give 0 to 991, and fewer rows than fit give 0 to 0.
    verticalScrollBar()->setRange(0, std::max(0, rowCount() - rowsOnScreen()));
    verticalScrollBar()->setPageStep(rowsOnScreen());
    viewport()->update();
}
