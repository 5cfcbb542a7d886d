/*
 * Drives the draw screens of the main window through a DrawFixture: tests click and type into
 * widgets found by object name, then check panels, labels, ball captions and what the message box,
 * browser, sound, clock and report preview calls recorded, read back through their take...
 * functions. init turns that recording on and seeds Random so electronic picks repeat; cleanup and
 * cleanupTestCase put real time and system entropy back. DuringTheFlight hooks the picture panel's
 * Show event so a test can act while a ball's announcement is still running. Most tests reach a
 * running draw through fixture.startDraw. A few walk the type panel by hand, and some call
 * fixture.start again to begin a new run over the same home folder.
 */
#include "DrawFixture.h"
#include "ScreenReader.h"
#include "TestFolder.h"
#include "carddata/CardBank.h"
#include "carddata/tables/TableFiles.h"
#include "draw/BallBoard.h"
#include "draw/ScoringMemoModel.h"
#include "draw/ScoringMemoView.h"
#include "draw/ScoringPass.h"
#include "platform/Browser.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/Random.h"
#include "platform/Sound.h"
#include "platform/report/ReportPreview.h"
#include "shell/EventSession.h"
#include "shell/MainWindow.h"
#include "validation/ValidationRegister.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace {

// Runs an action once in the middle of a ball's announcement, when the ball's picture shows.
class DuringTheFlight : public QObject
{
public:
    // The filter goes on the picture widget itself, so the action runs from inside whatever call
    // shows that widget, while the announcement is still under way.
    DuringTheFlight(QWidget *picture, std::function<void()> action) : m_action(std::move(action))
    {
        picture->installEventFilter(this);
    }
    // True once the action has been used, because the filter empties m_action before calling it.
    bool fired() const { return !m_action; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // std::exchange empties m_action before the call, so a Show caused by the action itself,
        // or any later showing, finds nothing to run: the action runs at most once.
        if (event->type() == QEvent::Show && m_action)
            std::exchange(m_action, {})();
        // Returning false lets the Show event go on to the widget as usual.
        return false;
    }

private:
    std::function<void()> m_action;
};

// Gives an empty string when no widget has focus, so a failed focus check prints a readable value
// instead of dereferencing null.
QString focusName()
{
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

// The follow-up memo's rows, the ones scrolled out of sight too.
QString memoText(const ScoringMemoView *memo)
{
    // Reads the model behind the view, row by row from column 0, so rows outside the visible area
    // count too; the rows are joined with newlines.
    QStringList rows;
    for (int row = 0; row < memo->rows().rowCount(); ++row)
        rows << memo->rows().index(row).data().toString();
    return rows.join('\n');
}

} // namespace

class TestDrawPanels : public QObject
{
    Q_OBJECT

private slots:
    // Every test starts with recording on and the same seed, so the order of electronic picks is
    // the same on each run.
    void init()
    {
        recordDrawSeams();
        Browser::startRecording();
        Random::useSeedForTests(4);
    }
    // Runs after each test, since several tests drive the test clock by hand.
    void cleanup() { Clock::useRealTime(); }
    void cleanupTestCase() { Random::useSystemEntropy(); }

