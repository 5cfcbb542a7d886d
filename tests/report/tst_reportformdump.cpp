/*
 * Checks that the textual dump of a report form is complete enough to serve as a golden file.
 * `makeSampleForm` builds a form with one element of each kind. Each entry of `kChanges` changes
 * exactly one attribute of that form. The data-driven test dumps the form before and after one
 * change, and `changedLines` compares the two dumps line by line. A second test checks how memo
 * text with quotes, backslashes and newlines is escaped so that it stays on one line.
 */
#include "platform/report/ReportForm.h"
#include "platform/report/ReportFormDump.h"

#include <QtTest>

using Kind = ReportBand::Kind;

namespace {

// One element of every kind, so that each attribute a golden file relies on can be changed.
void makeSampleForm(ReportForm &form)
{
    ReportBand &title = form.addBand(Kind::Title, "TitleBand1", 59);
    title.add(ReportElement::label("LabelSistema", {8, 8, 300, 20}, "Quinara Pro"));
    ReportBand &detail = form.addBand(Kind::Detail, "DetailBand1", 100);
    detail.add(ReportElement::dataText("Numero", {2, 0, 60, 15}, "Numero", "000000"));
    detail.add(ReportElement::memo("QRMemo1", {100, 0, 120, 60}, "01 02"));
    detail.add(ReportElement::rectangle("Quadro", {0, 0, 300, 100}, 2));
    detail.add(ReportElement::image("ImBarra", {230, 10, 60, 20}));
}

// One table entry: a row name, a text that only the expected dump line contains, and the mutation
// to apply to a freshly built sample form.
struct Change
{
    const char *name;
    const char *changedLine; // a text found only on the line that must change
    // A captureless lambda converts to this plain function pointer, so each table entry can be a
    // constant aggregate.
    void (*apply)(ReportForm &);
};

// Each page attribute, band attribute and element attribute the dump must show appears here once,
// keyed to the page line or to the quoted name of the band or element it touches.
const Change kChanges[] = {
    {"paper", "page ", [](ReportForm &f) { f.page().paper = ReportPage::Paper::Letter; }},
    {"orientation", "page ", [](ReportForm &f) { f.page().orientation = QPageLayout::Landscape; }},
    {"margin", "page ", [](ReportForm &f) { f.page().marginsMm.setTop(12); }},
    {"columns", "page ", [](ReportForm &f) { f.page().columns = 3; }},
    {"band height", "\"DetailBand1\"", [](ReportForm &f) { f.band(Kind::Detail)->height = 101; }},
    {"band font", "\"DetailBand1\"", [](ReportForm &f) { f.band(Kind::Detail)->font.size = 11; }},
    {"band frame", "\"TitleBand1\"", [](ReportForm &f) { f.band(Kind::Title)->frame.bottom = true; }},
    {"band background", "\"TitleBand1\"",
     [](ReportForm &f) { f.band(Kind::Title)->background = QColor(Qt::yellow); }},
    {"box moved a hundredth", "\"Numero\"", [](ReportForm &f) { f.element("Numero")->box.moveLeft(2.01); }},
    {"box taller", "\"Numero\"", [](ReportForm &f) { f.element("Numero")->box.setHeight(16); }},
    {"hidden", "\"Numero\"", [](ReportForm &f) { f.element("Numero")->visible = false; }},
    {"own font", "\"Numero\"",
     [](ReportForm &f) { f.element("Numero")->font = ReportFont::pixels("Courier New", 12); }},
    {"bold", "\"LabelSistema\"",
     [](ReportForm &f) { f.element("LabelSistema")->font = ReportFont::points("Arial", 10, true); }},
    {"font colour", "\"LabelSistema\"",
     [](ReportForm &f) {
         // The element font is optional, so a default font has to be engaged before its colour can
         // be set; the expected result is still a change to the label's line only.
         f.element("LabelSistema")->font = ReportFont();
         f.element("LabelSistema")->font->color = Qt::red;
     }},
    {"caption", "\"LabelSistema\"", [](ReportForm &f) { f.element("LabelSistema")->text = "Quinara"; }},
    {"field", "\"Numero\"", [](ReportForm &f) { f.element("Numero")->field = "Digito"; }},
    {"format", "\"Numero\"", [](ReportForm &f) { f.element("Numero")->displayFormat = "00000"; }},
    {"alignment", "\"Numero\"", [](ReportForm &f) { f.element("Numero")->alignment = Qt::AlignRight; }},
    {"auto size", "\"Numero\"", [](ReportForm &f) { f.element("Numero")->autoSize = true; }},
    {"text background", "\"Numero\"",
     [](ReportForm &f) { f.element("Numero")->background = QColor(Qt::red); }},
    {"element frame", "\"QRMemo1\"", [](ReportForm &f) { f.element("QRMemo1")->frame = ReportFrame::all(); }},
    {"memo text", "\"QRMemo1\"", [](ReportForm &f) { f.element("QRMemo1")->text = "01 02\n03"; }},
    {"pen", "\"Quadro\"", [](ReportForm &f) { f.element("Quadro")->penWidth = 3; }},
    {"fill", "\"Quadro\"", [](ReportForm &f) { f.element("Quadro")->fill.reset(); }},
    {"shape", "\"Quadro\"",
     [](ReportForm &f) { f.element("Quadro")->shape = ReportElement::ShapeKind::HorizontalLine; }},
    {"picture", "\"ImBarra\"",
     [](ReportForm &f) { f.element("ImBarra")->picture = QImage(4, 2, QImage::Format_RGB32); }},
};

// Returns the lines of `after` that differ from the line at the same index in `before`. A change
// that adds or removes lines is not treated as one edited line: it yields a marker string, which
// contains none of the texts in `changedLine`, so the caller's check fails.
QStringList changedLines(const QString &before, const QString &after)
{
    const QStringList a = before.split(QLatin1Char('\n'));
    const QStringList b = after.split(QLatin1Char('\n'));
    if (a.size() != b.size())
        return {QStringLiteral("<line count changed>")};
    QStringList changed;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i] != b[i])
            changed << b[i];
    }
    return changed;
}

} // namespace

