/*
 * Tests how a designer composes its sheets, reading the result back from the report form. Each
 * test builds a Sheet: the designer layout loaded for a model code, a report form for that model,
 * emission started and prize texts filled in. It then sets options on the layout (ticks, counts,
 * handle positions, fonts) and calls compose, which writes into the form. Positions are read from
 * element boxes, and what prints is read by laying out a fresh ReportDocument over the form.
 * Options changed after a compose only show after the next compose.
 */
#include "../forms/SheetFormFixture.h"
#include "TestFolder.h"
#include "emission/designer/DesignerComposition.h"
#include "emission/designer/DesignerLayoutFile.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportPageVisitor.h"

#include <QtTest>

#include <set>

// The sheets a designer composes, read back from the report form: where each block went and what
// prints, from the handles and options the operator set.
namespace {

// A designer as the program starts it with no layout file, its form, and one or more cards.
struct Sheet
{
    // The layout is loaded with no layout file from a fresh TestFolder, so each Sheet starts from
    // the designer's defaults.
    DesignerLayout layout;
    // Model 4 builds its form from fixedSheetForm and every other model from variableSheetForm, as
    // the constructor's initialiser shows.
    ReportForm form;
    // The same rows feed every ReportDocument built by printed and pageCount, so page counts below
    // are for these two rows.
    MemoryRows rows = cardRows(2);

    // frames defaults to 9; tests pass fewer to see the frames past the count leave the page.
    explicit Sheet(int model, int frames = 9)
        : layout(loadDesignerLayout(*designerForModel(model), TestFolder().folder()).layout),
          form(makeReportForm(model == 4 ? *fixedSheetForm(4) : *variableSheetForm(model)))
    {
        // Emission has to start before the tests set options or compose.
        layout.startEmission(frames, false);
        // What the print run gives every frame: a prize text.
        for (int k = 1; k <= 9; ++k) {
            // Not every model's form has all nine LabelP elements, so a missing one is skipped
            // rather than dereferenced.
            if (ReportElement *prize = form.element(QStringLiteral("LabelP%1").arg(k)))
                prize->text = QStringLiteral("Prêmio %1").arg(k);
        }
    }
    // An empty picture path is the default; theBackgroundPictureIsLoaded passes a real file
    // instead.
    void compose(const QString &picture = {}) { composeSheets(layout, form, picture); }
    // The element must exist in the form, because its pointer is used without a check.
    QPointF at(const QString &element) const { return form.element(element)->box.topLeft(); }
    bool parked(const QString &element) const { return form.element(element)->isParked(); }
    // The names of the elements that print on the page, shapes included.
    std::set<QString> printed(int page = 0)
    {
        // A visitor that records only element names and ignores bands, so shapes and labels alike
        // count as printed.
        struct Names : ReportPageVisitor
        {
            std::set<QString> names;
            void band(const BandPlacement &) override {}
            void element(const ReportElement &element, const ReportFont &, const QRectF &,
                         const QString &) override
            {
                names.insert(element.name);
            }
        } visitor;
        // A fresh document each call, so the result reflects the latest compose rather than an
        // earlier one.
        ReportDocument document(form, rows);
        document.visitPage(page, visitor);
        return visitor.names;
    }
    int pageCount()
    {
        ReportDocument document(form, rows);
        return document.pageCount();
    }
};

// Gives the names of every part drawn for frame k: 2 fixed names, 5 titles, 5 h names and 4 v
// names, 16 in all. For k = 1 these run LP1, Quadro1, lb1 … lo1, h11 … h15, v11 … v14.
QStringList frameParts(int k)
{
    QStringList parts{QStringLiteral("LP%1").arg(k), QStringLiteral("Quadro%1").arg(k)};
    for (const char *title : {"lb", "li", "ln", "lg", "lo"})
        parts << QLatin1String(title) + QString::number(k);
    for (int r = 1; r <= 5; ++r)
        parts << QStringLiteral("h%1%2").arg(k).arg(r);
    for (int r = 1; r <= 4; ++r)
        parts << QStringLiteral("v%1%2").arg(k).arg(r);
    return parts;
}

} // namespace

