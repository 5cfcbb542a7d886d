/*
 * Drives the CardListingPanel widget as a user would: typing a range, picking one of four number
 * choices and pressing Emite or Sai. The test then inspects what was recorded instead of shown.
 * init switches MessageBox and ReportPreview into recording and builds a fresh folder, window and
 * visible panel before each test. cleanup requires every message box to have been taken by the
 * test. Preview pages are searched by element name and row through the two helpers, and the
 * listing table is read back from the test folder with LocalTable.
 */
#include "ListingFixture.h"
#include "TestFolder.h"
#include "exports/listing/CardListingPanel.h"
#include "platform/LocalTable.h"
#include "platform/MessageBox.h"
#include "platform/report/ReportPreview.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

// The printed texts of one listing line, by element name.
QMap<QString, QString> lineOf(const ReportPreview::Page &page, int row)
{
    QMap<QString, QString> line;
    for (const PrintedText &text : page.texts) {
        // Captions carry element names beginning with Label and are skipped, leaving the listing
        // fields of that row such as Numero, Digito and N1..N25.
        if (text.row == row && !text.elementName.startsWith("Label"))
            line.insert(text.elementName, text.text);
    }
    return line;
}

// Each listed card prints one Numero text, so these rows are the listed lines; a page with only
// the title gives an empty set.
QSet<int> rowsOf(const ReportPreview::Page &page)
{
    QSet<int> rows;
    for (const PrintedText &text : page.texts) {
        if (text.elementName == "Numero")
            rows.insert(text.row);
    }
    return rows;
}

} // namespace

class TestCardListingPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_bank = listingBank(); }
    void init();
    void cleanup();
    void controlsCarryTheirNamesAndCaptions();
    void listsTheChosenNumbersOfEachCard_data();
    void listsTheChosenNumbersOfEachCard();
    void lastCardBelowTheFirstGivesTheTitleOnly();
    void notANumberLeavesThePanelOpenAndPrintsNothing_data();
    void notANumberLeavesThePanelOpenAndPrintsNothing();
    void rangePastTheBankEndsWithTheLastCard();
    void asksBeforeListingCardsWithoutFace_data();
    void asksBeforeListingCardsWithoutFace();
    void eachListingRecreatesTheTableAndClosesIt();
    void unwritableFolderIsReported();
    void saiHidesThePanel();

private:
    void list(const QString &first, const QString &last, const char *choice = "RB3linhas");

    // The bank is built once; the folder, window and panel are rebuilt for each test in init.
    std::unique_ptr<CardBank> m_bank;
    std::unique_ptr<TestFolder> m_dir;
    std::unique_ptr<QWidget> m_window;
    // Owned by m_window as its Qt parent, so resetting the window in cleanup deletes it.
    CardListingPanel *m_panel = nullptr;
};

void TestCardListingPanel::init()
{
    // Recording starts first, so messages and previews raised during the test are captured rather
    // than shown.
    MessageBox::startRecording();
    ReportPreview::startRecording({0, -1});
    m_dir = std::make_unique<TestFolder>();
    m_window = std::make_unique<QWidget>();
    m_window->resize(900, 600);
    m_panel = new CardListingPanel(*m_bank, m_dir->folder(), m_window.get());
    m_panel->setGeometry(265, 198, 371, 213);
    m_window->show();
    m_panel->show(); // what the menu item does
}

void TestCardListingPanel::cleanup()
{
    // Any message box a test raised must have been taken and checked by that test, or this check
    // fails.
    QVERIFY(MessageBox::takeShown().isEmpty());
    // The window goes first, taking the panel with it, before the folder it writes into is
    // removed.
    m_window.reset();
    m_dir.reset();
}

void TestCardListingPanel::list(const QString &first, const QString &last, const char *choice)
{
    auto *editIn = m_panel->findChild<QLineEdit *>("EditCartIn");
    auto *editFin = m_panel->findChild<QLineEdit *>("EditCartFin");
    // Both fields are cleared and then typed with key clicks, so each call starts from empty text.
    editIn->clear();
    editFin->clear();
    QTest::keyClicks(editIn, first);
    QTest::keyClicks(editFin, last);
    // The chosen radio button is clicked before Emite so the listing uses it.
    QTest::mouseClick(m_panel->findChild<QRadioButton *>(choice), Qt::LeftButton);
    QTest::mouseClick(m_panel->findChild<QPushButton *>("ButtonListaEmite"), Qt::LeftButton);
}

