/*
 * Runs the program's listagem command as a child process with its home set to a fresh test folder,
 * then reads the PDF it writes back through the pdftotext and pdfinfo tools. runCli returns the
 * exit status and both output streams. linesByCard and numbersOf turn the extracted text into one
 * line per card and two-digit numbers with their columns, which most checks compare. The checks
 * cover the title, the header order, which cards appear and in what order, and where each number
 * stands on the line. initTestCase has to run first: it skips the whole case when pdftotext is
 * absent and builds the bank.
 */
#include "ListingFixture.h"
#include "PdfWords.h"
#include "TestFolder.h"

#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

namespace {

// Result of one run; status is the exit code, or -1 when the run did not finish in time.
struct Run
{
    int status;
    QString out;
    QString err;
};

// QUINARA_HOME points the program at this test's folder, so runs cannot see each other's files; a
// run still going after 60 seconds gives status -1 and the error text "did not finish", which the
// callers' QVERIFY2 then prints.
Run runCli(const TestFolder &dir, const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QUINARA_HOME", dir.path());
    process.setProcessEnvironment(environment);
    process.start(QUINARA_CLI, arguments);
    if (!process.waitForFinished(60000))
        return {-1, {}, QStringLiteral("did not finish")};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

QString pdfText(const QString &path)
{
    QProcess process;
    // -layout keeps the page's horizontal placement as columns of text, so character offsets can
    // stand for positions; "-" sends the text to standard output.
    process.start("pdftotext", {"-layout", path, "-"});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The words of a PDF page with their places, as pdftotext -bbox gives them in points.

// The text lines of a listing, keyed by the card number that starts each.
QMap<QString, QString> linesByCard(const QString &text)
{
    QMap<QString, QString> lines;
    // Six or seven digits at the line start, an optional space, then a dash and a digit: both
    // "000001-9" and "000001 -9" match. A second line with the same card number replaces the
    // first, and QMap keeps keys in string order, which matches numeric order only for zero-padded
    // numbers.
    static const QRegularExpression start(QStringLiteral("^\\s*(\\d{6,7})\\s?-\\d"));
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = start.match(line);
        if (match.hasMatch())
            lines.insert(match.captured(1), line);
    }
    return lines;
}

// The two-digit numbers after the check digit, with the column where each starts.
QList<QPair<QString, int>> numbersOf(const QString &line)
{
    QList<QPair<QString, int>> numbers;
    // The lookbehind rejects a pair preceded by a digit or dash and the lookahead rejects a third
    // digit, so the card number's digits and its check digit are never taken; in "000001-9   01
    // 13" only 01 and 13 match.
    static const QRegularExpression twoDigits(QStringLiteral("(?<![\\d-])\\d\\d(?!\\d)"));
    auto it = twoDigits.globalMatch(line);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        // capturedStart is a character offset in the layout text, used as the column.
        numbers.append({match.captured(), int(match.capturedStart())});
    }
    return numbers;
}

} // namespace

class TestListingCli : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void writesTheListingInOrderAtItsPlaces();
    void fieldsStandAtTheirPlacesOnTheLine();
    void diagonalFillsTheFirstFivePlaces();
    void longListingsRunOverPages();
    void cardsWithoutFaceAreWarnedOfAndListed();
    void badInputIsRefused_data();
    void badInputIsRefused();

private:
    std::unique_ptr<CardBank> m_bank;
};

void TestListingCli::initTestCase()
{
    // Skipping in initTestCase skips every test of the case.
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        QSKIP("poppler-utils (scripts/setup-deps --for-tests) is not installed");
    m_bank = listingBank();
}