// Every test composes from a fresh Sheet, except where a test recomposes the same sheet to see an
// option change take effect.
class TestDesignerComposition : public QObject
{
    Q_OBJECT

private slots:
    // The first A4 sheet with one frame and one card number: frame 1 and block 6 print, at twice
    // their handles' places; the other frames and blocks are off the page.
    void theFirstA4SheetPrintsFrame1AndBlock6()
    {
        // Model 9 with a single frame, so frames 2 to 9 must leave the page.
        Sheet sheet(9, 1);
        sheet.compose();
        // Each expected point is written as the page origin (36, 12) plus an offset, which keeps
        // the doubled handle distances visible.
        QCOMPARE(sheet.at("Quadro1"), QPointF(36, 12 + 40));
        QCOMPARE(sheet.at("lb1"), QPointF(36 + 7, 12 + 47));
        QCOMPARE(sheet.at("h15"), QPointF(36, 12 + 230));
        QCOMPARE(sheet.at("v14"), QPointF(36 + 152, 12 + 78));
        QCOMPARE(sheet.at("C11"), QPointF(36 + 7, 12 + 86));
        // C15 sits four rows under C11: 4 × 37 = 148 lower, so y is 12 + 148 + 86 = 246.
        QCOMPARE(sheet.at("C15"), QPointF(36 + 7, 12 + 4 * 37 + 86));
        // C125 is four rows down and four columns right: x is 36 + 152 + 7 = 195.
        QCOMPARE(sheet.at("C125"), QPointF(36 + 4 * 38 + 7, 12 + 4 * 37 + 86));
        QCOMPARE(sheet.at("LabelP1"), QPointF(36, 12 + 20));
        QCOMPARE(sheet.at("Cart6"), QPointF(606, 934));
        QCOMPARE(sheet.at("Num6"), QPointF(606 + 55, 934));
        QCOMPARE(sheet.at("Dig6"), QPointF(606 + 114, 934));
        QCOMPARE(sheet.at("ImB6"), QPointF(606, 934 + 23));
        QCOMPARE(sheet.at("QuadroM"), QPointF(42, 900));
        QCOMPARE(sheet.at("M1"), QPointF(42 + 2, 902));
        // M25 is 24 steps of 26 right of M1: 42 + 624 + 2 = 668.
        QCOMPARE(sheet.at("M25"), QPointF(42 + 24 * 26 + 2, 902));
        QCOMPARE(sheet.at("LabelNome"), QPointF(40, 992));
        QCOMPARE(sheet.at("NumCar"), QPointF(102, 950));

        const std::set<QString> printed = sheet.printed();
        // Besides frame 1's parts, one cell at each corner of the grid and block 6's parts are
        // checked.
        for (const QString &shown : frameParts(1) + QStringList{"C11", "C125", "Cart6", "ImB6", "LabelNome"})
            QVERIFY2(printed.count(shown), qPrintable(shown));
        // For every frame from 2 to 9, all 16 frame parts and one cell of its grid must be off the
        // page.
        for (int k = 2; k <= 9; ++k) {
            for (const QString &hidden : frameParts(k) + QStringList{QStringLiteral("C%1%2").arg(k).arg(13)})
                QVERIFY2(!printed.count(hidden), qPrintable(hidden));
        }
        // Blocks 1 to 5 are not printed on this first sheet.
        for (int i = 1; i <= 5; ++i) {
            for (const char *part : {"Cart", "Num", "Dig", "ImB"})
                QVERIFY(!printed.count(QLatin1String(part) + QString::number(i)));
        }
    }

