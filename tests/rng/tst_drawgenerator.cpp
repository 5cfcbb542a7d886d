#include "platform/Random.h"
#include "rng/DrawGenerator.h"

#include <QCryptographicHash>
#include <QtTest>

#include <vector>

namespace {

DrawGenerator::Seed seedOf(const QByteArray &hex)
{
    return *DrawGenerator::seedFromHex(QString::fromLatin1(hex));
}

// 00 01 02 ... 1f
DrawGenerator::Seed countingSeed()
{
    DrawGenerator::Seed seed;
    for (size_t i = 0; i < seed.size(); ++i)
        seed[i] = static_cast<unsigned char>(i);
    return seed;
}

QByteArray keystream(DrawGenerator &generator, int bytes)
{
    QByteArray out;
    for (int i = 0; i < bytes; i += 4) {
        const quint32 word = generator.nextWord();
        for (int b = 0; b < 4; ++b)
            out.append(char(word >> (8 * b)));
    }
    return out;
}

} // namespace

// Expected values come from outside this program: the keystream blocks are the ChaCha20 test
// vectors of RFC 8439 (appendix A.1, those with a zero nonce), and the balls and numbers were
// computed by a separate Python script implementing ChaCha20 from the RFC's description (checked
// against the RFC's section 2.3.2 vector and against Python's `cryptography`) and the rules in
// DrawGenerator.h, with no code of this program.
class TestDrawGenerator : public QObject
{
    Q_OBJECT

private slots:
    void keystreamIsRfc8439ChaCha20_data()
    {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<int>("block");
        QTest::addColumn<QByteArray>("expected");
        const QByteArray zero(64, '0');
        QTest::newRow("A.1 #1") << zero << 0
                                << QByteArray(
                                       "76b8e0ada0f13d90405d6ae55386bd28bdd219b8a08ded1aa836efcc8b770dc7"
                                       "da41597c5157488d7724e03fb8d84a376a43b8f41518a11cc387b669b2ee6586");
        QTest::newRow("A.1 #2") << zero << 1
                                << QByteArray(
                                       "9f07e7be5551387a98ba977c732d080dcb0f29a048e3656912c6533e32ee7aed"
                                       "29b721769ce64e43d57133b074d839d531ed1f28510afb45ace10a1f4b794d6f");
        QTest::newRow("A.1 #3") << QByteArray(63, '0') + "1" << 1
                                << QByteArray(
                                       "3aeb5224ecf849929b9d828db1ced4dd832025e8018b8160b82284f3c949aa5a"
                                       "8eca00bbb4a73bdad192b5c42f73f2fd4e273644c8b36125a64addeb006c13a0");
        QTest::newRow("A.1 #4") << "00ff" + QByteArray(60, '0') << 2
                                << QByteArray(
                                       "72d54dfbf12ec44b362692df94137f328fea8da73990265ec1bbbea1ae9af0ca"
                                       "13b25aa26cb4a648cb9b9d1be65b2c0924a66c54d545ec1b7374f4872e99f096");
    }
    void keystreamIsRfc8439ChaCha20()
    {
        QFETCH(QByteArray, key);
        QFETCH(int, block);
        QFETCH(QByteArray, expected);
        DrawGenerator generator(seedOf(key));
        QCOMPARE(keystream(generator, 64 * (block + 1)).mid(64 * block).toHex(), expected);
    }

    // With n = 2^31 + 1 about half of all words are dropped: the first three words of the zero
    // key's stream (ade0b876, 903df1a0, e56a5d40) are, the fourth (28bd8653) is the first number.
    void belowDropsTheUnevenWords()
    {
        DrawGenerator generator(seedOf(QByteArray(64, '0')));
        std::vector<quint32> numbers;
        for (int i = 0; i < 6; ++i)
            numbers.push_back(generator.below(2147483649u));
        QCOMPARE(numbers,
                 (std::vector<quint32>{683509331, 451775904, 2086224346, 1071654007, 927652024, 480319509}));
    }

    void completeDrawFromASeed()
    {
        DrawGenerator generator(countingSeed());
        const std::array<int, 75> expected = {74, 24, 25, 9,  64, 54, 38, 22, 7,  17, 44, 69, 2,  47, 51,
                                              1,  27, 60, 26, 21, 48, 52, 68, 39, 55, 56, 29, 59, 3,  16,
                                              31, 37, 42, 15, 18, 5,  58, 41, 30, 50, 20, 57, 43, 70, 23,
                                              12, 11, 33, 36, 40, 67, 45, 63, 6,  8,  53, 72, 35, 14, 49,
                                              4,  13, 46, 34, 65, 75, 66, 19, 62, 71, 73, 10, 32, 61, 28};
        QCOMPARE(generator.completeDraw(), expected);
    }

    // A tie-break over numbers 1 to 150 with the multiples of 3 already given: four numbers in a
    // row, each among those still free. With every number given nothing is read from the stream.
    void tieBreakNumbersAmongTheFree()
    {
        DrawGenerator generator(countingSeed());
        std::array<bool, 151> taken{};
        for (int number = 3; number <= 150; number += 3)
            taken[size_t(number)] = true;
        std::vector<int> given;
        for (int i = 0; i < 4; ++i) {
            const int number = generator.pickFree(taken);
            given.push_back(number);
            taken[size_t(number)] = true;
        }
        QCOMPARE(given, (std::vector<int>{110, 136, 11, 46}));

        DrawGenerator fresh(seedOf(QByteArray(64, '0')));
        std::array<bool, 76> allDrawn;
        allDrawn.fill(true);
        QCOMPARE(fresh.pickFree(allDrawn), 0);
        QCOMPARE(fresh.nextWord(), 0xade0b876u); // still the stream's first word
    }

    // The commitment is the plain SHA-256 of the seed's bytes (Qt's own SHA-256 here, a separate
    // implementation from libcrypto's), and a fresh seed comes through the program's random seam.
    void commitmentAndFreshSeed()
    {
        const DrawGenerator::Seed seed = countingSeed();
        QCOMPARE(DrawGenerator::commitment(seed),
                 QCryptographicHash::hash(QByteArray(reinterpret_cast<const char *>(seed.data()), 32),
                                          QCryptographicHash::Sha256));
        Random::useSeedForTests(42);
        const DrawGenerator::Seed first = DrawGenerator::freshSeed();
        const DrawGenerator::Seed second = DrawGenerator::freshSeed();
        Random::useSeedForTests(42);
        QCOMPARE(DrawGenerator::freshSeed(), first);
        QVERIFY(second != first);
        Random::useSystemEntropy();
    }

    void seedFromHex_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("minúsculas") << QString(64, u'a') << true;
        QTest::newRow("maiúsculas") << "000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F"
                                    << true;
        QTest::newRow("63 algarismos") << QString(63, u'0') << false;
        QTest::newRow("65 algarismos") << QString(65, u'0') << false;
        QTest::newRow("letra g") << QString(63, u'0') + u'g' << false;
        QTest::newRow("não ASCII") << QString(63, u'0') + QChar(0x0661) << false;
    }
    void seedFromHex()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        const std::optional<DrawGenerator::Seed> seed = DrawGenerator::seedFromHex(text);
        QCOMPARE(seed.has_value(), accepted);
        if (seed)
            QCOMPARE(DrawGenerator::toHex(*seed), text.toLower());
    }
};

QTEST_GUILESS_MAIN(TestDrawGenerator)
#include "tst_drawgenerator.moc"
