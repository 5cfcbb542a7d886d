#include "MainWindowFixture.h"
#include "carddata/CardNumbers.h"
#include "platform/Clock.h"
#include "platform/LocalTable.h"
#include "platform/Random.h"
#include "platform/Sound.h"
#include "platform/report/ReportPreview.h"
#include "shell/MainMenu.h"
#include "spin/LuckySpinPanel.h"

#include <QAction>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

namespace {

// The spin screen of a started program over the given sold cards.
struct SpinScreen : MainWindowFixture
{
    using MainWindowFixture::MainWindowFixture;

    void open()
    {
        start();
        form->findChild<QAction *>("MenuPremios")->trigger();
    }
    QString display() const
    {
        QString digits;
        for (int box = 1; box <= 8; ++box)
            digits += text(qPrintable(QStringLiteral("LabelS%1").arg(box)));
        return get<QPushButton>("ButtonNo")->text() + " " + digits;
    }
    // One spin, watched to its end.
    void spin() const
    {
        click("ButtonGS");
        Clock::runPendingSteps();
    }
    int listed() const { return get<QTableView>("DBGrid2")->model()->rowCount(); }
    QString cell(int row, int column) const
    {
        const QAbstractItemModel *model = get<QTableView>("DBGrid2")->model();
        return model->index(row, column).data().toString();
    }
};

QString markOf(int numero)
{
    return printedCardMark(numero);
}

} // namespace

