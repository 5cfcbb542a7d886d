#include "platform/Random.h"

#include <QtTest>

#include <climits>

namespace {

// Raw words spread evenly over all 32-bit values (a Weyl sequence with the golden-ratio step), so
// any unevenness in the draws comes from the way a word becomes a number.
class EvenlySpreadWords : public RandomSource
{
public:
    quint32 next() override { return m_word += 0x9E3779B9u; }

private:
    quint32 m_word = 0;
};

QList<int> draws(int count, int low, int high)
{
    QList<int> drawn;
    for (int i = 0; i < count; ++i)
        drawn << Random::between(low, high);
    return drawn;
}

} // namespace

class TestRandom : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Random::useSystemEntropy(); }

    void sameSeedRepeatsTheSequence()
    {
        Random::useSeedForTests(20240611);
        const QList<int> first = draws(200, 1, 75);
        Random::useSeedForTests(20240611);
        QCOMPARE(draws(200, 1, 75), first);
        Random::useSeedForTests(20240612);
        QVERIFY(draws(200, 1, 75) != first);
        Random::useSeedForTests(20240611 + (quint64(1) << 32)); // the seed's high half counts too
        QVERIFY(draws(200, 1, 75) != first);
    }

    void systemEntropyNeverRepeats()
    {
        Random::useSeedForTests(7);
        const QList<int> seeded = draws(8, INT_MIN, INT_MAX);
        Random::useSystemEntropy();
        const QList<int> first = draws(8, INT_MIN, INT_MAX);
        QVERIFY(first != seeded);
        QVERIFY(draws(8, INT_MIN, INT_MAX) != first);
    }

    void drawsStayWithinTheBounds_data()
    {
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");

        QTest::newRow("um só valor") << 5 << 5;
        QTest::newRow("cara ou coroa") << 0 << 1;
        QTest::newRow("bolas") << 1 << 75;
        QTest::newRow("negativos e positivos") << -10 << 10;
        QTest::newRow("topo dos inteiros") << INT_MAX - 2 << INT_MAX;
        QTest::newRow("fundo dos inteiros") << INT_MIN << INT_MIN + 2;
        QTest::newRow("todos os inteiros") << INT_MIN << INT_MAX;
        QTest::newRow("limites trocados") << 10 << 1;
    }

    void drawsStayWithinTheBounds()
    {
        QFETCH(int, low);
        QFETCH(int, high);
        const int least = std::min(low, high);
        const int most = std::max(low, high);
        Random::useSeedForTests(99);

        QSet<int> seen;
        for (int drawn : draws(3'000, low, high)) {
            QVERIFY2(drawn >= least && drawn <= most, qPrintable(QString::number(drawn)));
            seen.insert(drawn);
        }
        if (qint64(most) - least < 100)
            QCOMPARE(seen.size(), most - least + 1); // every value comes up
    }

    void allIntegersReachBothEnds()
    {
        Random::useSeedForTests(3);
        const QList<int> drawn = draws(20'000, INT_MIN, INT_MAX);
        const auto negatives = std::count_if(drawn.cbegin(), drawn.cend(), [](int n) { return n < 0; });
        QVERIFY2(negatives > 9'600 && negatives < 10'400, qPrintable(QString::number(negatives)));
        QVERIFY(*std::min_element(drawn.cbegin(), drawn.cend()) < INT_MIN + (1 << 24));
        QVERIFY(*std::max_element(drawn.cbegin(), drawn.cend()) > INT_MAX - (1 << 24));
    }

    // With 3 * 2^30 numbers to choose from, `word % count` would give the lowest third half of the
    // draws (those words and the top quarter of all words both land there); even draws give each
    // third a third.
    void noModuloBias()
    {
        Random::useSourceForTests(std::make_unique<EvenlySpreadWords>());
        const int third = 1 << 30;
        const int low = INT_MIN;
        const int high = INT_MIN + (3 * qint64(third) - 1);

        int inThird[3] = {};
        const int count = 30'000;
        for (int drawn : draws(count, low, high))
            ++inThird[(qint64(drawn) - low) / third];
        for (int share : inThird)
            QVERIFY2(share > count * 0.32 && share < count * 0.347, qPrintable(QString::number(share)));
    }

    void everyFaceOfADieComesUpEvenly()
    {
        Random::useSeedForTests(1975);
        const int rolls = 60'000;
        QMap<int, int> counts;
        for (int face : draws(rolls, 1, 6))
            ++counts[face];
        QCOMPARE(counts.keys(), (QList<int>{1, 2, 3, 4, 5, 6}));
        for (int count : std::as_const(counts))
            QVERIFY2(count > 9'700 && count < 10'300, qPrintable(QString::number(count)));
    }

    // The classic slip of swapping each item with any position, not only with the ones not yet
    // placed, favours some arrangements over others; each of the six must come up a sixth of the time.
    void shuffleGivesEveryArrangementEvenly()
    {
        Random::useSeedForTests(42);
        const int shuffles = 60'000;
        QMap<QList<int>, int> arrangements;
        for (int i = 0; i < shuffles; ++i) {
            QList<int> items{1, 2, 3};
            Random::shuffle(items);
            ++arrangements[items];
        }
        QCOMPARE(arrangements.size(), 6);
        for (auto it = arrangements.cbegin(); it != arrangements.cend(); ++it) {
            QList<int> sorted = it.key();
            std::sort(sorted.begin(), sorted.end());
            QCOMPARE(sorted, (QList<int>{1, 2, 3}));
            QVERIFY2(it.value() > 9'600 && it.value() < 10'400, qPrintable(QString::number(it.value())));
        }
    }

    void shuffleLeavesShortListsAlone()
    {
        QList<int> none;
        Random::shuffle(none);
        QVERIFY(none.isEmpty());
        QList<int> one{7};
        Random::shuffle(one);
        QCOMPARE(one, QList<int>{7});
    }

    void missingTestSourceFallsBackToEntropy()
    {
        Random::useSourceForTests(nullptr);
        const int drawn = Random::between(1, 75);
        QVERIFY(drawn >= 1 && drawn <= 75);
    }
};

QTEST_APPLESS_MAIN(TestRandom)
#include "tst_random.moc"
