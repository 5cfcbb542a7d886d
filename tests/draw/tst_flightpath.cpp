#include "draw/FlightPath.h"

#include <QtTest>

using Boxes = std::array<QRect, FlightPath::kStepCount>;

class TestFlightPath : public QObject
{
    Q_OBJECT

private slots:
    // Every flight grows the same way, wherever it starts; only its corner moves.
    void stepsFromTheSquareToTheLargePicture_data()
    {
        QTest::addColumn<QPoint>("start");
        QTest::addColumn<QList<int>>("lefts");
        QTest::addColumn<QList<int>>("tops");

        // Steps of 2.6 to the right and 52.5 upwards: the halves of the odd steps round away
        // from zero, upwards.
        QTest::newRow("quadrado embaixo, à esquerda")
            << QPoint(8, 525) << QList<int>{11, 13, 16, 18, 21, 24, 26, 29, 31, 34}
            << QList<int>{472, 420, 367, 315, 262, 210, 157, 105, 52, 0};
        // Steps of 66.6 to the left and 13.6 upwards.
        QTest::newRow("quadrado em cima, à direita")
            << QPoint(700, 136) << QList<int>{633, 567, 500, 434, 367, 300, 234, 167, 101, 34}
            << QList<int>{122, 109, 95, 82, 68, 54, 41, 27, 14, 0};
    }
    void stepsFromTheSquareToTheLargePicture()
    {
        QFETCH(QPoint, start);
        QFETCH(QList<int>, lefts);
        QFETCH(QList<int>, tops);
        const QList<int> widths{131, 214, 298, 381, 464, 547, 630, 714, 797, 880};
        const QList<int> heights{111, 173, 236, 299, 362, 424, 487, 550, 612, 675};

        QCOMPARE(FlightPath::startBox(start), QRect(start, QSize(48, 48)));
        const Boxes steps = FlightPath::steps(start);
        for (int step = 0; step < FlightPath::kStepCount; ++step)
            QCOMPARE(steps[step], QRect(lefts[step], tops[step], widths[step], heights[step]));
        QCOMPARE(steps.back(), QRect(34, 0, 880, 675));
    }
};

QTEST_APPLESS_MAIN(TestFlightPath)
#include "tst_flightpath.moc"
