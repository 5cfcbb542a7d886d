/*
 * Renders report pages to images and PDF and checks the pixels, boxes and texts that come out. The
 * helpers turn band-relative ReportPixel positions into device pixels at `kScale`, assuming the
 * band tested sits at the top-left of the content area. They also classify colours loosely, so
 * anti-aliased edges still count. The tests cover shapes and rules, font colour inheritance from
 * the band, pictures, memo wrapping and auto-sizing, font family mapping, display formats, and
 * rows read from a local table. They also cover the page size and text of a written PDF, checked
 * with the poppler command-line tools when these are installed.
 */
#include "TestFolder.h"
#include "platform/LocalTable.h"
#include "platform/report/DisplayFormat.h"
#include "platform/report/LocalTableRows.h"
#include "platform/report/ReportDataSource.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportUnits.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QProcess>
#include <QtTest>

using Kind = ReportBand::Kind;

namespace {

constexpr qreal kScale = 2; // device pixels per ReportPixel in the test images

// The colour at a point given in ReportPixel of the band's top-left corner.
QColor colourAt(const QImage &image, const ReportForm &form, QPointF inBand)
{
    // The band is taken to start at the content rectangle's top-left, which holds for the first
    // band printed on page 1.
    const QPointF onPage = form.page().contentRect().topLeft() + inBand;
    return image.pixelColor((onPage * kScale).toPoint());
}

bool isDark(const QColor &c)
{
    // The thresholds are loose, so anti-aliased ink still counts as dark or reddish and slightly
    // off-white paper as white.
    return c.red() < 90 && c.green() < 90 && c.blue() < 90;
}
bool isWhite(const QColor &c)
{
    return c.red() > 240 && c.green() > 240 && c.blue() > 240;
}
bool isReddish(const QColor &c)
{
    return c.red() > 150 && c.green() < 110 && c.blue() < 110;
}

// Counts pixels matching the test inside a rectangle given in ReportPixel of the band.
int countPixels(const QImage &image, const ReportForm &form, QRectF inBand, bool (*test)(const QColor &))
{
    const QRectF onPage = inBand.translated(form.page().contentRect().topLeft());
    // The device rectangle is built from two corner points, so it includes its right and bottom
    // pixel rows; the loops below use <= for the same reason.
    const QRect device(QPoint(int(onPage.left() * kScale), int(onPage.top() * kScale)),
                       QPoint(int(onPage.right() * kScale), int(onPage.bottom() * kScale)));
    int count = 0;
    for (int y = device.top(); y <= device.bottom(); ++y) {
        for (int x = device.left(); x <= device.right(); ++x)
            count += test(image.pixelColor(x, y)) ? 1 : 0;
    }
    return count;
}

// The smallest rectangle holding every dark pixel of the image, in ReportPixel of the page.
QRectF inkBounds(const QImage &image)
{
    // An empty `QRect` is absorbed by the first union, so the result is empty only when no pixel
    // is dark; callers check this with `isEmpty`.
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (isDark(image.pixelColor(x, y)))
                ink |= QRect(x, y, 1, 1);
        }
    }
    // Divides by `kScale` to return to ReportPixel; with zero margins these coordinates also equal
    // band coordinates.
    return QRectF(QPointF(ink.topLeft()) / kScale, QSizeF(ink.size()) / kScale);
}