    // Numbers only, for pre-printed paper: the 25 numbers stay put while the frame's drawing goes;
    // what identifies the card (matrix numbers, number blocks, barcodes) stays too.
    void numbersOnlyKeepTheNumbersInPlace()
    {
        // A plain sheet with the same model and frame count gives the reference positions to
        // compare with.
        Sheet plain(9, 2);
        plain.compose();
        Sheet numbersOnly(9, 2);
        numbersOnly.layout.tick("CheckSN", true);
        numbersOnly.compose();
        for (int k = 1; k <= 2; ++k) {
            // The first, middle and last numbers of each frame stand for the whole grid.
            for (int l : {1, 13, 25})
                QCOMPARE(numbersOnly.at(QStringLiteral("C%1%2").arg(k).arg(l)),
                         plain.at(QStringLiteral("C%1%2").arg(k).arg(l)));
        }
        const std::set<QString> printed = numbersOnly.printed();
        // Both frames' drawings, the first prize label and the QuadroM frame must all go.
        for (const QString &hidden : frameParts(1) + frameParts(2) + QStringList{"LabelP1", "QuadroM"})
            QVERIFY2(!printed.count(hidden), qPrintable(hidden));
        for (const char *shown : {"C11", "C225", "M1", "M25", "Cart6", "Num6", "Dig6", "ImB6", "LabelNome"})
            QVERIFY2(printed.count(shown), shown);
    }

    // A frame without a prize text prints no prize label, on every designer that has them.
    void aFrameWithoutPrizeTextHasNoPrizeLabel_data()
    {
        QTest::addColumn<int>("model");
        QTest::newRow("A4") << 9;
        QTest::newRow("2 or 3 cards") << 23;
        QTest::newRow("A5") << 69;
        QTest::newRow("large frames") << 16;
    }
    void aFrameWithoutPrizeTextHasNoPrizeLabel()
    {
        QFETCH(int, model);
        Sheet sheet(model, 2);
        // Text of spaces only counts as no prize text.
        sheet.form.element("LabelP2")->text = "   ";
        sheet.compose();
        QVERIFY(!sheet.parked("LP1"));
        // The label is moved to ParkedPosition rather than deleted, so its box's left edge shows
        // where it went.
        QCOMPARE(sheet.form.element("LP2")->box.left(), qreal(ParkedPosition));
        const std::set<QString> printed = sheet.printed();
        QVERIFY(printed.count("LP1"));
        QVERIFY(!printed.count("LP2"));
        // The frame itself still prints; only its prize label goes.
        QVERIFY(printed.count("Quadro2"));
    }