    // With one picture file in the home folder before start, the type panel is expected to offer
    // the sound download but not the picture download.
    void theDrawTypeIsChosenBeforeTheDraw()
    {
        DrawFixture fixture;
        fixture.home.write("im10.jpg", "x");
        fixture.start();
        fixture.form->findChild<QAction *>("MenuSorteio")->trigger();
        QVERIFY(!fixture.form->findChild<QAction *>("MenuSorteio")->isVisible());
        QVERIFY(fixture.shown("PanelTSor") && fixture.shown("PanelKit"));
        QVERIFY(fixture.shown("ButtonBaixaSons"));
        QVERIFY(!fixture.shown("ButtonBaixaImagens"));
        // The Yes answer is queued before the click, so the download question is accepted and the
        // browser records the download address built from the settings' site.
        MessageBox::setNextAnswer(MessageBox::Answer::Yes);
        fixture.click("ButtonBaixaSons");
        QCOMPARE(MessageBox::takeShown().first().caption, QString("Baixar arquivos de sons da pedras"));
        QCOMPARE(Browser::takeOpened(),
                 QList<QUrl>{QUrl(fixture.session->settings().downloadSite + "/sompedrapro.exe")});

        // Clicking CB15 clears CB25; clicking CB15 again leaves no kind checked, which OK refuses
        // with a single message while the panel stays open.
        fixture.click("CB15");
        QVERIFY(!fixture.get<QCheckBox>("CB25")->isChecked());
        fixture.click("CB15"); // none checked now
        fixture.click("ButtonOKTSor");
        const QList<MessageBox::Shown> shown = MessageBox::takeShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].caption, QString("Tipo de sorteio não definido."));
        QCOMPARE(shown[0].text, QString("Marque 5,15, 20 ou 25 dezenas para o sorteio"));
        QVERIFY(fixture.shown("PanelTSor"));

        // CB20 with kit 12 is accepted: the type panel closes, the draw takes kind Twenty and kit
        // size 12, and the line and column prizes stay disabled for a 20-number card.
        fixture.click("CB20");
        fixture.click("RBKit12");
        fixture.click("ButtonOKTSor");
        QVERIFY(!fixture.shown("PanelTSor"));
        QVERIFY(fixture.shown("PanelSorteio") && fixture.shown("PanelInicio"));
        QVERIFY(!fixture.shown("PanelPedras") && !fixture.shown("PanelAcompanha"));
        QCOMPARE(fixture.session->draw().cardKind(), CardKind::Twenty);
        QCOMPARE(fixture.session->draw().kitSize(), 12);
        QCOMPARE(fixture.text("LabelTipoSor"), QString("Cartela com 20 pedras:"));
        QVERIFY(fixture.get<QRadioButton>("RB24")->isChecked());
        for (const char *onlyWithTwentyFive : {"RBL", "RBC", "RBLC"})
            QVERIFY(!fixture.get<QRadioButton>(onlyWithTwentyFive)->isEnabled());

        // Leaving the draw screen hides it and brings the draw menu entry back.
        fixture.click("ButtonSair");
        QVERIFY(!fixture.shown("PanelSorteio"));
        QVERIFY(fixture.form->findChild<QAction *>("MenuSorteio")->isVisible());
    }

    // In a manual draw the typing edit shows, while the random pick button and the single-winner
    // box stay hidden; the counters start at 0 drawn and 75 left.
    void aManualDrawTakesTypedAndClickedBalls()
    {
        DrawFixture fixture;
        fixture.start();
        fixture.startDraw("ButtonManual");
        QVERIFY(fixture.shown("EditSor") && !fixture.shown("ButtonAlea") && !fixture.shown("CBSoUm"));
        QCOMPARE(fixture.text("LabelSorteadas"), QString("0"));
        QCOMPARE(fixture.text("LabelRestam"), QString("75"));
        QVERIFY(memoText(fixture.get<ScoringMemoView>("Memo1")).isEmpty());

        // Typing 7 enters ball 7: red caption, last-ball and order labels set, edit cleared and
        // one sound played.
        fixture.type("7");
        QCOMPARE(fixture.caption(7), kRed);
        QCOMPARE(fixture.text("LabelUltima"), QString("07"));
        QCOMPARE(fixture.text("LabelOrdem"), QString("Ordem do sorteio:07 "));
        QCOMPARE(fixture.get<QLineEdit>("EditSor")->text(), QString());
        QCOMPARE(Sound::takePlayed(), QStringList{fixture.home.filePath("sompedra.wav")});
        QVERIFY(Clock::takePauses().isEmpty()); // a typed ball shows no picture

        // The same number typed again takes the ball back: the caption turns navy again, the count
        // returns to 0 and the order shows it with a minus sign.
        fixture.type("7");
        QCOMPARE(fixture.caption(7), kNavy);
        QCOMPARE(fixture.text("LabelSorteadas"), QString("0"));
        QCOMPARE(fixture.text("LabelOrdem"), QString("Ordem do sorteio:07 -07 "));
        QVERIFY(Sound::takePlayed().isEmpty()); // a ball taken back is not called

        // A leading minus is read as the plain number, so "-12" enters ball 12.
        fixture.type("-12");
        QCOMPARE(fixture.caption(12), kRed);
        // Each refused entry stays in the edit with focus kept and the count left at 1: zero, out
        // of range, negative out of range, not a number, past 64-bit range, the lowest 64-bit
        // value, an inner space and a decimal comma.
        for (const QString refused :
             {"0", "76", "-76", "abc", "99999999999999999999", "-9223372036854775808", "1 2", "7,5"}) {
            fixture.type(refused);
            QCOMPARE(fixture.get<QLineEdit>("EditSor")->text(), refused);
            QCOMPARE(fixture.text("LabelSorteadas"), QString("1"));
            QVERIFY(fixture.get<QLineEdit>("EditSor")->hasFocus());
        }
        // Blank input is ignored in the same way.
        fixture.type("  ");
        QCOMPARE(fixture.text("LabelSorteadas"), QString("1"));

        // Typing 12 takes 12 back; of 5, 9, 33, 33 the second 33 takes 33 back, so the row of last
        // balls holds 09 then 05, newest first, with empty slots as "".
        fixture.type("12");
        for (const char *ball : {"5", "9", "33", "33"})
            fixture.type(ball);
        QCOMPARE(fixture.lastBalls(), (QStringList{"09", "05", "", "", "", ""}));

        // A click on the board enters ball 40 and a second click takes it back; LabelUltima then
        // falls back to 09, the newest ball still drawn, and 73 = 75 − 2 for balls 5 and 9.
        fixture.click("P40");
        QCOMPARE(fixture.caption(40), kRed);
        QCOMPARE(fixture.text("LabelUltima"), QString("40"));
        fixture.click("P40");
        QCOMPARE(fixture.caption(40), kNavy);
        QCOMPARE(fixture.text("LabelUltima"), QString("09"));
        QCOMPARE(fixture.text("LabelRestam"), QString("73"));
        QCOMPARE(fixture.text("LabelOrdem"), QString("Ordem do sorteio:07 -07 12 -12 05 09 33 -33 40 -40 "));

        // The order panel opens from LabelMostraOrdem and closes from a click on the order label.
        QVERIFY(!fixture.shown("PanelOrdem"));
        QTest::mouseClick(fixture.get("LabelMostraOrdem"), Qt::LeftButton);
        QVERIFY(fixture.shown("PanelOrdem"));
        QTest::mouseClick(fixture.get("LabelOrdem"), Qt::LeftButton);
        QVERIFY(!fixture.shown("PanelOrdem"));
    }

    // Ball 61 has a valid picture; the file for ball 62 holds text, not an image.
    void aClickedBallWithAPictureFliesAndAnUnreadableOneDoesNot()
    {
        DrawFixture fixture;
        fixture.writePicture(61);
        fixture.home.write("im62.jpg", "não é uma imagem");
        fixture.start();
        fixture.startDraw("ButtonManual");
        fixture.click("P61");
        // runPendingSteps plays the flight to its end; takePauses returns the clock pauses it
        // asked for, and the test pins their count, the first one's length and where the panel
        // ends up.
        Clock::runPendingSteps();
        const QList<int> flight = Clock::takePauses();
        QCOMPARE(flight.size(), 11);
        QCOMPARE(flight.first(), 259);
        QCOMPARE(fixture.get("PanelImagem")->geometry(), QRect(34, 0, 880, 675));
        QVERIFY(fixture.shown("PanelImagem"));

        // The unreadable picture asks for no pause, yet ball 62 is entered and both balls played a
        // sound.
        fixture.click("P62"); // the picture of the previous ball goes first
        QVERIFY(!fixture.shown("PanelImagem"));
        QVERIFY(Clock::takePauses().isEmpty());
        QCOMPARE(fixture.caption(62), kRed); // entered and called all the same
        QCOMPARE(Sound::takePlayed().size(), 2);
    }

    // A ball whose picture flies is scored when the picture lands, or at once when the program is
    // being closed; only then is the next ball taken (see aBallInProgressRefusesEveryOtherWayIn).
    void aFlyingBallIsScoredWhenItLands_data()
    {
        // One row lets the flight end on its own; the other closes the form in mid-flight.
        QTest::addColumn<bool>("closing");
        QTest::newRow("o voo termina") << false;
        QTest::newRow("o programa é fechado durante o voo") << true;
    }
    void aFlyingBallIsScoredWhenItLands()
    {
        QFETCH(bool, closing);
        DrawFixture fixture;
        fixture.writePicture(61);
        fixture.start();
        fixture.startDraw("ButtonManual");
        QSignalSpy scored(&fixture.session->scoringPass(), &ScoringPass::passed);
        fixture.click("P61");
        // The clock is moved only part way, so the ball is already counted but the scoring pass
        // has not fired yet.
        Clock::advanceTestClock(300);
        QCOMPARE(fixture.session->draw().drawnCount(), 1); // recorded before the picture flies
        QCOMPARE(scored.size(), 0);

        if (closing) {
            // The close asks one question, answered No; the flying ball is scored during the close
            // and no clock steps are left afterwards.
            MessageBox::setNextAnswer(MessageBox::Answer::No);
            fixture.form->close();
            QCOMPARE(MessageBox::takeShown().size(), 1);
            QCOMPARE(Clock::runPendingSteps(), 0);
        } else {
            Clock::runPendingSteps();
        }
        QCOMPARE(scored.size(), 1);
        // Either way the picture ends at the same geometry.
        QCOMPARE(fixture.get("PanelImagem")->geometry(), QRect(34, 0, 880, 675));
        // Typing 9 shows the hold is released: count and passes both reach 2.
        fixture.type("9");
        QCOMPARE(fixture.session->draw().drawnCount(), 2);
        QCOMPARE(scored.size(), 2);
    }

    // Only ball 10 has a picture, so exactly one pick out of the 75 flies.
    void aFullElectronicDraw()
    {
        DrawFixture fixture;
        fixture.writePicture(10);
        fixture.start();
        fixture.startDraw("ButtonEletronico");
        QVERIFY(fixture.shown("ButtonAlea") && !fixture.shown("EditSor"));
        QVERIFY(fixture.shown("CBSoUm"));
        // The line prize hides the single-winner box and the full card prize shows it again.
        fixture.click("RBL");
        QVERIFY(!fixture.shown("CBSoUm"));
        fixture.click("RB24");
        QVERIFY(fixture.shown("CBSoUm"));

        QStringList picked;
        // Each pick's pending steps are run before the next click, since a pick is refused while a
        // ball is still in progress.
        for (int pick = 1; pick <= 75; ++pick) {
            fixture.click("ButtonAlea");
            Clock::runPendingSteps();
            picked << fixture.text("LabelUltima");
            // After six picks the first ball shows in LabelE; after the seventh it has left the
            // row of last balls.
            if (pick == 6)
                QCOMPARE(fixture.text("LabelE"), picked.first());
            if (pick == 7)
                QVERIFY(!fixture.lastBalls().contains(picked.first()));
            if (picked.last() == "10") { // the one ball with a picture waits for the cage to settle
                const QList<int> flight = Clock::takePauses();
                // A picked ball with a picture takes twelve pauses here, against eleven for a
                // clicked one in the test above.
                QCOMPARE(flight.mid(0, 2), (QList<int>{864, 259}));
                QCOMPARE(flight.size(), 12);
            }
        }
        // Sorting and finding no duplicates among 75 labels proves every ball came out once.
        picked.sort();
        QCOMPARE(picked.removeDuplicates(), 0);
        QCOMPARE(picked.size(), 75);
        // With the cage empty the pick button is disabled and nothing is left.
        QVERIFY(!fixture.get<QPushButton>("ButtonAlea")->isEnabled());
        QCOMPARE(fixture.text("LabelRestam"), QString("0"));
        const QStringList played = Sound::takePlayed();
        QCOMPARE(played.filter("sompedra.wav").size(), 75);
        QVERIFY(played.last().endsWith("FimJogo.wav")); // both sold cards are full by the last ball

        fixture.click("P3"); // the board takes no clicks in an electronic draw
        QCOMPARE(fixture.caption(3), kRed);
        QCOMPARE(fixture.session->draw().drawnCount(), 75);

        // Ending returns to the start panel; starting a new manual draw sets every caption back to
        // navy and the count to 0, and the messages shown on start are discarded.
        fixture.click("ButtonFim");
        QVERIFY(fixture.shown("PanelInicio") && !fixture.shown("PanelPedras"));
        fixture.click("ButtonManual");
        MessageBox::takeShown();
        for (int ball = 1; ball <= 75; ++ball)
            QCOMPARE(fixture.caption(ball), kNavy);
        QCOMPARE(fixture.text("LabelSorteadas"), QString("0"));
    }

    void aFullCardOpensTheResultSheet()
    {
        DrawFixture fixture;
        fixture.start();
        // CB5 picks the 5-number kind; the numbers of card 45 at positions 1, 7, 13, 19 and 25 are
        // expected to complete that card.
        fixture.startDraw("ButtonManual", "CB5");
        QStringList diagonal;
        for (int position : {1, 7, 13, 19, 25})
            diagonal << QString::number(faceNumberValue(fixture.session->cardBank(), 45, position));
        for (const QString &ball : diagonal)
            fixture.type(ball);

        // The memo keeps a white base and lists the winning card and its lot and sequence line.
        auto *memo = fixture.get<ScoringMemoView>("Memo1");
        QCOMPARE(memo->palette().color(QPalette::Base), QColor(Qt::white));
        QVERIFY2(memoText(memo).contains("      Bateu:000045-"), qPrintable(memoText(memo)));
        QVERIFY(memoText(memo).contains("Lote:7   Seq:3 "));
        QVERIFY(Sound::takePlayed().last().endsWith("FimJogo.wav"));
        // The win adds one row to the winners table and shows FormVenc.
        QCOMPARE(fixture.session->winnersTable().recordCount(), 1);
        auto *winners = fixture.form->findChild<QWidget *>("FormVenc");
        QVERIFY(winners->isVisible()); // a first win brings the winners to the front
        // With the winners hidden, the first CheckCV click unchecks the box and the second checks
        // it and shows them again.
        winners->hide();
        fixture.click("CheckCV"); // unchecked: nothing
        QVERIFY(!winners->isVisible());
        fixture.click("CheckCV");
        QVERIFY(winners->isVisible());

        // One result sheet preview opens, and its first page carries the header lines, the card
        // kind, the count of cards and the draw's order text.
        const QList<ReportPreview::Shown> shown = ReportPreview::takeShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].formName, QString("FormSantinho"));
        QStringList printed;
        for (const PrintedText &text : shown[0].pages.first().texts)
            printed << text.text;
        for (const QString &expected :
             {QString("Quinara Pro"), QString("RESULTADO DE 15/12/2026"), QString("Cartela com 5 pedras:"),
              QString("CARTELAS COM MAIS PONTOS:"), QString("Cartelas: 1"),
              fixture.session->draw().orderText()})
            QVERIFY2(printed.contains(expected), qPrintable(expected + " | " + printed.join(" | ")));
    }

    // Balls 5, 9 and 70 stay drawn (33 was taken back) and the line-or-column prize is chosen
    // before the run stops.
    void anInterruptedDrawIsOfferedAtTheNextStart()
    {
        DrawFixture fixture;
        fixture.start();
        fixture.startDraw("ButtonManual");
        for (const char *ball : {"5", "9", "33", "33", "70"})
            fixture.type(ball);
        fixture.click("RBLC");
        // The program stops without ending the draw; the next start offers it back.
        fixture.start();
        // Yes resumes the draw: order, last balls, count, prize choice and the navy caption of the
        // taken-back 33 all come back, and the draw menu entry stays hidden.
        MessageBox::setNextAnswer(MessageBox::Answer::Yes);
        fixture.form->offerInterruptedDraw();
        const QList<MessageBox::Shown> asked = MessageBox::takeShown();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].caption, QString("Sorteio interrompido"));
        QVERIFY(asked[0].text.contains("3 pedra(s)"));
        QVERIFY(fixture.shown("PanelPedras") && fixture.shown("EditSor"));
        QCOMPARE(fixture.text("LabelOrdem"), QString("Ordem do sorteio:05 09 33 -33 70 "));
        QCOMPARE(fixture.lastBalls(), (QStringList{"70", "09", "05", "", "", ""}));
        QCOMPARE(fixture.text("LabelSorteadas"), QString("3"));
        QVERIFY(fixture.get<QRadioButton>("RBLC")->isChecked());
        QCOMPARE(fixture.caption(33), kNavy);
        QVERIFY(!fixture.form->findChild<QAction *>("MenuSorteio")->isVisible());
        fixture.type("1"); // the draw goes on
        QCOMPARE(fixture.text("LabelSorteadas"), QString("4"));

        // A later start offers the draw once more, and No declines it.
        fixture.start();
        MessageBox::setNextAnswer(MessageBox::Answer::No);
        fixture.form->offerInterruptedDraw();
        QCOMPARE(MessageBox::takeShown().size(), 1);
        fixture.start();
        fixture.form->offerInterruptedDraw(); // a draw not resumed is not offered again
        QCOMPARE(MessageBox::takeShown().size(), 0);
    }

    // The in-progress draw file is filled with repeated bytes; offering it shows one message about
    // damage, asks no question, opens no draw and leaves the file exactly as written.
    void aDamagedDrawRecordIsReportedAndKept()
    {
        DrawFixture fixture;
        const QString fileName = TableFiles::drawInProgress().fileName;
        fixture.home.write(fileName, QByteArray(3000, '\x01'));
        fixture.start();
        fixture.form->offerInterruptedDraw();
        const QList<MessageBox::Shown> shown = MessageBox::takeShown();
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown[0].text.contains("danificado"));
        QCOMPARE(MessageBox::unansweredQuestions(), 0);
        QVERIFY(!fixture.shown("PanelSorteio"));
        QCOMPARE(fixture.home.read(fileName), QByteArray(3000, '\x01'));
    }

    // A screen reader toggles a control without clicking it: the choice must count all the same.
    void aScreenReadersToggleChoosesTheCardKind()
    {
        DrawFixture fixture;
        fixture.start();
        fixture.form->findChild<QAction *>("MenuSorteio")->trigger();
        // A toggle from a screen reader must clear CB25 just as a click does, so OK accepts the
        // 15-number kind.
        toggleAsScreenReader(fixture.get("CB15"));
        QVERIFY(!fixture.get<QCheckBox>("CB25")->isChecked());
        fixture.click("ButtonOKTSor");
        QCOMPARE(fixture.session->draw().cardKind(), CardKind::Fifteen);

        fixture.click("ButtonSair");
        fixture.form->findChild<QAction *>("MenuSorteio")->trigger();
        auto *twenty = fixture.get<QCheckBox>("CB20");
        twenty->blockSignals(true); // two kinds checked, however it came about
        twenty->setChecked(true);
        twenty->blockSignals(false);
        // OK then refuses with the message for two checked kinds, and the kind chosen before stays
        // in place.
        fixture.click("ButtonOKTSor");
        const QList<MessageBox::Shown> shown = MessageBox::takeShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].caption, QString("Tipo de sorteio não definido."));
        QCOMPARE(shown[0].text,
                 QString("Mais de um tipo está marcado. Marque somente um: 5, 15, 20 ou 25 dezenas."));
        QVERIFY(fixture.shown("PanelTSor"));
        QCOMPARE(fixture.session->draw().cardKind(), CardKind::Fifteen);
    }

    // Toggles on RBL, RB24 and CBSoUm must change the draw's prize and priority, and show or hide
    // the box, exactly as clicks do.
    void aScreenReadersTogglesRuleTheRunningDraw()
    {
        DrawFixture fixture;
        fixture.start();
        fixture.startDraw("ButtonEletronico");
        const DrawState &draw = fixture.session->draw();
        toggleAsScreenReader(fixture.get("RBL"));
        QCOMPARE(draw.prizeType(), PrizeType::Line);
        QVERIFY(!fixture.shown("CBSoUm"));
        toggleAsScreenReader(fixture.get("RB24"));
        QCOMPARE(draw.prizeType(), PrizeType::FullCard);
        QVERIFY(fixture.shown("CBSoUm"));
        toggleAsScreenReader(fixture.get("CBSoUm"));
        QVERIFY(draw.singleWinnerPriority());

        auto *winners = fixture.form->findChild<QWidget *>("FormVenc");
        toggleAsScreenReader(fixture.get("CheckCV")); // unchecked: nothing
        QVERIFY(!winners->isVisible());
        toggleAsScreenReader(fixture.get("CheckCV"));
        QVERIFY(winners->isVisible());
    }

    // The ball's flight lets timers and screen-reader presses through: none may start another ball,
    // or end the draw, before the ball in progress is entered, announced and scored.
    void aBallInProgressRefusesEveryOtherWayIn_data()
    {
        // Each row pairs the way the first ball comes in with an intruder that would start another
        // ball or end the draw.
        QTest::addColumn<QString>("startButton");
        QTest::addColumn<QString>("firstBall");
        QTest::addColumn<QString>("intruder");
        QTest::newRow("pick during a pick") << "ButtonEletronico"
                                            << "ButtonAlea"
                                            << "ButtonAlea";
        QTest::newRow("end during a pick") << "ButtonEletronico"
                                           << "ButtonAlea"
                                           << "ButtonFim";
        QTest::newRow("board ball during a board ball") << "ButtonManual"
                                                        << "P61"
                                                        << "P5";
        QTest::newRow("typed ball during a board ball") << "ButtonManual"
                                                        << "P61"
                                                        << "EditSor";
        QTest::newRow("end during a board ball") << "ButtonManual"
                                                 << "P61"
                                                 << "ButtonFim";
    }
    void aBallInProgressRefusesEveryOtherWayIn()
    {
        QFETCH(QString, startButton);
        QFETCH(QString, firstBall);
        QFETCH(QString, intruder);
        DrawFixture fixture;
        // Every ball gets a picture, so whichever ball comes first flies.
        for (int ball = 1; ball <= Balls::kCount; ++ball)
            fixture.writePicture(ball);
        fixture.start();
        fixture.startDraw(qPrintable(startButton));
        const DrawState &draw = fixture.session->draw();
        // The typed intruder sets text and presses Return; button intruders are pressed with
        // click(), with no mouse event.
        const auto intrude = [&] {
            if (intruder == "EditSor") {
                fixture.get<QLineEdit>("EditSor")->setText("5");
                QTest::keyClick(fixture.get("EditSor"), Qt::Key_Return);
            } else {
                fixture.get<QAbstractButton>(qPrintable(intruder))->click();
            }
        };
        // The intruder runs while the picture panel is being shown, in the middle of the first
        // ball's announcement.
        DuringTheFlight flight(fixture.get("PanelImagem"), intrude);
        fixture.click(qPrintable(firstBall));
        Clock::runPendingSteps();
        // The intruder did run, yet only the first ball counts and the draw still runs.
        QVERIFY(flight.fired());
        QCOMPARE(draw.drawnCount(), 1);
        QVERIFY(draw.isRunning());
        QCOMPARE(fixture.text("LabelSorteadas"), QString("1"));

        intrude(); // once the ball is in, the same way in works
        // Once the first ball is scored the same intruder works: a second ball comes in, or
        // ButtonFim ends the draw.
        QVERIFY(draw.drawnCount() == 2 || !draw.isRunning());
    }

    void theOperatorsNextControlHasTheFocus_data()
    {
        QTest::addColumn<QString>("startButton");
        QTest::addColumn<QStringList>("tabOrder");
        // The controls the Tab key must visit after the draw starts, one list for each mode.
        QTest::newRow("manual") << "ButtonManual" << QStringList{"EditSor",   "CheckSom",   "RB24",
                                                                 "ButtonFim", "ButtonConf", "CheckCV"};
        QTest::newRow("electronic") << "ButtonEletronico"
                                    << QStringList{"ButtonAlea", "CBSoUm",     "CheckSom", "RB24",
                                                   "ButtonFim",  "ButtonConf", "CheckCV"};
    }
    void theOperatorsNextControlHasTheFocus()
    {
        QFETCH(QString, startButton);
        QFETCH(QStringList, tabOrder);
        DrawFixture fixture;
        fixture.start();
        fixture.form->findChild<QAction *>("MenuSorteio")->trigger();
        // Opening the type panel puts focus on CB25; confirming moves it to ButtonManual, and Tab
        // reaches ButtonEletronico.
        QCOMPARE(focusName(), QString("CB25"));
        fixture.click("ButtonOKTSor");
        QCOMPARE(focusName(), QString("ButtonManual"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focusName(), QString("ButtonEletronico"));

        // Starting puts focus on the first control of the mode, Tab walks the listed order, and
        // ending returns focus to ButtonManual.
        fixture.click(qPrintable(startButton));
        MessageBox::takeShown();
        QCOMPARE(focusName(), tabOrder.first());
        for (const QString &next : tabOrder.mid(1)) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(focusName(), next);
        }
        fixture.click("ButtonFim");
        QCOMPARE(focusName(), QString("ButtonManual"));
    }

    void aResumedDrawKeepsItsPriorityChoice()
    {
        DrawFixture fixture;
        fixture.start();
        fixture.startDraw("ButtonEletronico");
        // The priority box is checked before one pick, so the saved record carries it into the
        // next run.
        fixture.click("CBSoUm");
        fixture.click("ButtonAlea");
        fixture.start(); // the program stops mid-draw and starts again
        MessageBox::setNextAnswer(MessageBox::Answer::Yes);
        fixture.form->offerInterruptedDraw();
        MessageBox::takeShown();
        // After resuming, the box shows, is checked, and the draw keeps single-winner priority.
        QVERIFY(fixture.shown("CBSoUm"));
        QVERIFY(fixture.get<QCheckBox>("CBSoUm")->isChecked());
        QVERIFY(fixture.session->draw().singleWinnerPriority());

        fixture.click("ButtonFim"); // the box keeps its state from one draw to the next
        fixture.click("ButtonEletronico");
        MessageBox::takeShown();
        QVERIFY(fixture.get<QCheckBox>("CBSoUm")->isChecked());
    }
};

// QTEST_MAIN builds a full QApplication, needed for the widgets and focus checks; the moc include
// supplies this file's Q_OBJECT class.
QTEST_MAIN(TestDrawPanels)
#include "tst_drawpanels.moc"
