/*
 * Checks how typed or scanned text becomes an outcome in parseDirectEntry and in parseLotEntry.
 * parseDirectEntry takes one card, a hyphenated range or the import keyword. parseLotEntry takes
 * one card, a kit code or a fourteen-digit block. Table cases compare the whole outcome, exact
 * notice included, against helpers that build the expected one. The password tests set the shared
 * fixture's password and clear it at the end, so later tests parse without one. A fuzz pass sends
 * 20,000 generated texts per pass to both parsers, with and without a password, and checks only
 * invariants and that each main outcome was reached often.
 */
#include "EntryFuzzer.h"
#include "ValidationFixture.h"
#include "platform/NumberInput.h"
#include "validation/DirectEntry.h"
#include "validation/LotEntry.h"
#include "validation/TypedCard.h"

#include <array>

// Registered so EntryOutcome can be a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(EntryOutcome)

namespace {

using Action = EntryOutcome::Action;

// Builds the expected Register outcome for cards first..last; a single card is first == last, as
// in cards(1, 1).
EntryOutcome cards(int first, int last)
{
    return EntryOutcome::cards(first, last);
}

EntryOutcome says(const Notice &notice)
{
    return EntryOutcome::notify(notice);
}

// Expected refusal for text that is not a whole number. In the cases below, the quoted part is the
// trimmed text without its last character: "abc" quotes "ab", "+19" quotes "+1".
EntryOutcome notANumber(const QString &typed)
{
    return says({QString::fromUtf8(kNotAWholeNumberCaption), notAWholeNumberMessage(typed)});
}

// Compares every field, the card numbers included, so an expected notice must carry the same first
// and last as the parser's, and caption and text must match exactly.
bool sameOutcome(const EntryOutcome &a, const EntryOutcome &b)
{
    return a.action == b.action && a.notice == b.notice && a.first == b.first && a.last == b.last;
}

// One-line rendering for failure messages; the action is shown by its numeric value.
QString describe(const EntryOutcome &o)
{
    return QStringLiteral("action %1 [%2 / %3] cards %4..%5")
        .arg(int(o.action))
        .arg(o.notice.caption, o.notice.text)
        .arg(o.first)
        .arg(o.last);
}

} // namespace

// Runs both parsers against one shared AuthFixture; tests that set its password clear it again at
// the end, so each test starts without one.
class TestEntryParsing : public QObject
{
    Q_OBJECT

    AuthFixture m_auth;
    // Counts outcomes by the numeric value of their action over the whole fuzz run, both passes
    // and both parsers together.
    std::array<int, 4> m_seen{};

    // Notices built without arguments, matched whole; any other notice is accepted in
    // checkInvariants by its caption alone.
    QList<Notice> knownNotices() const
    {
        using namespace ValidationNotice;
        return {needsAuthCode(), needsPassword(), wrongCheckDigit(), wrongFirstCheckDigit(),
                wrongLastCheckDigit()};
    }

