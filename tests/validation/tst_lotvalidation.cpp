/*
 * Exercises LotValidation, the non-visual layer that chooses a lot, numbers its launches and
 * registers card entries into a ValidationRegister kept in a fresh folder. Every test builds a
 * LotFixture and must call chooseLot before any entry is taken. Results are checked through the
 * validation's counters and by reading entries back from the register as (card, lot, launch)
 * triples built by inLot. Removal of reported cards, deletion of lots and launches, the launch
 * limit, restart and the password rule all run through the same fixture.
 */
#include "TestFolder.h"
#include "ValidationFixture.h"
#include "validation/LotValidation.h"

namespace {

using Choice = LotValidation::Choice;

// The card bank is large: one for all the tests, with the password cleared before each.
AuthFixture &sharedAuth()
{
    // Function-local static: built on the first call and kept for the whole run, so any state a
    // test leaves in it other than the password carries into later tests.
    static AuthFixture auth;
    auth.password.clear();
    return auth;
}

// A register in a fresh folder and the lot validation over it.
struct LotFixture
{
    // Members are built in declaration order: the folder must exist before the register opens in
    // it, and the register before the validation that takes it.
    TestFolder dir;
    AuthFixture &auth = sharedAuth();
    ValidationRegister reg{dir.folder()};
    LotValidation lot{reg, auth.authenticator};

    // On failure QVERIFY only returns from the constructor, leaving a fixture whose register is
    // not open; the failure is still recorded against the running test.
    LotFixture() { QVERIFY(reg.open()); }

    // Wraps the number in a CardCode so tests can enter single cards as plain integers.
    LotValidation::EntryResult enter(qint64 card) { return lot.registerEntry(CardCode(card)); }
};

// Field order is card, lot, launch; both lot and launch are set, unlike the unassigned entries
// tests build with std::nullopt.
RegisterEntry inLot(int numero, int lote, int lan)
{
    return {numero, lote, lan};
}

} // namespace

class TestLotValidation : public QObject
{
    Q_OBJECT

private slots:
    void launchesAreNumberedPerEntry()
    {
        LotFixture f;
        // Entries are refused until chooseLot succeeds.
        QVERIFY(!f.lot.acceptsEntries());
        QVERIFY(!f.enter(1).inserted); // no lot chosen yet
        // Blanks around the number are trimmed; a fresh lot starts its counter at 1 and becomes
        // the lot in view.
        QCOMPARE(f.lot.chooseLot(" 7 "), Choice::Open);
        QCOMPARE(f.lot.launchCounter(), 1);
        QCOMPARE(f.lot.viewLot(), 7);
        // Each accepted entry takes the current counter as its launch and then advances it: card 1
        // gets launch 1, card 10 launch 2, leaving the counter at 3.
        QCOMPARE(f.enter(1).inserted, 1);
        QCOMPARE(f.enter(10).inserted, 1);
        QVERIFY(f.reg.entry(1) == inLot(1, 7, 1));
        QVERIFY(f.reg.entry(10) == inLot(10, 7, 2));
        QCOMPARE(f.lot.launchCounter(), 3);

        // An entry that registers nothing uses no launch number.
        const LotValidation::EntryResult again = f.enter(10);
        QCOMPARE(again.inserted, 0);
        // The already registered card comes back in reported with its stored lot and launch.
        QVERIFY((again.reported == std::vector<RegisterEntry>{inLot(10, 7, 2)}));
        QCOMPARE(f.lot.launchCounter(), 3);

        // A resumed lot goes on under its last launch number.
        f.lot.returnToLotChoice();
        // Leaving the lot stops entries and clears the view, while the register keeps the lot's
        // cards.
        QVERIFY(!f.lot.acceptsEntries());
        QCOMPARE(f.lot.viewLot(), LotValidation::kNoLotView);
        // Resuming sets the counter to the highest launch stored for the lot, here 2, so the next
        // card joins launch 2 instead of starting launch 3.
        QCOMPARE(f.lot.chooseLot("7"), Choice::Open);
        QCOMPARE(f.lot.launchCounter(), 2);
        QCOMPARE(f.enter(2).inserted, 1);
        QVERIFY(f.reg.entry(2) == inLot(2, 7, 2));
    }

