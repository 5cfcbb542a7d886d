/*
 * Tests how a report form's bands are placed on pages and in what order they are printed.
 * `ReportLayout` is checked directly for page counts and band rectangles, covering multi-column
 * detail flow, the title, page header and summary, oversized bands, and paper geometry.
 * `ReportDocument` is checked through the form's band hook, which `bandsPrinted` installs to
 * record the band kind, current row, page and group row count for every band printed while each
 * page's texts are produced. Several tests change the form after the document exists and expect
 * the next `pageTexts` call to reflect the change.
 */
#include "platform/report/ReportDataSource.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportForm.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportUnits.h"

#include <QtTest>

using Kind = ReportBand::Kind;

namespace {

// Builds `count` rows with a single field, Numero, holding 1 to `count`; row index i therefore
// shows the number i + 1.
MemoryRows numberedRows(int count)
{
    QList<QVariantList> rows;
    for (int i = 1; i <= count; ++i)
        rows.append(QVariantList{i});
    return MemoryRows({"Numero"}, rows);
}

// A4 with 10 mm margins leaves 1046.9 ReportPixel of height: four bands of 250 fit a column.
void makeColumnForm(ReportForm &form, int columns)
{
    // 1046.9 comes from 297 mm minus two 10 mm margins, that is 277 mm at 96 ReportPixel per inch.
    // With 250-pixel details, 4 × 250 = 1000 fits a column but 5 × 250 does not.
    form.page().columns = columns;
    ReportBand &detail = form.addBand(Kind::Detail, "DetailBand1", 250);
    detail.add(ReportElement::dataText("Numero", {0, 0, 60, 15}, "Numero"));
}

// One band print as seen by the hook. `page` is 1-based, and `groupRowCount` is non-zero only on
// group footers.
struct Seen
{
    Kind kind;
    int row;
    int page;
    int groupRowCount;
    bool operator==(const Seen &) const = default;
};

// Prints every page once through `pageTexts` while the hook records each band, then clears the
// hook. The hook captures the local list by reference, so it must not outlive this call.
QList<Seen> bandsPrinted(ReportDocument &document)
{
    QList<Seen> seen;
    document.form().setBandHook([&seen](ReportForm &, const BandPrint &print) {
        seen.append({print.band.kind, print.row, print.page, print.groupRowCount});
    });
    for (int page = 0; page < document.pageCount(); ++page)
        document.pageTexts(page);
    // Resetting to an empty hook stops later `pageTexts` calls from writing to the list after it
    // has gone out of scope.
    document.form().setBandHook({});
    return seen;
}

} // namespace

class TestReportLayout : public QObject
{
    Q_OBJECT

private slots:
    void columnsFillTopToBottomThenNextColumn();
    void pageHeaderBelongsToEachPagesFirstRow();
    void titleOnceAndSummaryBelowTheColumns();
    void groupsOpenAndCloseWhereTheValueChanges();
    void emptyRowsStillPrintTitleAndPageHeader();
    void bandTallerThanThePageStillPrints();
    void parkedHiddenAndOffPaperElementsPrintNowhere();
    void paperSizesAndOrientation_data();
    void paperSizesAndOrientation();
};

void TestReportLayout::columnsFillTopToBottomThenNextColumn()
{
    ReportForm form("TFormCar12");
    makeColumnForm(form, 3);
    MemoryRows rows = numberedRows(13);
    ReportLayout layout(form, rows);
    // 13 rows at 4 per column and 3 columns gives 12 rows on page 1 and the 13th row alone on page
    // 2.
    QCOMPARE(layout.pageCount(), 2);

    const QRectF content = form.page().contentRect();
    const qreal columnWidth = content.width() / 3;
    const QList<BandPlacement> first = layout.page(0);
    QCOMPARE(first.size(), 12);
    for (int row = 0; row < 12; ++row) {
        QCOMPARE(first[row].row, row);
        // Rows run down a column before moving right: row 5 goes in column 5 / 4 = 1, at a height
        // of 5 % 4 = 1 times 250.
        const QPointF expected(content.left() + (row / 4) * columnWidth, content.top() + (row % 4) * 250);
        QCOMPARE(first[row].rect.topLeft(), expected);
        QCOMPARE(first[row].rect.width(), columnWidth);
    }
    const QList<BandPlacement> second = layout.page(1);
    QCOMPARE(second.size(), 1);
    QCOMPARE(second[0].row, 12);
    QCOMPARE(second[0].rect.topLeft(), content.topLeft());
}