    // Every outcome is one of the documented ones, and every card it names exists.
    void checkInvariants(const QString &text, const EntryOutcome &outcome, bool direct)
    {
        ++m_seen[int(outcome.action)];
        // Only the first 60 characters of the text go into the message, since fuzzed texts can be
        // long.
        const QString what = QStringLiteral("entry '%1' gave %2").arg(text.left(60), describe(outcome));
        switch (outcome.action) {
        case Action::Ignore:
            break;
        case Action::OpenImport:
            // Only the direct parser opens the import, and only for the keyword in any letter case
            // with nothing around it; " importar" is a number error in the table below.
            QVERIFY2(direct && text.toUpper() == QLatin1String("IMPORTAR"), qPrintable(what));
            break;
        case Action::Notify: {
            const bool known = knownNotices().contains(outcome.notice) ||
                               outcome.notice.caption == QString::fromUtf8(kNotAWholeNumberCaption) ||
                               outcome.notice.caption == QLatin1String("Cartela inexistente") ||
                               outcome.notice.caption == QStringLiteral("Código de autenticação inválido");
            QVERIFY2(known, qPrintable(what));
            // A notice may quote the entry, but must not repeat a long one whole.
            QVERIFY2(outcome.notice.text.size() < 300, qPrintable(what));
            break;
        }
        case Action::Register:
            QVERIFY2(RegisterIndex::isCardNumber(outcome.first), qPrintable(what));
            // A lot block may come out backwards, as "00001080000019" gives cards(10, 1), so for
            // lot entry the last card is checked only when the range is in order; direct ranges
            // must always be ordered.
            if (direct || outcome.last >= outcome.first) {
                QVERIFY2(outcome.first <= outcome.last, qPrintable(what));
                QVERIFY2(RegisterIndex::isCardNumber(outcome.last), qPrintable(what));
            }
            break;
        }
    }

private slots:
    void directEntry_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<EntryOutcome>("expected");
        using namespace ValidationNotice;
        QTest::newRow("empty") << "" << EntryOutcome::ignore();
        QTest::newRow("card 1") << "19" << cards(1, 1);
        QTest::newRow("wrong check digit") << "18" << says(wrongCheckDigit());
        // Six zeros before the card code, seven characters, read as the same card 1 as the typed
        // "19".
        QTest::newRow("barcode of a card printed without code") << "0000019" << cards(1, 1);
        QTest::newRow("scanner line end") << "\t0000019\r\n" << cards(1, 1);
        // "108" is card 10 with its digit, so the range is cards 1 to 10.
        QTest::newRow("range") << "19-108" << cards(1, 10);
        QTest::newRow("range with blanks") << " 19 - 108 " << cards(1, 10);
        // Reversed order does not give an empty range: "108-19" registers only card 10, the first
        // part.
        QTest::newRow("range backwards names the first card") << "108-19" << cards(10, 10);
        QTest::newRow("trailing hyphen") << "19-" << cards(1, 1);
        // A second part of one character, like an empty one, is dropped and leaves card 1 alone.
        QTest::newRow("one-character second part") << "19-5" << cards(1, 1);
        QTest::newRow("blank hyphen blank") << "19 - " << cards(1, 1);
        QTest::newRow("second part wrong digit") << "19-107" << says(wrongCheckDigit());
        QTest::newRow("second part letters") << "19-a9" << notANumber("a");
        QTest::newRow("importar") << "importar" << EntryOutcome::openImport();
        QTest::newRow("IMPORTAR") << "ImPoRtAr" << EntryOutcome::openImport();
        // With text around it the keyword is ordinary text: trimmed to "importar", it quotes
        // "importa".
        QTest::newRow("importar with blanks is no keyword") << " importar" << notANumber("importa");
        QTest::newRow("12 characters without password")
            << cardBarcodeDigits(1, "12345") << says(needsPassword());
        // Twenty-four characters plus "7" make 25; only the first 19, "0000000000000000019", are
        // read, which is card 1.
        QTest::newRow("25 characters: only the first 19 count")
            << "000000000000000001900108" + QString("7") << cards(1, 1);
        // Here the hyphen is the 23rd character, beyond the 19 read, so no range is made; at the
        // 20th, as in the next row, it still separates.
        QTest::newRow("hyphen past the 20th character is no separator")
            << "0000000000000000019000-108" << cards(1, 1);
        QTest::newRow("hyphen at the 20th character") << "0000000000000000019-108" << cards(1, 10);
        QTest::newRow("letters") << "abc" << notANumber("ab");
        QTest::newRow("one character") << "5" << notANumber("");
        QTest::newRow("only blanks") << "   " << EntryOutcome::ignore();
        QTest::newRow("only a hyphen") << "-" << EntryOutcome::ignore();
        QTest::newRow("no first part") << "-19" << EntryOutcome::ignore();
        // Card zero is ignored rather than refused, yet a bad second part after it is still
        // reported, as the next row shows.
        QTest::newRow("card zero") << "00" << EntryOutcome::ignore();
        QTest::newRow("card zero before a bad second part") << "00-18" << says(wrongCheckDigit());
        QTest::newRow("sign") << "+19" << notANumber("+1");
        QTest::newRow("inner control character")
            << QString("1") + QChar(0) + "9" << notANumber(QString("1") + QChar(0));
        // 1,000,000 is the highest card accepted; 1,000,001 and above give noSuchCard quoting the
        // number.
        QTest::newRow("card 1,000,000") << CardCode(1'000'000) << cards(1'000'000, 1'000'000);
        QTest::newRow("card 1,000,000's barcode")
            << cardBarcodeDigits(1'000'000, {}) << cards(1'000'000, 1'000'000);
        QTest::newRow("six zeros with another digit") << "0000004" << says(wrongCheckDigit());
        QTest::newRow("card above the bank") << CardCode(1'000'001) << says(noSuchCard("1000001"));
        QTest::newRow("range past the bank")
            << CardCode(999'999) + "-" + CardCode(1'000'001) << says(noSuchCard("1000001"));
        QTest::newRow("range from above the bank")
            << CardCode(2'000'000) + "-" + CardCode(19) << says(noSuchCard("2000000"));
        QTest::newRow("eighteen digits")
            << CardCode(123'456'789'012'345'678) << says(noSuchCard("123456789012345678"));
        // Twenty nines are more than a 64-bit integer holds; the answer is still a check-digit
        // refusal, not a number error.
        QTest::newRow("overflowing number") << "99999999999999999999" << says(wrongCheckDigit());
        // Arabic-Indic digits are not taken as digits; the quote is the first of the two
        // characters.
        QTest::newRow("non-Latin digits") << QString::fromUtf8("١٩") << notANumber(QString::fromUtf8("١"));
    }
    void directEntry()
    {
        QFETCH(QString, text);
        QFETCH(EntryOutcome, expected);
        // No password is set here, so barcodes carrying a code are refused with needsPassword.
        const EntryOutcome outcome = parseDirectEntry(text, m_auth.authenticator);
        QVERIFY2(sameOutcome(outcome, expected),
                 qPrintable(describe(outcome) + " expected " + describe(expected)));
    }

    void directEntryWithPassword()
    {
        // With a password set, plain card codes and short barcodes need an authentication code,
        // and full barcodes from m_auth.barcode register.
        QVERIFY(m_auth.password.set("ABCDE"));
        using namespace ValidationNotice;
        const QList<QPair<QString, EntryOutcome>> cases = {
            {"19", says(needsAuthCode())},
            {"0000019", says(needsAuthCode())},
            {kitCode(1, 25), says(needsAuthCode())},
            {m_auth.barcode(1), cards(1, 1)},
            {" " + m_auth.barcode(8999) + "\r", cards(8999, 8999)},
            {m_auth.barcodeWithWrongCode(1), says(authCodeMismatch(m_auth.authenticator.codeFor(1)))},
            // The authentication code after it already guards the number, so a wrong check digit is let pass.
            {m_auth.barcode(1).replace(6, 1, "4"), cards(1, 1)},
            {"000000" + m_auth.barcode(1).mid(6), EntryOutcome::ignore()},
            // Six zeros followed by card 1,000,000's own digit are that card, which the fixture's
            // bank has no face for.
            {"0000003" + m_auth.barcode(1).mid(7), says(noCodeWithoutFace(1'000'000))},
            {"00000a" + m_auth.barcode(1).mid(6), notANumber("00000a")},
            // The second part is always a typed card code.
            {m_auth.barcode(1) + "-108", cards(1, 10)},
            {m_auth.barcode(1) + "-" + m_auth.barcode(10), says(wrongCheckDigit())},
            {"", EntryOutcome::ignore()},
            {"importar", EntryOutcome::openImport()},
        };
        // Each failure names its text, so one failing case is told apart from the others.
        for (const auto &[text, expected] : cases) {
            const EntryOutcome outcome = parseDirectEntry(text, m_auth.authenticator);
            QVERIFY2(sameOutcome(outcome, expected), qPrintable(text + ": " + describe(outcome)));
        }

        // When no code can be worked out, the refusal says why instead of quoting an empty code.
        const QString faceless = cardBarcodeDigits(9000, "12345");
        // Card 9000 has no face in the fixture's bank, so no code can be worked out for it.
        QVERIFY(sameOutcome(parseDirectEntry(faceless, m_auth.authenticator), says(noCodeWithoutFace(9000))));
        // Same bank and password under issuer 1234, for which no code is worked out, so even card
        // 1's right barcode is refused.
        const CardAuthenticator badIssuer{*m_auth.bank, m_auth.password, 1234};
        QVERIFY(sameOutcome(parseDirectEntry(m_auth.barcode(1), badIssuer), says(noCodeUnderIssuer(1234))));
        // Cleared so later tests parse without a password.
        m_auth.password.clear();
    }

    void lotEntry_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<EntryOutcome>("expected");
        using namespace ValidationNotice;
        QTest::newRow("card 1") << "19" << cards(1, 1);
        QTest::newRow("trimmed") << " \t19\r\n" << cards(1, 1);
        QTest::newRow("wrong check digit") << "18" << says(wrongCheckDigit());
        // The expected range is the run of 25 cards holding the given card: 30 falls in 26..50,
        // and 999,990 in 999,976..1,000,000, the bank's last run.
        QTest::newRow("kit code") << kitCode(30, 25) << cards(26, 50);
        QTest::newRow("last kit of the bank") << kitCode(999'990, 25) << cards(999'976, 1'000'000);
        QTest::newRow("card 1,000,000's barcode")
            << cardBarcodeDigits(1'000'000, {}) << cards(1'000'000, 1'000'000);
        QTest::newRow("block ending on six zeros with another digit")
            << "99997600000003" << says(wrongLastCheckDigit());
        // Fourteen digits read as two seven-character codes: "0000019" and "0000108" give cards 1
        // to 10.
        QTest::newRow("any block") << "00000190000108" << cards(1, 10);
        QTest::newRow("block backwards names no card") << "00001080000019" << cards(10, 1);
        // Each half's check digit has its own notice, so the first and last cards are told apart.
        QTest::newRow("block wrong first digit") << "00000180000108" << says(wrongFirstCheckDigit());
        QTest::newRow("block wrong last digit") << "00000190000107" << says(wrongLastCheckDigit());
        // The quote is the first half without its last character.
        QTest::newRow("block with letters") << "0000a190000108" << notANumber("0000a1");
        QTest::newRow("block from card 0") << "00000000000108" << EntryOutcome::ignore();
        QTest::newRow("12 characters without password")
            << cardBarcodeDigits(1, "12345") << says(needsPassword());
        // Lot entry has no hyphen ranges; the text is a number error quoting "19-10".
        QTest::newRow("hyphen is no range here") << "19-108" << notANumber("19-10");
        QTest::newRow("one character") << "0" << notANumber("");
        QTest::newRow("card zero") << "00" << EntryOutcome::ignore();
        QTest::newRow("only blanks") << "    " << EntryOutcome::ignore();
        QTest::newRow("card above the bank") << CardCode(1'000'001) << says(noSuchCard("1000001"));
        QTest::newRow("huge card code")
            << CardCode(999'999'999'999'999'999) << says(noSuchCard("999999999999999999"));
        // Five hundred nines are refused on the check digit, not as a number error.
        QTest::newRow("long digits") << QString(500, '9') << says(wrongCheckDigit());
    }
    void lotEntry()
    {
        QFETCH(QString, text);
        QFETCH(EntryOutcome, expected);
        const EntryOutcome outcome = parseLotEntry(text, m_auth.authenticator);
        QVERIFY2(sameOutcome(outcome, expected),
                 qPrintable(describe(outcome) + " expected " + describe(expected)));
    }

    void lotEntryWithPassword()
    {
        QVERIFY(m_auth.password.set("abcde"));
        using namespace ValidationNotice;
        QVERIFY(sameOutcome(parseLotEntry("19", m_auth.authenticator), says(needsAuthCode())));
        QVERIFY(sameOutcome(parseLotEntry(kitCode(1, 25), m_auth.authenticator), says(needsAuthCode())));
        // A full barcode with its code registers just that one card.
        QVERIFY(sameOutcome(parseLotEntry(m_auth.barcode(26), m_auth.authenticator), cards(26, 26)));
        QVERIFY(sameOutcome(parseLotEntry(m_auth.barcodeWithWrongCode(26), m_auth.authenticator),
                            says(authCodeMismatch(m_auth.authenticator.codeFor(26)))));
        m_auth.password.clear();
    }

    void notANumberQuotesOnlyTheStartOfLongTexts()
    {
        // Five thousand letters: the notice must stay under 100 characters, so the quoted part is
        // cut short.
        const EntryOutcome outcome = parseLotEntry(QString(5000, 'x'), m_auth.authenticator);
        QCOMPARE(outcome.action, Action::Notify);
        QVERIFY(outcome.notice.text.size() < 100);
    }

    void fuzzedEntriesEndInADocumentedOutcome()
    {
        // First pass without a password, second with one; each pass has its own fixed seed, so a
        // failure repeats on every run.
        for (bool withPassword : {false, true}) {
            if (withPassword)
                QVERIFY(m_auth.password.set("Q7X2P"));
            EntryFuzzer fuzzer(withPassword ? 77 : 42);
            for (int i = 0; i < 20'000; ++i) {
                const QString text = fuzzer.next();
                // Every text goes to both parsers; direct is true only for parseDirectEntry, the
                // one that may open the import and must give ordered ranges.
                checkInvariants(text, parseDirectEntry(text, m_auth.authenticator), true);
                checkInvariants(text, parseLotEntry(text, m_auth.authenticator), false);
                // A failed QVERIFY2 inside checkInvariants returns only from that helper, so the
                // loop checks for a recorded failure and stops at the first one.
                if (QTest::currentTestFailed())
                    return;
            }
        }
        // The minimums below count both passes and both parsers, 80,000 outcomes in all;
        // OpenImport has no minimum.
        m_auth.password.clear();
        // The texts reach every outcome, not only the refusals.
        for (Action action : {Action::Ignore, Action::Notify, Action::Register})
            QVERIFY2(m_seen[int(action)] > 500, qPrintable(QString::number(m_seen[int(action)])));
    }
};

// Runs without a GUI, since the parsers need no widgets.
QTEST_GUILESS_MAIN(TestEntryParsing)
#include "tst_entryparsing.moc"
