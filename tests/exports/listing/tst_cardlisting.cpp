/*
 * Tests CardListing in three ways: how readRange parses and clamps a typed card range, how row
 * lays out one card's line, and how rebuild fills a LocalTable. A single bank from listingBank is
 * built once and shared by every slot. The table tests write into a TestFolder and read the result
 * back through LocalTable's first/next cursor.
 */
#include "ListingFixture.h"
#include "TestFolder.h"
#include "carddata/CardNumbers.h"
#include "carddata/tables/TableFiles.h"
#include "exports/listing/CardListing.h"
#include "platform/LocalTable.h"

#include <QtTest>

// Lets the listing number choice travel in a QTest data column.
Q_DECLARE_METATYPE(ListingNumbers)

namespace {

// Walks the table from its first record and collects each Numero field, so a test can compare the
// listed cards in table order.
QList<int> listedCards(LocalTable &table)
{
    QList<int> cards;
    for (bool more = table.first(); more; more = table.next())
        cards << table.field("Numero").toInt();
    return cards;
}

} // namespace

class TestCardListing : public QObject
{
    Q_OBJECT

private slots:
    // Built once for the class and shared by every test; no test here changes it.
    void initTestCase() { m_bank = listingBank(); }
    void rangeIsReadAndCutToTheBank_data();
    void rangeIsReadAndCutToTheBank();
    void rowHoldsTheChosenNumbers_data();
    void rowHoldsTheChosenNumbers();
    void cardsWithoutAFaceListEmptyPlaces();
    void eachRebuildReplacesTheTable();
    void unwritableFolderIsReported();

private:
    std::unique_ptr<CardBank> m_bank;
};

void TestCardListing::rangeIsReadAndCutToTheBank_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("expectedFirst");
    QTest::addColumn<int>("expectedLast");
    QTest::newRow("plain") << "1"
                           << "3" << true << 1 << 3;
    // Blanks and tabs around each field are trimmed before parsing.
    QTest::newRow("blanks around") << " 5 "
                                   << "\t12 " << true << 5 << 12;
    // A last card below the first is kept as typed, so the range is simply empty instead of
    // refused.
    QTest::newRow("last below first") << "5"
                                      << "2" << true << 5 << 2;
    // Each bound is clamped on its own: first is raised to 1 and last is cut to 1,000,000, the
    // bank's top in these rows, but last is raised only to 0, as the -99999999999 row shows.
    QTest::newRow("first below 1") << "-7"
                                   << "3" << true << 1 << 3;
    QTest::newRow("past the bank") << "999998"
                                   << "2000000" << true << 999998 << 1000000;
    QTest::newRow("both past the bank") << "2000000"
                                        << "3000000" << true << 1000000 << 1000000;
    // Values past 32 bits still parse and are clamped; only those past 64 bits fail, like the
    // twenty-digit row.
    QTest::newRow("beyond 32 bits") << "3"
                                    << "99999999999999" << true << 3 << 1000000;
    QTest::newRow("last far below") << "1"
                                    << "-99999999999" << true << 1 << 0;
    // Anything that is not a whole number, including an empty field or a decimal comma, gives no
    // range at all.
    QTest::newRow("first not a number") << "abc"
                                        << "3" << false << 0 << 0;
    QTest::newRow("last not a number") << "1"
                                       << "1,5" << false << 0 << 0;
    QTest::newRow("first empty") << ""
                                 << "3" << false << 0 << 0;
    QTest::newRow("overflowing") << "99999999999999999999"
                                 << "3" << false << 0 << 0;
}

void TestCardListing::rangeIsReadAndCutToTheBank()
{
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(bool, valid);
    const std::optional<ListingRange> range = CardListing::readRange(first, last);
    QCOMPARE(range.has_value(), valid);
    if (!valid)
        return;
    // QTEST compares against the named column of the current row without a separate QFETCH.
    QTEST(range->first, "expectedFirst");
    QTEST(range->last, "expectedLast");
}

void TestCardListing::rowHoldsTheChosenNumbers_data()
{
    QTest::addColumn<ListingNumbers>("numbers");
    QTest::addColumn<QStringList>("places");
    QTest::newRow("3 linhas") << ListingNumbers::ThreeRows << card1Places("RB3linhas");
    QTest::newRow("4 linhas") << ListingNumbers::FourRows << card1Places("RB4linhas");
    QTest::newRow("5 linhas") << ListingNumbers::FiveRows << card1Places("RB5linhas");
    QTest::newRow("Diagonal") << ListingNumbers::Diagonal << card1Places("RB5Dia");
}

