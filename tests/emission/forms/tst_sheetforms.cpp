#include "GoldenText.h"
#include "SheetFormFixture.h"
#include "emission/designer/DesignerComposition.h"
#include "emission/designer/DesignerLayout.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportFormDump.h"
#include "platform/report/ReportPageVisitor.h"
#include "platform/report/ReportUnits.h"

#include <QPainter>
#include <QtTest>

#include <set>

namespace {

// The rows whose cards print on the page.
std::set<int> rowsOn(ReportDocument &document, int page)
{
    std::set<int> rows;
    for (const PrintedText &text : document.pageTexts(page))
        rows.insert(text.row);
    return rows;
}

// The printed text of the element for the card of that row, if it prints on the page.
std::optional<PrintedText> printed(ReportDocument &document, int page, const QString &element, int row)
{
    for (const PrintedText &text : document.pageTexts(page)) {
        if (text.elementName == element && text.row == row)
            return text;
    }
    return std::nullopt;
}

QPointF inMm(QPointF pixels)
{
    return pixels * 25.4 / 96.0;
}

// The rectangles that print on a page, with their pens: the grids' frames among them.
QList<std::pair<QRectF, qreal>> printedRectangles(ReportDocument &document, int page)
{
    struct Rectangles : ReportPageVisitor
    {
        QList<std::pair<QRectF, qreal>> found;
        void band(const BandPlacement &) override {}
        void element(const ReportElement &element, const ReportFont &, const QRectF &box,
                     const QString &) override
        {
            if (element.kind == ReportElement::Kind::Shape &&
                element.shape == ReportElement::ShapeKind::Rectangle)
                found.append({box, element.penWidth});
        }
    } visitor;
    document.visitPage(page, visitor);
    return visitor.found;
}

// Dots of a rendered page that show the numbers' red, within the box given in report pixels.
int redDots(const QImage &page, qreal scale, const QRectF &box)
{
    const QRect dots = QRectF(box.topLeft() * scale, box.size() * scale).toAlignedRect() & page.rect();
    int red = 0;
    for (int y = dots.top(); y <= dots.bottom(); ++y) {
        for (int x = dots.left(); x <= dots.right(); ++x) {
            const QColor c = page.pixelColor(x, y);
            red += c.red() > 160 && c.green() < 110 && c.blue() < 110 ? 1 : 0;
        }
    }
    return red;
}

} // namespace

class TestSheetForms : public QObject
{
    Q_OBJECT

private slots:
    void formsMatchTheirGoldenFiles_data();
    void formsMatchTheirGoldenFiles();
    void eachModelPrintsThroughItsForm_data();
    void eachModelPrintsThroughItsForm();
    void cardsPerPageFollowFromTheLayout_data();
    void cardsPerPageFollowFromTheLayout();
    void thirteenCardsFillFormCar12ColumnByColumn();
    void twentySixKitCardsGiveTwoPagesTheSecondWithCard26Alone();
    void gridsPrintOnlyTheirRows_data();
    void gridsPrintOnlyTheirRows();
    void numbersTakeTheColourOfTheCardBand_data();
    void numbersTakeTheColourOfTheCardBand();
    void numbersStayInsideTheirFrames_data();
    void numbersStayInsideTheirFrames();
    void theA5FramesPrintAsWideAsTheirRules();
};

void TestSheetForms::formsMatchTheirGoldenFiles_data()
{
    QTest::addColumn<int>("model");
    for (const int model : fixedSheetModelCodes())
        QTest::newRow(qPrintable(QString::number(model))) << model;
}

void TestSheetForms::formsMatchTheirGoldenFiles()
{
    QFETCH(int, model);
    const ReportForm form = makeReportForm(*fixedSheetForm(model));
    GoldenText::compare(describeForm(form),
                        QStringLiteral(SHEET_FORMS_GOLDEN_DIR "/%1.txt").arg(form.name()));
}