QString runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A tool that does not finish within 20 seconds, or that exits with an error, gives an empty
    // string, which then fails the caller's text checks.
    if (!process.waitForFinished(20000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class TestReportRendering : public QObject
{
    Q_OBJECT

private slots:
    void shapesAndRulesLandWhereDrawn();
    void textsTakeTheBandColourUnlessTheyHaveTheirOwnFont();
    void picturesStretchToTheirBoxAndMemosWrap();
    void autoSizedTextsGetTheBoxTheirTextNeeds_data();
    void autoSizedTextsGetTheBoxTheirTextNeeds();
    void autoSizedBoxIsWhatIsPainted();
    void fontFamiliesMapToInstalledStandIns_data();
    void fontFamiliesMapToInstalledStandIns();
    void displayFormats_data();
    void displayFormats();
    void tableRowsPrintInTheTablesOrdering();
    void pdfHoldsTheTextsOnTheFormsPaper();
    void unwritablePdfPathIsReported();
};

void TestReportRendering::shapesAndRulesLandWhereDrawn()
{
    ReportForm form("Shapes");
    ReportBand &detail = form.addBand(Kind::Detail, "DetailBand1", 400);
    ReportElement &filled = detail.add(ReportElement::rectangle("Quadro1", {100, 100, 200, 100}, 4));
    filled.fill = QColor(Qt::yellow);
    detail.add(ReportElement::rectangle("Fundo", {400, 100, 100, 100}, 0)).fill = QColor(Qt::blue);
    detail.add(ReportElement::rectangle("Quadro2", {380, 80, 140, 140}, 3)).fill.reset();
    detail.add(ReportElement::horizontalRule("h1", {100, 300, 200, 4}, 2));
    detail.add(ReportElement::verticalRule("v1", {600, 100, 4, 200}, 2));
    MemoryRows rows = MemoryRows::singleEmptyRow();
    ReportDocument document(form, rows);
    const QImage image = document.renderPage(0, kScale);

    // The pen of 4 is drawn inside the box, so x = 102 is dark although the box starts at 100; x =
    // 95, outside, stays white.
    QVERIFY(isDark(colourAt(image, form, {102, 150}))); // left outline, inside the box
    QVERIFY(isDark(colourAt(image, form, {200, 198}))); // bottom outline
    QCOMPARE(colourAt(image, form, {200, 150}), QColor(Qt::yellow));
    QVERIFY(isWhite(colourAt(image, form, {95, 150})));            // outside the box
    QCOMPARE(colourAt(image, form, {450, 150}), QColor(Qt::blue)); // seen through the unfilled frame
    // Quadro2 is unfilled, so the blue rectangle under it stays visible; its 3-pixel outline
    // starting at 380 covers x = 381.5.
    QVERIFY(isDark(colourAt(image, form, {381.5, 150})));
    // The 4-pixel-high rule box at y 300 gets its 2-pixel line across its middle, around y = 302,
    // leaving y = 297 white; the vertical rule behaves the same way at x = 602.
    QVERIFY(isDark(colourAt(image, form, {200, 302}))); // the rule runs along its box's middle
    QVERIFY(isWhite(colourAt(image, form, {200, 297})));
    QVERIFY(isDark(colourAt(image, form, {602, 250})));
    QVERIFY(isWhite(colourAt(image, form, {607, 250})));
}

void TestReportRendering::textsTakeTheBandColourUnlessTheyHaveTheirOwnFont()
{
    ReportForm form("Texts");
    ReportBand &detail = form.addBand(Kind::Detail, "DetailBand1", 200);
    detail.font = ReportFont::pixels("Arial", 30, true);
    detail.font.color = Qt::red;
    detail.add(ReportElement::label("C1", {10, 10, 200, 40}, "MMMM"));
    ReportElement &own = detail.add(ReportElement::label("LabelSenha", {10, 60, 200, 40}, "MMMM"));
    own.font = ReportFont::pixels("Arial", 30, true);
    ReportElement &right = detail.add(ReportElement::label("Numero", {300, 10, 200, 40}, "MM"));
    right.alignment = Qt::AlignRight;
    MemoryRows rows = MemoryRows::singleEmptyRow();
    ReportDocument document(form, rows);
    const QImage image = document.renderPage(0, kScale);

    // C1 has no font of its own and draws in the band's red. LabelSenha's own font leaves its text
    // dark and free of red.
    QVERIFY(countPixels(image, form, {10, 10, 200, 40}, isReddish) > 200);
    QCOMPARE(countPixels(image, form, {10, 60, 200, 40}, isReddish), 0);
    QVERIFY(countPixels(image, form, {10, 60, 200, 40}, isDark) > 200);
    // Right-aligned: the text hugs the right edge of its box.
    QCOMPARE(countPixels(image, form, {300, 10, 100, 40}, isReddish), 0);
    QVERIFY(countPixels(image, form, {420, 10, 80, 40}, isReddish) > 100);

    // Forms recolour a whole band while printing; elements that inherit the band's font follow.
    form.band("DetailBand1")->font.color = Qt::black;
    const QImage recoloured = document.renderPage(0, kScale);
    QCOMPARE(countPixels(recoloured, form, {10, 10, 200, 40}, isReddish), 0);
    QCOMPARE(document.pagesPainted(), 2);
}

void TestReportRendering::picturesStretchToTheirBoxAndMemosWrap()
{
    ReportForm form("Pictures");
    ReportBand &detail = form.addBand(Kind::Detail, "DetailBand1", 400);
    QImage red(2, 2, QImage::Format_RGB32);
    red.fill(Qt::red);
    detail.add(ReportElement::image("Imagem", {50, 50, 100, 80})).picture = red;
    ReportElement &missing = detail.add(ReportElement::image("ImBarra", {200, 50, 100, 80}));
    // A missing file makes `loadPicture` return false, and the element then paints nothing: every
    // pixel of its box stays white.
    QVERIFY(!missing.loadPicture("/no/such/picture.jpg"));
    ReportElement &memo = detail.add(ReportElement::memo("QRMemo1", {50, 200, 120, 150}));
    memo.font = ReportFont::pixels("Arial", 16);
    memo.text = "01 02 03 04 05 06 07 08 09 10 11 12 13 14 15";
    MemoryRows rows = MemoryRows::singleEmptyRow();
    ReportDocument document(form, rows);
    const QImage image = document.renderPage(0, kScale);

    // The 2 × 2 red image is stretched to its 100 × 80 box, so pixels near both corners are red
    // and x = 152, just right of the box, is white.
    QCOMPARE(colourAt(image, form, {52, 52}), QColor(Qt::red));
    QCOMPARE(colourAt(image, form, {148, 128}), QColor(Qt::red));
    QVERIFY(isWhite(colourAt(image, form, {152, 90})));
    QCOMPARE(countPixels(image, form, {200, 50, 100, 80}, isWhite),
             countPixels(image, form, {200, 50, 100, 80}, [](const QColor &) { return true; }));
    // Wrapped to the box: ink on a third line, none right of the box.
    QVERIFY(countPixels(image, form, {50, 240, 120, 18}, isDark) > 20);
    QCOMPARE(countPixels(image, form, {175, 200, 100, 100}, isDark), 0);
}

void TestReportRendering::autoSizedTextsGetTheBoxTheirTextNeeds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("autoSize");
    QTest::addColumn<QRectF>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("taller");    // than its box
    QTest::addColumn<bool>("fitsWidth"); // the box is as wide as the text
    // The kind is passed as an int and converted back in the test, since the element is built as a
    // label and then switched to a memo when needed.
    const int label = int(ReportElement::Kind::Label);
    const int memo = int(ReportElement::Kind::Memo);
    const QString caption = "Cartela: 123456";
    const QString numbers = "01 02 03 04 05 06 07 08 09 10 11 12 13 14 15";
    const QString lines = "B\nI\nN\nG\nO";
    // Each row gives the box, the text, whether the printed box must be taller than the designed
    // one, and whether its right edge must end at the ink.
    QTest::newRow("label, low box") << label << true << QRectF(10, 10, 30, 6) << caption << true << true;
    // An auto-sized label in a tall box keeps its 60-pixel height, but its width still follows the
    // text: the right edge ends near the ink, not at 410.
    QTest::newRow("label, tall box") << label << true << QRectF(10, 10, 400, 60) << caption << false << true;
    QTest::newRow("label, fixed") << label << false << QRectF(10, 10, 30, 6) << caption << false << false;
    // An auto-sized memo keeps its width and grows only in height, whether the growth comes from
    // wrapping or from explicit line breaks.
    QTest::newRow("memo, many lines") << memo << true << QRectF(10, 10, 120, 20) << numbers << true << false;
    QTest::newRow("memo, line breaks") << memo << true << QRectF(10, 10, 300, 20) << lines << true << false;
    QTest::newRow("memo, room to spare")
        << memo << true << QRectF(10, 10, 300, 200) << numbers << false << false;
    QTest::newRow("memo, fixed") << memo << false << QRectF(10, 10, 120, 20) << numbers << false << false;
}

// An auto-sized text's box holds all its ink and grows no further than the text needs; a box the
// text already fits, or one without autoSize, stays as designed.
void TestReportRendering::autoSizedTextsGetTheBoxTheirTextNeeds()
{
    QFETCH(int, kind);
    QFETCH(bool, autoSize);
    QFETCH(QRectF, box);
    QFETCH(QString, text);
    QFETCH(bool, taller);
    QFETCH(bool, fitsWidth);
    constexpr qreal fontPixels = 16;
    ReportForm form("FormVar");
    // Zero margins make page coordinates equal band coordinates, so the ink bounds and the printed
    // box can be compared directly.
    form.page().marginsMm = {0, 0, 0, 0};
    ReportBand &detail = form.addBand(Kind::Detail, "DetailBand1", 400);
    detail.font = ReportFont::pixels("Arial", fontPixels);
    ReportElement element = ReportElement::label("Texto", box, text);
    element.kind = ReportElement::Kind(kind);
    element.autoSize = autoSize;
    detail.add(element);
    MemoryRows rows = MemoryRows::singleEmptyRow();
    ReportDocument document(form, rows);
    // `value(0)` gives an empty `PrintedText` if nothing printed, and the next checks then fail on
    // the box.
    const QRectF printed = document.pageTexts(0).value(0).box;
    const QRectF ink = inkBounds(document.renderPage(0, kScale));
    QVERIFY(!ink.isEmpty());

    // Auto-sizing never moves the box; it only changes its width or height.
    QCOMPARE(printed.topLeft(), box.topLeft());
    QCOMPARE(printed.height() > box.height(), taller);
    if (taller) {
        QVERIFY2(printed.bottom() >= ink.bottom() - 0.5, qPrintable(QString::number(ink.bottom())));
        // A grown box ends no more than 0.6 of the font height, 9.6 pixels, below the lowest ink,
        // so it fits the text rather than adding a spare line.
        QVERIFY2(printed.bottom() - ink.bottom() < fontPixels * 0.6,
                 qPrintable(QString::number(printed.bottom())));
    } else {
        QCOMPARE(printed.height(), box.height());
    }
    if (fitsWidth) {
        // Within 3 pixels allows for the side bearing of the last glyph.
        QVERIFY(qAbs(printed.right() - ink.right()) < 3);
    } else {
        QCOMPARE(printed.width(), box.width());
    }
    if (!autoSize)
        QCOMPARE(printed, box);
}

void TestReportRendering::autoSizedBoxIsWhatIsPainted()
{
    ReportForm form("FormVar");
    form.page().marginsMm = {0, 0, 0, 0};
    ReportBand &detail = form.addBand(Kind::Detail, "DetailBand1", 400);
    ReportElement &memo = detail.add(ReportElement::memo("QRMemo1", {10, 10, 60, 10}, "01 02 03 04 05 06"));
    memo.font = ReportFont::pixels("Arial", 16);
    memo.autoSize = true;
    memo.background = QColor(Qt::yellow);
    memo.frame = ReportFrame::all(2);
    MemoryRows rows = MemoryRows::singleEmptyRow();
    ReportDocument document(form, rows);
    const QRectF printed = document.pageTexts(0).value(0).box;
    // Six numbers in a 60-pixel-wide box at 16 pixels need at least three lines, more than 40
    // pixels.
    QVERIFY(printed.height() > 40); // three lines or more
    const QImage image = document.renderPage(0, kScale);
    auto at = [&image](qreal x, qreal y) { return image.pixelColor((QPointF(x, y) * kScale).toPoint()); };
    // Filled and framed down to the grown bottom, not the designed one.
    QVERIFY(isDark(at(11, printed.bottom() - 5)));
    QVERIFY(isDark(at(40, printed.bottom() - 1)));
    QCOMPARE(at(13, printed.bottom() - 3), QColor(Qt::yellow));
    QVERIFY(isWhite(at(40, printed.bottom() + 2)));
}

void TestReportRendering::fontFamiliesMapToInstalledStandIns_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("standIn");
    QTest::newRow("Arial") << "Arial"
                           << "Liberation Sans";
    QTest::newRow("Courier New") << "Courier New"
                                 << "Liberation Mono";
    QTest::newRow("Consolas") << "Consolas"
                              << "Liberation Mono";
    QTest::newRow("Lucida Console") << "Lucida Console"
                                    << "Liberation Mono";
}

