/*
 * Tests the winners window over a started program with a draw open. WinnersFixture builds on
 * DrawFixture: it finds the window and its widgets by object name, writes rows straight into the
 * session's winners table, and reads back grid rows and card-cell colours. The tests cover the
 * higher-ball tie-break, whose numbers come one per second of a test clock; the competitor
 * options; counts by win type; the colours of winning cards; the kit code; and closing the window
 * or starting a draw mid tie-break. init seeds the random source and records the draw seams, and
 * cleanup returns the clock to real time.
 */
#include "BuiltInCards.h"
#include "DrawFixture.h"
#include "carddata/CardNumbers.h"
#include "draw/CardFaceCells.h"
#include "draw/HigherBallDraw.h"
#include "platform/Clock.h"
#include "platform/LocalTable.h"
#include "platform/Random.h"
#include "platform/Sound.h"
#include "platform/report/ReportPreview.h"
#include "platform/widgets/RowGrid.h"

#include <QRadioButton>
#include <QTest>

namespace {

// The background expected under the last ball of a full-card winner.
const QColor kPurple(128, 0, 128);
// The background expected under the cells of a winning line.
const QColor kGreen(0, 128, 0);

// One row for record: the card number, which also gets its check digit; the win type as the grid
// shows it; and the count of balls drawn at the win.
struct Winner
{
    int numero;
    QString tipo;
    int pedras;
};

// The winners window of a started program, its table filled as the scoring would fill it.
struct WinnersFixture : DrawFixture
{
    using DrawFixture::DrawFixture;

    // The same table that the session's scoring fills, so rows written here show in the window's
    // grid.
    LocalTable &table() const { return session->winnersTable(); }
    // Looked up again on each call among the form's children by object name.
    QWidget *window() const { return form->findChild<QWidget *>("FormVenc"); }
    template <typename T = QWidget> T *inWindow(const char *name) const
    {
        // The default type QWidget is enough for the enabled and hidden checks.
        T *widget = window()->findChild<T *>(QString::fromLatin1(name));
        // A wrong name stops the whole run here, instead of a null pointer failing later in a
        // comparison.
        if (!widget)
            qFatal("no widget %s", name);
        return widget;
    }
    QString windowText(const char *name) const { return inWindow<QLabel>(name)->text(); }

    // The table opens with a draw.
    void record(const QList<Winner> &winners) const
    {
        // QVERIFY2 returns from record on failure, so a missing startDraw is reported before any
        // row is appended.
        QVERIFY2(table().isOpen(), "no draw started");
        // Each appended row must be accepted by the table, or the test fails at that row.
        for (const Winner &win : winners)
            QVERIFY(table().appendRecord({win.numero, QString(checkDigit(qint64(win.numero))), win.tipo,
                                          win.pedras, QVariant(), QVariant(), "    ", "   "}));
    }
    // Calls the window's slot by name, so the window shows without a win having to raise it.
    void showWinners() const { QMetaObject::invokeMethod(window(), "bringToFront"); }
    void select(int row) const
    {
        auto *grid = inWindow<RowGrid>("DBGrid1");
        // Changing the current row is what makes the window show the selected winner's card and
        // its labels.
        grid->setCurrentIndex(grid->model()->index(row, 0));
    }
    // The rows as the grid shows them: card, type, balls, higher ball.
    QStringList rows() const
    {
        QStringList texts;
        const QAbstractItemModel *model = inWindow<RowGrid>("DBGrid1")->model();
        // The model's columns are taken in the order 1, 3, 0, 4. A win with no higher ball yet
        // leaves a trailing blank, as in "45 Linha 1 5 ". For one-word types such as "Cheia",
        // section 3 of a row is the higher ball.
        for (int row = 0; row < model->rowCount(); ++row)
            texts << QStringLiteral("%1 %2 %3 %4")
                         .arg(model->index(row, 1).data().toString(), model->index(row, 3).data().toString(),
                              model->index(row, 0).data().toString(), model->index(row, 4).data().toString());
        return texts;
    }
    QPair<QColor, QColor> colours(int position) const
    {
        // Labels C1 to C25 are the card's cells. The pair is their text colour and their
        // background.
        const QPalette palette = inWindow<QLabel>(qPrintable(QStringLiteral("C%1").arg(position)))->palette();
        return {palette.color(QPalette::WindowText), palette.color(QPalette::Window)};
    }
    // Every ball of the list typed in a manual draw.
    void typeBalls(const QList<int> &balls)
    {
        // Each ball goes in as its decimal text, as an operator would type it.
        for (int ball : balls)
            type(QString::number(ball));
    }
};

} // namespace