    // Each row gives a model, the check that drops its stub, and the stub's parts; the A5 row uses
    // a different check name from the others.
    void noStubWithItsBoxTicked_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("check");
        QTest::addColumn<QStringList>("stub");
        const QStringList lines{"LabelNome", "LabelEnd", "LabelFone"};
        QTest::newRow("A4") << 9 << "CheckSC" << lines + QStringList{"Shape", "LabelCar", "NumCar", "Dig"};
        QTest::newRow("large frames") << 16 << "CheckSC" << lines + QStringList{"LabelCar", "NumCar", "Dig"};
        QTest::newRow("A5") << 69 << "CheckCanhoto" << lines + QStringList{"Shape"};
    }
    void noStubWithItsBoxTicked()
    {
        QFETCH(int, model);
        QFETCH(QString, check);
        QFETCH(QStringList, stub);
        Sheet sheet(model);
        sheet.compose();
        // Before the tick every stub part is on the page, except Shape, which the large-frames
        // sheet parks anyway.
        for (const QString &part : stub)
            QVERIFY2(!sheet.parked(part) || part == "Shape", qPrintable(part));
        // The same sheet is recomposed after the tick, so the change comes from the option alone.
        sheet.layout.tick(check, true);
        sheet.compose();
        const std::set<QString> printed = sheet.printed();
        for (const QString &part : stub) {
            QVERIFY2(sheet.parked(part), qPrintable(part));
            QVERIFY2(!printed.count(part), qPrintable(part));
        }
    }

    // The large frames print no stub rule at all.
    void theLargeFramesStubHasNoRule()
    {
        Sheet sheet(16);
        sheet.compose();
        QCOMPARE(sheet.at("LabelCar"), QPointF(35, 970));
        QCOMPARE(sheet.at("LabelFone"), QPointF(35, 1058));
        // Shape is parked here even with no box ticked.
        QVERIFY(sheet.parked("Shape"));
    }

    // No matrix on the 2-or-3-cards sheets with a matrix count of 0; numbers only there moves the
    // frames and rules off the page while the titles stay.
    void twoOrThreeCardsMatrixAndTitles()
    {
        Sheet sheet(23, 1);
        // The count is typed and then the field is left, in that order, as an operator would enter
        // it.
        sheet.layout.setCountText("EditMC", "0");
        sheet.layout.leaveCount("EditMC");
        sheet.layout.tick("CheckSN", true);
        sheet.compose();
        const std::set<QString> printed = sheet.printed();
        for (const char *hidden : {"QuadroM", "M1", "M25", "Quadro1", "h11", "v14", "LP1"})
            QVERIFY2(!printed.count(hidden), hidden);
        for (const char *shown : {"lb1", "lo1", "C11", "C125"})
            QVERIFY2(printed.count(shown), shown);
        // BQuadro1 at left 28, top 40.
        QCOMPARE(sheet.at("lb1"), QPointF(56 + 3, 80 + 35));
        // Four columns of 37 and four rows of 28 from the frame: x is 56 + 148 + 3 = 207, y is 80
        // + 112 + 65 = 257.
        QCOMPARE(sheet.at("C125"), QPointF(56 + 4 * 37 + 3, 80 + 4 * 28 + 65));
    }

    // The 2-or-3-cards matrix: two rows, its frame filled like frame 1.
    void twoOrThreeCardsMatrixInTwoRows()
    {
        Sheet sheet(23, 2);
        // Frame 1 is filled before composing so the matrix frame's fill can be checked against it.
        sheet.form.element("Quadro1")->fill = QColor(Qt::yellow);
        sheet.compose();
        QCOMPARE(sheet.at("QuadroM"), QPointF(40, 720));
        QCOMPARE(sheet.at("M1"), QPointF(40 + 5, 722));
        // M13 ends the first row, 12 steps of 16 from M1: 40 + 192 + 5 = 237.
        QCOMPARE(sheet.at("M13"), QPointF(40 + 12 * 16 + 5, 722));
        // M14 begins the second row, 18 lower, at an indent of 13 instead of 5.
        QCOMPARE(sheet.at("M14"), QPointF(40 + 13, 740));
        // M25 is the eleventh step of the second row: 40 + 176 + 13 = 229.
        QCOMPARE(sheet.at("M25"), QPointF(40 + 11 * 16 + 13, 740));
        QCOMPARE(sheet.form.element("QuadroM")->fill, std::optional<QColor>(QColor(Qt::yellow)));
        QCOMPARE(sheet.at("ImB2"), QPointF(172 + 55, 610 + 23));
    }

    // The A5 matrix shifts its second row back under the first.
    void theA5MatrixRows()
    {
        Sheet sheet(69);
        sheet.compose();
        QCOMPARE(sheet.at("M1"), QPointF(54 + 17, 678 + 2));
        QCOMPARE(sheet.at("M14"), QPointF(54 + 32 * 13 - 382, 678 + 22));
        // M25 follows the same rule: 54 + 768 − 382 = 440.
        QCOMPARE(sheet.at("M25"), QPointF(54 + 32 * 24 - 382, 678 + 22));
    }

    // The matrix numbers take the number colour, except on A5.
    void matrixNumbersInTheNumberColour_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<bool>("coloured");
        QTest::newRow("A4") << 9 << true;
        QTest::newRow("2 or 3 cards") << 23 << true;
        QTest::newRow("large frames") << 16 << true;
        QTest::newRow("A5") << 69 << false;
    }
    void matrixNumbersInTheNumberColour()
    {
        QFETCH(int, model);
        QFETCH(bool, coloured);
        Sheet sheet(model);
        // The number colour is set on DetailBand1's font; the matrix numbers are then expected to
        // copy it on every model but A5.
        sheet.form.band("DetailBand1")->font.color = QColor(0, 128, 0);
        sheet.compose();
        // Compares the colour match with the expected flag, so the A5 row passes only when the
        // colour differs.
        QCOMPARE(sheet.form.element("M7")->font->color == QColor(0, 128, 0), coloured);
    }

    // The barcodes leave the page with their box ticked; the card numbers stay.
    void noBarcodesWithTheirBoxTicked()
    {
        Sheet sheet(9);
        // Six card numbers are set so that barcodes 1 to 6 can each be checked.
        sheet.layout.setCountText("EditNN", "6");
        sheet.layout.leaveCount("EditNN");
        sheet.layout.tick("CheckSBarras", true);
        sheet.compose();
        const std::set<QString> printed = sheet.printed();
        for (int i = 1; i <= 6; ++i) {
            QVERIFY(!printed.count(QStringLiteral("ImB%1").arg(i)));
            QVERIFY(printed.count(QStringLiteral("Num%1").arg(i)));
        }
    }

    // A5 sheets: one card on A5 portrait, or two side by side on A4 landscape; the stub captions
    // are the A5 sheet's own.
    void theA5Paper()
    {
        Sheet sheet(69);
        sheet.compose();
        // By default the A5 designer puts two cards side by side on A4 landscape, so the two rows
        // fill one page.
        QCOMPARE(sheet.form.page().paper, ReportPage::Paper::A4);
        QCOMPARE(sheet.form.page().orientation, QPageLayout::Landscape);
        QCOMPARE(sheet.pageCount(), 1);
        QCOMPARE(sheet.form.element("LabelNome")->text,
                 QString("Nome:____________________________Vend:_________________"));
        QCOMPARE(sheet.form.element("LabelFone")->text,
                 QString("Endereço:______________________________________________"));

        // With one card per A5 portrait page and one column, the same two rows need two pages.
        sheet.layout.setTwoOnA4(false);
        sheet.compose();
        QCOMPARE(sheet.form.page().paper, ReportPage::Paper::A5);
        QCOMPARE(sheet.form.page().orientation, QPageLayout::Portrait);
        QCOMPARE(sheet.form.page().columns, 1);
        QCOMPARE(sheet.pageCount(), 2);
    }

    // A5 and large frames: numbers only takes the "Cartela:" captions off with the frames.
    void numbersOnlyTakesTheCaptionOffTheA5AndLargeSheets()
    {
        // The same check runs on the A5 and large-frames models, 69 and 16.
        for (int model : {69, 16}) {
            Sheet sheet(model);
            sheet.layout.tick("CheckSN", true);
            if (model == 69) // its second card number shows with the duplicated number only
                sheet.layout.tick("CheckSC", true);
            sheet.compose();
            const std::set<QString> printed = sheet.printed();
            QVERIFY(!printed.count("Cart2"));
            QVERIFY(printed.count("Num2"));
        }
    }

    // The four-per-sheet card at scale 1: the extra number dragged to the corner prints there.
    void theFourPerSheetCardAtItsOwnSize()
    {
        Sheet sheet(4);
        // At scale 1 the handles are taken as they stand: BC1 at (0, 0) puts TextNum2 there and
        // TextDig2 51 to its right.
        sheet.layout.setPosition("BC1", {0, 0});
        sheet.layout.setPosition("BQuadro1", {10, 20});
        sheet.compose();
        QCOMPARE(sheet.at("TextNum2"), QPointF(0, 0));
        QCOMPARE(sheet.at("TextDig2"), QPointF(51, 0));
        QCOMPARE(sheet.at("ImBarra"), QPointF(0, 20));
        QCOMPARE(sheet.at("LabelSenha"), QPointF(200 - 172, 400));
        QCOMPARE(sheet.at("TextDig1"), QPointF(297, 400));
        // Quadro1 lands exactly on the BQuadro1 handle, (10, 20), unlike the doubled sheets.
        QCOMPARE(sheet.at("Quadro1"), QPointF(10, 20));
        QCOMPARE(sheet.at("Lo1"), QPointF(10 + 237, 23));
        QCOMPARE(sheet.at("h1"), QPointF(10, 65));
        QCOMPARE(sheet.at("RegraH1_4"), QPointF(10, 20 + 244));
        QCOMPARE(sheet.at("RegraV1_4"), QPointF(10 + 227, 65));
        // Four columns of 57 and four rows of 50 from the frame: x is 10 + 228 + 8 = 246, y is 20
        // + 200 + 50 = 270.
        QCOMPARE(sheet.at("Dezena1_N25"), QPointF(10 + 4 * 57 + 8, 20 + 4 * 50 + 50));

        // Ticking the barcode box removes the extra number and its barcode but leaves TextNum1.
        sheet.layout.tick("CheckSBarras", true);
        sheet.compose();
        const std::set<QString> printed = sheet.printed();
        for (const char *hidden : {"TextNum2", "TextDig2", "ImBarra"})
            QVERIFY2(!printed.count(hidden), hidden);
        QVERIFY(printed.count("TextNum1"));
    }

    // The single numbers: each where its handle stands, in the chosen font, on the chosen cells.
    void theSingleNumbersAtTheirHandles()
    {
        // Model 25 has only one frame; QD13 at (100, 7) places C113 at the doubled point (200,
        // 14).
        Sheet sheet(25);
        sheet.layout.setPosition("QD13", {100, 7});
        sheet.layout.setNumberFont({"Courier New", 20, false, QColor(0, 0, 255)});
        sheet.layout.setCellBackground(QColor(255, 255, 0));
        sheet.compose();
        QCOMPARE(sheet.at("C113"), QPointF(200, 14));
        QCOMPARE(sheet.at("C11"), QPointF(60, 60));
        const ReportElement *cell = sheet.form.element("C113");
        QCOMPARE(cell->background, std::optional<QColor>(QColor(255, 255, 0)));
        // With the border box unticked, the cells are drawn with a frame; ticking CheckSBorda
        // later removes it.
        QVERIFY(cell->frame.any());
        // The chosen number font ends up on DetailBand1's font, not on each cell.
        const ReportFont font = sheet.form.band("DetailBand1")->font;
        QCOMPARE(font.family, QString("Courier New"));
        QCOMPARE(font.size, qreal(20));
        QVERIFY(!font.bold);
        QCOMPARE(font.color, QColor(0, 0, 255));
        QCOMPARE(sheet.at("NumCar1"), QPointF(36, 440));
        QCOMPARE(sheet.at("Dig1"), QPointF(36 + 59, 440));
        QCOMPARE(sheet.at("ImB1"), QPointF(36, 463));
        QCOMPARE(sheet.at("NumCar2"), QPointF(200, 440));
        QCOMPARE(sheet.at("M1"), QPointF(140 + 25, 360));

        sheet.layout.tick("CheckSBorda", true);
        // Unticking Check2Cod drops the second card number, its digit and barcode; CheckSMatriz
        // drops the matrix.
        sheet.layout.tick("Check2Cod", false);
        sheet.layout.tick("CheckSMatriz", true);
        sheet.compose();
        QVERIFY(!sheet.form.element("C113")->frame.any());
        const std::set<QString> printed = sheet.printed();
        for (const char *hidden : {"NumCar2", "Dig2", "ImB2", "M1", "M25"})
            QVERIFY2(!printed.count(hidden), hidden);
        // ImB2's x is expected at 200 − ParkedPosition, not at ParkedPosition itself.
        QCOMPARE(sheet.at("ImB2").x(), qreal(200 - ParkedPosition));
        QVERIFY(printed.count("NumCar1") && printed.count("C113"));
    }

    // One single-numbers card per page, or two on the halved band.
    void oneOrTwoSingleNumberCardsPerPage()
    {
        Sheet sheet(25);
        sheet.compose();
        // With one card per page the band is 1118 high and Imagem 2 less; two rows give two pages.
        QCOMPARE(sheet.form.band("DetailBand1")->height, qreal(1118));
        QCOMPARE(sheet.form.element("Imagem")->box.height(), qreal(1116));
        QCOMPARE(sheet.pageCount(), 2);
        sheet.layout.tick("Check2Cart", true);
        sheet.compose();
        // Check2Cart halves the band to 552, Imagem again 2 less, so both rows fit on one page.
        QCOMPARE(sheet.form.band("DetailBand1")->height, qreal(552));
        QCOMPARE(sheet.form.element("Imagem")->box.height(), qreal(550));
        QCOMPARE(sheet.pageCount(), 1);
    }

    void barcodesOffTheSingleNumbersSheet()
    {
        Sheet sheet(25);
        sheet.layout.tick("CheckSBarras", true);
        sheet.compose();
        // The barcode moves sideways only: its y stays 463, the same as on the plain sheet.
        QCOMPARE(sheet.at("ImB1"), QPointF(ParkedPosition, 463));
        QCOMPARE(sheet.at("ImB2").x(), qreal(ParkedPosition));
    }

    // The sheets that load the background picture themselves.
    void theBackgroundPictureIsLoaded_data()
    {
        QTest::addColumn<int>("model");
        QTest::newRow("2 or 3 cards") << 23;
        QTest::newRow("single numbers") << 25;
    }
    void theBackgroundPictureIsLoaded()
    {
        QFETCH(int, model);
        // A fresh folder holds the picture file, so the test does not depend on existing files.
        TestFolder home;
        // A small 8 × 8 picture, whose size is easy to check after loading.
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::green);
        QVERIFY(picture.save(home.filePath("fundo.png")));
        Sheet sheet(model);
        sheet.compose(home.filePath("fundo.png"));
        QCOMPARE(sheet.form.element("Imagem")->picture.size(), QSize(8, 8));
        // Composing with a file that is not there leaves a null picture; the earlier picture is
        // not kept.
        sheet.compose(home.filePath("nenhum.png"));
        QVERIFY(sheet.form.element("Imagem")->picture.isNull());
    }

    // Composing again from the same layout changes nothing, whatever the options.
    void composingTwiceGivesTheSameSheets_data()
    {
        QTest::addColumn<int>("model");
        // One row for each designer description, named after it and keyed by its model code.
        for (const DesignerDescription &description : designerDescriptions())
            QTest::newRow(qPrintable(description.name)) << description.modelCode;
    }
    void composingTwiceGivesTheSameSheets()
    {
        QFETCH(int, model);
        Sheet sheet(model, 3);
        // Every check is flipped from its default, so each option is composed in its non-default
        // state.
        for (const DesignerCheck &check : sheet.layout.description().checks)
            sheet.layout.tick(check.name, !check.tickedByDefault);
        sheet.compose();
        QList<QRectF> first;
        // The boxes of DetailBand1's elements record where composing put everything.
        for (const ReportElement &element : sheet.form.band("DetailBand1")->elements())
            first << element.box;
        sheet.compose();
        QList<QRectF> second;
        for (const ReportElement &element : sheet.form.band("DetailBand1")->elements())
            second << element.box;
        // A second compose on the same layout and form must give the same boxes, so composing
        // cannot build on its own earlier result.
        QCOMPARE(second, first);
    }
};

// QTEST_MAIN supplies main, which runs every private slot of the test class.
QTEST_MAIN(TestDesignerComposition)
#include "tst_designercomposition.moc"