void TestSheetForms::eachModelPrintsThroughItsForm_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("form"); // empty: none
    const QList<QPair<int, QString>> models = {
        {1, "FormCar"},
        {2, "FormCar2"},
        {3, "FormCar3"},
        {4, "FormCar4"},
        {6, "FormCar4a6"},
        {10, "FormCar10"},
        {12, "FormCar12"},
        {15, "Form15Can"},
        {26, "Form25Can"},
        {27, "Form20Can"},
        {40, "FormCar40"},
        {44, "FormCarDuasG"},
        {55, "Form5Dia"},
        {66, "FormCar66"},
        {1212, "FormCar12D"},
        {2525, "FormCar25D"},
        {9, ""},
        {16, ""},
        {23, ""},
        {25, ""},
        {69, ""},
        {0, ""},
        {-1, ""},
        {5, ""},
        {1000000, ""},
    };
    for (const auto &[model, form] : models)
        QTest::addRow("%d", model) << model << form;
}

void TestSheetForms::eachModelPrintsThroughItsForm()
{
    QFETCH(int, model);
    QFETCH(QString, form);
    const std::optional<ReportFormDescription> description = fixedSheetForm(model);
    QCOMPARE(description.has_value(), !form.isEmpty());
    if (description)
        QCOMPARE(description->name, form);
}

void TestSheetForms::cardsPerPageFollowFromTheLayout_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("perPage");
    const QList<QPair<int, int>> models = {
        {1, 1},  {2, 1},  {3, 1},  {4, 4},  {6, 1},  {10, 1}, {12, 12},   {15, 5},
        {26, 5}, {27, 5}, {40, 4}, {44, 2}, {55, 5}, {66, 6}, {1212, 12}, {2525, 25},
    };
    for (const auto &[model, perPage] : models)
        QTest::addRow("%d", model) << model << perPage;
}

// One card more than a page holds starts a second page with that card alone.
void TestSheetForms::cardsPerPageFollowFromTheLayout()
{
    QFETCH(int, model);
    QFETCH(int, perPage);
    ReportForm form = sampleSheetForm(model);
    MemoryRows rows = cardRows(perPage + 1);
    ReportDocument document(form, rows);
    QCOMPARE(document.pageCount(), 2);
    QCOMPARE(rowsOn(document, 0).size(), size_t(perPage));
    QCOMPARE(rowsOn(document, 1), std::set<int>{perPage});
}

void TestSheetForms::thirteenCardsFillFormCar12ColumnByColumn()
{
    ReportForm form = sampleSheetForm(12);
    MemoryRows rows = cardRows(13);
    ReportDocument document(form, rows);
    QCOMPARE(document.pageCount(), 2);
    // The card number of each card, 46.8 mm right and 64.3 mm down from its card's corner; the
    // page's three columns are 70 mm wide and hold four cards of 70.9 mm each.
    struct Place
    {
        int page;
        int row;
        QPointF mm;
    };
    const Place places[] = {
        {0, 0, {46.8, 64.3}},      {0, 3, {46.8, 3 * 70.9 + 64.3}},
        {0, 4, {70 + 46.8, 64.3}}, {0, 11, {2 * 70 + 46.8, 3 * 70.9 + 64.3}},
        {1, 12, {46.8, 64.3}},
    };
    for (const Place &place : places) {
        const std::optional<PrintedText> number = printed(document, place.page, "TextNum1", place.row);
        QVERIFY2(number, qPrintable(QStringLiteral("card %1").arg(place.row + 1)));
        QCOMPARE(number->text, QString::asprintf("%06d", place.row + 1));
        const QPointF at = inMm(number->box.topLeft());
        QVERIFY2(
            QLineF(at, place.mm).length() < 0.05,
            qPrintable(QStringLiteral("card %1 at %2, %3 mm").arg(place.row + 1).arg(at.x()).arg(at.y())));
    }
}