void TestReportRendering::fontFamiliesMapToInstalledStandIns()
{
    QFETCH(QString, family);
    QFETCH(QString, standIn);
    // Without the mapped family installed, the substitution cannot be told apart from the system's
    // own font fallback, so the row is skipped.
    if (!QFontDatabase::hasFamily(standIn))
        QSKIP("fonts-liberation (scripts/setup-deps) is not installed");
    // A family that is installed is kept as it is; only a missing family is replaced.
    const QString expected = QFontDatabase::hasFamily(family) ? family : standIn;
    QCOMPARE(installedFamily(family), expected);
    QImage image(10, 10, QImage::Format_RGB32);
    const QFont font = toQFont(ReportFont::pixels(family, 24, true), &image);
    QCOMPARE(QFontInfo(font).family(), expected);
    QVERIFY(QFontInfo(font).bold());
    // A family with no mapping is returned unchanged.
    QCOMPARE(installedFamily("Some Unknown Family"), QString("Some Unknown Family"));
}

void TestReportRendering::displayFormats_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("shown");
    // A zero digit pads to the width of the format; a longer number is shown in full, as the next
    // rows check.
    QTest::newRow("card 1") << QVariant(1) << "000000"
                            << "000001";
    QTest::newRow("six digits") << QVariant(999999) << "000000"
                                << "999999";
    QTest::newRow("never cut") << QVariant(1000000) << "000000"
                               << "1000000";
    // The minus sign goes before the zero padding, so −5 with "000" gives "-005".
    QTest::newRow("negative") << QVariant(-5) << "000"
                              << "-005";
    QTest::newRow("text around") << QVariant(7) << "Nº 00."
                                 << "Nº 07.";
    // A '#' place shows a digit only when there is one, so zero with "###" shows nothing at all.
    QTest::newRow("optional places") << QVariant(0) << "###"
                                     << "";
    QTest::newRow("no format") << QVariant(42) << ""
                               << "42";
    // A text value is shown as it is, even when it looks like a number; a null value gives an
    // empty string.
    QTest::newRow("text value") << QVariant("-9") << "000000"
                                << "-9";
    QTest::newRow("null value") << QVariant() << "000000"
                                << "";
}

