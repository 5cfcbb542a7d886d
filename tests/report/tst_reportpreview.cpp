/*
 * Drives the report preview window and the recording mode of `ReportPreview`. Every test starts
 * with the message box, file dialog and printer setup dialog in recording mode, so clicks that
 * open them return without user input. The tests then check what was asked for and what was shown.
 * `ReportDocument::pagesPainted` is used to show that pages are painted only when displayed,
 * printed or exported. The helpers find buttons and the page label by object name, so those names
 * are part of the window's tested surface.
 */
#include "TestFolder.h"
#include "platform/MessageBox.h"
#include "platform/dialogs/FileDialog.h"
#include "platform/dialogs/PrinterSetupDialog.h"
#include "platform/report/ReportDataSource.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportPreviewWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

using Kind = ReportBand::Kind;

namespace {

// A listing-like form: a title and one 15-pixel line per row, about 65 lines a page.
void makeListForm(ReportForm &form)
{
    // A 59-pixel title leaves 1046.9 − 59 = 987.9 pixels on page 1, which is 65 full 15-pixel
    // lines.
    ReportBand &title = form.addBand(Kind::Title, "TitleBand1", 59);
    title.frame = ReportFrame::all();
    title.add(ReportElement::label("QRLabel1", {8, 8, 200, 20}, "Quinara Pro"));
    ReportBand &detail = form.addBand(Kind::Detail, "DetailBand1", 15);
    detail.font = ReportFont::pixels("Courier New", 12);
    // `add` returns the stored element, so its alignment can be set in the same statement.
    detail.add(ReportElement::dataText("Numero", {2, 0, 60, 15}, "Numero", "000000")).alignment =
        Qt::AlignRight;
}

MemoryRows numberedRows(int count)
{
    QList<QVariantList> rows;
    rows.reserve(count);
    for (int i = 1; i <= count; ++i)
        rows.append(QVariantList{i});
    return MemoryRows({"Numero"}, rows);
}

void click(QWidget &window, const char *name)
{
    // Checks that the named button exists and is enabled before clicking it, so a disabled
    // navigation button fails the test rather than being ignored.
    auto *button = window.findChild<QPushButton *>(name);
    QVERIFY2(button, name);
    QVERIFY2(button->isEnabled(), name);
    QTest::mouseClick(button, Qt::LeftButton);
}

QString pageLabel(QWidget &window)
{
    // The label text has the form "Página n de N", with n counted from 1.
    return window.findChild<QLabel *>("LabelPagina")->text();
}

} // namespace

class TestReportPreview : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void openingPaintsOnlyThePageShown();
    void savesThePagesAsPdf();
    void printsThroughThePrinterSetup();
    void recordingModeReturnsAtOnceWithThePagesAskedFor();
};

// This slot runs before each test slot, so each test starts with recorded dialogs and no
// unanswered modal window.
void TestReportPreview::init()
{
    MessageBox::startRecording();
    FileDialog::startRecording();
    PrinterSetupDialog::startRecording();
}

void TestReportPreview::openingPaintsOnlyThePageShown()
{
    ReportForm form("TFormRel");
    makeListForm(form);
    MemoryRows rows = numberedRows(10000);
    ReportDocument document(form, rows);
    ReportPreviewWindow window(document);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const int pages = document.pageCount();
    // 10000 rows at about 69 lines a page come to more than 140 pages; only the page on screen has
    // been painted.
    QVERIFY(pages > 140);
    QCOMPARE(document.pagesPainted(), 1);
    QCOMPARE(pageLabel(window), QStringLiteral("Página 1 de %1").arg(pages));
    QVERIFY(!window.findChild<QPushButton *>("ButtonAnterior")->isEnabled());

    click(window, "ButtonUltima");
    QCOMPARE(window.currentPage(), pages - 1);
    QCOMPARE(pageLabel(window), QStringLiteral("Página %1 de %1").arg(pages));
    QVERIFY(!window.findChild<QPushButton *>("ButtonProxima")->isEnabled());
    click(window, "ButtonAnterior");
    QCOMPARE(window.currentPage(), pages - 2);
    // One click on the zoom button leaves the zoom at 1.25, and that new zoom costs one more paint
    // of the current page.
    click(window, "ButtonAmplia");
    QCOMPARE(window.zoom(), 1.25);
    QCOMPARE(document.pagesPainted(), 4); // one paint per page or zoom shown, nothing ahead
}