class TestLuckySpinPanel : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        MessageBox::startRecording();
        Sound::startRecording();
        ReportPreview::startRecording();
        Clock::useTestClock(QDateTime(QDate(2026, 12, 16), QTime(22, 0)));
        Random::useSeedForTests(3);
    }
    void cleanup() { Clock::useRealTime(); }
    void cleanupTestCase() { Random::useSystemEntropy(); }

    // One card: the digits roll right to left to the sound, 80 ms at a time, then the card stays on
    // the display with its ordinal and joins the list with its lot and launch.
    void aSpinRevealsTheCard()
    {
        SpinScreen screen({{123, 7, 2}});
        screen.open();
        QVERIFY(screen.shown("PanelGirar"));
        QVERIFY(!screen.form->findChild<QAction *>("MenuPremios")->isVisible()); // the menu is gone
        Sound::takePlayed();
        Clock::takePauses();
        screen.spin();
        QCOMPARE(Sound::takePlayed().size(), 6);
        QCOMPARE(Clock::takePauses(), QList<int>(42, 80));
        QCOMPARE(screen.display(), "1° " + markOf(123)); // 0, 0, 0, 1, 2, 3, the hyphen, the check digit
        QCOMPARE(screen.listed(), 1);
        QCOMPARE(screen.cell(0, 1), markOf(123));
        QCOMPARE(screen.cell(0, 2) + "/" + screen.cell(0, 3), QString("7/2"));
        screen.click("ButtonGS"); // every sold card has had its turn
        QVERIFY(!screen.get<LuckySpinPanel>("PanelGirar")->isRolling());
        QCOMPARE(screen.listed(), 1);
        screen.click("ButtonSaiGirar");
        QVERIFY(screen.form->findChild<QAction *>("MenuPremios")->isVisible());
    }

    // The six digits of card 1,000,000 are zeros, and its check digit is the one printed on it (that
    // of 1000000), so that its holder recognises the card called.
    void card1000000IsShownAsPrinted()
    {
        SpinScreen screen({{1'000'000, {}, {}}});
        screen.open();
        screen.spin();
        QCOMPARE(screen.display(), QString("1° 000000-3"));
    }

    void anEmptyRegisterSaysSo()
    {
        SpinScreen screen(QList<RegisterEntry>{});
        screen.open();
        screen.click("ButtonGS");
        const QList<MessageBox::Shown> shown = MessageBox::takeShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].caption, QString("Valide cartelas"));
        QCOMPARE(shown[0].text, QString("Não há cartelas validadas para sortear."));
        QCOMPARE(Sound::takePlayed().size(), 0);
    }

    // A row of the list comes back on the display; "Limpa" asks first, No by default.
    void browsingAndClearing()
    {
        SpinScreen screen({{5, {}, {}}, {6, {}, {}}});
        screen.open();
        screen.spin();
        screen.spin();
        auto *grid = screen.get<QTableView>("DBGrid2");
        grid->setCurrentIndex(grid->model()->index(0, 0));
        emit grid->clicked(grid->currentIndex());
        QCOMPARE(screen.display(), "1° " + screen.cell(0, 1));

        screen.click("ButtonLimpaGS"); // no answer queued: No
        QCOMPARE(MessageBox::takeShown().first().text,
                 QString("Limpa mesmo o arquivo de cartelas sorteadas no giro da sorte?"));
        QCOMPARE(screen.listed(), 2);
        MessageBox::setNextAnswer(MessageBox::Answer::Yes);
        screen.click("ButtonLimpaGS");
        QCOMPARE(screen.listed(), 0);
        QCOMPARE(screen.display(), QString(" "));
        screen.spin();
        QVERIFY(screen.display().startsWith("1° "));
    }

    // While the digits roll nothing else starts, whoever asks (a screen reader's press included):
    // not another spin, not leaving, not clearing, not printing.
    void nothingInterruptsASpin()
    {
        SpinScreen screen({{5, {}, {}}, {6, {}, {}}});
        screen.open();
        screen.click("ButtonGS");
        Clock::advanceTestClock(500);
        auto *panel = screen.get<LuckySpinPanel>("PanelGirar");
        QVERIFY(panel->isRolling() && !panel->isEnabled());
        MessageBox::setNextAnswer(MessageBox::Answer::Yes);
        for (const char *command :
             {"ButtonGSClick", "ButtonSaiGirarClick", "ButtonLimpaGSClick", "ButtonImpGSClick"})
            QMetaObject::invokeMethod(panel, command);
        QCOMPARE(MessageBox::takeShown().size(), 0);
        QCOMPARE(ReportPreview::takeShown().size(), 0);
        QVERIFY(screen.shown("PanelGirar"));
        Clock::runPendingSteps();
        QCOMPARE(screen.listed(), 1);
        QVERIFY(panel->isEnabled());
    }

    // Closing the program while the digits roll shows the card at once and lists it, then asks
    // as always.
    void closingDuringASpinKeepsTheCard()
    {
        SpinScreen screen({{123, {}, {}}});
        screen.open();
        screen.click("ButtonGS");
        Clock::advanceTestClock(500);
        MessageBox::setNextAnswer(MessageBox::Answer::No);
        screen.form->close();
        QCOMPARE(MessageBox::takeShown().first().text, QString("Quer mesmo sair do sistema?"));
        QCOMPARE(screen.display(), "1° " + markOf(123));
        QCOMPARE(screen.listed(), 1);
        QVERIFY(!screen.get<LuckySpinPanel>("PanelGirar")->isRolling());
        QCOMPARE(Clock::runPendingSteps(), 0);
        QVERIFY(screen.form->isVisible());
    }

    // The printed list: its header with the day, one line per card; also with no card.
    void thePrintedList()
    {
        SpinScreen screen({{5, 2, 1}});
        screen.open();
        screen.click("ButtonImpGS");
        screen.spin();
        screen.click("ButtonImpGS");
        const QList<ReportPreview::Shown> shown = ReportPreview::takeShown();
        QCOMPARE(shown.size(), 2);
        const auto textsOf = [](const ReportPreview::Shown &preview) {
            QStringList texts;
            for (const PrintedText &text : preview.pages.first().texts)
                texts << text.text;
            return texts;
        };
        QCOMPARE(textsOf(shown[0]),
                 (QStringList{"Giro da Sorte", "Emissão: 16/12/2026", "No.", "Cartela", "Lote", "Ordem"}));
        QCOMPARE(textsOf(shown[1]).mid(6), (QStringList{"1", markOf(5), "2", "1"}));
    }
};

QTEST_MAIN(TestLuckySpinPanel)
#include "tst_luckyspinpanel.moc"
