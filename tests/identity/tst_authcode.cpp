#include "IdentityFixtures.h"
#include "carddata/AuthCode.h"
#include "carddata/CardNumbers.h"
#include "carddata/CardPassword.h"

#include <QtTest>

namespace {

CardPassword passwordOf(const QString &text)
{
    CardPassword password;
    password.set(text);
    return password;
}

// The recipe row (0-based code position) that uses each password character, in character order.
constexpr int kRowOfPasswordChar[CardPassword::kLength] = {2, 0, 4, 3, 1};

} // namespace

class TestAuthCode : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CardBank> m_bank = builtInBank();

private slots:
    void initTestCase()
    {
        // Past the built-in cards: 9000 has no face, 9001 a short one, 9002 a damaged one.
        m_bank->setFace(9001, std::string_view(kFaceOfCard1).substr(0, 48));
        std::string damaged = kFaceOfCard1;
        damaged[24] = 'x'; // number position 13, used by the recipe's fourth row
        m_bank->setFace(9002, damaged);
    }

    // Codes worked out by hand from the faces of the built-in table, the issuer text "58203" of
    // issuer number 1 and the recipe (issuer digit, face position, password character):
    // (3, 7, 2), (1, 19, 5), (5, 2, 1), (2, 13, 4), (4, 24, 3). Card 1, "ABCDE" (A = 65 ... E = 69):
    //   row 1: 2 + 22·66 = 1454, 4·2 + 5·3 + 4·4 + 1·5 = 44, 44 mod 11 = 0  -> 0
    //   row 2: 5 + 51·69 = 3524, weighted sum 49, mod 11 = 5, 11 - 5       -> 6
    //   row 3: 3 + 13·65 =  848, weighted sum 60, mod 11 = 5               -> 6
    //   row 4: 8 + 32·68 = 2184, weighted sum 46, mod 11 = 2               -> 9
    //   row 5: 0 + 68·67 = 4556, weighted sum 67, mod 11 = 1               -> 0
    // The other rows were worked the same way; their intermediate numbers are in the comments.
    // Printed codes are checked against these for good: a change here is a change of the system.
    void pinnedCodes_data()
    {
        QTest::addColumn<int>("card");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("issuerNumber");
        QTest::addColumn<QString>("code");
        QTest::newRow("card 1, ABCDE") << 1 << "ABCDE" << 1 << "06690";
        // 3575 (E -> F changes row 2 only): weighted sum 66 -> 0
        QTest::newRow("card 1, ABCDF") << 1 << "ABCDF" << 1 << "00690";
        // 2072, 3060, 750, 3176, 5694
        QTest::newRow("card 2, SENHA") << 2 << "SENHA" << 1 << "90134";
        // 802, 3079, 444, 2348, 3468
        QTest::newRow("card 8999, 12345") << 8999 << "12345" << 1 << "81851";
        // issuer text "12345": 1455, 3520, 850, 2178, 4560
        QTest::newRow("card 1, ABCDE, issuer 12345") << 1 << "ABCDE" << 12345 << "93848";
        QTest::newRow("small letters") << 1 << "abcde" << 1 << "06690";
    }
    void pinnedCodes()
    {
        QFETCH(int, card);
        QFETCH(QString, password);
        QFETCH(int, issuerNumber);
        QFETCH(QString, code);
        const CardPassword typed = passwordOf(password);
        QCOMPARE(authCode(*m_bank, typed, issuerNumber, card), code);
        QCOMPARE((CardAuthenticator{*m_bank, typed, issuerNumber}.codeFor(card)), code);
    }

    // Issuer number 1 stands for the issuer text 58203, so both give the same code on every card.
    void issuerOneIsTheFixedText()
    {
        const CardPassword password = passwordOf(QStringLiteral("K9#Z2"));
        for (int card = 1; card <= BuiltInFaces::kCount; ++card)
            QCOMPARE(authCode(*m_bank, password, 1, card), authCode(*m_bank, password, 58203, card));
        QVERIFY(authCode(*m_bank, password, 1, 1) != authCode(*m_bank, password, 12345, 1));
    }

    void smallLettersAreCapitals()
    {
        const CardPassword small = passwordOf(QStringLiteral("q7x2m"));
        QCOMPARE(small.text(), QStringLiteral("Q7X2M"));
        const CardPassword capitals = passwordOf(QStringLiteral("Q7X2M"));
        for (int card = 1; card <= BuiltInFaces::kCount; ++card)
            QCOMPARE(authCode(*m_bank, small, 1, card), authCode(*m_bank, capitals, 1, card));
    }

    // A code is five digits and depends only on its inputs: a second bank loaded the same way, and
    // a second password object, give the same code.
    void sameInputsSameCode()
    {
        const std::unique_ptr<CardBank> otherBank = builtInBank();
        const CardPassword password = passwordOf(QStringLiteral("SENHA"));
        const CardPassword samePassword = passwordOf(QStringLiteral("SENHA"));
        static const QRegularExpression fiveDigits(QStringLiteral("^[0-9]{5}$"));
        for (int card = 1; card <= BuiltInFaces::kCount; card += 7) {
            const QString code = authCode(*m_bank, password, 12345, card);
            QVERIFY2(fiveDigits.match(code).hasMatch(), qPrintable(code));
            QCOMPARE(authCode(*otherBank, samePassword, 12345, card), code);
        }
    }

    // Each password character feeds one code digit: changing it may change that digit only.
    void onePasswordCharacterOneDigit()
    {
        const QString base = QStringLiteral("ABCDE");
        const CardPassword basePassword = passwordOf(base);
        for (int character = 0; character < CardPassword::kLength; ++character) {
            QString changed = base;
            changed[character] = u'Z';
            const CardPassword changedPassword = passwordOf(changed);
            const int row = kRowOfPasswordChar[character];
            int cardsWhoseDigitChanged = 0;
            for (int card = 1; card <= BuiltInFaces::kCount; ++card) {
                const QString before = authCode(*m_bank, basePassword, 1, card);
                const QString after = authCode(*m_bank, changedPassword, 1, card);
                for (int position = 0; position < 5; ++position) {
                    if (position != row)
                        QCOMPARE(after[position], before[position]);
                }
                cardsWhoseDigitChanged += after[row] != before[row];
            }
            // A check digit repeats by chance about one time in nine.
            QVERIFY2(cardsWhoseDigitChanged > BuiltInFaces::kCount * 3 / 4,
                     qPrintable(QStringLiteral("character %1 changed %2 cards")
                                    .arg(character + 1)
                                    .arg(cardsWhoseDigitChanged)));
        }
    }

    void noCode_data()
    {
        QTest::addColumn<int>("card");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("issuerNumber");
        QTest::newRow("no password") << 1 << "" << 1;
        QTest::newRow("password refused for its length") << 1 << "ABCD" << 1;
        QTest::newRow("empty face") << 9000 << "ABCDE" << 1;
        QTest::newRow("face of 48 digits") << 9001 << "ABCDE" << 1;
        QTest::newRow("letter in a face number used by the recipe") << 9002 << "ABCDE" << 1;
        QTest::newRow("card 0") << 0 << "ABCDE" << 1;
        QTest::newRow("card past the bank") << 1'000'001 << "ABCDE" << 1;
        QTest::newRow("issuer 0") << 1 << "ABCDE" << 0;
        QTest::newRow("issuer 2") << 1 << "ABCDE" << 2;
        QTest::newRow("issuer 9999") << 1 << "ABCDE" << 9999;
        QTest::newRow("issuer 100000") << 1 << "ABCDE" << 100000;
        QTest::newRow("issuer -12345") << 1 << "ABCDE" << -12345;
    }
    void noCode()
    {
        QFETCH(int, card);
        QFETCH(QString, password);
        QFETCH(int, issuerNumber);
        const CardPassword typed = passwordOf(password);
        QCOMPARE(authCode(*m_bank, typed, issuerNumber, card), QString());
        char digits[5] = {'x', 'x', 'x', 'x', 'x'};
        QVERIFY(!AuthCodeWriter({*m_bank, typed, issuerNumber}).write(card, digits));
        QCOMPARE(QByteArray(digits, 5), QByteArray("xxxxx")); // untouched
    }

    // The exports' prepared writer must give exactly the codes of the algorithm, on every card.
    void writerGivesTheSameCodes_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("issuerNumber");
        QTest::newRow("ABCDE, issuer 1") << "ABCDE" << 1;
        QTest::newRow("accented, issuer 12345") << QString::fromUtf8("ÇÃO#9") << 12345;
        QTest::newRow("digits, issuer 99999") << "00000" << 99999;
    }
    void writerGivesTheSameCodes()
    {
        QFETCH(QString, password);
        QFETCH(int, issuerNumber);
        const CardPassword typed = passwordOf(password);
        const AuthCodeWriter writer({*m_bank, typed, issuerNumber});
        for (int card = 1; card <= 9002; ++card) {
            char digits[5];
            const QString expected = authCode(*m_bank, typed, issuerNumber, card);
            const bool written = writer.write(card, digits);
            QCOMPARE(written, !expected.isEmpty());
            if (written && QString::fromLatin1(digits, 5) != expected)
                QFAIL(qPrintable(QStringLiteral("card %1: %2 instead of %3")
                                     .arg(card)
                                     .arg(QLatin1String(digits, 5), expected)));
        }
    }

    // Letters that grow in capitals must not make a six-character password.
    void passwordLengthCountsCapitals()
    {
        CardPassword password;
        QVERIFY(!password.set(QString::fromUtf8("abcdß")));
        QVERIFY(!password.isSet());
        QVERIFY(password.set(QStringLiteral("a1#b ")));
        QCOMPARE(password.text(), QStringLiteral("A1#B "));
        QVERIFY(!password.set(QStringLiteral("ABCDEF")));
        QVERIFY(!password.isSet());
    }
};

QTEST_GUILESS_MAIN(TestAuthCode)
#include "tst_authcode.moc"