void TestReportRendering::displayFormats()
{
    QFETCH(QVariant, value);
    QFETCH(QString, format);
    QFETCH(QString, shown);
    QCOMPARE(applyDisplayFormat(value, format), shown);
}

void TestReportRendering::tableRowsPrintInTheTablesOrdering()
{
    TestFolder dir;
    LocalTable table(dir.folder(), "Cartelas.cds");
    table.defineFields({{"Numero", FieldType::Integer}, {"Digito", FieldType::String, 2}});
    QVERIFY(table.create());
    // Records are appended out of order (3, 1, 2) so that only the ordering on Numero can put card
    // 1 on page 1.
    for (int card : {3, 1, 2})
        QVERIFY(table.appendRecord({card, QStringLiteral("-%1").arg(card)}));
    QVERIFY(table.setOrdering({"Numero"}));
    int scrolls = 0;
    table.setAfterScroll([&scrolls] { ++scrolls; });

    ReportForm form("FormCar");
    form.page().marginsMm = {0, 0, 0, 0};
    // With zero margins one 600-pixel band fits a 1122.5-pixel A4 page but two do not, so each
    // card gets its own page.
    ReportBand &detail = form.addBand(Kind::Detail, "DetailBand1", 600); // one card a page
    detail.add(ReportElement::dataText("Numero", {0, 0, 60, 15}, "Numero", "000000"));
    detail.add(ReportElement::dataText("Digito", {62, 0, 21, 15}, "Digito"));
    LocalTableRows rows(table);
    ReportDocument document(form, rows);
    QCOMPARE(document.pageCount(), 3);

    // Pages asked for in any order print their own rows.
    for (int page : {2, 0, 1}) {
        const QList<PrintedText> texts = document.pageTexts(page);
        QCOMPARE(texts.size(), 2);
        // Page p shows card p + 1, padded to six digits to match the "000000" format.
        QCOMPARE(texts[0].text, QStringLiteral("%1").arg(page + 1, 6, 10, QLatin1Char('0')));
        QCOMPARE(texts[1].text, QStringLiteral("-%1").arg(page + 1));
    }
    // The table's after-scroll callback runs when the report moves between rows.
    QVERIFY(scrolls > 0); // the table's own row-change handler ran as the report moved
}

