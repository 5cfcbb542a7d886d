#include "TestFolder.h"
#include "carddata/CardNumbers.h"
#include "carddata/tables/TableFiles.h"
#include "platform/LocalTable.h"
#include "platform/Random.h"
#include "spin/LuckySpin.h"
#include "validation/ValidationRegister.h"

#include <QTest>

namespace {

// A register of sold cards and an empty spin list, as after start-up.
struct SpinFixture
{
    TestFolder dir;
    ValidationRegister cards{dir.folder()};
    LocalTable list{dir.folder(), TableFiles::luckySpin().fileName, LocalTable::WriteMode::EachPost};
    LuckySpin spin{cards, list};

    explicit SpinFixture(const QList<RegisterEntry> &sold)
    {
        QVERIFY(cards.open());
        for (const RegisterEntry &entry : sold)
            QVERIFY(cards.insert(entry));
        QVERIFY(resetTable(list, TableFiles::luckySpin()));
    }
    // One spin recorded; the card's text, or the outcome's name when nothing was drawn.
    QString spinOnce()
    {
        SpinCard card;
        switch (spin.choose(&card)) {
        case LuckySpin::Outcome::NoCards:
            return "sem cartelas";
        case LuckySpin::Outcome::AllDrawn:
            return "todas sorteadas";
        case LuckySpin::Outcome::Drawn:
            break;
        }
        if (!spin.record(card))
            return "não gravada";
        return QString::number(card.ordinal) + " " + card.text() + " [" + card.lote + "][" + card.lan + "]";
    }
};

QString textOf(int numero)
{
    return printedCardMark(numero);
}

} // namespace

class TestLuckySpin : public QObject
{
    Q_OBJECT

private slots:
    void init() { Random::useSeedForTests(6); }
    void cleanupTestCase() { Random::useSystemEntropy(); }

    // Three sold cards: three spins draw each once, numbered 1 to 3; a fourth draws nothing.
    void everyCardOnceThenNothing()
    {
        SpinFixture s({{123, 7, 2}, {456, {}, {}}, {1'000'000, 3, {}}});
        QStringList drawn;
        for (int spin = 1; spin <= 3; ++spin)
            drawn << s.spinOnce();
        QCOMPARE(s.spinOnce(), QString("todas sorteadas"));
        QStringList cards;
        for (const QString &row : drawn)
            cards << row.section(' ', 1);
        cards.sort();
        // Card 1,000,000 as its sheet prints it: the six digits, then the check digit of 1000000.
        QCOMPARE(cards, (QStringList{"000000-3 [3][]", textOf(123) + " [7][2]", textOf(456) + " [][]"}));
        QCOMPARE(drawn[0].section(' ', 0, 0) + drawn[1].section(' ', 0, 0) + drawn[2].section(' ', 0, 0),
                 QString("123"));
        QCOMPARE(s.spin.at(1).text(), drawn[1].section(' ', 1, 1));
    }

    void anEmptyRegisterHasNothingToDraw()
    {
        SpinFixture s({});
        QCOMPARE(s.spinOnce(), QString("sem cartelas"));
    }

    // After clearing, the numbering starts again and any card may come.
    void clearingStartsAgain()
    {
        SpinFixture s({{5, {}, {}}});
        QCOMPARE(s.spinOnce(), "1 " + textOf(5) + " [][]");
        QCOMPARE(s.spinOnce(), QString("todas sorteadas"));
        QVERIFY(s.spin.clear());
        QCOMPARE(s.spinOnce(), "1 " + textOf(5) + " [][]");
    }

    // Every sold card equally likely: over many first spins of a fresh list each of four cards
    // comes about a quarter of the time.
    void everyCardIsEquallyLikely()
    {
        SpinFixture s({{1, {}, {}}, {2, {}, {}}, {3, {}, {}}, {4, {}, {}}});
        QMap<QString, int> times;
        for (int round = 0; round < 4000; ++round) {
            SpinCard card;
            QCOMPARE(s.spin.choose(&card), LuckySpin::Outcome::Drawn);
            ++times[card.text()];
        }
        QCOMPARE(times.size(), 4);
        for (int count : std::as_const(times))
            QVERIFY2(count > 850 && count < 1150, qPrintable(QString::number(count)));
    }

    // An unreadable last ordinal numbers the next card 1.
    void anUnreadableLastOrdinalGivesOne()
    {
        SpinFixture s({{5, {}, {}}, {6, {}, {}}});
        QVERIFY(s.list.appendRecord({QVariant(), "999999-9", "9", "9", "9", "9", "9", "9", "9", "", ""}));
        SpinCard card;
        QCOMPARE(s.spin.choose(&card), LuckySpin::Outcome::Drawn);
        QCOMPARE(card.ordinal, 1);
    }
};

QTEST_GUILESS_MAIN(TestLuckySpin)
#include "tst_luckyspin.moc"