void TestCardListingPanel::controlsCarryTheirNamesAndCaptions()
{
    const QList<QPair<QString, QString>> captions = {
        {"Label38", "Listagem das cartelas"}, {"Label39", "Cartela inicial"}, {"Label40", "Cartela final"}};
    for (const auto &[name, caption] : captions)
        QCOMPARE(m_panel->findChild<QLabel *>(name)->text(), caption);
    const QList<QPair<QString, QString>> buttons = {{"RB3linhas", "3 linhas"},     {"RB4linhas", "4 linhas"},
                                                    {"RB5linhas", "5 linhas"},     {"RB5Dia", "Diagonal"},
                                                    {"ButtonListaEmite", "Emite"}, {"ButtonListaSai", "Sai"}};
    for (const auto &[name, caption] : buttons)
        QCOMPARE(m_panel->findChild<QAbstractButton *>(name)->text(), caption);
    QVERIFY(m_panel->findChild<QLineEdit *>("EditCartIn"));
    QVERIFY(m_panel->findChild<QLineEdit *>("EditCartFin"));
    // 3 linhas is checked from the start, which lets list() default to it.
    QVERIFY(m_panel->findChild<QRadioButton *>("RB3linhas")->isChecked());

    // A panel stays hidden until shown, as init does for the menu item.
    CardListingPanel hidden(*m_bank, m_dir->folder(), m_window.get());
    QVERIFY(hidden.isHidden());
}

void TestCardListingPanel::listsTheChosenNumbersOfEachCard_data()
{
    QTest::addColumn<QString>("choice");
    for (const char *choice : {"RB3linhas", "RB4linhas", "RB5linhas", "RB5Dia"})
        QTest::newRow(choice) << choice;
}

void TestCardListingPanel::listsTheChosenNumbersOfEachCard()
{
    QFETCH(QString, choice);
    // Cards 1 to 3 give one page with three lines, rows 0 to 2, and the panel hides once the
    // preview is shown.
    list("1", "3", qPrintable(choice));
    QVERIFY(m_panel->isHidden());
    const QList<ReportPreview::Shown> shown = ReportPreview::takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].formName, QString("TFormRel"));
    QCOMPARE(shown[0].pageCount, 1);
    const ReportPreview::Page &page = shown[0].pages[0];
    QCOMPARE(rowsOf(page), (QSet<int>{0, 1, 2}));

    const QMap<QString, QString> card1 = lineOf(page, 0);
    // The card number is printed zero-padded to six digits.
    QCOMPARE(card1["Numero"], QString("000001"));
    QCOMPARE(card1["Digito"], QString("-9"));
    const QStringList places = card1Places(qPrintable(choice));
    for (int field = 1; field <= 25; ++field)
        QCOMPARE(card1[QStringLiteral("N%1").arg(field)], places[field - 1]);
    QCOMPARE(lineOf(page, 2)["Numero"], QString("000003"));

    // Title, then the lines one under the other, each field at its place from the line's start.
    QCOMPARE(page.texts[0].text, QString("Quinara Pro"));
    QCOMPARE(page.texts[1].text, QString("Relação das cartelas"));
    for (const PrintedText &text : page.texts) {
        // N13 sits at one horizontal place on every line, measured from the title's left edge.
        if (text.elementName == "N13")
            QCOMPARE(qRound(text.box.left() - page.texts[0].box.left() + 8), 395);
        // Lines are 15 apart: Digito on row 2 lands at 59 + 30 = 89.
        if (text.elementName == "Digito")
            QCOMPARE(qRound(text.box.top() - page.texts[0].box.top() + 8), 59 + 15 * text.row);
    }
    QVERIFY(!page.image.isNull());
}

void TestCardListingPanel::lastCardBelowTheFirstGivesTheTitleOnly()
{
    list("5", "2");
    const QList<ReportPreview::Shown> shown = ReportPreview::takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].pageCount, 1);
    // An empty range prints only the two title texts, so no row carries a card.
    QCOMPARE(shown[0].pages[0].texts.size(), 2);
    QVERIFY(rowsOf(shown[0].pages[0]).isEmpty());
}

void TestCardListingPanel::notANumberLeavesThePanelOpenAndPrintsNothing_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::newRow("letters first") << "abc"
                                   << "3";
    QTest::newRow("letters last") << "1"
                                  << "x";
    QTest::newRow("empty first") << ""
                                 << "3";
    QTest::newRow("empty last") << "1"
                                << "";
    QTest::newRow("decimal") << "1"
                             << "2,5";
    QTest::newRow("overflowing first") << "99999999999999999999"
                                       << "3";
    QTest::newRow("overflowing last") << "1"
                                      << "123456789012345678901234";
}

void TestCardListingPanel::notANumberLeavesThePanelOpenAndPrintsNothing()
{
    QFETCH(QString, first);
    QFETCH(QString, last);
    list(first, last);
    // The panel stays open for correction, nothing is previewed and no table file is created.
    QVERIFY(m_panel->isVisible());
    QVERIFY(ReportPreview::takeShown().isEmpty());
    QVERIFY(!m_dir->folder().exists("CartelasLista.cds"));
}

