/*
 * Exercises PrintRun::prepare by checking the card table, the counts of cards left outside the
 * bank, and the texts and pictures a ReportDocument lays out on each page. Each test builds a
 * fresh Run, which holds a temporary folder, an authenticator and a PrintRun. It then calls
 * prepare with a request made of model code, first card, quantity, typed count text and an
 * optional two-per-sheet flag, plus a SheetAppearance. initTestCase must fill the shared bank's
 * faces before any test runs. Tests that set the shared password clear it again before returning,
 * so later Runs are built without one.
 */
#include "TestFolder.h"
#include "carddata/AuthCode.h"
#include "carddata/BarcodeImage.h"
#include "carddata/BuiltInFaces.h"
#include "carddata/CardBank.h"
#include "carddata/CardNumbers.h"
#include "carddata/CardPassword.h"
#include "carddata/tables/TableFiles.h"
#include "emission/EmissionCatalogue.h"
#include "emission/PrintRun.h"
#include "emission/designer/DesignerComposition.h"
#include "emission/designer/DesignerLayout.h"
#include "platform/report/ReportDocument.h"

#include <QtTest>

namespace {

// Gathers the text of every printed entry whose element name matches, in the list's order, so one
// element's output across all cards of a page can be compared at once; no match gives an empty
// list.
QStringList textsOf(const QList<PrintedText> &texts, const QString &element)
{
    QStringList found;
    for (const PrintedText &text : texts) {
        if (text.elementName == element)
            found << text.text;
    }
    return found;
}

} // namespace

class TestPrintRun : public QObject
{
    Q_OBJECT

    CardBank m_bank;
    // Shared by every Run the tests build; a test that sets it clears it before returning.
    CardPassword m_password;

    // Members are declared in the order home, authenticator, run, and are built in that order, so
    // the folder and the authenticator exist before PrintRun's constructor receives them.
    struct Run
    {
        TestFolder home;
        CardAuthenticator authenticator;
        PrintRun run;
        Run(const CardBank &bank, const CardPassword &password)
            : authenticator{bank, password, 1}, run(bank, authenticator, home.folder())
        {
        }
        // Used after end() to show the run removed its card table from the home folder.
        bool tableExists() const { return QFile::exists(home.filePath(TableFiles::cards().fileName)); }
        // Walks the run's card table from first() while next() succeeds and reads each row's
        // "Numero" as an int. An empty table yields an empty list, because first() then returns
        // false.
        QList<int> cards()
        {
            QList<int> numbers;
            LocalTable &table = run.cardTable();
            for (bool more = table.first(); more; more = table.next())
                numbers << table.field("Numero").toInt();
            return numbers;
        }
    };

private slots:
    // Gives faces to cards 1 to 200 and to the bank's last three cards. Those reuse built-in faces
    // 1 to 3, since card - kCardCount + 3 maps kCardCount-2 to 1 and kCardCount to 3. This lets
    // tests print cards at the bank's end.
    void initTestCase()
    {
        for (int card = 1; card <= 200; ++card)
            m_bank.setFace(card, BuiltInFaces::face(card));
        for (int card = CardBank::kCardCount - 2; card <= CardBank::kCardCount; ++card)
            m_bank.setFace(card, BuiltInFaces::face(card - CardBank::kCardCount + 3));
    }