void TestListingCli::writesTheListingInOrderAtItsPlaces()
{
    TestFolder dir;
    const Run run = runCli(dir, {"listagem", "1", "3", "--linhas", "3", "--pdf", dir.filePath("lista.pdf")});
    QVERIFY2(run.status == 0, qPrintable(run.err));
    QProcess info;
    info.start("pdfinfo", {dir.filePath("lista.pdf")});
    QVERIFY(info.waitForFinished());
    QVERIFY(QString::fromUtf8(info.readAllStandardOutput())
                .contains(QRegularExpression("Title:\\s+Listagem das cartelas")));
    // The run's listing table is its own: another listing at the same time could not disturb it.
    QVERIFY(!QFile::exists(dir.filePath("CartelasLista.cds")));
    const QString text = pdfText(dir.filePath("lista.pdf"));
    // Order of first occurrence: the product name, then the listing heading, then the first card
    // number.
    QVERIFY(text.indexOf("Quinara Pro") < text.indexOf("Relação das cartelas"));
    QVERIFY(text.indexOf("Relação das cartelas") < text.indexOf("000001"));

    const QMap<QString, QString> lines = linesByCard(text);
    // Keys come back sorted, so this checks both which cards were listed and that no others were.
    QCOMPARE(lines.keys(), (QStringList{"000001", "000002", "000003"}));
    QVERIFY(text.indexOf(lines["000001"]) < text.indexOf(lines["000002"]));
    QVERIFY(lines["000001"].contains(QRegularExpression("000001\\s?-9")));

    const QList<QPair<QString, int>> numbers = numbersOf(lines["000001"]);
    QStringList values;
    for (const auto &[value, column] : numbers)
        values << value;
    // The fifteen numbers card 1's line shows, in the order they stand from left to right.
    QCOMPARE(values, (QStringList{"01", "13", "14", "18", "22", "25", "36", "43", "32", "58", "50", "54",
                                  "67", "64", "63"}));
    // The two empty places between the columns of the card leave a wider gap there.
    QVERIFY2(numbers[3].second - numbers[2].second > numbers[1].second - numbers[0].second,
             qPrintable(lines["000001"]));
    // Every card's numbers line up under card 1's.
    const QList<QPair<QString, int>> card2 = numbersOf(lines["000002"]);
    QCOMPARE(card2.size(), numbers.size());
    // One column of slack allows for pdftotext rounding positions into characters.
    for (qsizetype i = 0; i < numbers.size(); ++i)
        QVERIFY(qAbs(card2[i].second - numbers[i].second) <= 1);
}

void TestListingCli::fieldsStandAtTheirPlacesOnTheLine()
{
    TestFolder dir;
    const Run run = runCli(dir, {"listagem", "1", "2", "--pdf", dir.filePath("lista.pdf")});
    QVERIFY2(run.status == 0, qPrintable(run.err));
    const QList<PdfWord> words = pdfWords(dir.filePath("lista.pdf"));
    const auto number =
        std::find_if(words.cbegin(), words.cend(), [](const PdfWord &w) { return w.text == "000001"; });
    QVERIFY(number != words.cend());
    QList<PdfWord> line;
    for (const PdfWord &w : words) {
        // Words whose tops lie within 2 points of the card number's top count as the same line.
        if (qAbs(w.box.top() - number->box.top()) < 2)
            line << w;
    }
    std::sort(line.begin(), line.end(),
              [](const PdfWord &a, const PdfWord &b) { return a.box.left() < b.box.left(); });
    // The card number, the check digit and the fifteen numbers.
    QCOMPARE(line.size(), 2 + 15);
    QCOMPARE(line[1].text, QString("-9"));
    QVERIFY(line[1].box.left() - line[0].box.right() < 5); // 000001-9 reads as one code

    // Left edges of N1-N3, N6-N8, ... from the line's start, 1/96 inch, as the form places them.
    const QList<int> places = {97, 121, 146, 221, 246, 271, 345, 370, 395, 470, 495, 519, 594, 619, 644};
    for (int i = 1; i < places.size(); ++i) {
        // Measuring from the first number cancels the line's left margin; for i = 3 the word must
        // stand 221 - 97 = 124 from it, within 1.5.
        const qreal measured = line[2 + i].box.left() - line[2].box.left();
        QVERIFY2(qAbs(measured - (places[i] - places[0])) < 1.5,
                 qPrintable(QStringLiteral("%1 at %2").arg(line[2 + i].text).arg(measured)));
    }
    // The next card's line lies one line height (15) below.
    const auto second =
        std::find_if(words.cbegin(), words.cend(), [](const PdfWord &w) { return w.text == "000002"; });
    QVERIFY(second != words.cend());
    QVERIFY(qAbs(second->box.top() - number->box.top() - 15) < 1);
}

