/*
 * Checks ReportForm's lookup of elements and bands by name, the copying of a form, and
 * makeReportForm's building of a form from a ReportFormDescription. Name lookups ignore case,
 * accented letters included. They find elements across bands, the first added winning between two
 * of one name, and keep working as elements are added or a band is replaced. The factory is
 * checked by comparing describeForm dumps against a form built by hand, and on its own by the
 * conversion of millimetre lengths and the loading of picture files.
 */
#include "platform/report/ReportDataSource.h"
#include "platform/report/ReportForm.h"
#include "platform/report/ReportFormDescription.h"
#include "platform/report/ReportFormDump.h"

#include <QTemporaryDir>

#include <QtTest>

using Kind = ReportBand::Kind;

class TestReportForm : public QObject
{
    Q_OBJECT

private slots:
    void elementsAreFoundByNameWithoutRegardToCase_data();
    void elementsAreFoundByNameWithoutRegardToCase();
    void lookupFollowsElementsAddedLater();
    void replacingABandForgetsItsElements();
    void aCopyIsASeparateForm();
    void descriptionGivesEveryAttribute();
    void millimetreLengthsBecomeReportPixels();
    void picturesAreLoadedFromTheirFiles();
};

void TestReportForm::elementsAreFoundByNameWithoutRegardToCase_data()
{
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("caption"); // of the element found; empty: none
    QTest::newRow("exact") << "LabelCart"
                           << "Cartela";
    QTest::newRow("other case") << "labelcART"
                                << "Cartela";
    QTest::newRow("accented") << "RELAÇÃO"
                              << "Relação";
    QTest::newRow("second band") << "numero"
                                 << "000001";
    // "Dig2" and "DIG2" sit in the same band. The one added first wins, so the caption is "-9",
    // not "-3".
    QTest::newRow("first of two of a name") << "Dig2"
                                            << "-9";
    QTest::newRow("unknown") << "LabelCar" << QString();
    // An empty name matches no element, even though every element has a name.
    QTest::newRow("empty") << QString() << QString();
}

void TestReportForm::elementsAreFoundByNameWithoutRegardToCase()
{
    QFETCH(QString, asked);
    QFETCH(QString, caption);
    ReportForm form("FormVar");
    ReportBand &title = form.addBand(Kind::Title, "TitleBand1", 40);
    title.add(ReportElement::label("LabelCart", {0, 0, 50, 15}, "Cartela"));
    title.add(ReportElement::label("Relação", {0, 20, 50, 15}, "Relação"));
    ReportBand &detail = form.addBand(Kind::Detail, "DetailBand1", 40);
    detail.add(ReportElement::label("Dig2", {0, 0, 50, 15}, "-9"));
    detail.add(ReportElement::label("Numero", {0, 20, 50, 15}, "000001"));
    detail.add(ReportElement::label("DIG2", {60, 0, 50, 15}, "-3"));

    // The const overload is asked first. The non-const one must then return the very same pointer,
    // so both lookups see one element.
    const ReportElement *found = std::as_const(form).element(asked);
    QCOMPARE(found ? found->text : QString(), caption);
    QCOMPARE(form.element(asked), found);
}

void TestReportForm::lookupFollowsElementsAddedLater()
{
    ReportForm form("FormCar");
    ReportBand &detail = form.addBand(Kind::Detail, "DetailBand1", 400);
    ReportElement &first = detail.add(ReportElement::label("Cart1", {0, 0, 50, 15}, "1"));
    // 199 more elements are added after a reference to the first is taken. The lookup must still
    // return that address, so growing the band must not move elements already in it.
    for (int i = 2; i <= 200; ++i)
        detail.add(ReportElement::label(QStringLiteral("Cart%1").arg(i), {0, 0, 50, 15}, QString::number(i)));
    QCOMPARE(form.element("cart1"), &first);
    QCOMPARE(form.element("CART137")->text, QString("137"));
    QCOMPARE(form.element("Cart200"), &detail.elements().back());
    // The band's own lookup and the form's lookup must agree on the band's last element.
    QCOMPARE(detail.element("Cart200"), &detail.elements().back());
}

