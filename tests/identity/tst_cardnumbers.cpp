/*
 * Checks the card-number functions against fixed values. These cover the modulus-11 check digit of
 * a text or a number, and the typed form (card number with its check digit appended) and its
 * parsing. They also cover the six-digit printed and barcode forms, card ranges, and kit codes.
 * Data-driven slots pair each input with its expected result, where 0 or a null QChar marks input
 * that must be refused. Loops over many cards make the number and text forms agree and tie the
 * barcode's leading digits to the typed form. The last slot feeds damaged texts to every parser.
 */
#include "carddata/CardNumbers.h"

#include <QtTest>

class TestCardNumbers : public QObject
{
    Q_OBJECT

private slots:
    void checkDigitOfText_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QChar>("expected");
        // The expected digits are 11 minus the weighted sum mod 11, with weight 2 on the last
        // digit and a remainder of 0 giving 0. Card 1 gives 1·2 = 2, so 9; card 2 gives 4, so 7.
        QTest::newRow("1") << "1" << QChar(u'9');
        QTest::newRow("2") << "2" << QChar(u'7');
        QTest::newRow("10") << "10" << QChar(u'8');
        QTest::newRow("100") << "100" << QChar(u'7');
        // 8999: 9·2 + 9·3 + 9·4 + 8·5 = 121 = 11·11, remainder 0, so the digit is 0, the same as
        // for the empty text.
        QTest::newRow("8999") << "8999" << QChar(u'0');
        QTest::newRow("123456") << "123456" << QChar(u'0');
        // 1,000,000: only the 1 counts, at weight 8, and 11 − 8 = 3.
        QTest::newRow("1000000") << "1000000" << QChar(u'3');
        QTest::newRow("empty") << "" << QChar(u'0');
        // 9·2 + 8·3 + ... + 2·9 + 1·2 = 202, 202 mod 11 = 4: the weight after 9 starts again at 2.
        QTest::newRow("nine digits") << "123456789" << QChar(u'7');
        // Leading zeros add nothing: 000026 sums 6·2 + 2·3 = 18, remainder 7, digit 4. Blanks
        // around the text are ignored too.
        QTest::newRow("leading zeros") << "000026" << QChar(u'4');
        QTest::newRow("blanks around") << " \t26  " << QChar(u'4');
    }
    void checkDigitOfText()
    {
        QFETCH(QString, digits);
        QFETCH(QChar, expected);
        QCOMPARE(checkDigit(digits), expected);
    }

    // The number form is the one card loops use; it must agree with the text form everywhere.
    void numberAndTextFormsAgree()
    {
        // Steps of 7 stop at 999,999, so 1,000,000 is checked on its own below.
        for (qint64 n = 0; n <= 1'000'000; n += 7)
            QCOMPARE(checkDigit(n), checkDigit(QString::number(n)));
        QCOMPARE(checkDigit(qint64(1'000'000)), checkDigit(u"1000000"));
        // A negative number has no check digit and gives a null QChar.
        QVERIFY(checkDigit(qint64(-19)).isNull());
    }

    void typedForms_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<qint64>("card"); // 0: not a valid typed form
        // A typed form is accepted with leading zeros and outer blanks. A sign, an inner blank or
        // a wrong check digit makes it refused.
        QTest::newRow("card 1") << "19" << qint64(1);
        QTest::newRow("wrong digit") << "18" << qint64(0);
        QTest::newRow("card 10") << "108" << qint64(10);
        QTest::newRow("card 8999") << "89990" << qint64(8999);
        QTest::newRow("card 8999, six-digit field") << "0089990" << qint64(8999);
        QTest::newRow("card 1, from its barcode") << "0000019" << qint64(1);
        QTest::newRow("card 1000000") << "10000003" << qint64(1'000'000);
        QTest::newRow("blanks around") << " 19 " << qint64(1);
        QTest::newRow("blank before the digit") << "1 9" << qint64(0);
        QTest::newRow("digit alone") << "9" << qint64(0);
        QTest::newRow("empty") << "" << qint64(0);
        QTest::newRow("letter in the number") << "1a9" << qint64(0);
        QTest::newRow("letter as digit") << "1x" << qint64(0);
        QTest::newRow("sign") << "-19" << qint64(0);
        // Full-width and Arabic-Indic digits are refused even though Unicode counts them as
        // digits.
        QTest::newRow("full-width digits") << QString::fromUtf8("１９") << qint64(0);
        QTest::newRow("Arabic-Indic digits") << QString::fromUtf8("١٩") << qint64(0);
    }
    void typedForms()
    {
        QFETCH(QString, code);
        QFETCH(qint64, card);
        QCOMPARE(isValidCardCode(code), card != 0);
        // value_or(0) turns a refused code into 0, the data's marker for refusal.
        QCOMPARE(cardOfCode(code).value_or(0), card);
    }

    void writtenForms()
    {
        QCOMPARE(CardCode(1), QStringLiteral("19"));
        QCOMPARE(CardCode(10), QStringLiteral("108"));
        QCOMPARE(CardCode(8999), QStringLiteral("89990"));
        QCOMPARE(CardCode(-1), QString());
        QCOMPARE(sixDigitField(8999) + u'-' + checkDigit(qint64(8999)), QStringLiteral("008999-0"));
        QCOMPARE(sixDigitField(1), QStringLiteral("000001"));
        QCOMPARE(sixDigitField(999'999), QStringLiteral("999999"));
        // Only six digits fit, so 1,000,000 becomes 000000.
        QCOMPARE(sixDigitField(1'000'000), QStringLiteral("000000"));
        // 123: 3·2 + 2·3 + 1·4 = 16, remainder 5, 11 − 5 = 6.
        QCOMPARE(printedCardMark(123), QStringLiteral("000123-6"));
        // Card 1,000,000 reads as its sheet and barcode print it, never with the six zeros' digit.
        QCOMPARE(printedCardMark(1'000'000), QStringLiteral("000000-3"));

        // Six-digit field plus check digit gives seven digits. A five-digit code, when given, is
        // appended after them, making twelve.
        QCOMPARE(cardBarcodeDigits(1, {}), QStringLiteral("0000019"));
        QCOMPARE(cardBarcodeDigits(1, QStringLiteral("06690")), QStringLiteral("000001906690"));
        // Card 1,000,000: the field has no room, the check digit stays that of the card number.
        QCOMPARE(cardBarcodeDigits(1'000'000, {}), QStringLiteral("0000003"));
    }

    // A scanned barcode is typed into validation as it comes: its first seven digits must name the card.
    void barcodeStartsWithTheTypedForm()
    {
        // Steps of 997 from card 1 test 1004 cards, the last being 999,992.
        for (qint64 card = 1; card < 1'000'000; card += 997) {
            // left(7) drops the code and keeps the field and check digit, for example 0000019 for
            // card 1, which the parser reads despite its leading zeros.
            const QString typed = cardBarcodeDigits(card, QStringLiteral("12345")).left(7);
            QCOMPARE(cardOfCode(typed).value_or(0), card);
        }
    }

    void ranges_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("first"); // 0: not a range
        QTest::addColumn<qint64>("last");
        // A range is two typed forms joined by a hyphen. Each must carry its right digit, and the
        // order typed is kept, not sorted.
        QTest::newRow("cards 1 to 10") << "19-108" << qint64(1) << qint64(10);
        QTest::newRow("blanks") << " 19 - 108 " << qint64(1) << qint64(10);
        QTest::newRow("as typed, backwards") << "108-19" << qint64(10) << qint64(1);
        QTest::newRow("wrong digit") << "19-107" << qint64(0) << qint64(0);
        QTest::newRow("one code") << "19" << qint64(0) << qint64(0);
        QTest::newRow("missing first") << "-108" << qint64(0) << qint64(0);
        // A range needs exactly two codes: one code, three codes or an empty side is refused.
        QTest::newRow("three codes") << "19-108-27" << qint64(0) << qint64(0);
    }
    void ranges()
    {
        QFETCH(QString, text);
        QFETCH(qint64, first);
        QFETCH(qint64, last);
        const std::optional<CardRange> range = parseCardRange(text);
        QCOMPARE(range.has_value(), first != 0);
        if (range) {
            QCOMPARE(range->first, first);
            QCOMPARE(range->last, last);
        }
    }

    void kitCodes_data()
    {
        QTest::addColumn<qint64>("card");
        QTest::addColumn<int>("kitSize");
        QTest::addColumn<QString>("expected");
        // A card's kit is the block of kitSize cards counted from card 1. Card 30 in kits of 25
        // falls in 26 to 50, written as 000026 with digit 4, then 000050 with digit 7 (5·3 = 15,
        // remainder 4).
        QTest::newRow("30 in 25: cards 26 to 50") << qint64(30) << 25 << "00002640000507";
        QTest::newRow("1 in 12: cards 1 to 12") << qint64(1) << 12 << "00000190000124";
        QTest::newRow("1 in 25") << qint64(1) << 25 << "00000190000256";
        QTest::newRow("25 in 25, last of the kit") << qint64(25) << 25 << "00000190000256";
        QTest::newRow("26 in 25 starts the next") << qint64(26) << 25 << "00002640000507";
        QTest::newRow("24 in 12: cards 13 to 24") << qint64(24) << 12 << "00001320000248";
        // Card 1,000,000 in kits of 25 falls in a kit from 999,976 to the bank's end. 999,976 sums
        // to 231 = 11·21, so its digit is 0.
        QTest::newRow("1000000 in 25: field 000000") << qint64(1'000'000) << 25 << "99997600000000";
        // Kits of 12 put card 999,999 in a kit starting at 999,997 that would run past 1,000,000,
        // so the kit is cut there.
        QTest::newRow("999999 in 12: the kit ends with the bank")
            << qint64(999'999) << 12 << "99999730000000";
        // A card of 0 or below, or a kit size of 0 or below, gives an empty code.
        QTest::newRow("card 0") << qint64(0) << 25 << "";
        QTest::newRow("negative card") << qint64(-5) << 25 << "";
        QTest::newRow("kit size 0") << qint64(5) << 0 << "";
        QTest::newRow("negative kit size") << qint64(5) << -12 << "";
    }
    void kitCodes()
    {
        QFETCH(qint64, card);
        QFETCH(int, kitSize);
        QFETCH(QString, expected);
        QCOMPARE(kitCode(card, kitSize), expected);
    }

    // A kit cut short by the request or by the bank: each check digit is its six-digit field's, so
    // the kit that ends with card 1,000,000 closes with 000000 and 0, not with that card's own 3.
    void kitDigitsOfACutKit_data()
    {
        QTest::addColumn<qint64>("first");
        QTest::addColumn<qint64>("last");
        QTest::addColumn<QString>("expected");
        // 26 to 55 need not match any kit size. 55 sums 5·2 + 5·3 = 25, remainder 3, digit 8.
        QTest::newRow("26 to 55") << qint64(26) << qint64(55) << "00002640000558";
        QTest::newRow("25 per kit, to the bank's end")
            << qint64(999'976) << qint64(1'000'000) << "99997600000000";
        QTest::newRow("12 per kit, to the bank's end")
            << qint64(999'997) << qint64(1'000'000) << "99999730000000";
    }
    void kitDigitsOfACutKit()
    {
        QFETCH(qint64, first);
        QFETCH(qint64, last);
        QTEST(kitDigits(first, last), "expected");
    }

    // Texts no caller should pass, but a damaged file or a stray keystroke could.
    void nastyTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QChar>("digit"); // null: not a text of digits
        QTest::newRow("blank inside") << "1 9" << QChar();
        QTest::newRow("letter") << "12a4" << QChar();
        QTest::newRow("sign") << "+1" << QChar();
        QTest::newRow("decimal point") << "1.0" << QChar();
        QTest::newRow("NUL") << QString(QChar(u'\0')) << QChar();
        QTest::newRow("emoji") << QString::fromUtf8("1😀2") << QChar();
        QTest::newRow("Arabic-Indic digits") << QString::fromUtf8("١٢٣") << QChar();
        QTest::newRow("Devanagari digits") << QString::fromUtf8("१२३") << QChar();
        // Blanks alone trim to the empty text, so they get the digit 0 rather than a refusal.
        QTest::newRow("only blanks") << "   " << QChar(u'0');
        // Weights 2 to 9 add up to 44, a multiple of 11: any multiple of eight nines gives 0.
        QTest::newRow("a million nines") << QString(1'000'000, u'9') << QChar(u'0');
        // A single letter after a million valid digits must still make the whole text refused.
        QTest::newRow("a million nines and a letter") << QString(1'000'000, u'9') + u'x' << QChar();
    }
    void nastyTexts()
    {
        QFETCH(QString, text);
        QFETCH(QChar, digit);
        QCOMPARE(checkDigit(text), digit);
        // For every refused text, the parsers built on it refuse too: with a digit appended, on
        // its own, and as the first side of a range.
        if (digit.isNull()) {
            QVERIFY(!isValidCardCode(text + u'0'));
            QVERIFY(!cardOfCode(text).has_value());
            QVERIFY(!parseCardRange(text + QStringLiteral("-19")).has_value());
        }
    }
};

QTEST_GUILESS_MAIN(TestCardNumbers)
#include "tst_cardnumbers.moc"