void TestCardListing::rowHoldsTheChosenNumbers()
{
    QFETCH(ListingNumbers, numbers);
    QFETCH(QStringList, places);
    // A row is the card number, then a dash and the check digit, then 25 places for the chosen
    // numbers; card 1's check digit is 9.
    const QVariantList row = CardListing(*m_bank).row(1, numbers);
    QCOMPARE(row.size(), 27);
    QCOMPARE(row[0].toInt(), 1);
    QCOMPARE(row[1].toString(), QString("-9"));
    QStringList listed;
    // Entries from index 2 on are the 25 places, compared with the fixture's spelled-out lists.
    for (qsizetype i = 2; i < row.size(); ++i)
        listed << row[i].toString();
    QCOMPARE(listed, places);
}

void TestCardListing::cardsWithoutAFaceListEmptyPlaces()
{
    // Card 9000 lies past the built-in faces, so only its number and check digit are filled.
    const QVariantList row = CardListing(*m_bank).row(9000, ListingNumbers::FiveRows);
    QCOMPARE(row[1].toString(), QString("-") + checkDigit(9000));
    for (qsizetype i = 2; i < row.size(); ++i)
        QCOMPARE(row[i].toString(), QString());
    // The bank's last card has a face from the fixture; only its check digit, 3, is checked here.
    QCOMPARE(CardListing(*m_bank).row(1000000, ListingNumbers::ThreeRows)[1].toString(), QString("-3"));
}

void TestCardListing::eachRebuildReplacesTheTable()
{
    TestFolder dir;
    dir.write("cartelaslista.cds", "not a table"); // a damaged leftover is replaced, whatever its case
    LocalTable table(dir.folder(), TableFiles::cardListing().fileName);
    const CardListing listing(*m_bank);
    QString error;
    // The same table object is rebuilt each time and each call drops what was there, so 3..7 gives
    // exactly five records.
    QVERIFY2(listing.rebuild(table, TableFiles::cardListing(), {3, 7}, ListingNumbers::ThreeRows, &error),
             qPrintable(error));
    QCOMPARE(listedCards(table), (QList<int>{3, 4, 5, 6, 7}));
    QVERIFY(table.close());

    // An empty range 9..8 still succeeds and leaves no records; the next rebuild then refills the
    // same table with card 2 alone.
    QVERIFY2(listing.rebuild(table, TableFiles::cardListing(), {9, 8}, ListingNumbers::Diagonal, &error),
             qPrintable(error));
    QCOMPARE(table.recordCount(), 0);
    QVERIFY2(listing.rebuild(table, TableFiles::cardListing(), {2, 2}, ListingNumbers::Diagonal, &error),
             qPrintable(error));
    QVERIFY(table.close());

    // A fresh table object shows what reached the file after close.
    LocalTable reopened(dir.folder(), "c:CartelasLista.cds");
    QVERIFY(reopened.open());
    QCOMPARE(listedCards(reopened), QList<int>{2});
    QCOMPARE(reopened.fields().size(), 27);
    // The diagonal puts face places 1, 7, 13, 19 and 25 into N1..N5, so N2 is place 7 and N6
    // onwards stay empty; only two characters of the face number are compared.
    const std::string_view diagonalSecond = m_bank->faceNumber(2, 7);
    QCOMPARE(reopened.field("N2").toString(), QString::fromLatin1(diagonalSecond.data(), 2));
    QCOMPARE(reopened.field("N6").toString(), QString());
}

void TestCardListing::unwritableFolderIsReported()
{
    // A folder that does not exist makes rebuild return false and fill the error text.
    LocalTable table(WorkingFolder("/no/such/folder"), TableFiles::cardListing().fileName);
    QString error;
    QVERIFY(!CardListing(*m_bank).rebuild(table, TableFiles::cardListing(), {1, 3}, ListingNumbers::ThreeRows,
                                          &error));
    QVERIFY(!error.isEmpty());
}

QTEST_GUILESS_MAIN(TestCardListing)
#include "tst_cardlisting.moc"