void TestReportForm::replacingABandForgetsItsElements()
{
    ReportForm form("FormCar");
    form.addBand(Kind::Detail, "DetailBand1", 100).add(ReportElement::label("Cart1", {0, 0, 50, 15}, "1"));
    // A second Detail band replaces the first. Only one band remains, and neither the old band's
    // name nor its elements are found any more.
    ReportBand &fresh = form.addBand(Kind::Detail, "DetailBand2", 120);
    QCOMPARE(form.bands().size(), size_t(1));
    QCOMPARE(form.element("Cart1"), nullptr);
    QCOMPARE(form.band("DetailBand1"), nullptr);
    // An element of the old name, added to the fresh band, is found with its new text "2" and not
    // as a leftover from the removed band.
    fresh.add(ReportElement::label("Cart1", {0, 0, 50, 15}, "2"));
    QCOMPARE(form.element("Cart1")->text, QString("2"));
}

void TestReportForm::aCopyIsASeparateForm()
{
    ReportForm original("FormCar");
    ReportBand &detail = original.addBand(Kind::Detail, "DetailBand1", 100);
    detail.add(ReportElement::label("Cart1", {0, 0, 50, 15}, "1"));
    int hookRuns = 0;
    original.setBandHook([&hookRuns](ReportForm &, const BandPrint &) { ++hookRuns; });

    // The copy must own its bands and elements. Changing Cart1's text and adding Cart2 in the copy
    // leaves the original's text at "1" and its Cart2 absent.
    ReportForm copy = original;
    copy.element("Cart1")->text = "2";
    copy.band(Kind::Detail)->add(ReportElement::label("Cart2", {0, 20, 50, 15}, "3"));
    QCOMPARE(original.element("Cart1")->text, QString("1"));
    QCOMPARE(original.element("Cart2"), nullptr);
    // The copy's lookup points into the copy's own band, not into the original's.
    QCOMPARE(copy.element("cart1"), &copy.band(Kind::Detail)->elements().front());

    // Assigning back gives the original equal contents but its own elements, so the two Cart2
    // pointers differ.
    original = copy;
    QCOMPARE(original.element("Cart2")->text, QString("3"));
    QVERIFY(original.element("Cart2") != copy.element("Cart2"));

    // The hook goes with the copy.
    MemoryRows rows = MemoryRows::singleEmptyRow();
    // Running the hook on the copy increments the counter the original's lambda captured by
    // reference. This shows the copy carries the same callback.
    copy.runBandHook({*copy.band(Kind::Detail), 0, 1, 0, rows});
    QCOMPARE(hookRuns, 1);
}

// Every attribute differs from its default, so one the factory failed to carry over would show in the
// dump of the form it makes.
void TestReportForm::descriptionGivesEveryAttribute()
{
    // A custom page size and margins, with landscape and two columns, all away from their
    // defaults.
    ReportPage page = ReportPage::custom({169.6, 107.2}, {5, 6, 7, 8});
    page.orientation = QPageLayout::Landscape;
    page.columns = 2;
    ReportFont courier = ReportFont::pixels("Courier New", 12, true);
    courier.italic = true;
    courier.color = Qt::blue;
    const ReportFrame frame{true, false, true, false, 2, Qt::red};
    const ReportFormDescription description{
        .name = "FormVar",
        .page = page,
        .bands = {{.kind = Kind::GroupHeader,
                   .name = "GroupHeader1",
                   .height = 30,
                   .font = courier,
                   .background = QColor(Qt::yellow),
                   .frame = frame,
                   .groupField = "Ordem",
                   .elements = {{.kind = ReportElement::Kind::DataText,
                                 .name = "Numero",
                                 .box = {1, 2, 3, 4},
                                 .visible = false,
                                 .field = "Numero",
                                 .displayFormat = "000000",
                                 .font = courier,
                                 .alignment = Qt::AlignRight,
                                 .autoSize = true,
                                 .background = QColor(Qt::green),
                                 .frame = frame},
                                {.kind = ReportElement::Kind::Memo, .name = "QRMemo1", .text = "01 02"},
                                {.kind = ReportElement::Kind::Shape,
                                 .name = "Linha",
                                 .box = {5, 6, 7, 8},
                                 .shape = ReportElement::ShapeKind::VerticalLine,
                                 .penWidth = 3,
                                 .penColor = Qt::red,
                                 .fill = std::nullopt}}}}};

    // The same form built by hand with the band and element setters. Its dump is what the
    // factory's result must match.
    ReportForm expected("FormVar");
    expected.page() = page;
    ReportBand &band = expected.addBand(Kind::GroupHeader, "GroupHeader1", 30);
    band.font = courier;
    band.background = QColor(Qt::yellow);
    band.frame = frame;
    band.groupField = "Ordem";
    ReportElement &number = band.add(ReportElement::dataText("Numero", {1, 2, 3, 4}, "Numero", "000000"));
    number.visible = false;
    number.font = courier;
    number.alignment = Qt::AlignRight;
    number.autoSize = true;
    number.background = QColor(Qt::green);
    number.frame = frame;
    band.add(ReportElement::memo("QRMemo1", {}, "01 02"));
    ReportElement &rule = band.add(ReportElement::verticalRule("Linha", {5, 6, 7, 8}, 3));
    rule.penColor = Qt::red;
    // The description's fill of std::nullopt must come out as an empty fill, not a default one.
    rule.fill.reset();

    // Compared line by line, so that a failure names the element.
    QCOMPARE(describeForm(makeReportForm(description)).split('\n'), describeForm(expected).split('\n'));
}

