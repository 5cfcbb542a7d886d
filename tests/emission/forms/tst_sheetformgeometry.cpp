#include "PrintedPlaces.h"
#include "SheetFormFixture.h"
#include "TestFolder.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportOutput.h"

#include <QStandardPaths>
#include <QtTest>

#include <map>

// Where the texts of each fixed form land on paper, read back from its PDF with poppler, against the
// millimetres the sheets were measured in. Each expected place is the element's place in its band
// plus the band's place on the page: the page margin, the page header above the card band, and for
// a card further down or in another column the card heights and column widths before it (the
// printable width shared evenly among the columns).
namespace {

struct Expected
{
    int model;
    const char *word;
    Place place;
    qreal x; // mm from the paper's left edge
    qreal y; // mm from the paper's top
};

// Card 1 holds 01 .. 25 in N1 .. N25, card 2 holds 26 .. 50; the second card of a page shows where
// the cards follow one another. A4 is 210 x 297 mm.
const Expected kExpected[] = {
    // FormCar: 10 mm margins, page header 177.0 above the card.
    {1, "Cartela:", Place::Left, 10 + 151.1, 10 + 177.0 + 1.6},
    {1, "000001-1", Place::Join, 10 + 177.5, 10 + 177.0 + 1.6},
    {1, "Autenticação:1234567", Place::Left, 10 + 2.6, 10 + 177.0 + 1.6},
    {1, "B", Place::Centre, 10 + 70.6 + 6.6 / 2, 10 + 177.0 + 4.8},
    {1, "13", Place::Centre, 10 + 90.8 + 6.6 / 2, 10 + 177.0 + 34.7},
    {1, "25", Place::Centre, 10 + 110.6 + 6.6 / 2, 10 + 177.0 + 55.3},
    {1, "Nome:__________________________________________________", Place::Left, 10 + 4.8, 10 + 177.0 + 71.4},
    {1, "Telefone:________________________________________________", Place::Left, 10 + 4.8,
     10 + 177.0 + 85.2},
    {1, "000001-1", Place::Join, 10 + 178.6, 10 + 177.0 + 69.3},
    // FormCar2: page header 171.2.
    {2, "1º", Place::Left, 10 + 30.2, 10 + 171.2 + 1.3},
    {2, "2º", Place::Left, 10 + 110.9, 10 + 171.2 + 1.3},
    {2, "Bicicleta", Place::Left, 10 + 110.9, 10 + 171.2 + 6.6},
    {2, "01", Place::Centre, 10 + 32.0 + 6.6 / 2, 10 + 171.2 + 23.5},
    {2, "25", Place::Centre, 10 + 72.0 + 80.7 + 6.6 / 2, 10 + 171.2 + 63.8},
    {2, "Cartela:", Place::Left, 10 + 0.5, 10 + 171.2 + 69.8},
    {2, "Autenticação:1234567", Place::Left, 10 + 78.1, 10 + 171.2 + 71.4},
    {2, "Nome:__________________________________________________", Place::Left, 10 + 2.9, 10 + 171.2 + 80.7},
    {2, "Cartela:", Place::Left, 10 + 155.3, 10 + 171.2 + 78.6},
    // FormCar3: page header 167.7.
    {3, "1º", Place::Left, 10 + 9.8, 10 + 167.7 + 0.3},
    {3, "3º", Place::Left, 10 + 130.4, 10 + 167.7 + 0.3},
    {3, "Bicicleta", Place::Left, 10 + 70.1, 10 + 167.7 + 5.6},
    {3, "13", Place::Centre, 10 + 31.8 + 6.6 / 2, 10 + 167.7 + 42.1},
    {3, "I", Place::Centre, 10 + 22.0 + 60.1 + 6.6 / 2, 10 + 167.7 + 12.2},
    {3, "21", Place::Centre, 10 + 51.6 + 120.4 + 6.6 / 2, 10 + 167.7 + 22.5},
    {3, "Cartela:", Place::Left, 10 + 1.9, 10 + 167.7 + 71.2},
    {3, "Autenticação:1234567", Place::Left, 10 + 68.3, 10 + 167.7 + 71.2},
    {3, "Endereço:_______________________________________________", Place::Left, 10 + 4.8, 10 + 167.7 + 88.1},
    {3, "Cartela:", Place::Left, 10 + 154.0, 10 + 167.7 + 78.6},
    // FormCar4: no margins, two columns of 105 mm, cards 146.1 high.
    {4, "B", Place::Centre, 16.4 + 10.8 / 2, 34.1},
    {4, "13", Place::Centre, 46.6 + 10.8 / 2, 73.0},
    {4, "25", Place::Centre, 76.7 + 10.8 / 2, 99.5},
    {4, "Cartela:", Place::Left, 60.1, 111.1},
    {4, "Autenticação:1234567", Place::Left, 14.6, 111.1},
    {4, "000001-1", Place::Join, 41.3, 136.3},
    {4, "26", Place::Centre, 16.4 + 10.8 / 2, 146.1 + 46.6},
    // FormCar4a6: the number block and authentication line in the page header (177.0).
    {6, "Cartela:", Place::Left, 10 + 158.5, 10 + 172.0},
    {6, "Autenticação:1234567", Place::Left, 10 + 85.2, 10 + 172.2},
    {6, "1º", Place::Left, 10 + 0.5, 10 + 177.0 + 3.2},
    {6, "6º", Place::Left, 10 + 0.5, 10 + 177.0 + 58.7},
    {6, "01", Place::Left, 10 + 14.6, 10 + 177.0 + 3.2},
    {6, "01", Place::Left, 10 + 14.6, 10 + 177.0 + 58.7},
    {6, "Nome:__________________________________________________", Place::Left, 10 + 4.8, 10 + 177.0 + 71.4},
    {6, "Cartela:", Place::Left, 10 + 152.4, 10 + 177.0 + 69.3},
    // FormCar10: twelve frames, three to a row; prize marks 7.7 and texts 4.5 mm above the frames.
    {10, "1º", Place::Left, 16.5, 19.3 - 7.7},
    {10, "12º", Place::Left, 141.3, 216.4 - 7.7},
    {10, "Bicicleta", Place::Left, 79.4, 84.4 - 4.5},
    {10, "B", Place::Centre, 16.5 + 1.6 + 6.9 / 2, 19.3 + 0.8},
    {10, "01", Place::Centre, 16.5 + 1.6 + 6.9 / 2, 19.3 + 10.3},
    {10, "21", Place::Centre, 79.4 + 1.6 + 4 * 10.2 + 6.9 / 2, 150.5 + 10.3},
    {10, "Cartela:", Place::Left, 15.9, 274.6},
    {10, "Autenticação:1234567", Place::Left, 159.3, 276.8},
    // FormCar12: three columns of 70 mm, cards 70.9 high.
    {12, "B", Place::Centre, 11.4 + 6.6 / 2, 6.9},
    {12, "13", Place::Centre, 31.5 + 6.6 / 2, 35.2},
    {12, "25", Place::Centre, 51.3 + 6.6 / 2, 55.8},
    {12, "Autenticação:1234567", Place::Left, 9.8, 64.3},
    {12, "000001-1", Place::Join, 56.9, 64.3},
    {12, "26", Place::Centre, 11.4 + 6.6 / 2, 70.9 + 15.6},
    // The five-per-sheet forms: 10 mm margins, cards 55.0 high, the side stub at the left.
    {15, "Nome", Place::Left, 10 + 0, 10 + 2.1},
    {15, "Endereço", Place::Left, 10 + 0, 10 + 24.3},
    {15, "Cartela:", Place::Left, 10 + 5.0, 10 + 46.3},
    {15, "000001-1", Place::Join, 10 + 30.4, 10 + 46.3},
    {15, "B", Place::Centre, 10 + 54.0 + 9.8 / 2, 10 + 3.2},
    {15, "01", Place::Centre, 10 + 54.0 + 9.8 / 2, 10 + 14.6},
    {15, "23", Place::Centre, 10 + 106.1 + 9.8 / 2, 10 + 36.2},
    {15, "Cartela:", Place::Left, 10 + 88.6, 10 + 47.6},
    {15, "Autenticação:1234567", Place::Left, 10 + 52.7, 10 + 47.6},
    {15, "26", Place::Centre, 10 + 54.0 + 9.8 / 2, 10 + 55.0 + 14.6},
    {27, "Fone", Place::Left, 10 + 0, 10 + 16.9},
    {27, "B", Place::Centre, 10 + 54.0 + 9.8 / 2, 10 + 1.6},
    {27, "04", Place::Centre, 10 + 54.0 + 9.8 / 2, 10 + 40.7},
    {27, "24", Place::Centre, 10 + 106.1 + 9.8 / 2, 10 + 40.7},
    {27, "Cartela:", Place::Left, 10 + 88.6, 10 + 50.0},
    {27, "Autenticação:1234567", Place::Left, 10 + 52.7, 10 + 50.0},
    {26, "O", Place::Centre, 10 + 106.1 + 9.8 / 2, 10 + 1.6},
    {26, "13", Place::Centre, 10 + 79.9 + 9.8 / 2, 10 + 26.7},
    {26, "25", Place::Centre, 10 + 106.1 + 9.8 / 2, 10 + 42.3},
    {26, "Cartela:", Place::Left, 10 + 88.6, 10 + 50.0},
    {26, "Cartela:", Place::Left, 10 + 5.0, 10 + 55.0 + 46.3},
    {55, "01", Place::Centre, 10 + 54.8 + 9.8 / 2, 10 + 11.1},
    {55, "07", Place::Centre, 10 + 81.0 + 9.8 / 2, 10 + 11.1},
    {55, "13", Place::Centre, 10 + 68.0 + 9.8 / 2, 10 + 24.3},
    {55, "19", Place::Centre, 10 + 54.8 + 9.8 / 2, 10 + 36.5},
    {55, "25", Place::Centre, 10 + 81.0 + 9.8 / 2, 10 + 36.5},
    {55, "Autenticação:1234567", Place::Left, 10 + 52.7, 10 + 3.7},
    {55, "Cartela:", Place::Left, 10 + 53.7, 10 + 47.6},
    // FormCar40: two columns, cards 146.1 high.
    {40, "B", Place::Centre, 9.0 + 16.1 / 2, 15.1},
    {40, "13", Place::Centre, 44.5 + 16.1 / 2, 73.8},
    {40, "25", Place::Centre, 79.9 + 16.1 / 2, 113.8},
    {40, "Cartela:", Place::Left, 61.6, 131.5},
    {40, "Autenticação:1234567", Place::Left, 14.8, 131.5},
    {40, "26", Place::Centre, 9.0 + 16.1 / 2, 146.1 + 33.6},
    // FormCarDuasG: A4 landscape, two columns of 148.5 mm.
    {44, "B", Place::Centre, 13.8 + 22.2 / 2, 21.4},
    {44, "13", Place::Centre, 63.5 + 22.2 / 2, 106.6},
    {44, "Cartela:", Place::Left, 76.2, 188.1},
    {44, "Autenticação:1234567", Place::Left, 12.7, 188.1},
    {44, "26", Place::Centre, 297.0 / 2 + 13.8 + 22.2 / 2, 49.7},
    // FormCar66: two columns, cards 97.9 high.
    {66, "B", Place::Centre, 10.8 + 15.3 / 2, 9.0},
    {66, "13", Place::Centre, 45.0 + 15.3 / 2, 50.8},
    {66, "Cartela:", Place::Left, 59.3, 92.1},
    {66, "26", Place::Centre, 10.8 + 15.3 / 2, 97.9 + 22.8},
    // FormCar12D: kit header 69.6 over four columns of 52.5 mm, cards 72.5 high.
    {1212, "Nome:___________________________________________", Place::Left, 10.1, 13.5},
    {1212, "P", Place::Left, 190.5, 20.4},
    {1212, "Telefone:__________________________", Place::Left, 119.1, 28.8},
    {1212, "Cartelas", Place::Left, 10.1, 36.0},
    {1212, "00000170000259", Place::Left, 169.6, 36.0},
    {1212, "Endereço:________________________________________", Place::Left, 49.7, 45.0},
    {1212, "1", Place::Left, 9.5, 55.6},
    {1212, "1", Place::Left, 9.5, 64.3},
    {1212, "1º", Place::Left, 4.5, 69.6 + 5.6},
    {1212, "B", Place::Centre, 5.3 + 6.6 / 2, 69.6 + 11.6},
    {1212, "13", Place::Centre, 22.2 + 6.6 / 2, 69.6 + 37.8},
    {1212, "Cota:", Place::Left, 8.7, 69.6 + 64.0},
    {1212, "26", Place::Centre, 5.3 + 6.6 / 2, 69.6 + 72.5 + 20.4},
    // FormCar25D: kit header 55.8 over five columns of 42 mm, cards 46.3 high.
    {2525, "Nome:___________________________________________", Place::Left, 10.1, 7.1},
    {2525, "P", Place::Left, 190.5, 13.0},
    {2525, "Telefone:__________________________", Place::Left, 119.1, 21.7},
    {2525, "Cartelas", Place::Left, 10.1, 26.7},
    {2525, "00000170000259", Place::Left, 169.6, 26.7},
    {2525, "Endereço:________________________________________", Place::Left, 49.7, 36.8},
    {2525, "1", Place::Left, 9.5, 44.2},
    {2525, "1", Place::Left, 9.5, 50.8},
    {2525, "1º", Place::Left, 4.5, 55.8 - 0.5},
    {2525, "B", Place::Centre, 4.8 + 5.8 / 2, 55.8 + 4.0},
    {2525, "13", Place::Centre, 18.3 + 5.8 / 2, 55.8 + 23.3},
    {2525, "Cota:", Place::Left, 4.5, 55.8 + 41.8},
    {2525, "26", Place::Centre, 4.8 + 5.8 / 2, 55.8 + 46.3 + 9.8},
};

} // namespace