void TestReportPreview::savesThePagesAsPdf()
{
    TestFolder dir;
    ReportForm form("TFormRel");
    makeListForm(form);
    MemoryRows rows = numberedRows(100);
    ReportDocument document(form, rows);
    ReportPreviewWindow window(document);

    FileDialog::setNextFileName(dir.filePath("listagem")); // the extension is added
    click(window, "ButtonSalvaPdf");
    QVERIFY(dir.read("listagem.pdf").startsWith("%PDF"));
    const QList<FileDialog::Request> requests = FileDialog::takeRequests();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests[0].purpose, FileDialog::Purpose::Save);
    QVERIFY(requests[0].filter.contains("*.pdf"));

    // No file name is queued for this second click, so the dialog is recorded and acts as
    // cancelled.
    click(window, "ButtonSalvaPdf"); // cancelled: nothing written, nothing said
    QCOMPARE(FileDialog::takeRequests().size(), 1);
    QVERIFY(MessageBox::takeShown().isEmpty());

    // A path in a missing folder makes the export fail, and the failure is reported in a message
    // that names the path.
    FileDialog::setNextFileName("/no/such/folder/listagem.pdf");
    click(window, "ButtonSalvaPdf");
    const QList<MessageBox::Shown> shown = MessageBox::takeShown();
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown[0].text.contains("/no/such/folder/listagem.pdf"));
}

void TestReportPreview::printsThroughThePrinterSetup()
{
    TestFolder dir;
    ReportForm form("TFormRel");
    makeListForm(form);
    MemoryRows rows = numberedRows(100);
    ReportDocument document(form, rows);
    ReportPreviewWindow window(document);

    // No printer choice is queued, so the dialog is recorded and cancelled and nothing more is
    // painted.
    click(window, "ButtonImprime"); // cancelled in the printer dialog
    QCOMPARE(PrinterSetupDialog::takeShownCount(), 1);
    QCOMPARE(document.pagesPainted(), 1);

    PrinterSetupDialog::setNextChoice(PrinterSetupDialog::Choice::printToPdf(dir.filePath("impressora.pdf")));
    click(window, "ButtonImprime");
    QCOMPARE(PrinterSetupDialog::takeShownCount(), 1);
    QVERIFY(dir.read("impressora.pdf").startsWith("%PDF"));
    // Printing to PDF paints every page once, on top of the single paint made before printing.
    QCOMPARE(document.pagesPainted(), 1 + document.pageCount());
    QVERIFY(MessageBox::takeShown().isEmpty());
}

void TestReportPreview::recordingModeReturnsAtOnceWithThePagesAskedFor()
{
    // Asks for pages 0, −1 and 5. The expected indexes show that −1 is taken as the last page and
    // that an index past the end is dropped.
    ReportPreview::startRecording({0, -1, 5});
    ReportForm form("TFormRel");
    makeListForm(form);
    MemoryRows rows = numberedRows(100); // two pages
    ReportDocument document(form, rows);
    ReportPreview::show(document, nullptr);

    const QList<ReportPreview::Shown> shown = ReportPreview::takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].formName, QString("TFormRel"));
    QCOMPARE(shown[0].pageCount, 2);
    QCOMPARE(shown[0].pages.size(), 2); // page 5 does not exist
    QCOMPARE(shown[0].pages[0].index, 0);
    QCOMPARE(shown[0].pages[1].index, 1);
    // The recorded image is at scale 1: the page size in ReportPixel, rounded up.
    QCOMPARE(shown[0].pages[0].image.size(),
             QSize(qCeil(document.pageSize().width()), qCeil(document.pageSize().height())));
    QCOMPARE(shown[0].pages[0].texts[0].text, QString("Quinara Pro"));
    // texts[0] is the title label; texts[1] is row 1 formatted with "000000".
    QCOMPARE(shown[0].pages[0].texts[1].text, QString("000001"));
    QCOMPARE(shown[0].pages[1].texts.last().text, QString("000100"));
}

QTEST_MAIN(TestReportPreview)
#include "tst_reportpreview.moc"