void TestCardListingPanel::rangePastTheBankEndsWithTheLastCard()
{
    // 999998 to 2000000 is cut at the bank's end, giving three lines: 999998, 999999 and 1000000.
    list("999998", "2000000", "RB5Dia");
    const QList<ReportPreview::Shown> shown = ReportPreview::takeShown();
    QCOMPARE(shown.size(), 1);
    const ReportPreview::Page &page = shown[0].pages[0];
    QCOMPARE(rowsOf(page), (QSet<int>{0, 1, 2}));
    QCOMPARE(lineOf(page, 0)["Numero"], QString("999998"));
    // The number is printed whole: its six-digit field (000000) would not match its check digit.
    QCOMPARE(lineOf(page, 2)["Numero"], QString("1000000"));
    QCOMPARE(lineOf(page, 2)["Digito"], QString("-3"));
    // N1 is compared with the first two characters of the bank's face number at place 1 for the
    // last card.
    QCOMPARE(lineOf(page, 2)["N1"], QString::fromLatin1(m_bank->faceNumber(1000000, 1).data(), 2));
}

void TestCardListingPanel::asksBeforeListingCardsWithoutFace_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("goes on") << int(MessageBox::Answer::Yes);
    QTest::newRow("stops") << int(MessageBox::Answer::No);
}

void TestCardListingPanel::asksBeforeListingCardsWithoutFace()
{
    QFETCH(int, answer);
    // The answer is set before Emite is clicked, so the recorded question returns it.
    const bool goesOn = answer == int(MessageBox::Answer::Yes);
    MessageBox::setNextAnswer(MessageBox::Answer(answer));
    // Cards 8999 to 9001 include two without a face, 9000 and 9001; the question states that count
    // and includes 9000.
    list("8999", "9001");
    const QList<MessageBox::Shown> asked = MessageBox::takeShown();
    QCOMPARE(asked.size(), 1);
    QVERIFY2(asked[0].text.contains("2 cartela(s)") && asked[0].text.contains("9000"),
             qPrintable(asked[0].text));
    // Yes lists and hides the panel; No prints nothing and leaves it open.
    QCOMPARE(ReportPreview::takeShown().size(), goesOn ? 1 : 0);
    QCOMPARE(m_panel->isVisible(), !goesOn);
}

void TestCardListingPanel::eachListingRecreatesTheTableAndClosesIt()
{
    // The first listing hides the panel, so it is shown again, as the menu would, before the
    // second.
    list("1", "5");
    QCOMPARE(ReportPreview::takeShown().size(), 1);
    m_panel->show();
    list("7", "8", "RB5linhas");
    QCOMPARE(ReportPreview::takeShown().size(), 1);

    // The preview is over: the table was closed, so its file holds the last listing only.
    LocalTable table(m_dir->folder(), "CartelasLista.cds");
    QVERIFY(table.open());
    // Only cards 7 and 8 remain, with N5 taken from place 5 of card 7's face under 5 linhas.
    QCOMPARE(table.recordCount(), 2);
    QCOMPARE(table.field("Numero").toInt(), 7);
    QCOMPARE(table.field("N5").toString(), QString(QLatin1String(m_bank->faceNumber(7, 5).data(), 2)));
}

void TestCardListingPanel::unwritableFolderIsReported()
{
    // A separate panel on a missing folder, with the fields set directly; its failure is reported
    // once under the panel's caption and nothing is previewed.
    CardListingPanel panel(*m_bank, WorkingFolder("/no/such/folder"), m_window.get());
    panel.show();
    panel.findChild<QLineEdit *>("EditCartIn")->setText("1");
    panel.findChild<QLineEdit *>("EditCartFin")->setText("3");
    QTest::mouseClick(panel.findChild<QPushButton *>("ButtonListaEmite"), Qt::LeftButton);
    QVERIFY(ReportPreview::takeShown().isEmpty());
    // The message is taken here so cleanup finds none left over.
    const QList<MessageBox::Shown> shown = MessageBox::takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].caption, QString("Listagem das cartelas"));
    QVERIFY(!shown[0].text.isEmpty());
}

void TestCardListingPanel::saiHidesThePanel()
{
    // Sai hides the panel without printing anything.
    QTest::mouseClick(m_panel->findChild<QPushButton *>("ButtonListaSai"), Qt::LeftButton);
    QVERIFY(m_panel->isHidden());
    QVERIFY(ReportPreview::takeShown().isEmpty());
}

// These tests build widgets, so they use QTEST_MAIN, which provides a full widget application.
QTEST_MAIN(TestCardListingPanel)
#include "tst_cardlistingpanel.moc"