    void notALot_data()
    {
        QTest::addColumn<QString>("text");
        // Empty and blank text, letters, a fraction, trailing letters, a number beyond the int
        // range, a sign split from its digits by a blank, and a word longer than INICIA all count
        // as no lot.
        for (const char *text : {"", "   ", "abc", "7.5", "7a", "99999999999", "- 7", "INICIAR"})
            QTest::newRow(text) << QString::fromLatin1(text);
    }
    void notALot()
    {
        QFETCH(QString, text);
        LotFixture f;
        QCOMPARE(f.lot.chooseLot("7"), Choice::Open);
        // A rejected choice leaves the lot chosen before it open and unchanged.
        QCOMPARE(f.lot.chooseLot(text), Choice::NotALot);
        QCOMPARE(f.lot.currentLot(), std::optional<int>(7));
    }

    void aBlockIsOneLaunchAndReportsRegisteredCards()
    {
        LotFixture f;
        // Card 30 is stored with no lot or launch and card 31 in lot 3 launch 4; both fall inside
        // the block entered below.
        QVERIFY(f.reg.insert({30, std::nullopt, std::nullopt}));
        QVERIFY(f.reg.insert(inLot(31, 3, 4)));
        QCOMPARE(f.lot.chooseLot("7"), Choice::Open);
        // A whole block counts as one entry: all its new cards get launch 1 and the counter
        // advances once, to 2.
        const LotValidation::EntryResult result = f.lot.registerEntry(kitCode(30, 25));
        // Of the block's 25 cards the two stored before are skipped, so 23 are inserted, and both
        // skipped cards are reported, the unassigned one included.
        QCOMPARE(result.inserted, 23);
        QVERIFY((result.reported ==
                 std::vector<RegisterEntry>{{30, std::nullopt, std::nullopt}, inLot(31, 3, 4)}));
        QCOMPARE(cardsOf(f.reg.lotEntries(7)).size(), 23);
        QVERIFY(f.reg.entry(50) == inLot(50, 7, 1));
        QCOMPARE(f.lot.launchCounter(), 2);
        // Skipped cards keep their earlier lot and launch.
        QVERIFY(f.reg.entry(31) == inLot(31, 3, 4));
    }

    void exclui_data()
    {
        QTest::addColumn<int>("highestLaunchBefore");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<int>("counterAfter");
        // Card 1 was registered in lot 7 under launch 2; the lot resumes with counter 2.
        QTest::newRow("card of the launch in progress") << 2 << "EXCLUI" << true << 1;
        // With card 5 under launch 3 the lot resumes at 3, so removing card 1 of launch 2 leaves
        // the counter alone; with both at launch 2, removing a card of the current launch takes
        // the counter back by one.
        QTest::newRow("card of an earlier launch") << 3 << "EXCLUI" << true << 3;
        QTest::newRow("blanks around the word") << 2 << " EXCLUI " << true << 1;
        // After trimming, the word must match exactly; a longer word or nothing deletes no card
        // and keeps the counter.
        QTest::newRow("other word") << 2 << "EXCLUIR" << false << 2;
        QTest::newRow("nothing typed") << 2 << "" << false << 2;
    }
    void exclui()
    {
        QFETCH(int, highestLaunchBefore);
        QFETCH(QString, confirmation);
        QFETCH(bool, deleted);
        QFETCH(int, counterAfter);
        LotFixture f;
        // Card 5 sets the lot's highest launch, which becomes the counter when lot 7 is chosen.
        QVERIFY(f.reg.insert(inLot(1, 7, 2)));
        QVERIFY(f.reg.insert(inLot(5, 7, highestLaunchBefore)));
        QCOMPARE(f.lot.chooseLot("7"), Choice::Open);
        // Re-entering card 1 inserts nothing and leaves exactly one reported card for
        // removeReported to act on.
        QCOMPARE(f.enter(1).reported.size(), size_t(1));
        const LotValidation::Change change = f.lot.removeReported(confirmation);
        QCOMPARE(change.done, deleted);
        QCOMPARE(f.reg.contains(1), !deleted);
        // Only the reported card is removed; other cards of the same lot stay.
        QVERIFY(f.reg.contains(5));
        QCOMPARE(f.lot.launchCounter(), counterAfter);
        QVERIFY(!f.lot.removeReported("EXCLUI").done); // the report is used once
    }