void TestReportLayout::pageHeaderBelongsToEachPagesFirstRow()
{
    ReportForm form("TFormCar25D");
    makeColumnForm(form, 2);
    ReportBand &header = form.addBand(Kind::PageHeader, "PageHeader", 100);
    header.add(ReportElement::dataText("Primeira", {0, 0, 60, 15}, "Numero"));
    // With the 100-pixel header, 1046.9 − 100 = 946.9 leaves room for 3 × 250 per column, so 6
    // rows fit a page and 7 rows make 2 pages.
    MemoryRows rows = numberedRows(7); // below a 100 header three bands fit a column: 6 a page
    ReportDocument document(form, rows);
    QCOMPARE(document.pageCount(), 2);

    const QList<Seen> seen = bandsPrinted(document);
    // The page header of page 1 is reported with row 0 current; entries 1 to 6 are the details for
    // rows 0 to 5.
    QCOMPARE(seen.first(), (Seen{Kind::PageHeader, 0, 1, 0}));
    QCOMPARE(seen[6], (Seen{Kind::Detail, 5, 1, 0}));
    // Row 6 is the first row of page 2, so it is current for page 2's header as well as for its
    // own detail.
    QCOMPARE(seen[7], (Seen{Kind::PageHeader, 6, 2, 0}));
    QCOMPARE(seen[8], (Seen{Kind::Detail, 6, 2, 0}));
    QCOMPARE(seen.size(), 9);

    // The header of page 2 is printed with that page's first row current.
    const QList<PrintedText> page2 = document.pageTexts(1);
    QCOMPARE(page2.first().elementName, QString("Primeira"));
    // Row index 6 holds the number 7, so the header's data text shows page 2's first row rather
    // than page 1's last row.
    QCOMPARE(page2.first().text, QString("7"));
    const QRectF content = form.page().contentRect();
    // page2[1] is the detail text, placed directly below the 100-pixel header.
    QCOMPARE(page2[1].box.top(), content.top() + 100);
}

void TestReportLayout::titleOnceAndSummaryBelowTheColumns()
{
    ReportForm form("TFormRel");
    makeColumnForm(form, 2);
    form.addBand(Kind::PageHeader, "PageHeader", 40);
    form.addBand(Kind::Title, "TitleBand1", 60);
    form.addBand(Kind::Summary, "SummaryBand1", 80);
    MemoryRows rows = numberedRows(9);
    ReportLayout layout(form, rows);

    const QRectF content = form.page().contentRect();
    // Page 1: header, title, then 2 columns of 3 bands (40 + 60 + 3 x 250 = 850 of 1046.9).
    const QList<BandPlacement> first = layout.page(0);
    QCOMPARE(first[0].band->kind, Kind::PageHeader);
    // The page header comes before the title; the title spans the full content width directly
    // under the 40-pixel header.
    QCOMPARE(first[1].band->kind, Kind::Title);
    QCOMPARE(first[1].rect, QRectF(content.left(), content.top() + 40, content.width(), 60));
    QCOMPARE(first.size(), 2 + 6);
    // first[5] is the fourth detail, row 3, which is the top of the second column at content top +
    // 40 + 60.
    QCOMPARE(first[5].rect.topLeft(), QPointF(content.left() + content.width() / 2, content.top() + 100));

    // Page 2: header, the last 3 rows in column 1, summary across the page below them.
    const QList<BandPlacement> second = layout.page(1);
    QCOMPARE(layout.pageCount(), 2);
    QCOMPARE(second.size(), 1 + 3 + 1);
    QCOMPARE(second[0].band->kind, Kind::PageHeader);
    // Page 2's header has row 6 current, the first of the remaining rows 6 to 8.
    QCOMPARE(second[0].row, 6);
    QCOMPARE(second.last().band->kind, Kind::Summary);
    QCOMPARE(second.last().row, 8);
    // The summary is reported with the last row current and spans both columns. Its top is below
    // page 2's header (40) and its one column of three details (750), even though the second
    // column is empty.
    QCOMPARE(second.last().rect, QRectF(content.left(), content.top() + 40 + 750, content.width(), 80));
}