void TestSheetForms::twentySixKitCardsGiveTwoPagesTheSecondWithCard26Alone()
{
    ReportForm form = sampleSheetForm(2525);
    MemoryRows rows = cardRows(26);
    QStringList headerRows;
    // The card-face filling writes the kit marks into the header from the card it is printed for.
    form.setBandHook([&headerRows](ReportForm &, const BandPrint &print) {
        if (print.band.kind == ReportBand::Kind::PageHeader)
            headerRows << QStringLiteral("page %1: card %2").arg(print.page).arg(print.row + 1);
    });
    ReportDocument document(form, rows);
    QCOMPARE(document.pageCount(), 2);
    QCOMPARE(rowsOn(document, 0).size(), size_t(25));
    QCOMPARE(rowsOn(document, 1), std::set<int>{25});
    QCOMPARE(headerRows, QStringList({"page 1: card 1", "page 2: card 26"}));
    // Card 26 heads the first column under the header, as card 1 does on page 1.
    const std::optional<PrintedText> first = printed(document, 0, "TextNum1", 0);
    const std::optional<PrintedText> last = printed(document, 1, "TextNum1", 25);
    QVERIFY(first && last);
    QCOMPARE(last->box, first->box);
}

void TestSheetForms::gridsPrintOnlyTheirRows_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QList<int>>("places"); // the N<place> of card 1 that print
    QTest::addRow("15 stones") << 15 << QList<int>{1, 2, 3, 6, 7, 8, 11, 12, 13, 16, 17, 18, 21, 22, 23};
    QTest::addRow("20 stones") << 27 << QList<int>{1,  2,  3,  4,  6,  7,  8,  9,  11, 12,
                                                   13, 14, 16, 17, 18, 19, 21, 22, 23, 24};
    QTest::addRow("5 stones") << 55 << QList<int>{1, 7, 13, 19, 25};
    QList<int> all;
    for (int place = 1; place <= 25; ++place)
        all << place;
    QTest::addRow("25 stones") << 26 << all;
    QTest::addRow("12 per sheet") << 12 << all;
}

void TestSheetForms::gridsPrintOnlyTheirRows()
{
    QFETCH(int, model);
    QFETCH(QList<int>, places);
    ReportForm form = sampleSheetForm(model);
    MemoryRows rows = cardRows(1);
    ReportDocument document(form, rows);
    // Card 1 holds 01 .. 25 in N1 .. N25: the two-digit texts printed are the places shown.
    static const QRegularExpression twoDigits(QStringLiteral("^\\d\\d$"));
    QList<int> shown;
    for (const PrintedText &text : document.pageTexts(0)) {
        if (twoDigits.match(text.text).hasMatch())
            shown << text.text.toInt();
    }
    std::sort(shown.begin(), shown.end());
    QCOMPARE(shown, places);
}

void TestSheetForms::numbersTakeTheColourOfTheCardBand_data()
{
    QTest::addColumn<int>("model");
    for (const int model : fixedSheetModelCodes()) {
        if (model != 6) // its card shows number strips, in their own font
            QTest::addRow("%d", model) << model;
    }
}

// The print run colours the numbers by setting the card band's font colour; the authentication
// line keeps its own black.
void TestSheetForms::numbersTakeTheColourOfTheCardBand()
{
    QFETCH(int, model);
    ReportForm form = sampleSheetForm(model);
    form.band(QStringLiteral("DetailBand1"))->font.color = QColor(0, 0, 255);
    MemoryRows rows = cardRows(1);
    ReportDocument document(form, rows);
    const QImage page = document.renderPage(0, 2);
    const auto count = [&page](const QRectF &box, auto test) {
        int n = 0;
        const QRect device = QRectF(box.topLeft() * 2, box.size() * 2).toRect() & page.rect();
        for (int y = device.top(); y <= device.bottom(); ++y)
            for (int x = device.left(); x <= device.right(); ++x)
                n += test(page.pixelColor(x, y)) ? 1 : 0;
        return n;
    };
    const auto blue = [](const QColor &c) { return c.blue() > 200 && c.red() < 80 && c.green() < 80; };
    const auto dark = [](const QColor &c) { return c.blue() < 90 && c.red() < 90 && c.green() < 90; };
    // The first grid's N13 (on FormCar10 the last frames lie under the cover).
    bool numberSeen = false;
    for (const PrintedText &text : document.pageTexts(0)) {
        if (text.text == QStringLiteral("13") && !numberSeen) {
            numberSeen = true;
            QVERIFY2(count(text.box, blue) > 20, qPrintable(text.elementName));
        }
        if (text.elementName == QStringLiteral("LabelSenha")) {
            QCOMPARE(count(text.box, blue), 0);
            QVERIFY(count(text.box, dark) > 20);
        }
    }
    QVERIFY(numberSeen);
}

