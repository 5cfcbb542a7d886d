#include "GoldenText.h"
#include "emission/forms/SheetForms.h"
#include "platform/report/ReportFormDump.h"

#include <QtTest>

class TestSheetForms : public QObject
{
    Q_OBJECT

private slots:
    void formsMatchTheirGoldenFiles_data();
    void formsMatchTheirGoldenFiles();
};

void TestSheetForms::formsMatchTheirGoldenFiles_data()
{
    QTest::addColumn<int>("model");
    for (const int model : fixedSheetModelCodes())
        QTest::newRow(qPrintable(QString::number(model))) << model;
}

void TestSheetForms::formsMatchTheirGoldenFiles()
{
    QFETCH(int, model);
    const ReportForm form = makeReportForm(*fixedSheetForm(model));
    GoldenText::compare(describeForm(form),
                        QStringLiteral(SHEET_FORMS_GOLDEN_DIR "/%1.txt").arg(form.name()));
}

QTEST_GUILESS_MAIN(TestSheetForms)
#include "tst_sheetforms.moc"