void TestReportLayout::groupsOpenAndCloseWhereTheValueChanges()
{
    ReportForm form("FormSantinho");
    form.page().paper = ReportPage::Paper::Letter;
    form.addBand(Kind::Title, "Title", 50);
    form.addBand(Kind::GroupHeader, "GroupHeader", 20).groupField = "Ordem";
    form.addBand(Kind::Detail, "Detail", 20);
    form.addBand(Kind::GroupFooter, "GroupFooter", 20);
    form.addBand(Kind::Summary, "Summary", 40);
    MemoryRows rows({"Ordem", "Numero"},
                    {{"A", "1"}, {"A", "2"}, {"B", "3"}, {"C", "4"}, {"C", "5"}, {"C", "6"}});
    ReportDocument document(form, rows);
    QCOMPARE(document.pageCount(), 1);

    // Each group header carries the first row of its group. Each footer carries the last row of
    // its group, plus that group's row count: 2 for A, 1 for B, 3 for C.
    const QList<Seen> expected = {
        {Kind::Title, 0, 1, 0},       {Kind::GroupHeader, 0, 1, 0}, {Kind::Detail, 0, 1, 0},
        {Kind::Detail, 1, 1, 0},      {Kind::GroupFooter, 1, 1, 2}, {Kind::GroupHeader, 2, 1, 0},
        {Kind::Detail, 2, 1, 0},      {Kind::GroupFooter, 2, 1, 1}, {Kind::GroupHeader, 3, 1, 0},
        {Kind::Detail, 3, 1, 0},      {Kind::Detail, 4, 1, 0},      {Kind::Detail, 5, 1, 0},
        {Kind::GroupFooter, 5, 1, 3}, {Kind::Summary, 5, 1, 0},
    };
    QCOMPARE(bandsPrinted(document), expected);
}

void TestReportLayout::emptyRowsStillPrintTitleAndPageHeader()
{
    ReportForm form("TFormRelGiro");
    makeColumnForm(form, 1);
    form.addBand(Kind::PageHeader, "PageHeader", 121);
    form.addBand(Kind::Title, "Title", 59);
    form.addBand(Kind::GroupHeader, "GroupHeader", 20).groupField = "Numero";
    form.addBand(Kind::GroupFooter, "GroupFooter", 20);
    MemoryRows rows = numberedRows(0);
    ReportDocument document(form, rows);
    QCOMPARE(document.pageCount(), 1);
    // With no rows, only the page header and the title print, both with row −1. Details and group
    // bands do not appear.
    const QList<Seen> expected = {{Kind::PageHeader, -1, 1, 0}, {Kind::Title, -1, 1, 0}};
    QCOMPARE(bandsPrinted(document), expected);
    // A data-bound text of the title has no row to show.
    form.band(Kind::Title)->add(ReportElement::dataText("Campo", {0, 0, 50, 15}, "Numero"));
    // The element is added after the document was built, and `pageTexts` shows it: with row −1 the
    // bound field gives an empty text.
    QCOMPARE(document.pageTexts(0).last().text, QString());
}

void TestReportLayout::bandTallerThanThePageStillPrints()
{
    ReportForm form("FormCar9");
    form.page().marginsMm = {0, 0, 0, 0};
    form.addBand(Kind::Detail, "DetailBand1", 2000);
    MemoryRows rows = numberedRows(3);
    ReportLayout layout(form, rows);
    // Even with zero margins a 2000-pixel band exceeds the page height, yet each row still gets a
    // page of its own with one placement on it.
    QCOMPARE(layout.pageCount(), 3);
    QCOMPARE(layout.page(2).size(), 1);
}

