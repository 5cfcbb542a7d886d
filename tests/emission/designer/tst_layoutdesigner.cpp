#include "TestFolder.h"
#include "emission/designer/DesignerLayoutFile.h"
#include "emission/designer/LayoutDesigner.h"
#include "platform/MessageBox.h"
#include "platform/dialogs/ColourDialog.h"
#include "platform/dialogs/FontDialog.h"

#include <QCheckBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <memory>

// The designer windows as the operator uses them: handles dragged with the mouse and moved with the
// arrow keys, the options, the reset, and the layout kept from one start of the program to the next.
namespace {

struct Designer
{
    TestFolder home;
    std::unique_ptr<LayoutDesigner> window;

    // The window as the program makes it at start-up, then shown for an emission.
    LayoutDesigner &open(int model, int frames = 9)
    {
        window = std::make_unique<LayoutDesigner>(*designerForModel(model), home.folder());
        window->startEmission(frames, false);
        if (!QTest::qWaitForWindowExposed(window.get()))
            qWarning("designer window not exposed");
        return *window;
    }
    QPushButton *handle(const char *name) const { return get<QPushButton>(name); }
    template <typename T = QWidget> T *get(const char *name) const
    {
        T *widget = window->findChild<T *>(QString::fromLatin1(name));
        if (!widget)
            qFatal("no widget %s", name);
        return widget;
    }
    // Where the handle stands on the page picture.
    QPoint at(const char *name) const { return handle(name)->pos(); }
    bool shows(const char *name) const { return handle(name)->isVisibleTo(get("Panel1")); }

    // A click on the box itself: a click beside its caption is no click on it.
    void tick(const char *name) const
    {
        auto *box = get<QCheckBox>(name);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }

    // The operator grabs the handle at a point of it and lets it go `by` further.
    void drag(const char *name, QPoint grab, QPoint by) const
    {
        QPushButton *button = handle(name);
        QTest::mousePress(button, Qt::LeftButton, {}, grab);
        // Each move is told where the pointer is inside the handle as it stands at that moment.
        const QPoint halfway = by / 2;
        QTest::mouseMove(button, grab + halfway);
        QTest::mouseMove(button, grab + by - halfway);
        QTest::mouseRelease(button, Qt::LeftButton, {}, grab);
    }
};

} // namespace

