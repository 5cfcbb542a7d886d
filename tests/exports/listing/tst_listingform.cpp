#include "GoldenText.h"
#include "exports/listing/ListingForm.h"
#include "platform/report/ReportFormDump.h"

#include <QtTest>

// The listing form's page, bands and every element's box, font and field, held to
// golden/TFormRel.txt: the listing is printed by the panel and the listagem command, and a line or
// place that moves would show there. After a deliberate change of the form, regenerate the file with
// QUINARA_UPDATE_GOLDEN=1 (see GoldenText.h) and review its diff.
class TestListingForm : public QObject
{
    Q_OBJECT

private slots:
    void geometryMatchesTheGoldenFile();
};

void TestListingForm::geometryMatchesTheGoldenFile()
{
    GoldenText::compare(describeForm(makeReportForm(listingFormDescription())),
                        QStringLiteral(LISTING_GOLDEN_DIR "/TFormRel.txt"));
}

QTEST_GUILESS_MAIN(TestListingForm)
#include "tst_listingform.moc"