class TestWinnersWindow : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        recordDrawSeams();
        // A fixed seed makes the drawn higher balls repeat from run to run.
        Random::useSeedForTests(12);
    }
    // Tests here advance the test clock, which must not leak into the next test.
    void cleanup() { Clock::useRealTime(); }
    void cleanupTestCase() { Random::useSystemEntropy(); }

    // Two cards completed by the same ball: the window comes up on its own, and the tie is settled
    // one second per competitor, the higher number first.
    void twoFullCardsTiedAtTheSameBall()
    {
        WinnersFixture fixture; // cards 45 and 46
        // Both cards hold this number. With every other number of both out first, this one ball
        // completes the two at once and ties them.
        const int shared = lowest(numbersOf(45) & numbersOf(46));
        Numbers before = unionOf({45, 46});
        before.reset(size_t(shared));
        fixture.start();
        fixture.startDraw("ButtonManual");
        fixture.typeBalls(ballsOf(before));
        fixture.typeBalls({shared});
        QVERIFY(fixture.window()->isVisible());
        // The ball count at the win is every ball typed before, plus the shared one.
        const QString pedras = QString::number(before.count() + 1);
        QCOMPARE(fixture.rows(), (QStringList{"45 Cheia " + pedras + " ", "46 Cheia " + pedras + " "}));
        QCOMPARE(fixture.windowText("LabelCheia"), QString("2"));
        QCOMPARE(fixture.windowText("LabelCart"), QString("Cartela 46")); // on the last row

        // Pauses and messages from the draw are drained, so the reads below see only the
        // tie-break's.
        Clock::takePauses();
        MessageBox::takeShown();
        fixture.select(0);
        QMetaObject::invokeMethod(fixture.window(), "ButtonPMClick");
        const QList<MessageBox::Shown> shown = MessageBox::takeShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].caption, QString("Sorteio de pedra maior"));
        QCOMPARE(shown[0].text, "Registro marcado para pedra maior: Pedras=" + pedras +
                                    " e Tipo=Cheia. Total de 2 cartelas concorrendo.");
        // A second, each number, a second: the grid stays off meanwhile.
        const auto numbersShown = [&] {
            const QStringList shownRows = fixture.rows();
            return int(std::count_if(shownRows.cbegin(), shownRows.cend(),
                                     [](const QString &row) { return !row.section(' ', 3).isEmpty(); }));
        };
        // Three waits for two competitors: one second before each number, and a last second before
        // the grid and button come back. At 999 ms nothing has changed, and one more millisecond
        // brings the next step.
        for (int second = 0; second < 3; ++second) {
            QCOMPARE(numbersShown(), second);
            QVERIFY(!fixture.inWindow("DBGrid1")->isEnabled() && !fixture.inWindow("ButtonPM")->isEnabled());
            Clock::advanceTestClock(999);
            QCOMPARE(numbersShown(), second);
            Clock::advanceTestClock(1);
        }
        // The three one-second waits, and nothing left scheduled once they are done.
        QCOMPARE(Clock::takePauses(), (QList<int>{1000, 1000, 1000}));
        QCOMPARE(Clock::runPendingSteps(), 0);
        const QStringList rows = fixture.rows();
        const int first = rows[0].section(' ', 3).toInt(), second = rows[1].section(' ', 3).toInt();
        // The higher number is listed first, and both fall within the balls 1 to 75.
        QVERIFY(first > second && second >= 1 && first <= 75);
        QVERIFY(fixture.inWindow("DBGrid1")->isEnabled() && fixture.inWindow("ButtonPM")->isEnabled());

        // The full-card winner's card: the last ball white on purple, the others drawn red on black.
        fixture.select(0);
        // The card of the first row, which after the tie-break is the competitor with the higher
        // ball.
        const int numero = rows[0].section(' ', 0, 0).toInt();
        for (int position = 1; position <= 25; ++position) {
            // The face holds two digits per position, so position p starts at offset 2p-2;
            // position 21 reads characters 40 and 41.
            const int number =
                std::stoi(std::string(BuiltInFaces::face(numero).substr(size_t(2 * position - 2), 2)));
            const auto expected =
                number == shared ? qMakePair(QColor(Qt::white), kPurple) : qMakePair(kRed, QColor(Qt::black));
            QCOMPARE(fixture.colours(position), expected);
        }
    }

    // Many tied winners get numbers up to twice their count, without waiting; beyond 5,000 nothing
    // is drawn.
    void manyTiedWinners_data()
    {
        QTest::addColumn<int>("winners");
        QTest::addColumn<int>("range");
        // Sixty tied winners draw from 1 to 120.
        QTest::newRow("60") << 60 << 120;
        // With 5,001 competitors no number is drawn at all.
        QTest::newRow("5,001: nothing drawn") << 5001 << 0;
    }
    void manyTiedWinners()
    {
        QFETCH(int, winners);
        QFETCH(int, range);
        WinnersFixture fixture;
        fixture.start();
        fixture.startDraw("ButtonManual");
        QList<Winner> tied;
        for (int numero = 1; numero <= winners; ++numero)
            tied.append({numero, "Cheia", 40});
        // Card 7000 won earlier, with 38 balls. It is not in the tie and keeps no number.
        fixture.record({{7000, "Cheia", 38}});
        fixture.record(tied);
        fixture.showWinners();
        // Row 1 is a tied row, since the earlier win of card 7000 sorts first.
        fixture.select(1);
        Clock::takePauses();
        QMetaObject::invokeMethod(fixture.window(), "ButtonPMClick");
        // With this many competitors there is no one-second pacing.
        QCOMPARE(Clock::takePauses(), QList<int>());
        QSet<int> numbers;
        LocalTable &table = fixture.table();
        for (bool more = table.first(); more; more = table.next()) {
            const QVariant pedra = table.field("Pedra");
            const int pedraDec = table.field("PedraDec").toInt();
            // A row outside the tie, or any row when nothing is drawn, keeps a null Pedra and the
            // not-competing PedraDec.
            if (table.field("Numero").toInt() == 7000 || range == 0) {
                QVERIFY(pedra.isNull());
                QCOMPARE(pedraDec, HigherBallDraw::kNotCompeting);
                continue;
            }
            QVERIFY(pedra.toInt() >= 1 && pedra.toInt() <= range);
            // PedraDec mirrors the number, so a higher ball gets a lower value: a ball of 87 gives
            // 10,913.
            QCOMPARE(pedraDec, 11'000 - pedra.toInt());
            numbers.insert(pedra.toInt());
        }
        // Numbers are distinct, one per competitor.
        QCOMPARE(numbers.size(), range ? winners : 0);
        if (range) { // the earliest win first, then the highest number
            QCOMPARE(fixture.rows()[0].section(' ', 0, 0), QString("7000"));
            QCOMPARE(fixture.rows()[1].section(' ', 3).toInt(),
                     *std::max_element(numbers.begin(), numbers.end()));
        }
    }

    void theOptionsAndTheEmptyTable_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<QString>("message");
        // With RBPS only the rows won at 40 balls compete: cards 10, 11 and 12, but not 13 at 44.
        QTest::newRow("by balls")
            << "RBPS" << false
            << "Registro marcado para pedra maior: Pedras=40. Total de 3 cartelas concorrendo.";
        // RBTodas takes every row listed, all four.
        QTest::newRow("all listed") << "RBTodas" << false << "Total de 4 cartelas concorrendo.";
        // On an empty table the message still comes, with blank fields and a count of 0.
        QTest::newRow("empty table")
            << "RBPSTipo" << true
            << "Registro marcado para pedra maior: Pedras= e Tipo=. Total de 0 cartelas "
               "concorrendo.";
    }
    void theOptionsAndTheEmptyTable()
    {
        QFETCH(QString, option);
        QFETCH(bool, empty);
        QFETCH(QString, message);
        WinnersFixture fixture;
        fixture.start();
        fixture.startDraw("ButtonManual");
        if (!empty)
            fixture.record(
                {{10, "Linha 1", 40}, {11, "Coluna B", 40}, {12, "Linha 2", 40}, {13, "Linha 1", 44}});
        fixture.showWinners();
        if (!empty)
            fixture.select(0);
        // The option must be set before the click, since the click reads it to pick the
        // competitors.
        fixture.inWindow<QRadioButton>(qPrintable(option))->setChecked(true);
        MessageBox::takeShown();
        QMetaObject::invokeMethod(fixture.window(), "ButtonPMClick");
        QCOMPARE(MessageBox::takeShown().first().text, message);
    }

    void theWinsAreCountedByType()
    {
        WinnersFixture fixture;
        fixture.start();
        fixture.startDraw("ButtonManual");
        // Card 10 wins twice, once on a column and once on a line. The "15 dezenas" win counts
        // under none of the three labels.
        fixture.record({{10, "Coluna G", 30}, {10, "Linha 3", 31}, {11, "15 dezenas", 32}});
        fixture.showWinners();
        QCOMPARE(fixture.windowText("LabelLinha"), QString("1"));
        QCOMPARE(fixture.windowText("LabelColuna"), QString("1"));
        QCOMPARE(fixture.windowText("LabelCheia"), QString("0"));
    }

    // A line won with the last ball: the line on green, the last ball's figure white.
    void aLineWinnerShowsItsLine()
    {
        WinnersFixture fixture;
        const std::string_view face = BuiltInFaces::face(45);
        QList<int> line; // row 1 of card 45: positions 1, 6, 11, 16, 21
        for (int position : {1, 6, 11, 16, 21})
            line << std::stoi(std::string(face.substr(size_t(2 * position - 2), 2)));
        fixture.start();
        fixture.startDraw("ButtonManual");
        // RBL is clicked before typing; the five balls of row 1 then give the "Linha 1" win
        // checked below.
        fixture.click("RBL");
        fixture.typeBalls(line);
        fixture.showWinners();
        QCOMPARE(fixture.rows().first(), QString("45 Linha 1 5 "));
        fixture.select(0);
        // Position 21 is the last ball typed, so it shows white on green, while the earlier balls
        // of the line stay red on green.
        QCOMPARE(fixture.colours(21), qMakePair(QColor(Qt::white), kGreen));
        QCOMPARE(fixture.colours(1), qMakePair(kRed, kGreen));
        // Position 2 is off the line and keeps the light grey background.
        QCOMPARE(fixture.colours(2).second, CardFaceCells::kLightGrey);
    }

    // The kit of a winner's card, from the kit size confirmed with the draw type.
    void theKitOfAWinner()
    {
        WinnersFixture fixture;
        fixture.start();
        fixture.form->findChild<QAction *>("MenuSorteio")->trigger();
        // The kit size of 25 is confirmed together with the draw type, before the manual draw
        // starts.
        fixture.click("RBKit25");
        fixture.click("ButtonOKTSor");
        fixture.click("ButtonManual");
        fixture.record({{30, "Cheia", 50}});
        fixture.showWinners();
        fixture.select(0);
        MessageBox::takeShown();
        QMetaObject::invokeMethod(fixture.window(), "DBGrid1DblClick");
        const MessageBox::Shown shown = MessageBox::takeShown().first();
        QCOMPARE(shown.caption, QString("Kit da cartela"));
        // Card 30 in kits of 25 falls in the second kit, from 26 to 50, which the expected code
        // spells with a check digit after each end.
        QCOMPARE(shown.text, "Kit da cartela 30: " + kitCode(30, 25) + ".");
        QCOMPARE(kitCode(30, 25),
                 QString("000026") + checkDigit(qint64(26)) + "000050" + checkDigit(qint64(50)));
    }

    // A winner whose card left the register is listed, and the card on show stays as it was.
    void aCardNoLongerSoldIsListedWithoutItsCard()
    {
        WinnersFixture fixture;
        fixture.start();
        fixture.startDraw("ButtonManual");
        // Card 999 is not in the register.
        fixture.record({{45, "Cheia", 50}, {999, "Cheia", 51}});
        fixture.showWinners();
        fixture.select(0);
        QCOMPARE(fixture.windowText("LabelCart"), QString("Cartela 45"));
        fixture.select(1);
        // Selecting the row of card 999 leaves card 45 on show.
        QCOMPARE(fixture.windowText("LabelCart"), QString("Cartela 45"));
        QCOMPARE(fixture.rows().size(), 2);
    }

    void theCardKindHidesCells()
    {
        WinnersFixture fixture;
        fixture.start();
        fixture.form->findChild<QAction *>("MenuSorteio")->trigger();
        fixture.click("CB15");
        fixture.click("ButtonOKTSor");
        // Positions run down the columns, five per column. The card kind keeps rows 1 to 3 of each
        // and hides rows 4 and 5: positions 1 to 3 show, 4 and 5 are hidden, and 15 of the 25
        // cells remain.
        for (int position = 1; position <= 25; ++position)
            QCOMPARE(!fixture.inWindow(qPrintable(QStringLiteral("C%1").arg(position)))->isHidden(),
                     (position - 1) % 5 < 3);
    }

    // The letters of the appearance settings reach the board, the winners' card and the card check,
    // which "Confere cartela" opens beside the draw.
    void theColumnLettersReachEveryWindow()
    {
        WinnersFixture fixture;
        fixture.start();
        const QStringList letters{"Q", "U", "I", "N", "A"};
        const char *fields[] = {"Lb", "Li", "Ln", "Lg", "Lo"};
        // Each column letter is stored in its own appearance field. ApplyColumnTitles then spreads
        // them to the open windows.
        for (int i = 0; i < 5; ++i)
            QVERIFY(fixture.session->appearance().setValue(fields[i], letters[i]));
        fixture.form->ApplyColumnTitles();
        fixture.startDraw("ButtonManual");
        // This click opens the card check window, FormConf.
        fixture.click("ButtonConf");
        QWidget *check = fixture.form->findChild<QWidget *>("FormConf");
        QVERIFY(check->isVisible());
        const char *names[] = {"LB", "LI", "LN", "LG", "LO"};
        for (int i = 0; i < 5; ++i) {
            const QString name = QString::fromLatin1(names[i]);
            // Labels ending in 2 sit on the board, those ending in 1 on the winners window, and
            // bare names on the card check window.
            QCOMPARE(fixture.get<QLabel>(qPrintable(name + "2"))->text(),
                     letters[i]); // the board's right end
            QCOMPARE(fixture.windowText(qPrintable(name + "1")), letters[i]);
            QCOMPARE(check->findChild<QLabel *>(name)->text(), letters[i]);
        }
    }

    // The window closed while the numbers come one by one, by the operator or by the program's
    // exit: every competitor ends with its number at once, and the table stays whole.
    void closingDuringTheWaitsLeavesTheTableWhole_data()
    {
        QTest::addColumn<bool>("programExit");
        QTest::newRow("a janela é fechada") << false;
        QTest::newRow("o programa é fechado") << true;
    }
    void closingDuringTheWaitsLeavesTheTableWhole()
    {
        QFETCH(bool, programExit);
        WinnersFixture fixture;
        fixture.start();
        fixture.startDraw("ButtonManual");
        fixture.record({{1, "Cheia", 40}, {2, "Cheia", 40}, {3, "Cheia", 40}});
        fixture.showWinners();
        fixture.select(0);
        QMetaObject::invokeMethod(fixture.window(), "ButtonPMClick");
        // At 1.5 seconds the first number is in and the others are still waiting.
        Clock::advanceTestClock(1'500); // the first number is in
        if (programExit) {
            // The exit is refused, so the program stays, but the winners window still closes.
            MessageBox::setNextAnswer(MessageBox::Answer::No);
            fixture.form->close();
        } else {
            fixture.window()->close();
        }
        QVERIFY(!fixture.window()->isVisible());
        // Closing assigns the remaining numbers at once and leaves no step behind.
        QCOMPARE(Clock::runPendingSteps(), 0);
        QSet<int> numbers;
        LocalTable &table = fixture.table();
        for (bool more = table.first(); more; more = table.next())
            numbers.insert(table.field("Pedra").toInt());
        QCOMPARE(numbers.size(), 3);
        // A missing number would read as 0 here.
        QVERIFY(!numbers.contains(0));
        QCOMPARE(fixture.rows()[0].section(' ', 3).toInt(),
                 *std::max_element(numbers.begin(), numbers.end()));
        QVERIFY(fixture.inWindow("DBGrid1")->isEnabled() && fixture.inWindow("ButtonPM")->isEnabled());
    }

    // A new draw started while the numbers come empties the table under the tie-break: it stops,
    // the window takes commands again, and the new draw's table is left alone.
    void aNewDrawDuringTheWaitsEndsTheTieBreak()
    {
        WinnersFixture fixture;
        fixture.start();
        fixture.startDraw("ButtonManual");
        fixture.record({{1, "Cheia", 40}, {2, "Cheia", 40}});
        fixture.showWinners();
        fixture.select(0);
        QMetaObject::invokeMethod(fixture.window(), "ButtonPMClick");
        Clock::advanceTestClock(1'500);
        // Ending the draw and starting a new one empties the table while the tie-break still has
        // steps pending.
        fixture.click("ButtonFim");
        fixture.click("ButtonManual");
        MessageBox::takeShown();
        QCOMPARE(fixture.table().recordCount(), 0);
        // Any step that still runs must not write into the new draw's table.
        Clock::runPendingSteps();
        QCOMPARE(fixture.table().recordCount(), 0);
        QVERIFY(fixture.inWindow("DBGrid1")->isEnabled() && fixture.inWindow("ButtonPM")->isEnabled());
    }

    // The winners window would stay in front of the exit's question; it is closed, whatever the
    // answer.
    void theExitClosesTheWinnersWindow()
    {
        WinnersFixture fixture;
        fixture.start();
        fixture.startDraw("ButtonManual");
        fixture.showWinners();
        QVERIFY(fixture.window()->isVisible());
        // The answer No keeps the program open, yet the winners window is closed anyway.
        MessageBox::setNextAnswer(MessageBox::Answer::No);
        fixture.form->close();
        const QList<MessageBox::Shown> asked = MessageBox::takeShown();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].text, QString("Quer mesmo sair do sistema?"));
        QVERIFY(!fixture.window()->isVisible());
        QVERIFY(fixture.form->isVisible());
    }
};

QTEST_MAIN(TestWinnersWindow)
#include "tst_winnerswindow.moc"
