#include "draw/Balls.h"

#include <QTest>

// The ball entry of the draw panel reads what the operator typed or pasted.
class TestTypedBall : public QObject
{
    Q_OBJECT

private slots:
    void readsAWholeNumberOfTheCage_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("ball");
        QTest::newRow("a ball") << "7" << 7;
        QTest::newRow("blanks around") << " 75 " << 75;
        QTest::newRow("a sign") << "-3" << 3;
        QTest::newRow("a plus sign and a leading zero") << "+07" << 7;
        QTest::newRow("beyond the cage") << "76" << 0;
        QTest::newRow("below it") << "-76" << 0;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("a letter after the number") << "7x" << 0;
        QTest::newRow("a blank inside") << "7 5" << 0;
        // Found by fuzz/targets/typed_ball.cpp: Qt's conversion ends at a NUL and read this as 7.
        QTest::newRow("a pasted NUL and text after it") << QString::fromUtf16(u"7\u0000x", 3) << 0;
        QTest::newRow("a number too long to be typed") << QString(19, u'0') + "7" << 0;
    }
    void readsAWholeNumberOfTheCage()
    {
        QFETCH(QString, typed);
        QFETCH(int, ball);
        QCOMPARE(Balls::typedBall(typed), ball);
    }
};

QTEST_GUILESS_MAIN(TestTypedBall)
#include "tst_typedball.moc"
