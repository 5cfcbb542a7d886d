#include "../forms/PrintedPlaces.h"
#include "../forms/SheetFormFixture.h"
#include "TestFolder.h"
#include "emission/designer/DesignerComposition.h"
#include "emission/designer/DesignerLayoutFile.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportOutput.h"

#include <QStandardPaths>
#include <QtTest>

#include <map>

// Composed sheets on paper: a sample of the texts of each designer's sheet read back from its PDF
// with poppler, against where the handles put them. A handle at (left, top) puts its block at
// DesignerScale times that many report pixels (1/96 inch) from the card band's corner.
namespace {

// The layouts sampled: each designer as it starts, with a few handles moved.
DesignerLayout sampledLayout(int model)
{
    DesignerLayout layout = loadDesignerLayout(*designerForModel(model), TestFolder().folder()).layout;
    layout.startEmission(2, false);
    switch (model) {
    case 9:
        layout.setPosition("BQuadro2", {150, 40});
        layout.setCountText("EditNN", "6");
        layout.leaveCount("EditNN");
        break;
    case 69:
        layout.setTwoOnA4(false);
        break;
    case 25:
        layout.setPosition("QD13", {120, 130});
        break;
    case 4:
        layout.setPosition("BQuadro1", {30, 10});
        break;
    }
    return layout;
}

struct Expected
{
    int model;
    int page;
    const char *word;
    Place place;
    qreal x; // report pixels from the paper's left edge, or the middle of the cell
    qreal y;
};

// Card 1 holds 01 .. 25 in N1 .. N25, card 2 26 .. 50.
const Expected kExpected[] = {
    // A4: frame 2 dragged to left 150, top 40; block 1 at left 224, top 527.
    {9, 1, "2º", Place::Left, 300, 80},
    {9, 1, "B", Place::Centre, 300 + 7 + fromMm(6.6) / 2, 80 + 47},
    {9, 1, "01", Place::Centre, 300 + 7 + fromMm(7.7) / 2, 80 + 86},
    {9, 1, "25", Place::Centre, 300 + 4 * 38 + 7 + fromMm(7.7) / 2, 80 + 4 * 37 + 86},
    {9, 1, "Cartela:", Place::Left, 448, 1054},
    {9, 1, "Nome:__________________________________________________", Place::Left, 40, 992},
    // A5 portrait, one card per page: card 2 on page 2.
    {69, 2, "26", Place::Centre, 26 + 2 + fromMm(6.3) / 2, 32 + 66},
    {69, 1, "Cartela:", Place::Left, 420, 724},
    {69, 1, "Nome:____________________________Vend:_________________", Place::Left, 10, 722},
    // Single numbers: number 13 dragged to left 120, top 130; the matrix at left 70, top 180.
    {25, 1, "13", Place::Left, 240, 260},
    {25, 1, "01", Place::Left, 60, 60},
    {25, 1, "01", Place::Centre, 140 + 25 + fromMm(5.3) / 2, 360},
    // Four per sheet, scale 1, two cards down each column: the frame at left 30, top 10.
    {4, 1, "B", Place::Centre, 30 + 14 + fromMm(10.8) / 2, 10 + 3},
    {4, 1, "01", Place::Centre, 30 + 8 + fromMm(10.8) / 2, 10 + 50},
    {4, 1, "26", Place::Centre, 30 + 8 + fromMm(10.8) / 2, fromMm(146.1) + 10 + 50},
};

} // namespace

class TestDesignerGeometry : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            QSKIP("poppler-utils (scripts/setup-deps --for-tests) is not installed");
    }

    void textsStandWhereTheHandlesPutThem_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("place");
        QTest::addColumn<QPointF>("expected");
        for (const Expected &e : kExpected)
            QTest::addRow("%d p%d %s", e.model, e.page, e.word)
                << e.model << e.page << QString::fromUtf8(e.word) << int(e.place)
                << QPointF(e.x, e.y) * kMmPerPixel;
    }
    void textsStandWhereTheHandlesPutThem()
    {
        QFETCH(int, model);
        QFETCH(int, page);
        QFETCH(QString, word);
        QFETCH(int, place);
        QFETCH(QPointF, expected);
        const QList<PdfWord> &words = wordsOf(model, page);
        const QString problem = misplacement(words, word, Place(place), expected);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

private:
    // The words of a page of the model's composed sheets, two cards, written once.
    const QList<PdfWord> &wordsOf(int model, int page)
    {
        const auto key = std::pair{model, page};
        if (const auto known = m_words.find(key); known != m_words.end())
            return known->second;
        const QString path = m_dir.filePath(QStringLiteral("%1.pdf").arg(model));
        if (!QFile::exists(path)) {
            ReportForm form = makeReportForm(model == 4 ? *fixedSheetForm(4) : *variableSheetForm(model));
            // What the print run gives every frame: a prize text.
            for (int k = 1; k <= 9; ++k) {
                if (ReportElement *prize = form.element(QStringLiteral("LabelP%1").arg(k)))
                    prize->text = QStringLiteral("Bicicleta");
            }
            composeSheets(sampledLayout(model), form, {});
            MemoryRows rows = cardRows(2);
            ReportDocument document(form, rows);
            QString error;
            if (!writeReportPdf(document, path, &error))
                qWarning("%s", qPrintable(error));
        }
        return m_words[key] = pdfWords(path, page);
    }

    TestFolder m_dir;
    std::map<std::pair<int, int>, QList<PdfWord>> m_words;
};

QTEST_MAIN(TestDesignerGeometry)
#include "tst_designergeometry.moc"