    void excluiNeverTakesTheCounterBelowOne()
    {
        LotFixture f;
        QVERIFY(f.reg.insert(inLot(1, 7, 1)));
        QCOMPARE(f.lot.chooseLot("7"), Choice::Open);
        QCOMPARE(f.lot.launchCounter(), 1);
        QCOMPARE(f.enter(1).reported.size(), size_t(1));
        QVERIFY(f.lot.removeReported("EXCLUI").done);
        // Card 1 sits in launch 1, the current one, yet the counter stays at its floor of 1
        // instead of dropping to 0.
        QCOMPARE(f.lot.launchCounter(), 1);
    }

    void theNinetyNinthLaunchClosesTheLot()
    {
        LotFixture f;
        QCOMPARE(f.lot.chooseLot("5"), Choice::Open);
        // Single cards 1 to 98 take launches 1 to 98, and none of them closes the lot.
        for (int card = 1; card < 99; ++card)
            QVERIFY(!f.enter(card).lotClosed);
        const LotValidation::EntryResult last = f.enter(99);
        QVERIFY(last.lotClosed);
        // The 99th card takes launch 99; the counter stays at kLaunchLimit instead of moving on,
        // and the lot leaves entry mode.
        QCOMPARE(f.lot.launchCounter(), LotValidation::kLaunchLimit);
        QVERIFY(!f.lot.acceptsEntries());
        QCOMPARE(f.lot.viewLot(), LotValidation::kNoLotView);
        QVERIFY(f.reg.entry(99) == inLot(99, 5, 99));

        QCOMPARE(f.lot.chooseLot("5"), Choice::Open); // resumed under launch 99
        QCOMPARE(f.lot.launchCounter(), 99);
        // Resumed at 99, the lot closes again on its first new card.
        QVERIFY(f.enter(200).lotClosed);

        // A stored launch of 100 makes lot 6 Full: it does not open, and entries are ignored and
        // never registered.
        QVERIFY(f.reg.insert(inLot(300, 6, 100)));
        QCOMPARE(f.lot.chooseLot("6"), Choice::Full);
        QVERIFY(!f.lot.acceptsEntries());
        QCOMPARE(f.enter(301).outcome.action, EntryOutcome::Action::Ignore);
        QVERIFY(!f.reg.contains(301));
    }