class TestLayoutDesigner : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        MessageBox::startRecording();
        FontDialog::startRecording();
        ColourDialog::startRecording();
    }

    // A frame dragged 10 pixels right and 5 down comes back there after a close and a restart.
    void aDraggedFrameSurvivesARestart()
    {
        Designer designer;
        designer.open(9);
        designer.drag("BQuadro1", {20, 30}, {10, 5});
        QCOMPARE(designer.at("BQuadro1"), QPoint(28, 11));
        QCOMPARE(designer.window->layout().position("BQuadro1"), QPoint(28, 11));
        QVERIFY(designer.window->close());
        QVERIFY(QFile::exists(designer.home.filePath("Variantes.cds")));

        designer.open(9);
        QCOMPARE(designer.at("BQuadro1"), QPoint(28, 11));
        QCOMPARE(designer.at("BQuadro2"), QPoint(137, 6));
    }

    // Nothing holds a handle on the page: dragged far off it, it stays there, and so does its place
    // in the file.
    void aHandleMayLeaveThePage()
    {
        Designer designer;
        designer.open(4);
        designer.drag("BC1", {3, 3}, {-600, 900});
        QCOMPARE(designer.at("BC1"), QPoint(54 - 600, 488 + 900));
        QVERIFY(designer.window->close());
        designer.open(4);
        QCOMPARE(designer.at("BC1"), QPoint(54 - 600, 488 + 900));
    }

    // The dragged handle comes to the front of those it is dropped on.
    void aGrabbedHandleComesToTheFront()
    {
        Designer designer;
        designer.open(9);
        QWidget *panel = designer.get("Panel1");
        designer.drag("BC1", {2, 2}, {0, 0});
        QCOMPARE(panel->children().last(), designer.handle("BC1"));
    }

    void arrowKeysMoveTheHandleWithTheFocus()
    {
        Designer designer;
        designer.open(25);
        QPushButton *number = designer.handle("QD7");
        const QPoint start = number->pos();
        number->setFocus();
        QTest::keyClick(number, Qt::Key_Right);
        QTest::keyClick(number, Qt::Key_Right);
        QTest::keyClick(number, Qt::Key_Up, Qt::ShiftModifier);
        QCOMPARE(number->pos(), start + QPoint(2, -10));
        QCOMPARE(designer.window->layout().position("QD7"), start + QPoint(2, -10));
    }

    void theResetButtonPutsTheHandlesBack()
    {
        Designer designer;
        designer.open(4);
        designer.drag("BQuadro1", {1, 1}, {40, 40});
        designer.drag("BCodigo", {1, 1}, {-40, 7});
        QTest::mouseClick(designer.get<QPushButton>("ButtonRec"), Qt::LeftButton);
        QCOMPARE(designer.at("BQuadro1"), QPoint(54, 96));
        QCOMPARE(designer.at("BCodigo"), QPoint(200, 400));
    }

    // The count of card numbers is applied when the operator leaves its box.
    void theCountBoxShowsTheLastCardNumbers()
    {
        Designer designer;
        designer.open(9);
        QVERIFY(designer.shows("BC6") && !designer.shows("BC5"));
        auto *count = designer.get<QLineEdit>("EditNN");
        count->setFocus();
        count->selectAll();
        QTest::keyClicks(count, "3");
        QVERIFY(!designer.shows("BC5"));
        QTest::keyClick(count, Qt::Key_Return);
        for (const char *shown : {"BC4", "BC5", "BC6"})
            QVERIFY2(designer.shows(shown), shown);
        for (const char *hidden : {"BC1", "BC2", "BC3"})
            QVERIFY2(!designer.shows(hidden), hidden);
    }

    // The print run shows the frames asked for, whatever the last run showed.
    void theRunShowsItsFrames()
    {
        Designer designer;
        designer.open(69, 2);
        QVERIFY(designer.shows("BQuadro2") && !designer.shows("BQuadro3"));
        designer.window->startEmission(9, false);
        QVERIFY(designer.shows("BQuadro9"));
    }

    void checkBoxesAndPaperReachTheLayout()
    {
        Designer designer;
        designer.open(69);
        QVERIFY(!designer.shows("BC2"));
        designer.tick("CheckSC");
        QVERIFY(designer.shows("BC2"));
        QTest::mouseClick(designer.get<QRadioButton>("RB1A5"), Qt::LeftButton, {}, QPoint(6, 10));
        QVERIFY(!designer.window->layout().twoOnA4());
        QVERIFY(designer.window->close());
        designer.open(69);
        QVERIFY(designer.get<QRadioButton>("RB1A5")->isChecked());
        QVERIFY(designer.get<QCheckBox>("CheckSC")->isChecked());
        QVERIFY(designer.shows("BC2"));
    }

    // Two cards per sheet halve the page picture.
    void twoCardsPerSheetHalveThePicture()
    {
        Designer designer;
        designer.open(25);
        QCOMPARE(designer.get("Panel1")->size(), QSize(359, 522));
        designer.tick("Check2Cart");
        QCOMPARE(designer.get("Panel1")->size(), QSize(359, 261));
        QCOMPARE(designer.get<QLabel>("Image1")->size(), QSize(359, 261));
    }

    // The font of the numbers: the dialog starts from what the labels show, and the choice (the
    // font, then the numbers' colour, then the cells' background) is shown and kept.
    void theNumberFontIsChosenAndKept()
    {
        Designer designer;
        designer.open(25);
        QFont courier("Courier New", 20);
        courier.setBold(false);
        FontDialog::setNextFont(courier);
        ColourDialog::setNextColour(QColor(0, 0, 255));
        ColourDialog::setNextColour(QColor(255, 255, 0));
        QTest::mouseClick(designer.get<QPushButton>("ButtonFonte"), Qt::LeftButton);

        const QList<FontDialog::Request> fonts = FontDialog::takeRequests();
        QCOMPARE(fonts.size(), 1);
        QCOMPARE(fonts[0].initial.family(), QFontInfo(QFont("Arial")).family());
        QCOMPARE(fonts[0].initial.pointSize(), 16);
        QVERIFY(fonts[0].initial.bold());
        const QList<ColourDialog::Request> colours = ColourDialog::takeRequests();
        QCOMPARE(colours.size(), 2);
        QCOMPARE(colours[0].initial, QColor(Qt::red));
        QCOMPARE(colours[1].initial, QColor(Qt::white));
        QCOMPARE(designer.get<QLabel>("LabelFonte")->text(), QString("Courier New"));
        QCOMPARE(designer.get<QLabel>("LabelTamanho")->text(), QString("20"));
        QCOMPARE(designer.get<QLabel>("LabelNegrito")->text(), QString("Nao"));
        QCOMPARE(designer.get<QLabel>("LabelCor")->palette().color(QPalette::Window), QColor(0, 0, 255));
        QCOMPARE(designer.get<QLabel>("LabelFundo")->palette().color(QPalette::Window), QColor(255, 255, 0));

        QVERIFY(designer.window->close());
        designer.open(25);
        QCOMPARE(designer.get<QLabel>("LabelFonte")->text(), QString("Courier New"));
        QCOMPARE(designer.window->layout().numberFont().colour, QColor(0, 0, 255));
        QCOMPARE(designer.window->layout().cellBackground(), QColor(255, 255, 0));
    }

    // The font dialog opens on the font the labels show, in the family that draws it (Arial is drawn
    // by a metric twin where it is not installed), and bold; taken as it opens, it keeps what was
    // shown, so the numbers still print in bold.
    void theFontDialogOpensOnTheShownFont()
    {
        Designer designer;
        designer.open(25);
        QTest::mouseClick(designer.get<QPushButton>("ButtonFonte"), Qt::LeftButton);
        const QList<FontDialog::Request> asked = FontDialog::takeRequests();
        QCOMPARE(asked.size(), 1);
        // What the real dialog shows, and hands back on OK, for that preset.
        const QFontDialog dialog(asked[0].initial);
        const QFont shown = dialog.currentFont();
        QCOMPARE(shown.family(), QFontInfo(QFont("Arial")).family());
        QVERIFY(shown.bold());
        QCOMPARE(shown.pointSize(), 16);

        ColourDialog::takeRequests();
        FontDialog::setNextFont(shown);
        QTest::mouseClick(designer.get<QPushButton>("ButtonFonte"), Qt::LeftButton);
        QCOMPARE(designer.get<QLabel>("LabelFonte")->text(), QString("Arial"));
        QCOMPARE(designer.get<QLabel>("LabelNegrito")->text(), QString("Sim"));
        QCOMPARE(designer.window->layout().numberFont(), NumberFont());
    }

    // Dialogs closed without a choice leave the font as it was shown.
    void cancelledDialogsChangeNothing()
    {
        Designer designer;
        designer.open(25);
        QTest::mouseClick(designer.get<QPushButton>("ButtonFonte"), Qt::LeftButton);
        QCOMPARE(FontDialog::takeRequests().size(), 1);
        QCOMPARE(ColourDialog::takeRequests().size(), 2);
        QCOMPARE(designer.window->layout().numberFont(), NumberFont());
        QCOMPARE(designer.window->layout().cellBackground(), QColor(Qt::white));
    }

    // An A4 layout of an older program is deleted when the window is made.
    void anObsoleteA4LayoutIsDeletedAtCreation()
    {
        Designer designer;
        {
            LocalTable old(designer.home.folder(), "Variantes.cds");
            old.defineFields({{"Q1Top", FieldType::Integer}, {"Q1Left", FieldType::Integer}});
            QVERIFY(old.create() && old.open() && old.appendRecord({300, 300}) && old.close());
        }
        designer.open(9);
        QVERIFY(!QFile::exists(designer.home.filePath("Variantes.cds")));
        QCOMPARE(designer.at("BQuadro1"), QPoint(18, 6));
        for (const char *card : {"BC1", "BC6"})
            QVERIFY2(designer.shows(card), card);
    }

    // A layout file that cannot be read is reported when the designer first opens for an emission,
    // once; the file stays as it was until the close writes the layout and keeps it aside.
    void aDamagedLayoutIsReportedAndKept()
    {
        Designer designer;
        designer.home.write("Variantes6.cds", "isto não é um leiaute");
        designer.open(16, 6);
        QCOMPARE(designer.at("BQuadro1"), QPoint(31, 11));
        const QList<MessageBox::Shown> shown = MessageBox::takeShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].caption, QString("Leiaute danificado"));
        QVERIFY2(shown[0].text.startsWith("O leiaute gravado em Variantes6.cds não pôde ser lido: "),
                 qPrintable(shown[0].text));
        QVERIFY2(shown[0].text.endsWith("guardado como Variantes6.cds.danificado. O editor começa com as "
                                        "posições originais."),
                 qPrintable(shown[0].text));
        QCOMPARE(designer.home.read("Variantes6.cds"), QByteArray("isto não é um leiaute"));
        designer.window->startEmission(6, false);
        QVERIFY(MessageBox::takeShown().isEmpty());

        designer.drag("BQuadro1", {2, 2}, {5, 5});
        QVERIFY(designer.window->close());
        QCOMPARE(designer.home.read("Variantes6.cds.danificado"), QByteArray("isto não é um leiaute"));
        designer.open(16, 6);
        QCOMPARE(designer.at("BQuadro1"), QPoint(36, 16));
        QVERIFY(MessageBox::takeShown().isEmpty());
    }

    // The close ends the emission first, then deletes the older program's file and writes the layout.
    void theCloseEndsTheEmissionThenWritesTheLayout()
    {
        Designer designer;
        designer.home.write("Variaveis23.cds", "old");
        designer.open(23, 2);
        bool obsoleteStillThere = false, layoutAlreadyWritten = true;
        QObject::connect(designer.window.get(), &LayoutDesigner::emissionEnded, [&] {
            obsoleteStillThere = QFile::exists(designer.home.filePath("Variaveis23.cds"));
            layoutAlreadyWritten = QFile::exists(designer.home.filePath("Variantes23.cds"));
        });
        QVERIFY(designer.window->close());
        QVERIFY(obsoleteStillThere);
        QVERIFY(!layoutAlreadyWritten);
        QVERIFY(!QFile::exists(designer.home.filePath("Variaveis23.cds")));
        QVERIFY(QFile::exists(designer.home.filePath("Variantes23.cds")));
        QVERIFY(MessageBox::takeShown().isEmpty());
    }

    // "Procede a emissão" hands the layout as the window shows it.
    void theEmitButtonHandsTheLayoutOver()
    {
        Designer designer;
        designer.open(16, 6);
        designer.drag("BQuadro3", {4, 4}, {-7, 12});
        QList<QPoint> handed;
        QObject::connect(designer.window.get(), &LayoutDesigner::emissionWanted,
                         [&](const DesignerLayout &layout) { handed << layout.position("BQuadro3"); });
        QTest::mouseClick(designer.get<QPushButton>("ButtonEmite"), Qt::LeftButton);
        QTest::mouseClick(designer.get<QPushButton>("ButtonEmite"), Qt::LeftButton);
        QCOMPARE(handed, (QList<QPoint>{{24, 194}, {24, 194}}));
    }
};

QTEST_MAIN(TestLayoutDesigner)
#include "tst_layoutdesigner.moc"