void TestListingCli::diagonalFillsTheFirstFivePlaces()
{
    TestFolder dir;
    const Run run =
        runCli(dir, {"listagem", "1", "1", "--linhas", "diagonal", "--pdf", dir.filePath("d.pdf")});
    QVERIFY2(run.status == 0, qPrintable(run.err));
    const QString line = linesByCard(pdfText(dir.filePath("d.pdf")))["000001"];
    QStringList values;
    for (const auto &[value, column] : numbersOf(line))
        values << value;
    // Only five numbers appear on the line when diagonal is chosen.
    QCOMPARE(values, (QStringList{"01", "22", "32", "51", "74"}));
}

void TestListingCli::longListingsRunOverPages()
{
    TestFolder dir;
    const Run run = runCli(dir, {"listagem", "1", "200", "--pdf", dir.filePath("longa.pdf")});
    QVERIFY2(run.status == 0, qPrintable(run.err));
    // pdftotext ends each page with a form feed; SkipEmptyParts drops the empty piece after the
    // last one.
    const QStringList pages = pdfText(dir.filePath("longa.pdf")).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    QVERIFY(pages.size() >= 3);
    // The header appears on the first page only.
    QVERIFY(pages[0].contains("Quinara Pro") && !pages[1].contains("Quinara Pro"));
    // Joining the pages lets a card line split by a page break still be found; a card printed
    // twice would count once in the map.
    const QStringList cards = linesByCard(pages.join(QString())).keys();
    QCOMPARE(cards.size(), 200);
    QCOMPARE(cards.last(), QString("000200"));
    // Standard output must mention the page count somewhere, as a number.
    QVERIFY(run.out.contains(QString::number(pages.size())));
}

// Scripts are not asked: they are told on standard error, and the listing goes on as before.
void TestListingCli::cardsWithoutFaceAreWarnedOfAndListed()
{
    TestFolder dir;
    // Cards 8998 to 9001; the expected warning names two cards, 9000 among them, and the exit
    // status stays 0.
    const Run run = runCli(dir, {"listagem", "8998", "9001", "--pdf", dir.filePath("lista.pdf")});
    QCOMPARE(run.status, 0);
    QVERIFY2(run.err.contains("Aviso:") && run.err.contains("2 cartela(s)") && run.err.contains("9000"),
             qPrintable(run.err));
    QCOMPARE(linesByCard(pdfText(dir.filePath("lista.pdf"))).size(), 4); // the two blank ones too
}

void TestListingCli::badInputIsRefused_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("said");
    QTest::newRow("first not a number") << QStringList{"abc", "3"} << "abc";
    QTest::newRow("last not a number") << QStringList{"1", "3x"} << "3x";
    // Too large for an integer, so parsing must fail rather than wrap.
    QTest::newRow("overflowing") << QStringList{"1", "99999999999999999999"} << "99999999999999999999";
    QTest::newRow("bad choice") << QStringList{"1", "3", "--linhas", "6"} << "6";
    QTest::newRow("unknown option") << QStringList{"1", "3", "--colunas", "2"} << "uso:";
    QTest::newRow("no pdf") << QStringList{"1", "3", "--pdf"} << "uso:";
    QTest::newRow("unwritable pdf") << QStringList{"1", "3"} << "/no/such/folder/lista.pdf";
}

void TestListingCli::badInputIsRefused()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, said);
    TestFolder dir;
    QStringList all = QStringList{"listagem"} + arguments;
    // The "no pdf" row already holds a bare --pdf, so nothing is added and the option is left
    // without its path.
    if (!arguments.contains("--pdf"))
        all << "--pdf"
            << (QTest::currentDataTag() == QByteArray("unwritable pdf") ? "/no/such/folder/lista.pdf"
                                                                        : dir.filePath("x.pdf"));
    const Run run = runCli(dir, all);
    QVERIFY(run.status != 0);
    QVERIFY2(run.err.contains(said), qPrintable(run.err));
    // A refused run must leave no partly written PDF behind.
    QVERIFY(!QFile::exists(dir.filePath("x.pdf")));
}

QTEST_GUILESS_MAIN(TestListingCli)
#include "tst_listingcli.moc"