void TestReportLayout::parkedHiddenAndOffPaperElementsPrintNowhere()
{
    ReportForm form("FormVar");
    ReportBand &detail = form.addBand(Kind::Detail, "DetailBand1", 200);
    detail.add(ReportElement::label("Cart1", {10, 10, 50, 15}, "Cartela:"));
    detail.add(ReportElement::label("Cart2", {10, 30, 50, 15}, "Cartela:"));
    detail.add(ReportElement::label("Dig2", {10, 50, 50, 15}, "-9"));
    detail.add(ReportElement::label("ImB2", {10, 70, 50, 15}, "barras"));
    MemoryRows rows = MemoryRows::singleEmptyRow();
    ReportDocument document(form, rows);

    auto printedNames = [&document] {
        QStringList names;
        for (const PrintedText &text : document.pageTexts(0))
            names << text.elementName;
        return names;
    };
    // Lookup by element name ignores case: "cart2" finds Cart2.
    form.element("cart2")->park();
    form.element("Dig2")->visible = false;
    // Moving the left edge by the negative `ParkedPosition` puts the box off the paper without
    // parking it; this is the third way an element is kept off the page.
    form.element("ImB2")->box.moveLeft(2 * 100 - ParkedPosition); // parked to the left, off the paper
    QCOMPARE(printedNames(), QStringList{"Cart1"});
    // `park` leaves the element marked as parked; `moveTo` puts it back in print at the given
    // position.
    QVERIFY(form.element("Cart2")->isParked());

    // The form keeps each change until the next one.
    QCOMPARE(printedNames(), QStringList{"Cart1"});
    form.element("Cart2")->moveTo(10, 30);
    QCOMPARE(printedNames(), (QStringList{"Cart1", "Cart2"}));
}

void TestReportLayout::paperSizesAndOrientation_data()
{
    QTest::addColumn<int>("paper");
    QTest::addColumn<QSizeF>("customMm");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<QSizeF>("expectedMm");
    QTest::newRow("A4") << int(ReportPage::Paper::A4) << QSizeF() << false << QSizeF(210, 297);
    QTest::newRow("A4 landscape") << int(ReportPage::Paper::A4) << QSizeF() << true << QSizeF(297, 210);
    QTest::newRow("A5") << int(ReportPage::Paper::A5) << QSizeF() << false << QSizeF(148, 210);
    QTest::newRow("Letter") << int(ReportPage::Paper::Letter) << QSizeF() << false << QSizeF(215.9, 279.4);
    QTest::newRow("check sheet") << int(ReportPage::Paper::Custom) << QSizeF(169.6, 107.2) << false
                                 << QSizeF(169.6, 107.2);
}

void TestReportLayout::paperSizesAndOrientation()
{
    QFETCH(int, paper);
    QFETCH(QSizeF, customMm);
    QFETCH(bool, landscape);
    QFETCH(QSizeF, expectedMm);
    ReportPage page;
    page.paper = ReportPage::Paper(paper);
    page.customSizeMm = customMm;
    page.orientation = landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    QVERIFY(qAbs(page.sizeMm().width() - expectedMm.width()) < 0.1);
    QVERIFY(qAbs(page.sizeMm().height() - expectedMm.height()) < 0.1);
    QVERIFY(qAbs(page.size().width() - fromMm(expectedMm.width())) < 0.5);
    // 25.4 mm is one inch and maps to 96 ReportPixel, the factor used by `fromMm` throughout.
    QCOMPARE(rectFromMm(0, 0, 25.4, 50.8), QRectF(0, 0, 96, 192));
    const QRectF content = page.contentRect();
    // The content rectangle starts 10 mm in from the paper edge, and its width and height are the
    // paper size less two 10 mm margins.
    QVERIFY(qAbs(content.left() - fromMm(10)) < 0.01);
    QVERIFY(qAbs(content.width() - fromMm(expectedMm.width() - 20)) < 0.5);
    QVERIFY(qAbs(content.height() - fromMm(expectedMm.height() - 20)) < 0.5);

    const QPageLayout layout = page.pageLayout();
    const QSizeF printed = layout.fullRectPoints().size();
    // `QPageLayout` reports points, 72 per inch: 210 mm × 72 / 25.4 ≈ 595.3 for A4 width.
    QVERIFY(qAbs(printed.width() - expectedMm.width() * 72 / 25.4) < 1);
    QVERIFY(qAbs(printed.height() - expectedMm.height() * 72 / 25.4) < 1);
}

QTEST_GUILESS_MAIN(TestReportLayout)
#include "tst_reportlayout.moc"