    // The table holds the requested cards in order, cut to the bank; ending the run deletes it. A
    // card outside the bank never prints, not even as the bank's last card.
    void theCardTableHoldsTheRange_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<qint64>("first");
        QTest::addColumn<qint64>("quantity");
        QTest::addColumn<QList<int>>("cards");
        QTest::addColumn<qint64>("outside");
        QTest::newRow("three from 10") << 1 << qint64(10) << qint64(3) << QList<int>{10, 11, 12} << qint64(0);
        // From 999999, five cards ask for 999999 to 1000003; only 999999 and 1000000 are in the
        // bank, so the other 3 count as outside.
        QTest::newRow("past the bank's end")
            << 1 << qint64(999999) << qint64(5) << QList<int>{999999, 1000000} << qint64(3);
        QTest::newRow("just past the bank") << 1 << qint64(1000001) << qint64(1) << QList<int>{} << qint64(1);
        QTest::newRow("far past the bank") << 12 << qint64(1500000) << qint64(2) << QList<int>{} << qint64(2);
        QTest::newRow("a designer's, past the bank")
            << 9 << qint64(2000000) << qint64(1) << QList<int>{} << qint64(1);
        // 1000001 is 25 times 40000 plus 1, so the kit start is accepted, and all 25 cards lie
        // past the bank.
        QTest::newRow("a kit past the bank")
            << 2525 << qint64(1000001) << qint64(25) << QList<int>{} << qint64(25);
        // From -1, four cards ask for -1, 0, 1 and 2; the two below card 1 count as outside and
        // cards 1 and 2 print.
        QTest::newRow("before card 1") << 1 << qint64(-1) << qint64(4) << QList<int>{1, 2} << qint64(2);
        // A negative quantity asks for no cards, so none count as outside either.
        QTest::newRow("negative quantity") << 1 << qint64(5) << qint64(-3) << QList<int>{} << qint64(0);
    }
    void theCardTableHoldsTheRange()
    {
        QFETCH(int, model);
        QFETCH(qint64, first);
        QFETCH(qint64, quantity);
        Run run(m_bank, m_password);
        QString error;
        // The error text is used only as the failure message; a successful prepare is not expected
        // to fill it.
        const auto sheets = run.run.prepare({model, first, quantity, {}}, {}, &error);
        QVERIFY2(sheets, qPrintable(error));
        QTEST(run.cards(), "cards");
        QTEST(sheets->cards.outside, "outside");
        run.run.end();
        QVERIFY(!run.tableExists());
    }

    // A request no sum can hold prints nothing and tells of its cards left out.
    void anEndlessRequestPrintsNothing()
    {
        Run run(m_bank, m_password);
        QString error;
        // With first and quantity both at the qint64 maximum, the request's last card cannot be
        // represented, yet prepare must still succeed with an empty table.
        const qint64 endless = std::numeric_limits<qint64>::max();
        const auto sheets = run.run.prepare({1, endless, endless, {}}, {}, &error);
        QVERIFY2(sheets, qPrintable(error));
        QVERIFY(run.cards().isEmpty());
        QVERIFY(sheets->cards.outside > 0);
    }

    // Card 1,000,000 prints its six-digit field, 000000, beside its check digit on every sheet, as
    // its barcode and the card check write it: never seven digits.
    void cardOneMillionPrintsItsSixDigitField_data()
    {
        QTest::addColumn<int>("model");
        // One row per catalogue model, named by its menu item, so every model is checked at the
        // bank's end.
        for (const SheetModel &model : emissionCatalogue())
            QTest::newRow(model.menuItem) << model.modelCode;
    }
    void cardOneMillionPrintsItsSixDigitField()
    {
        QFETCH(int, model);
        Run run(m_bank, m_password);
        // A kit sheet prints the bank's last kit, which the bank cuts at the card.
        const qint64 kit = kitBlockOf(model);
        // A zero kit block means no kit: that sheet prints only the bank's last card. For a
        // 25-card kit, (1000000 - 1) % 25 is 24, which gives a first card of 999976. For 12 the
        // remainder is 3, which gives 999997. These are the same kit starts the cut-kit rows
        // expect.
        const qint64 first =
            kit ? CardBank::kCardCount - (CardBank::kCardCount - 1) % kit : CardBank::kCardCount;
        QString error;
        const auto sheets = run.run.prepare({model, first, kit ? kit : 1, {}}, {}, &error);
        QVERIFY2(sheets && sheets->form, qPrintable(error));
        // A designer model is composed into the form first, so the form carries the designer's
        // elements before its data fields are searched.
        if (const DesignerDescription *designer = designerForModel(model)) {
            DesignerLayout layout(*designer);
            layout.startEmission(sheets->count, false);
            composeSheets(layout, *sheets->form, {});
        }
        QStringList numberElements, digitElements;
        // Collects the names of every data element bound to "Numero" or "Digito", across all
        // bands.
        for (const ReportBand &band : sheets->form->bands()) {
            for (const ReportElement &element : band.elements()) {
                if (element.kind == ReportElement::Kind::DataText && element.field == "Numero")
                    numberElements << element.name;
                if (element.kind == ReportElement::Kind::DataText && element.field == "Digito")
                    digitElements << element.name;
            }
        }
        ReportDocument document(*sheets->form, run.run.cardRows());
        // The request ends at the bank's last card, so the last row of the card rows is card
        // 1,000,000.
        const int cardRow = run.run.cardRows().rowCount() - 1;
        QStringList numbers, digits;
        for (int page = 0; page < document.pageCount(); ++page) {
            for (const PrintedText &text : document.pageTexts(page)) {
                if (text.row == cardRow && numberElements.contains(text.elementName))
                    numbers << text.text;
                if (text.row == cardRow && digitElements.contains(text.elementName))
                    digits << text.text;
            }
        }
        // An empty list would let the comparisons below pass with nothing printed.
        QVERIFY(!numbers.isEmpty());
        QCOMPARE(numbers, QStringList(numbers.size(), "000000"));
        QCOMPARE(digits, QStringList(digits.size(), "-3"));
    }

    // A kit cut by the bank's end names the cards that print, and its code carries the check digits
    // of its six-digit fields, as the card check computes the kit's code.
    void aKitCutByTheBankEnd_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<qint64>("first");
        QTest::addColumn<qint64>("quantity");
        QTest::addColumn<QString>("range");
        QTest::addColumn<QString>("digits");
        // 999951 is 25 times 39998 plus 1, and 60 cards fill one kit up to 999975. The second kit
        // starts at 999976 and is cut at the bank's last card.
        QTest::newRow("25 per sheet")
            << 2525 << qint64(999951) << qint64(60) << "Cartelas de 999976 a 1000000"
            << "99997600000000";
        // 999985 is 12 times 83332 plus 1. The first page holds 999985 to 999996, and the second
        // holds 999997 to 1000000, cut at the bank.
        QTest::newRow("12 per sheet")
            << 1212 << qint64(999985) << qint64(30) << "Cartelas de 999997 a 1000000"
            << "99999730000000";
    }
    void aKitCutByTheBankEnd()
    {
        QFETCH(int, model);
        QFETCH(qint64, first);
        QFETCH(qint64, quantity);
        QFETCH(QString, range);
        QFETCH(QString, digits);
        Run run(m_bank, m_password);
        QString error;
        const auto sheets = run.run.prepare({model, first, quantity, {}}, {}, &error);
        QVERIFY2(sheets && sheets->form, qPrintable(error));
        // The last card printed is the bank's last, although the request reaches beyond it.
        QCOMPARE(sheets->cards.last, CardBank::kCardCount);
        ReportDocument document(*sheets->form, run.run.cardRows());
        QCOMPARE(document.pageCount(), 2);
        // Page 1 is the second page: the kit that the bank's end cut short.
        const QList<PrintedText> texts = document.pageTexts(1);
        QCOMPARE(textsOf(texts, "LabelInter"), QStringList{range});
        QCOMPARE(textsOf(texts, "LabelBarra"), QStringList{digits});
        // Both kit barcode pictures on the form carry the image of the cut kit's digits, after
        // page 1 has been laid out.
        for (const char *barcode : {"ImB1", "ImB2"})
            QCOMPARE(sheets->form->element(barcode)->picture, barcodeImage(digits));
    }

    // A kit sheet's first card opens a kit, whatever way the request comes in: the barcode of a kit
    // from card 30 would name a kit no card check knows.
    void aKitSheetStartsAKit()
    {
        Run run(m_bank, m_password);
        QString error;
        // 30 is not 25k+1, so prepare refuses it and its message suggests 26; for 12 per sheet, 14
        // is refused and 13 is suggested.
        QVERIFY(!run.run.prepare({2525, 30, 25, {}}, {}, &error));
        QCOMPARE(error, QString("A cartela inicial deve ser um número multiplo de 25+1. Pode ser 26."));
        QVERIFY(!run.run.prepare({1212, 14, 12, {}}, {}, &error));
        QCOMPARE(error, QString("A cartela inicial deve ser um número multiplo de 12+1. Pode ser 13."));
        // The failed call above wrote an error, so it is cleared to show that the accepted request
        // leaves it untouched.
        error.clear();
        QVERIFY(run.run.prepare({1212, 13, 12, {}}, {}, &error));
        QVERIFY(error.isEmpty());
    }

    // A designer composes its sheets later from the same table, on the form the run dressed; a code
    // no model has prints nothing.
    void designerAndUnknownModels()
    {
        Run run(m_bank, m_password);
        QString error;
        SheetAppearance look;
        look.prizeTexts = QStringList{"Moto", "Carro"};
        look.numberColour = Qt::blue;
        // The typed "15" for model 9 becomes 9, which is the count the designer will compose
        // later.
        const auto designer = run.run.prepare({9, 1, 3, "15"}, look, &error);
        QVERIFY(designer);
        QVERIFY(designer->form);
        QCOMPARE(designer->form->name(), QString("FormCar9"));
        QCOMPARE(designer->form->element("LabelP2")->text, QString("Carro"));
        QCOMPARE(designer->form->band("DetailBand1")->font.color, QColor(Qt::blue));
        QCOMPARE(designer->count, 9);
        QCOMPARE(run.cards(), (QList<int>{1, 2, 3}));
        // Model 7 has no sheet, so prepare fails without an error text, unlike a refused request.
        QVERIFY(!run.run.prepare({7, 1, 3, {}}, {}, &error));
        QVERIFY(error.isEmpty());
    }

    // Every card of a page shows its own authentication line, whatever page is painted first.
    void eachCardPrintsItsOwnCode()
    {
        // The password is set before the Run is built, so its authenticator produces codes for
        // every card.
        QVERIFY(m_password.set("QUINA"));
        Run run(m_bank, m_password);
        QString error;
        const auto sheets = run.run.prepare({12, 1, 24, {}}, {}, &error);
        QVERIFY2(sheets && sheets->form, qPrintable(error));
        ReportDocument document(*sheets->form, run.run.cardRows());
        QCOMPARE(document.pageCount(), 2);
        // Pages are read in reverse, so each page's codes cannot depend on page 0 having been laid
        // out first.
        for (int page : {1, 0}) {
            const QList<PrintedText> texts = document.pageTexts(page);
            QStringList expected;
            // With 12 cards per page, page p holds cards 12p+1 to 12p+12.
            for (int card = 1 + 12 * page; card <= 12 * (page + 1); ++card)
                expected << QStringLiteral("Autenticação:") + authCode(m_bank, m_password, 1, card);
            QCOMPARE(textsOf(texts, "LabelSenha"), expected);
        }
        m_password.clear();
    }

    // Each kit page's header names the kit of its first card, the last one cut at the request's end.
    void eachKitPageNamesItsKit()
    {
        Run run(m_bank, m_password);
        QString error;
        // 26 cards from 1 make a full kit of 1 to 25 and a second kit that starts at 26 and is cut
        // at 26.
        const auto sheets = run.run.prepare({2525, 1, 26, {}}, {}, &error);
        QVERIFY2(sheets && sheets->form, qPrintable(error));
        ReportDocument document(*sheets->form, run.run.cardRows());
        QCOMPARE(document.pageCount(), 2);
        QCOMPARE(textsOf(document.pageTexts(1), "LabelInter"), QStringList{"Cartelas de 26 a 26"});
        QCOMPARE(textsOf(document.pageTexts(0), "LabelInter"), QStringList{"Cartelas de 1 a 25"});
        QCOMPARE(textsOf(document.pageTexts(1), "LabelBarra"), QStringList{"00002640000264"});
    }

    // Two or three cards across the page: each run of the model sets the columns and the picture.
    void twoOrThreeCardsAcrossThePage()
    {
        Run run(m_bank, m_password);
        QString error;
        // One Run is prepared twice with the flag flipped. This shows each prepare sets the
        // columns and the picture width again: 2 columns and 561 wide with two per sheet, 3 and
        // 371 otherwise.
        for (const auto &[two, columns, width] : {std::tuple{true, 2, 561}, std::tuple{false, 3, 371}}) {
            const auto sheets = run.run.prepare({23, 1, 2, "2", two}, {}, &error);
            QVERIFY2(sheets && sheets->form, qPrintable(error));
            QCOMPARE(sheets->form->page().columns, columns);
            QCOMPARE(sheets->form->element("Imagem")->box.width(), qreal(width));
        }
    }

    // The operator's column titles top every grid of a sheet.
    void theColumnTitlesTopEveryGrid()
    {
        Run run(m_bank, m_password);
        SheetAppearance look;
        look.columnTitles = QStringList{"Q", "U", "I", "N", "A"};
        QString error;
        // Model 10 with "12" typed gives twelve grids, whose title labels are Lb1 to Lb12 and Lo1
        // to Lo12.
        const auto sheets = run.run.prepare({10, 1, 1, "12"}, look, &error);
        QVERIFY2(sheets && sheets->form, qPrintable(error));
        ReportDocument document(*sheets->form, run.run.cardRows());
        const QList<PrintedText> texts = document.pageTexts(0);
        // The first grid title goes to every Lb label and the last to every Lo label.
        for (const auto &[title, letter] : {std::pair{"Lb", "Q"}, std::pair{"Lo", "A"}}) {
            QStringList printed;
            for (int grid = 1; grid <= 12; ++grid)
                printed << textsOf(texts, title + QString::number(grid));
            QCOMPARE(printed, QStringList(12, letter));
        }
    }

    // The lines model prints as many strips as asked, each the card's numbers.
    void theLinesModelPrintsTheAskedStrips()
    {
        Run run(m_bank, m_password);
        QString error;
        // "3" is raised to 4 strips, "5" stays 5, and text that is not a number gives the full 6.
        for (const auto &[typed, strips] : {std::pair{"3", 4}, std::pair{"5", 5}, std::pair{"x", 6}}) {
            const auto sheets = run.run.prepare({6, 1, 1, typed}, {}, &error);
            QVERIFY2(sheets && sheets->form, qPrintable(error));
            ReportDocument document(*sheets->form, run.run.cardRows());
            QStringList printed;
            for (const PrintedText &text : document.pageTexts(0)) {
                if (text.elementName.startsWith("Linha"))
                    printed << text.text;
            }
            QCOMPARE(printed.size(), strips);
            // Each strip carries the first card's numbers, which come from built-in face 1.
            QVERIFY(printed.first().startsWith("01  13  14  04  11"));
        }
    }
};

QTEST_MAIN(TestPrintRun)
#include "tst_printrun.moc"