class TestReportFormDump : public QObject
{
    Q_OBJECT

private slots:
    void everyAttributeShowsOnItsOwnLine_data();
    void everyAttributeShowsOnItsOwnLine();
    void textsAreQuotedOnOneLine();
};

void TestReportFormDump::everyAttributeShowsOnItsOwnLine_data()
{
    QTest::addColumn<int>("index");
    // Rows are named after the table entries so a failure names the attribute; the row data is
    // only the index into `kChanges`.
    for (int i = 0; i < int(std::size(kChanges)); ++i)
        QTest::newRow(kChanges[i].name) << i;
}

// A golden file is only as good as the dump is complete: each change must alter exactly the line of
// the page, band or element it was made to.
void TestReportFormDump::everyAttributeShowsOnItsOwnLine()
{
    QFETCH(int, index);
    const Change &change = kChanges[index];
    ReportForm form("Amostra");
    makeSampleForm(form);
    const QString before = describeForm(form);
    // Dumping twice must give identical text, otherwise line differences could come from the dump
    // itself rather than from the change.
    QCOMPARE(describeForm(form), before);
    change.apply(form);
    // The before dump is taken on the unchanged form, so exactly one line differs only if the
    // attribute is printed, and printed on its own line.
    const QStringList changed = changedLines(before, describeForm(form));
    QCOMPARE(changed.size(), 1);
    // On failure, the message shows the line that did change.
    QVERIFY2(changed[0].contains(QLatin1String(change.changedLine)), qPrintable(changed[0]));
}

void TestReportFormDump::textsAreQuotedOnOneLine()
{
    ReportForm form("Amostra");
    ReportBand &detail = form.addBand(Kind::Detail, "DetailBand1", 40);
    // The memo text holds quotes, a newline and a backslash, the three characters the dump must
    // escape.
    detail.add(ReportElement::memo("QRMemo1", {0, 0, 100, 40}, "linha \"um\"\nlinha\\dois"));
    const QStringList lines = describeForm(form).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Empty lines are skipped; the memo's line is the fourth non-empty line, after the lines for
    // the form, its page and its band.
    QCOMPARE(lines.size(), 4);
    // Expected escaping: a quote becomes a backslash and quote, a newline becomes a backslash and
    // n, and a backslash is doubled, with the whole text in quotes.
    QVERIFY2(lines[3].endsWith(QStringLiteral("text=\"linha \\\"um\\\"\\nlinha\\\\dois\"")),
             qPrintable(lines[3]));
}

QTEST_GUILESS_MAIN(TestReportFormDump)
#include "tst_reportformdump.moc"