void TestReportForm::millimetreLengthsBecomeReportPixels()
{
    // At 96 report pixels to the inch, 25.4 mm makes 96 pixels. So the 50.8 mm height becomes 192,
    // and the box {25.4, 12.7, 50.8, 6.35} becomes {96, 48, 192, 24}.
    ReportFormDescription description{.name = "TFormCar12",
                                      .unit = ReportLength::Millimetre,
                                      .bands = {{.name = "DetailBand1",
                                                 .height = 50.8,
                                                 .frame = ReportFrame::all(2),
                                                 .elements = {{.kind = ReportElement::Kind::Shape,
                                                               .name = "Quadro",
                                                               .box = {25.4, 12.7, 50.8, 6.35},
                                                               .penWidth = 1}}}}};
    // The margins are given in millimetres apart from the description's unit, and are checked
    // below to stay 20, not to be converted.
    description.page.marginsMm = {20, 10, 10, 10};

    const ReportForm form = makeReportForm(description);
    QCOMPARE(form.band(Kind::Detail)->height, 192.0);
    QCOMPARE(form.element("Quadro")->box, QRectF(96, 48, 192, 24));
    // Line widths and the page's margins keep their own units.
    QCOMPARE(form.band(Kind::Detail)->frame.width, 2.0);
    QCOMPARE(form.element("Quadro")->penWidth, 1.0);
    QCOMPARE(form.page().marginsMm.left(), 20.0);

    // With ReportPixel as the unit, the same box numbers pass through unchanged.
    description.unit = ReportLength::ReportPixel;
    QCOMPARE(makeReportForm(description).element("Quadro")->box, QRectF(25.4, 12.7, 50.8, 6.35));
}

void TestReportForm::picturesAreLoadedFromTheirFiles()
{
    QTemporaryDir dir;
    const QString logo = dir.filePath("logo.png");
    // A 6 by 4 red image saved as PNG, so both the size and a pixel's colour can show it was read
    // from the file.
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(logo));
    auto picture = [](const QString &name, const QString &file) {
        return ReportElementDescription{
            .kind = ReportElement::Kind::Picture, .name = name, .box = {0, 0, 60, 40}, .pictureFile = file};
    };
    // Three pictures: one whose file exists, one whose file is missing, and one with no file name
    // at all.
    const ReportForm form = makeReportForm(
        {.name = "FormCar",
         .bands = {{.name = "DetailBand1",
                    .height = 100,
                    .elements = {picture("Logo", logo), picture("Falta", dir.filePath("nenhuma.png")),
                                 picture("Vazia", QString())}}}});
    QCOMPARE(form.element("Logo")->picture.size(), QSize(6, 4));
    QCOMPARE(form.element("Logo")->picture.pixelColor(0, 0), QColor(Qt::red));
    // A missing file and an empty name both leave a null picture, and the form is still built with
    // both elements.
    QVERIFY(form.element("Falta")->picture.isNull());
    QVERIFY(form.element("Vazia")->picture.isNull());
}

QTEST_GUILESS_MAIN(TestReportForm)
#include "tst_reportform.moc"
