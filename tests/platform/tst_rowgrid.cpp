#include "platform/widgets/RowGrid.h"

#include <QAbstractTableModel>
#include <QAccessible>
#include <QApplication>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace {

// Ten million rows made from their position, as the winners of a line prize can be: row r reads
// "r" and "r*2", so a row shown out of its place is seen at once.
class CountingModel : public QAbstractTableModel
{
public:
    int rows = 10'000'000;

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : rows; }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        return QString::number(qint64(index.row()) * (index.column() + 1));
    }
    void setRows(int count)
    {
        beginResetModel();
        rows = count;
        endResetModel();
    }
};

struct GridFixture
{
    CountingModel model;
    RowGrid grid;

    GridFixture()
    {
        grid.resize(300, 240);
        grid.setModel(&model);
        grid.show();
    }
    int current() const { return grid.currentIndex().row(); }
    // The header is one row high, in the grid's font with a little room around the text.
    int rowHeight() const { return grid.fontMetrics().height() + 6; }
    int headerHeight() const { return rowHeight(); }
    // The y of a shown row's middle, in the viewport.
    int middleOf(int shownRow) const { return headerHeight() + shownRow * rowHeight() + rowHeight() / 2; }
};

} // namespace

class TestRowGrid : public QObject
{
    Q_OBJECT

private slots:
    // From a current row, a key moves to the row that follows, never past either end, and the rows
    // in sight follow the current one.
    void keysMoveTheCurrentRow_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("pages");    // pages of rows moved, 0 for one row
        QTest::addColumn<int>("expected"); // -1: the last row

        QTest::newRow("down") << 5 << int(Qt::Key_Down) << 0 << 6;
        QTest::newRow("up") << 5 << int(Qt::Key_Up) << 0 << 4;
        QTest::newRow("up at the top") << 0 << int(Qt::Key_Up) << 0 << 0;
        QTest::newRow("down at the bottom") << -1 << int(Qt::Key_Down) << 0 << -1;
        QTest::newRow("page down") << 5 << int(Qt::Key_PageDown) << 1 << 5;
        QTest::newRow("page up near the top") << 2 << int(Qt::Key_PageUp) << 0 << 0;
        QTest::newRow("end") << 5 << int(Qt::Key_End) << 0 << -1;
        QTest::newRow("home") << 9'999'000 << int(Qt::Key_Home) << 0 << 0;
    }
    void keysMoveTheCurrentRow()
    {
        QFETCH(int, start);
        QFETCH(int, key);
        QFETCH(int, pages);
        QFETCH(int, expected);
        GridFixture f;
        const int last = f.model.rows - 1;
        f.grid.setCurrentIndex(f.model.index(start < 0 ? last : start, 0));
        QTest::keyClick(&f.grid, Qt::Key(key));
        const int wanted = expected < 0 ? last : expected + pages * f.grid.rowsOnScreen();
        QCOMPARE(f.current(), wanted);
        QVERIFY(f.grid.firstShownRow() <= wanted && wanted < f.grid.firstShownRow() + f.grid.rowsOnScreen());
    }

    // The grid's last row in sight is the model's last row, read in its place; the scroll bar goes
    // no further.
    void theLastRowsReadInTheirPlaces()
    {
        GridFixture f;
        f.grid.scrollToBottom();
        const QStringList rows = f.grid.shownRows();
        QCOMPARE(rows.size(), f.grid.rowsOnScreen());
        QCOMPARE(rows.last(), QString("9999999\t19999998"));
        QCOMPARE(rows.first(),
                 QString("%1\t%2").arg(10'000'000 - rows.size()).arg(2 * (10'000'000 - rows.size())));
        QCOMPARE(f.grid.verticalScrollBar()->maximum(), 10'000'000 - f.grid.rowsOnScreen());
        QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(&f.grid);
        QVERIFY(reader->text(QAccessible::Value).endsWith("9999999\t19999998"));
    }

    // A click chooses the row under the pointer, a double click names it; the header and the room
    // below the last row choose nothing.
    void clicksChooseTheRowUnderThePointer()
    {
        GridFixture f;
        f.grid.verticalScrollBar()->setValue(1000);
        QSignalSpy named(&f.grid, &RowGrid::doubleClicked);
        QTest::mouseClick(f.grid.viewport(), Qt::LeftButton, {}, QPoint(20, f.middleOf(2)));
        QCOMPARE(f.current(), 1002);
        QTest::mouseDClick(f.grid.viewport(), Qt::LeftButton, {}, QPoint(20, f.middleOf(3)));
        QCOMPARE(named.size(), 1);
        QCOMPARE(named.first().first().toModelIndex().row(), 1003);
        QTest::mouseClick(f.grid.viewport(), Qt::LeftButton, {}, QPoint(20, f.headerHeight() / 2));
        QCOMPARE(f.current(), 1003);

        f.model.setRows(2);
        QTest::mouseClick(f.grid.viewport(), Qt::LeftButton, {}, QPoint(20, f.middleOf(4)));
        QCOMPARE(f.current(), -1); // the reset forgot the row; nothing is under the pointer
        QCOMPARE(f.grid.verticalScrollBar()->maximum(), 0);
    }
};

QTEST_MAIN(TestRowGrid)
#include "tst_rowgrid.moc"
