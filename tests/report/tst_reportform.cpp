#include "platform/report/ReportDataSource.h"
#include "platform/report/ReportForm.h"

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
};

void TestReportForm::elementsAreFoundByNameWithoutRegardToCase_data()
{
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("caption");  // of the element found; empty: none
    QTest::newRow("exact") << "LabelCart"
                           << "Cartela";
    QTest::newRow("other case") << "labelcART"
                                << "Cartela";
    QTest::newRow("accented") << "RELAÇÃO"
                              << "Relação";
    QTest::newRow("second band") << "numero"
                                 << "000001";
    QTest::newRow("first of two of a name") << "Dig2"
                                            << "-9";
    QTest::newRow("unknown") << "LabelCar" << QString();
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

    const ReportElement *found = std::as_const(form).element(asked);
    QCOMPARE(found ? found->text : QString(), caption);
    QCOMPARE(form.element(asked), found);
}

void TestReportForm::lookupFollowsElementsAddedLater()
{
    ReportForm form("FormCar");
    ReportBand &detail = form.addBand(Kind::Detail, "DetailBand1", 400);
    ReportElement &first = detail.add(ReportElement::label("Cart1", {0, 0, 50, 15}, "1"));
    for (int i = 2; i <= 200; ++i)
        detail.add(ReportElement::label(QStringLiteral("Cart%1").arg(i), {0, 0, 50, 15}, QString::number(i)));
    QCOMPARE(form.element("cart1"), &first);
    QCOMPARE(form.element("CART137")->text, QString("137"));
    QCOMPARE(form.element("Cart200"), &detail.elements().back());
    QCOMPARE(detail.element("Cart200"), &detail.elements().back());
}

void TestReportForm::replacingABandForgetsItsElements()
{
    ReportForm form("FormCar");
    form.addBand(Kind::Detail, "DetailBand1", 100).add(ReportElement::label("Cart1", {0, 0, 50, 15}, "1"));
    ReportBand &fresh = form.addBand(Kind::Detail, "DetailBand2", 120);
    QCOMPARE(form.bands().size(), size_t(1));
    QCOMPARE(form.element("Cart1"), nullptr);
    QCOMPARE(form.band("DetailBand1"), nullptr);
    fresh.add(ReportElement::label("Cart1", {0, 0, 50, 15}, "2"));
    QCOMPARE(form.element("Cart1")->text, QString("2"));
}

void TestReportForm::aCopyIsASeparateForm()
{
    ReportForm original("FormCar");
    original.addBand(Kind::Detail, "DetailBand1", 100).add(ReportElement::label("Cart1", {0, 0, 50, 15}, "1"));
    int hookRuns = 0;
    original.setBandHook([&hookRuns](ReportForm &, const BandPrint &) { ++hookRuns; });

    ReportForm copy = original;
    copy.element("Cart1")->text = "2";
    copy.band(Kind::Detail)->add(ReportElement::label("Cart2", {0, 20, 50, 15}, "3"));
    QCOMPARE(original.element("Cart1")->text, QString("1"));
    QCOMPARE(original.element("Cart2"), nullptr);
    QCOMPARE(copy.element("cart1"), &copy.band(Kind::Detail)->elements().front());

    original = copy;
    QCOMPARE(original.element("Cart2")->text, QString("3"));
    QVERIFY(original.element("Cart2") != copy.element("Cart2"));

    // The hook goes with the copy.
    MemoryRows rows = MemoryRows::singleEmptyRow();
    copy.runBandHook({*copy.band(Kind::Detail), 0, 1, 0, rows});
    QCOMPARE(hookRuns, 1);
}

QTEST_GUILESS_MAIN(TestReportForm)
#include "tst_reportform.moc"
