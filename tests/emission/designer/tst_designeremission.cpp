#include "MainWindowFixture.h"
#include "carddata/tables/TableFiles.h"
#include "emission/designer/LayoutDesigner.h"
#include "platform/report/ReportPreview.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

// A designer model printed from the program: the request's run opens the designer, which previews
// its sheets as often as asked and ends the emission when it closes; a restart keeps the layout.
namespace {

struct Program : MainWindowFixture
{
    // The request for the model's menu item, sent with "OK".
    void request(const char *menuItem, const QString &first, const QString &quantity,
                 const QString &frames = {})
    {
        form->findChild<QAction *>(QString::fromLatin1(menuItem))->trigger();
        get<QLineEdit>("EditNP")->setText(frames);
        get<QLineEdit>("EditCI")->setText(first);
        get<QLineEdit>("EditQT")->setText(quantity);
        click("ButtonOK");
    }
    LayoutDesigner *designer(const char *name) const { return get<LayoutDesigner>(name); }
    QPushButton *handle(const char *designerName, const char *handleName) const
    {
        return designer(designerName)->findChild<QPushButton *>(QString::fromLatin1(handleName));
    }
    bool cardTableExists() const { return QFile::exists(home.filePath(TableFiles::cards().fileName)); }
    void emitSheets(const char *designerName) const
    {
        QTest::mouseClick(designer(designerName)->findChild<QPushButton *>("ButtonEmite"), Qt::LeftButton);
    }
};

// Where the element printed on the page, report pixels; nothing when it did not print.
std::optional<QPointF> printedAt(const ReportPreview::Page &page, const QString &element)
{
    for (const PrintedText &text : page.texts) {
        if (text.elementName == element)
            return text.box.topLeft();
    }
    return std::nullopt;
}

} // namespace

class TestDesignerEmission : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        MessageBox::startRecording();
        ReportPreview::startRecording({0, -1});
    }

    // The A4 designer from the request to the preview and back; a restart finds the frame where it
    // was dragged.
    void anA4EmissionFromRequestToRestart()
    {
        Program program;
        program.start();
        program.request("Menu9", "1", "2", "2");
        LayoutDesigner *designer = program.designer("FormVar");
        QVERIFY(designer->isVisible());
        QVERIFY(program.cardTableExists());
        QVERIFY(program.handle("FormVar", "BQuadro2")->isVisibleTo(designer));
        QVERIFY(!program.handle("FormVar", "BQuadro3")->isVisibleTo(designer));

        QPushButton *frame1 = program.handle("FormVar", "BQuadro1");
        QTest::mousePress(frame1, Qt::LeftButton, {}, {30, 40});
        QTest::mouseMove(frame1, {40, 45});
        QTest::mouseRelease(frame1, Qt::LeftButton, {}, {30, 40});

        // As often as the operator wants, each time from the same card table.
        program.emitSheets("FormVar");
        program.emitSheets("FormVar");
        const QList<ReportPreview::Shown> shown = ReportPreview::takeShown();
        QCOMPARE(shown.size(), 2);
        for (const ReportPreview::Shown &preview : shown) {
            QCOMPARE(preview.formName, QString("FormCar9"));
            QCOMPARE(preview.pageCount, 2);
            const ReportPreview::Page &first = preview.pages[0];
            QCOMPARE(printedAt(first, "C11"), std::optional<QPointF>(QPointF(2 * 28 + 7, 2 * 11 + 86)));
            QVERIFY(printedAt(first, "C21"));
            QVERIFY(!printedAt(first, "C31"));
            QCOMPARE(printedAt(first, "Cart6"), std::optional<QPointF>(QPointF(606, 934)));
            QVERIFY(!printedAt(first, "Cart5"));
        }
        QVERIFY(program.cardTableExists());

        QVERIFY(designer->close());
        QVERIFY(!program.cardTableExists());
        QVERIFY(QFile::exists(program.home.filePath("Variantes.cds")));

        program.start();
        QCOMPARE(program.handle("FormVar", "BQuadro1")->pos(), QPoint(28, 11));
        QCOMPARE(program.designer("FormVar")->layout().position("BQuadro1"), QPoint(28, 11));
    }

    // Two cards across the page: one card wide on the designer, two columns on the sheets.
    void twoOrThreeCardsPerSheet()
    {
        Program program;
        program.start();
        program.form->findChild<QAction *>("Modelo1a3cartelasporfolhacom1a2quadros1")->trigger();
        QTest::mouseClick(program.get<QRadioButton>("RB2Car"), Qt::LeftButton, {}, {6, 10});
        program.request("Modelo1a3cartelasporfolhacom1a2quadros1", "1", "4", "2");
        QCOMPARE(program.designer("FormVar23")->findChild<QWidget *>("Panel1")->width(), 280);
        program.emitSheets("FormVar23");
        const QList<ReportPreview::Shown> shown = ReportPreview::takeShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].formName, QString("FormCar23"));
        QCOMPARE(shown[0].pageCount, 2);
        QVERIFY(program.designer("FormVar23")->close());
        QVERIFY(!program.cardTableExists());
    }

    // Every designer model reaches its window and previews its own form.
    void eachDesignerModelPreviewsItsForm_data()
    {
        QTest::addColumn<QString>("menuItem");
        QTest::addColumn<QString>("designer");
        QTest::addColumn<QString>("form");
        QTest::newRow("4") << "Menu4"
                           << "FormVar4"
                           << "FormCar4";
        QTest::newRow("16") << "Modeloumacartelacom1a6quadrosgrandesALOCVEISporfolha1"
                            << "FormVarG"
                            << "FormCarG";
        QTest::newRow("25") << "Menu25"
                            << "FormDVar"
                            << "FormCar25";
        QTest::newRow("69") << "MenuA5"
                            << "FormVarA5"
                            << "FormCarA5";
    }
    void eachDesignerModelPreviewsItsForm()
    {
        QFETCH(QString, menuItem);
        QFETCH(QString, designer);
        QFETCH(QString, form);
        Program program;
        program.start();
        program.request(qPrintable(menuItem), "3", "1", "1");
        LayoutDesigner *window = program.designer(qPrintable(designer));
        QVERIFY(window->isVisible());
        program.emitSheets(qPrintable(designer));
        const QList<ReportPreview::Shown> shown = ReportPreview::takeShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].formName, form);
        QCOMPARE(shown[0].pageCount, 1);
        QVERIFY(window->close());
        QVERIFY(!program.cardTableExists());
    }

    // Another model printed meanwhile takes the card table away: the designer previews an empty
    // page rather than another request's cards, and still closes cleanly.
    void aDesignerOutlivingItsCardTable()
    {
        Program program;
        program.start();
        program.request("Menu9", "1", "2", "1");
        program.request("Menu1", "7", "1");
        QCOMPARE(ReportPreview::takeShown().size(), 1);
        QVERIFY(!program.cardTableExists());
        program.emitSheets("FormVar");
        const QList<ReportPreview::Shown> shown = ReportPreview::takeShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].pageCount, 1);
        QVERIFY(shown[0].pages[0].texts.isEmpty());
        QVERIFY(program.designer("FormVar")->close());
        QVERIFY(QFile::exists(program.home.filePath("Variantes.cds")));
    }

    // A request that builds no table opens no designer.
    void noCardsNoDesigner()
    {
        Program program;
        program.start();
        program.request("Menu9", "1", "0", "3");
        QVERIFY(!program.designer("FormVar")->isVisible());
    }
};

QTEST_MAIN(TestDesignerEmission)
#include "tst_designeremission.moc"
