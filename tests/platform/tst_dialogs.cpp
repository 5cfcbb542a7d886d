/*
 * Checks two things about the choice dialogs: that recording mode hands back queued answers in
 * turn while noting the initial value of every request, and that usePortugueseButtons puts
 * Portuguese texts on Qt's own dialogs. RecordedDialog puts the colour, font and picture dialogs
 * behind the same four text-based functions, so one data-driven test covers all three. Qt's
 * dialogs are built but never shown; only the texts of their button boxes are compared.
 */
#include "platform/dialogs/ColourDialog.h"
#include "platform/dialogs/FontDialog.h"
#include "platform/dialogs/PictureDialog.h"
#include "platform/dialogs/PortugueseButtons.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QMessageBox>
#include <QtTest>

#include <functional>

namespace {

// One of the choice dialogs in recording mode, driven with texts: a colour by its #rrggbb name, a
// font by its family, a picture by its path; an empty text is a cancelled dialog.
struct RecordedDialog
{
    // Starts recording afresh; the test relies on it dropping both the answers still queued and
    // the requests already noted.
    std::function<void()> startRecording;
    std::function<void(const QString &)> queueAnswer;
    // Shows the dialog with the given initial value and gives the chosen value as text, or an
    // empty string when the dialog counts as cancelled, as it does once the queue of answers is
    // empty.
    std::function<QString(const QString &)> ask;
    // Gives the initial values of the requests made since recording started, in order, and empties
    // the list, so a second call gives nothing.
    std::function<QStringList()> takeRequests;
};

// Turns each recorded request into text with describe, keeping their order; no requests give an
// empty list.
template <typename Request, typename Describe>
QStringList describeAll(const QList<Request> &requests, Describe describe)
{
    QStringList texts;
    for (const Request &request : requests)
        texts << describe(request);
    return texts;
}

// "cor" selects the colour dialog, "fonte" the font dialog, and any other text the picture dialog.
// Colours are compared by QColor::name() and fonts by family alone, so no other font property
// plays a part.
RecordedDialog recordedDialog(const QString &kind)
{
    if (kind == QLatin1String("cor")) {
        return {&ColourDialog::startRecording,
                [](const QString &name) { ColourDialog::setNextColour(QColor(name)); },
                [](const QString &name) {
                    const auto chosen = ColourDialog::choose(nullptr, QColor(name));
                    // An empty result stands for a cancelled dialog.
                    return chosen ? chosen->name() : QString();
                },
                [] {
                    return describeAll(ColourDialog::takeRequests(),
                                       [](const ColourDialog::Request &r) { return r.initial.name(); });
                }};
    }
    if (kind == QLatin1String("fonte")) {
        return {&FontDialog::startRecording,
                [](const QString &family) { FontDialog::setNextFont(QFont(family)); },
                [](const QString &family) {
                    const auto chosen = FontDialog::choose(nullptr, QFont(family));
                    return chosen ? chosen->family() : QString();
                },
                [] {
                    return describeAll(FontDialog::takeRequests(),
                                       [](const FontDialog::Request &r) { return r.initial.family(); });
                }};
    }
    // Paths pass through unchanged both ways, so a queued empty path comes back as an empty
    // answer, which is the cancel case.
    return {&PictureDialog::startRecording, &PictureDialog::setNextPicture,
            [](const QString &folder) { return PictureDialog::choose(nullptr, folder); },
            [] {
                return describeAll(PictureDialog::takeRequests(),
                                   [](const PictureDialog::Request &r) { return r.folder; });
            }};
}

// Collects the texts of all buttons in all button boxes of the dialog and sorts them, so the
// comparison does not depend on button layout: "Não" sorts before "Sim", "Cancelar" before "OK".
QStringList buttonTexts(const QWidget &dialog)
{
    QStringList texts;
    const auto boxes = dialog.findChildren<QDialogButtonBox *>();
    for (const QDialogButtonBox *box : boxes) {
        const auto buttons = box->buttons();
        for (const QAbstractButton *button : buttons)
            texts << button->text();
    }
    texts.sort();
    return texts;
}

// "pergunta" gives a question box with Yes and No, "cor" a colour dialog, and any other text a
// font dialog.
std::unique_ptr<QWidget> qtDialog(const QString &kind)
{
    if (kind == QLatin1String("pergunta"))
        return std::make_unique<QMessageBox>(QMessageBox::Question, QStringLiteral("Pergunta"),
                                             QStringLiteral("Confirma?"), QMessageBox::Yes | QMessageBox::No);
    if (kind == QLatin1String("cor"))
        return std::make_unique<QColorDialog>();
    return std::make_unique<QFontDialog>();
}

} // namespace

class TestDialogs : public QObject
{
    Q_OBJECT

private slots:
    // Answers are handed out in queue order and each request past the end of the queue is
    // cancelled: in the first row two answers meet three requests, so the third gives an empty
    // text.
    void recordingAnswersInTurnThenCancels_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("queued");
        QTest::addColumn<QStringList>("asked"); // the initial values, one per request
        QTest::addColumn<QStringList>("answers");

        QTest::newRow("cor: respostas na ordem, depois cancelada")
            << "cor" << QStringList{"#ff0000", "#00ff00"} << QStringList{"#000000", "#ffffff", "#808080"}
            << QStringList{"#ff0000", "#00ff00", ""};
        QTest::newRow("cor: nada na fila")
            << "cor" << QStringList{} << QStringList{"#123456"} << QStringList{""};
        QTest::newRow("fonte: uma resposta para duas perguntas")
            << "fonte" << QStringList{"Serif"} << QStringList{"Sans", "Monospace"}
            << QStringList{"Serif", ""};
        QTest::newRow("figura: respostas na ordem")
            << "figura" << QStringList{"/fotos/a.png", "/fotos/b.jpg"} << QStringList{"/fotos", "/outra"}
            << QStringList{"/fotos/a.png", "/fotos/b.jpg"};
        QTest::newRow("figura: caminho vazio é cancelada")
            << "figura" << QStringList{""} << QStringList{"/fotos"} << QStringList{""};
    }

    void recordingAnswersInTurnThenCancels()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, queued);
        QFETCH(QStringList, asked);
        QFETCH(QStringList, answers);
        const RecordedDialog dialog = recordedDialog(kind);

        // Leftovers of an earlier test: starting again must forget them.
        dialog.startRecording();
        dialog.ask(asked.first());
        dialog.queueAnswer(asked.first());
        dialog.startRecording();

        for (const QString &answer : queued)
            dialog.queueAnswer(answer);
        QStringList given;
        for (const QString &initial : asked)
            given << dialog.ask(initial);
        QCOMPARE(given, answers);
        // Every ask is noted, a cancelled one included, which is why the third colour request is
        // listed here.
        QCOMPARE(dialog.takeRequests(), asked);
        QCOMPARE(dialog.takeRequests(), QStringList());
    }

    // Qt's dialogs speak English without Qt's translations; the operator must see Portuguese.
    void buttonsSpeakPortuguese_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("texts");

        QTest::newRow("pergunta") << "pergunta" << QStringList{"Não", "Sim"};
        QTest::newRow("cor") << "cor" << QStringList{"Cancelar", "OK"};
        QTest::newRow("fonte") << "fonte" << QStringList{"Cancelar", "OK"};
    }

    void buttonsSpeakPortuguese()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, texts);
        const std::unique_ptr<QWidget> dialog = qtDialog(kind);
        // The dialog is never shown; the texts are read straight from its widgets.
        usePortugueseButtons(*dialog);
        QCOMPARE(buttonTexts(*dialog), texts);
    }
};

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
