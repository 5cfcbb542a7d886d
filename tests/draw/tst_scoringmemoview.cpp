#include "TestFolder.h"
#include "carddata/CardBank.h"
#include "carddata/CardNumbers.h"
#include "draw/ScoringMemoModel.h"
#include "draw/ScoringMemoView.h"
#include "draw/ScoringPass.h"
#include "validation/ValidationRegister.h"

#include <QAccessible>
#include <QApplication>
#include <QScrollBar>
#include <QTest>

namespace {

// A face whose diagonal holds the given balls; the other positions hold numbers no ball has.
std::string diagonalFace(const QList<int> &diagonal)
{
    std::string face;
    for (int position = 1; position <= 25; ++position) {
        const int index = (position - 1) % 6 == 0 ? (position - 1) / 6 : -1;
        face += Balls::twoDigit(index >= 0 ? diagonal[index] : 76 + position % 20).toStdString();
    }
    return face;
}

} // namespace

class TestScoringMemoView : public QObject
{
    Q_OBJECT

private slots:
    // Three hundred winners of a five-number draw: the view shows the rows that fit from the top,
    // scrolls to the last row and no further, and reads out to assistive technology what it shows.
    void theViewShowsTheRowsInSight()
    {
        TestFolder dir;
        CardBank bank;
        ValidationRegister cards(dir.folder());
        QVERIFY(cards.open());
        for (int numero = 1; numero <= 300; ++numero) {
            QVERIFY(cards.insert({numero, 5, numero}));
            bank.setFace(numero, diagonalFace({1, 2, 3, 4, 5}));
        }
        DrawState draw;
        ScoringPass pass(draw, cards.index(), nullptr);
        ScoringMemoView view(pass);
        view.resize(474, 138);
        view.show();
        draw.confirmDrawType(CardKind::Five, 0);
        draw.start(DrawMode::Manual, cards.inNumberOrder(), bank);
        for (int ball = 1; ball <= 5; ++ball)
            draw.toggleBall(ball);
        pass.run();

        QCoreApplication::processEvents(); // the scroll bars show once the view has its range
        QVERIFY(view.verticalScrollBar()->isVisible());

        const ScoringMemoModel &rows = view.rows();
        QCOMPARE(rows.rowCount(), 301); // the winners, then the summary
        const QStringList top = view.shownRows();
        QVERIFY(top.size() > 3 && top.size() < 20);
        QCOMPARE(top.first(), rows.index(0).data().toString());
        QCOMPARE(top.last(), rows.index(int(top.size()) - 1).data().toString());

        view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
        const QStringList bottom = view.shownRows();
        QCOMPARE(bottom.last(), rows.index(300).data().toString());
        QCOMPARE(bottom.last(), "MenosPontos(5):");
        QCOMPARE(bottom[bottom.size() - 2],
                 "      Bateu:000300-" + QString(checkDigit(qint64(300))) + "  Lote:5   Seq:300 ");
        QVERIFY(bottom.size() == top.size() || bottom.size() == top.size() - 1); // the last row is whole

        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&view);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Value), bottom.join('\n'));

        view.showNotice({"Aguarde preparação do sorteio"});
        QCOMPARE(view.shownRows(), QStringList{"Aguarde preparação do sorteio"});
        QCOMPARE(view.verticalScrollBar()->maximum(), 0);
    }
};

QTEST_MAIN(TestScoringMemoView)
#include "tst_scoringmemoview.moc"