    void deletingALotOrALaunch_data()
    {
        QTest::addColumn<QString>("lotText");
        QTest::addColumn<QString>("launchText");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QList<int>>("lot7Left");
        const QList<int> all = {1, 2, 3, 4, 5, 6};
        // Lot 7 ends up with cards 1 to 6 in launches 1, 2 and 3, two cards each, so deleting
        // launch 2 removes cards 3 and 4.
        QTest::newRow("one launch") << "7"
                                    << "2"
                                    << "EXCLUI" << QList<int>{1, 2, 5, 6};
        QTest::newRow("launch 0 is the whole lot") << "7"
                                                   << "0"
                                                   << "EXCLUI" << QList<int>{};
        QTest::newRow("empty launch is the whole lot") << " 7 "
                                                       << ""
                                                       << "EXCLUI" << QList<int>{};
        // A launch that is not a number, an unconfirmed deletion and a lot that is not a number
        // each delete nothing.
        QTest::newRow("launch not a number deletes nothing") << "7"
                                                             << "2x"
                                                             << "EXCLUI" << all;
        QTest::newRow("not confirmed") << "7"
                                       << "2"
                                       << "EXCLU" << all;
        QTest::newRow("lot not a number") << "sete"
                                          << "2"
                                          << "EXCLUI" << all;
        // Lot 8 holds cards but is not the lot in view, so it cannot be deleted here; a launch
        // with no cards deletes nothing either.
        QTest::newRow("a lot outside the view") << "8"
                                                << "0"
                                                << "EXCLUI" << all;
        QTest::newRow("a launch without cards") << "7"
                                                << "9"
                                                << "EXCLUI" << all;
    }
    void deletingALotOrALaunch()
    {
        QFETCH(QString, lotText);
        QFETCH(QString, launchText);
        QFETCH(QString, confirmation);
        QFETCH(QList<int>, lot7Left);
        LotFixture f;
        QCOMPARE(f.lot.chooseLot("8"), Choice::Open);
        QCOMPARE(f.lot.registerEntry(kitCode(13, 12)).inserted, 12); // lot 8: cards 13 to 24
        f.lot.returnToLotChoice();
        QCOMPARE(f.lot.chooseLot("7"), Choice::Open);
        // Each of the three codes inserts two cards under a launch of its own, which leaves the
        // counter at 4.
        for (const char *entry : {"00000190000027", "00000350000043", "00000510000060"})
            QCOMPARE(f.lot.registerEntry(QString::fromLatin1(entry)).inserted, 2); // launches 1, 2 and 3
        // Deletion mode stops entries until deleteLotOrLaunch runs, whatever it decides.
        f.lot.beginLotDeletion();
        QVERIFY(!f.lot.acceptsEntries());
        f.lot.deleteLotOrLaunch(lotText, launchText, confirmation);
        QCOMPARE(cardsOf(f.reg.lotEntries(7)), lot7Left);
        // Lot 8 keeps its 12 cards in every row.
        QCOMPARE(cardsOf(f.reg.lotEntries(8)).size(), 12);
        QVERIFY(f.lot.acceptsEntries());
        QCOMPARE(f.lot.launchCounter(), 4); // the counter is not given back
    }

    void restartEmptiesEveryLot()
    {
        LotFixture f;
        // registerRange adds 50 cards and card 60 goes in with no lot, 51 in all.
        QVERIFY(f.reg.registerRange(1, 50, 3, 1).ok);
        QVERIFY(f.reg.insert({60, std::nullopt, std::nullopt}));
        // INICIA only asks; nothing is deleted until restart() runs.
        QCOMPARE(f.lot.chooseLot("INICIA"), Choice::AskRestart);
        QCOMPARE(f.reg.count(), 51);
        QVERIFY(f.lot.restart().done);
        QCOMPARE(f.reg.count(), 0);
        VERIFY_REGISTER_MATCHES_FILE(f.reg);
    }

    void withAPasswordOnlyBarcodesAreTaken()
    {
        LotFixture f;
        // Once a password is set, plain cards and whole blocks are refused with a notice asking
        // for the authentication code.
        QVERIFY(f.auth.password.set("ABCDE"));
        QCOMPARE(f.lot.chooseLot("4"), Choice::Open);
        QCOMPARE(f.enter(1).outcome.notice, ValidationNotice::needsAuthCode());
        QCOMPARE(f.lot.registerEntry(kitCode(1, 25)).outcome.notice, ValidationNotice::needsAuthCode());
        // A barcode the fixture builds for card 77 carries a valid code and goes in as one card of
        // launch 1.
        QCOMPARE(f.lot.registerEntry(f.auth.barcode(77)).inserted, 1);
        QVERIFY(f.reg.entry(77) == inLot(77, 4, 1));
        QCOMPARE(f.reg.count(), 1);
    }
};

// QTEST_GUILESS_MAIN creates only a QCoreApplication, so these tests run without widgets.
QTEST_GUILESS_MAIN(TestLotValidation)
#include "tst_lotvalidation.moc"
