#pragma once

#include <QAbstractScrollArea>
#include <QModelIndex>

class QAbstractItemModel;
class QItemSelectionModel;

// A read-only grid of a model's rows with one row chosen at a time, for tables that can run to
// millions of rows (the register, the winners of a line prize). A table view keeps eight bytes
// for every row in its header, and builds them again on every reset: ten million winners cost it
// more memory than the rest of the program. This grid keeps nothing per row: it scrolls by rows
// and asks the model only for the rows in sight.
class RowGrid : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit RowGrid(QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model);
    QAbstractItemModel *model() const { return m_model; }
    QItemSelectionModel *selectionModel() const { return m_selection; }
    QModelIndex currentIndex() const;
    // Chooses the index's row and brings it into sight.
    void setCurrentIndex(const QModelIndex &index);
    void scrollToBottom();
    // The first row in sight and how many fit whole.
    int firstShownRow() const;
    int rowsOnScreen() const;
    // The texts of the rows in sight, their cells joined by tabs.
    QStringList shownRows() const;

signals:
    void doubleClicked(const QModelIndex &index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    int rowCount() const;
    int rowAt(int y) const;
    QRect cellRect(int shownRow, int column) const;
    void paintHeader(QPainter &painter) const;
    void paintCell(QPainter &painter, const QModelIndex &index, const QRect &place, bool chosen) const;
    void scrollToRow(int row);
    void updateScrollBars();

    QAbstractItemModel *m_model = nullptr;
    QItemSelectionModel *m_selection = nullptr;
    int m_rowHeight = 1;
    int m_headerHeight = 1;
};
