#include "MainWindowFixture.h"
#include "carddata/CardNumbers.h"
#include "carddata/tables/TableFiles.h"
#include "emission/EmissionRequestPanel.h"
#include "platform/Browser.h"
#include "platform/LocalTable.h"
#include "platform/dialogs/PrinterSetupDialog.h"
#include "platform/report/ReportPreview.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>

namespace {

// The emission request of a started program.
struct Request : MainWindowFixture
{
    void choose(const char *menuItem)
    {
        form->findChild<QAction *>(QString::fromLatin1(menuItem))->trigger();
        QVERIFY(shown("PanelFiltraCar"));
    }
    QLineEdit *box(const char *name) const { return get<QLineEdit>(name); }
    // Types into the box as the operator does: entering it, typing, then moving on.
    void type(const char *name, const QString &text, const char *next = "EditNP")
    {
        box(name)->setFocus();
        QTest::keyClicks(box(name), text);
        box(next)->setFocus();
    }
};

} // namespace

class TestEmissionRequest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        MessageBox::startRecording();
        Browser::startRecording();
        ReportPreview::startRecording();
        PrinterSetupDialog::startRecording();
    }

    // What a model asks for: its name, the frame or line count box, the cards-per-sheet choice.
    void eachModelShapesTheRequest()
    {
        Request request;
        request.start();
        request.choose("Menu9");
        QCOMPARE(request.text("LabelNomemod"), QString("1 a 9 quadros alocáveis(A4)"));
        QVERIFY(request.shown("Panel4a6"));
        QCOMPARE(request.text("LabelNumpre") + " " + request.text("LabelNumPre2"),
                 QString("Número de quadros (de 1 a 9)"));
        request.choose("Menu4a6");
        QCOMPARE(request.text("LabelNomemod"), QString("Modelo uma cartela com 4 a 6 linhas por folha"));
        QCOMPARE(request.text("LabelNumpre"), QString("Número de linhas"));
        request.choose("Menu3"); // the caption as it stands, double blank included
        QCOMPARE(request.text("LabelNomemod"), QString("Modelo uma cartela com 3 quadros  por folha"));
        QVERIFY(!request.shown("Panel4a6"));
        QVERIFY(!request.shown("RB2Car"));

        request.choose("Modelo1a3cartelasporfolhacom1a2quadros1");
        QVERIFY(request.shown("RB2Car") && request.shown("RB3Car"));
        QVERIFY(request.get<QRadioButton>("RB3Car")->isChecked());
        request.click("ButtonCancela"); // cancelling leaves the choice on show
        QVERIFY(!request.shown("PanelFiltraCar"));
        request.choose("Menu1");
        QVERIFY(request.shown("RB2Car"));
    }

    // The single-numbers designer hides the colours and titles; they stay hidden across other models
    // until the request is cancelled.
    void modelsHideTheAppearancePanelsTheyDoNotUse()
    {
        Request request;
        request.start();
        request.choose("Cartelascom15pedras1");
        QCOMPARE(request.text("LabelNomemod"), QString("Modelo 15 pedras com canhoto"));
        QVERIFY(request.shown("PanelCor") && request.shown("PanelPalavra"));
        QVERIFY(!request.shown("PanelPremios")); // the stub models print no frames to name
        request.choose("Menu25");
        QVERIFY(!request.shown("PanelCor"));
        request.choose("Menu1");
        QVERIFY(!request.shown("PanelCor"));
        request.click("ButtonCancela");
        request.choose("Menu1");
        QVERIFY(request.shown("PanelCor"));
    }

    // A print run gives back the panels a model hid, each at its place in the request.
    void okShowsTheAppearancePanelsAtTheirPlaces()
    {
        Request request;
        request.start();
        request.choose("Menu25");
        request.click("ButtonOK");
        request.choose("Menu1");
        const QList<std::pair<const char *, QPoint>> places = {
            {"PanelCor", {630, 8}}, {"PanelPremios", {350, 8}}, {"PanelPalavra", {630, 170}}};
        for (const auto &[name, place] : places) {
            QWidget *panel = request.get(name);
            QVERIFY2(panel->isVisible(), name);
            QCOMPARE(panel->parentWidget(), request.get("PanelFiltraCar"));
            QCOMPARE(panel->pos(), place);
        }
    }

    // A title typed into the request reaches the draw board as the operator leaves the panel.
    void aTitleTypedReachesTheDrawBoard()
    {
        Request request;
        request.start();
        request.choose("Menu1");
        QLineEdit *first = request.box("EditLb");
        first->setFocus();
        first->selectAll();
        QTest::keyClicks(first, "Q");
        QCOMPARE(request.text("LB2"), QString("B"));
        request.click("ButtonOK");
        QCOMPARE(request.text("LB2"), QString("Q"));
        QCOMPARE(request.session->appearance().columnTitles().first(), QString("Q"));
    }

    void theBackgroundPictureButtonBringsItsPanelForward()
    {
        Request request;
        request.start();
        request.choose("Menu1");
        request.click("ButtonFundo");
        QWidget *panel = request.get("PanelFundo");
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->parentWidget(), request.form->centralWidget());
        QCOMPARE(panel->parentWidget()->children().last(), panel); // in front of the request
        request.click("ButtonSaiFundo");
        QVERIFY(!panel->isVisible());
        QVERIFY(request.shown("PanelFiltraCar"));
    }

    // The kit models' first card must open a kit; other models take any first card.
    void theFirstCardOfAKit_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("proposed"); // empty: accepted without a message
        QTest::newRow("25: 30") << "Menu25D"
                                << "30"
                                << "26";
        QTest::newRow("25: 25") << "Menu25D"
                                << "25"
                                << "26";
        QTest::newRow("25: 24") << "Menu25D"
                                << "24"
                                << "1";
        QTest::newRow("25: 51") << "Menu25D"
                                << "51"
                                << "";
        QTest::newRow("12: 12") << "Menu12D"
                                << "12"
                                << "13";
        QTest::newRow("12: 14") << "Menu12D"
                                << "14"
                                << "13";
        QTest::newRow("12: 13") << "Menu12D"
                                << "13"
                                << "";
        QTest::newRow("another model") << "Menu1"
                                       << "30"
                                       << "";
    }
    void theFirstCardOfAKit()
    {
        QFETCH(QString, model);
        QFETCH(QString, typed);
        QFETCH(QString, proposed);
        Request request;
        request.start();
        request.choose(qPrintable(model));
        request.type("EditCI", typed);
        const QList<MessageBox::Shown> shown = MessageBox::takeShown();
        if (proposed.isEmpty()) {
            QCOMPARE(shown.size(), 0);
            QCOMPARE(request.box("EditCI")->text(), typed);
            return;
        }
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].caption, QString("Cartelas inicial inválida"));
        QCOMPARE(shown[0].text,
                 QStringLiteral("A cartela inicial deve ser um número multiplo de %1+1. Pode ser %2.")
                     .arg(model == "Menu25D" ? 25 : 12)
                     .arg(proposed));
        QCOMPARE(request.box("EditCI")->text(), proposed);
    }

    // The corrected first card stays when the window comes back to the front after the message, as
    // a window manager brings it back; only the operator entering the box empties it.
    void aCorrectedFirstCardSurvivesTheWindowComingBack()
    {
        Request request;
        request.start();
        request.choose("Menu25D");
        QLineEdit *first = request.box("EditCI");
        first->setFocus();
        QTest::keyClicks(first, "30");
        QTest::keyClick(first, Qt::Key_Tab);
        const QList<MessageBox::Shown> shown = MessageBox::takeShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].text,
                 QString("A cartela inicial deve ser um número multiplo de 25+1. Pode ser 26."));
        QCOMPARE(first->text(), QString("26"));
        QVERIFY(first->hasFocus());

        QWidget elsewhere;
        elsewhere.show();
        elsewhere.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
        request.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(request.form.get()));
        QVERIFY(first->hasFocus());
        QCOMPARE(first->text(), QString("26"));
        QVERIFY(MessageBox::takeShown().isEmpty());
    }

    // Cards beyond the bank never print: the operator is told how many were left out, and a request
    // wholly beyond it prints nothing.
    void cardsBeyondTheBankAreLeftOut_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QString>("leftOut");
        QTest::newRow("the last two and one more") << "999999"
                                                   << "3" << 2 << "1";
        QTest::newRow("only beyond") << "1000001"
                                     << "2" << 0 << "2";
    }
    void cardsBeyondTheBankAreLeftOut()
    {
        QFETCH(QString, first);
        QFETCH(QString, quantity);
        QFETCH(int, pages);
        QFETCH(QString, leftOut);
        Request request;
        request.start();
        request.choose("Menu1");
        request.type("EditCI", first);
        request.type("EditQT", quantity);
        request.click("ButtonOK");
        const QList<MessageBox::Shown> shown = MessageBox::takeShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].text, leftOut + " cartela(s) do pedido ficam fora do banco de cartelas (de 1 a "
                                          "1000000) e não serão emitidas.");
        const QList<ReportPreview::Shown> previews = ReportPreview::takeShown();
        QCOMPARE(previews.size(), pages > 0 ? 1 : 0);
        if (pages > 0)
            QCOMPARE(previews[0].pageCount, pages);
        QVERIFY(!QFile::exists(request.home.filePath(TableFiles::cards().fileName)));
    }

    void aLargeQuantityIsWarnedOnce_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("warnings");
        QTest::newRow("101") << "101" << 1;
        QTest::newRow("100") << "100" << 0;
        QTest::newRow("abc") << "abc" << 0;
    }
    void aLargeQuantityIsWarnedOnce()
    {
        QFETCH(QString, typed);
        QFETCH(int, warnings);
        Request request;
        request.start();
        request.choose("Menu1");
        request.type("EditQT", typed);
        const QList<MessageBox::Shown> shown = MessageBox::takeShown();
        QCOMPARE(shown.size(), warnings);
        if (warnings)
            QCOMPARE(shown[0].caption, QString("Atenção"));
        QCOMPARE(request.box("EditQT")->text(), typed); // the quantity stays as typed
    }

    // Entering a box empties it, so tabbing round loses what was typed.
    void enteringABoxEmptiesIt()
    {
        Request request;
        request.start();
        request.choose("Menu1");
        request.type("EditCI", "7");
        request.type("EditQT", "3");
        request.box("EditCI")->setFocus();
        QCOMPARE(request.box("EditCI")->text(), QString());
        QCOMPARE(request.box("EditQT")->text(), QString("3"));
    }

    // "OK" closes the request and previews the sheets of the typed cards; the card table lives
    // only as long as the preview.
    void okPreviewsTheSheets()
    {
        Request request;
        request.start();
        request.choose("Menu1");
        request.type("EditCI", "5");
        request.type("EditQT", "3");
        request.click("ButtonOK");
        QVERIFY(!request.shown("PanelFiltraCar"));
        const QList<ReportPreview::Shown> shown = ReportPreview::takeShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].formName, QString("FormCar"));
        QCOMPARE(shown[0].pageCount, 3);
        QStringList printed;
        for (const PrintedText &text : shown[0].pages[0].texts)
            printed << text.text;
        QVERIFY(printed.contains("000005"));
        QVERIFY(printed.contains("-" + QString(checkDigit(qint64(5)))));
        QVERIFY(!QFile::exists(request.home.filePath(TableFiles::cards().fileName)));
    }

    // Letters in a box stop the run with the conversion message, before any table is touched.
    void lettersStopTheRun()
    {
        Request request;
        request.start();
        request.choose("Menu12");
        request.type("EditCI", "1");
        request.type("EditQT", "dez");
        request.click("ButtonOK");
        const QList<MessageBox::Shown> shown = MessageBox::takeShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].caption, QString("Número inválido"));
        QVERIFY(ReportPreview::takeShown().isEmpty());
        QVERIFY(!QFile::exists(request.home.filePath(TableFiles::cards().fileName)));
    }

    // The lines model puts its default back into a box that holds no number, and its box goes away
    // once the sheets are shown.
    void theLinesModelRewritesAnUnreadableCount()
    {
        Request request;
        request.start();
        request.choose("Menu4a6");
        request.type("EditNP", "x", "EditCI");
        request.type("EditCI", "1");
        request.type("EditQT", "1");
        request.click("ButtonOK");
        QCOMPARE(request.box("EditNP")->text(), QString("9"));
        QVERIFY(!request.get("Panel4a6")->isVisibleTo(request.form.get()));
        QCOMPARE(ReportPreview::takeShown().size(), 1);
    }

    // The kit sheets go to the printer after its set-up and a confirmation; "Não" prints nothing,
    // and the table goes either way.
    void theKitSheetsPrintOnlyWhenConfirmed()
    {
        Request request;
        request.start();
        const QString pdf = request.home.filePath("kits.pdf");
        for (const MessageBox::Answer answer : {MessageBox::Answer::No, MessageBox::Answer::Yes}) {
            request.choose("Menu25D");
            request.type("EditCI", "1");
            request.type("EditQT", "30");
            PrinterSetupDialog::setNextChoice(PrinterSetupDialog::Choice::printToPdf(pdf));
            MessageBox::setNextAnswer(answer);
            request.click("ButtonOK");
            QCOMPARE(PrinterSetupDialog::takeShownCount(), 1);
            const QList<MessageBox::Shown> asked = MessageBox::takeShown();
            QCOMPARE(asked.size(), 1);
            QCOMPARE(asked[0].caption, QString("Emissão das cartelas"));
            QCOMPARE(asked[0].text, QString("Confirma a emissão das cartelas?"));
            QCOMPARE(QFile::exists(pdf), answer == MessageBox::Answer::Yes);
            QVERIFY(ReportPreview::takeShown().isEmpty());
            QVERIFY(!QFile::exists(request.home.filePath(TableFiles::cards().fileName)));
        }
    }

    // A designer model keeps its card table for the designer, which shows the frames asked for.
    void aDesignerModelKeepsTheTable()
    {
        Request request;
        request.start();
        QSignalSpy designer(request.get<EmissionRequestPanel>("PanelFiltraCar"),
                            &EmissionRequestPanel::designerWanted);
        request.choose("Menu9");
        request.type("EditNP", "0", "EditCI");
        request.type("EditCI", "1");
        request.type("EditQT", "2");
        request.click("ButtonOK");
        QCOMPARE(designer.size(), 1);
        QCOMPARE(designer[0], (QVariantList{9, 1, false}));
        QVERIFY(QFile::exists(request.home.filePath(TableFiles::cards().fileName)));
    }

    void noQuantityBuildsNothing()
    {
        Request request;
        request.start();
        request.choose("Menu1");
        request.type("EditCI", "5");
        request.click("ButtonOK");
        QVERIFY(!QFile::exists(request.home.filePath(TableFiles::cards().fileName)));
    }

    void theHelpOnPdfOpensInTheBrowser()
    {
        Request request;
        request.start();
        request.choose("Menu1");
        request.click("ButtonPDF");
        QCOMPARE(Browser::takeOpened(), QList<QUrl>{QUrl(request.session->settings().helpPdfAddress)});
    }
};

QTEST_MAIN(TestEmissionRequest)
#include "tst_emissionrequest.moc"