void TestReportRendering::pdfHoldsTheTextsOnTheFormsPaper()
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty() ||
        QStandardPaths::findExecutable("pdfinfo").isEmpty())
        QSKIP("poppler-utils (scripts/setup-deps --for-tests) is not installed");
    TestFolder dir;
    ReportForm form("TFormRelConf");
    // 169.6 × 107.2 mm is 480.8 × 303.9 points, which is what the pattern on the page size line
    // accepts.
    form.page() = ReportPage::custom({169.6, 107.2});
    ReportBand &detail = form.addBand(Kind::Detail, "DetailBand1", 315);
    detail.add(ReportElement::label("LabelCart", {303, 110, 200, 20}, "Cartela: 123"));
    detail.add(ReportElement::dataText("n1", {96, 40, 40, 30}, "N1"));
    // Two rows give two pages, each of which must hold only its own row's value.
    MemoryRows rows({"N1"}, {{"01"}, {"13"}});
    ReportDocument document(form, rows);
    const QString path = dir.filePath("conferencia.pdf");
    QString error;
    QVERIFY2(writeReportPdf(document, path, &error), qPrintable(error));

    const QString info = runTool("pdfinfo", {path});
    QVERIFY(info.contains(QRegularExpression("Pages:\\s+2\\b")));
    QVERIFY2(info.contains(QRegularExpression("Page size:\\s+48[01](\\.\\d+)? x 30[34](\\.\\d+)? pts")),
             qPrintable(info));
    const QString text = runTool("pdftotext", {"-layout", path, "-"});
    // pdftotext marks the end of each page with a form feed.
    const QStringList pages = text.split(QLatin1Char('\f'));
    QVERIFY(pages[0].contains("Cartela: 123") && pages[0].contains("01") && !pages[0].contains("13"));
    QVERIFY(pages[1].contains("Cartela: 123") && pages[1].contains("13"));
}

void TestReportRendering::unwritablePdfPathIsReported()
{
    ReportForm form("TFormRel");
    form.addBand(Kind::Detail, "DetailBand1", 15);
    MemoryRows rows = MemoryRows::singleEmptyRow();
    ReportDocument document(form, rows);
    QString error;
    const QString path = "/no/such/folder/listagem.pdf";
    // The write fails, the error text names the path, and no file is left behind.
    QVERIFY(!writeReportPdf(document, path, &error));
    QVERIFY2(error.contains(path), qPrintable(error));
    QVERIFY(!QFile::exists(path));
}

QTEST_MAIN(TestReportRendering)
#include "tst_reportrendering.moc"