void TestSheetForms::numbersStayInsideTheirFrames_data()
{
    QTest::addColumn<int>("model");
    for (const int model : fixedSheetModelCodes()) {
        if (model != 6) // no grid: number strips
            QTest::addRow("%d", model) << model;
    }
}

// No number of a grid prints on or beyond its frame's outline, where the frame would cut it.
void TestSheetForms::numbersStayInsideTheirFrames()
{
    QFETCH(int, model);
    ReportForm form = sampleSheetForm(model);
    MemoryRows rows = cardRows(2);
    ReportDocument document(form, rows);
    constexpr qreal scale = 300 / 96.0;
    const QImage page = document.renderPage(0, scale);
    int frames = 0;
    for (const auto &[box, pen] : printedRectangles(document, 0)) {
        if (pen < 2) // the stub's rule and the cover, not frames
            continue;
        ++frames;
        const QRectF inner = box.adjusted(pen, pen, -pen, -pen);
        const QRectF outline[] = {
            {box.left(), box.top(), pen, box.height()},
            {inner.right(), box.top(), pen, box.height()},
            {box.left(), box.top(), box.width(), pen},
            {box.left(), inner.bottom(), box.width(), pen},
        };
        for (const QRectF &side : outline)
            QVERIFY2(redDots(page, scale, side) == 0,
                     qPrintable(QStringLiteral("a number on the outline of the frame at %1, %2 mm")
                                    .arg(inMm(box.topLeft()).x())
                                    .arg(inMm(box.topLeft()).y())));
    }
    QVERIFY(frames > 0);
}

// The A5 sheet's frames are drawn with the pen of its grid rules, and print as wide.
void TestSheetForms::theA5FramesPrintAsWideAsTheirRules()
{
    ReportForm form = makeReportForm(*variableSheetForm(69));
    DesignerLayout layout(*designerForModel(69));
    layout.startEmission(1, false);
    composeSheets(layout, form, {});
    MemoryRows rows = cardRows(1);
    ReportDocument document(form, rows);
    // Ten dots a report pixel, across the frame's left side and the first rule between columns,
    // halfway between two rules across the grid.
    constexpr qreal scale = 10;
    const ReportElement &frame = *form.element(QStringLiteral("Quadro1"));
    const ReportElement &rule = *form.element(QStringLiteral("v11"));
    const qreal y =
        (form.element(QStringLiteral("h12"))->box.top() + form.element(QStringLiteral("h13"))->box.top()) / 2;
    const QRectF strip(frame.box.left() - 2, y, rule.box.left() - frame.box.left() + 4, 1);
    QImage dots((strip.size() * scale).toSize(), QImage::Format_RGB32);
    dots.fill(Qt::white);
    QPainter painter(&dots);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    painter.translate(-strip.topLeft());
    document.paintPage(0, painter);
    painter.end();
    // The black runs along the strip (the numbers between are red): the frame's side, the rule.
    QList<int> runs;
    bool inRun = false;
    for (int x = 0; x < dots.width(); ++x) {
        const QColor c = dots.pixelColor(x, dots.height() / 2);
        const bool black = c.red() < 100 && c.green() < 100 && c.blue() < 100;
        if (black && !inRun)
            runs << 0;
        if (black)
            ++runs.last();
        inRun = black;
    }
    QCOMPARE(runs.size(), 2);
    QCOMPARE(runs[0], runs[1]);
}

QTEST_MAIN(TestSheetForms)
#include "tst_sheetforms.moc"