class TestSheetFormGeometry : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void textsStandWhereTheSheetsWereMeasured_data();
    void textsStandWhereTheSheetsWereMeasured();
    void everySampledFormEmbedsItsFonts_data();
    void everySampledFormEmbedsItsFonts();

private:
    // The PDF of each form, two cards, written once.
    QString pdfOf(int model);

    TestFolder m_dir;
    std::map<int, QString> m_pdfs;
    std::map<int, QList<PdfWord>> m_words;
};

void TestSheetFormGeometry::initTestCase()
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty() ||
        QStandardPaths::findExecutable("pdffonts").isEmpty())
        QSKIP("poppler-utils (scripts/setup-deps --for-tests) is not installed");
}

QString TestSheetFormGeometry::pdfOf(int model)
{
    const auto known = m_pdfs.find(model);
    if (known != m_pdfs.end())
        return known->second;
    ReportForm form = sampleSheetForm(model);
    MemoryRows rows = cardRows(2);
    ReportDocument document(form, rows);
    const QString path = m_dir.filePath(QStringLiteral("%1.pdf").arg(model));
    QString error;
    if (!writeReportPdf(document, path, &error))
        qWarning("%s", qPrintable(error));
    m_pdfs[model] = path;
    return path;
}

void TestSheetFormGeometry::textsStandWhereTheSheetsWereMeasured_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("place");
    QTest::addColumn<QPointF>("expected");
    for (const Expected &e : kExpected)
        QTest::addRow("%d %s at %.1f,%.1f", e.model, e.word, e.x, e.y)
            << e.model << QString::fromUtf8(e.word) << int(e.place) << QPointF(e.x, e.y);
}

void TestSheetFormGeometry::textsStandWhereTheSheetsWereMeasured()
{
    QFETCH(int, model);
    QFETCH(QString, word);
    QFETCH(int, place);
    QFETCH(QPointF, expected);
    if (!m_words.count(model))
        m_words[model] = pdfWords(pdfOf(model));

    const QString problem = misplacement(m_words[model], word, Place(place), expected);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void TestSheetFormGeometry::everySampledFormEmbedsItsFonts_data()
{
    QTest::addColumn<int>("model");
    for (const int model : fixedSheetModelCodes())
        QTest::addRow("%d", model) << model;
}

void TestSheetFormGeometry::everySampledFormEmbedsItsFonts()
{
    QFETCH(int, model);
    const QStringList lines =
        runTool(QStringLiteral("pdffonts"), {pdfOf(model)}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // A heading, a rule, then one line per font: name, type, encoding, emb, sub, uni, object id.
    QVERIFY2(lines.size() > 2, qPrintable(lines.join(QLatin1Char('\n'))));
    for (const QString &line : lines.mid(2)) {
        const QStringList columns = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QVERIFY2(columns.first().startsWith(QStringLiteral("LiberationSans")), qPrintable(line));
        QCOMPARE(columns[columns.size() - 5], QStringLiteral("yes"));
    }
}

QTEST_MAIN(TestSheetFormGeometry)
#include "tst_sheetformgeometry.moc"
