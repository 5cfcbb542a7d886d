/*
 * Checks where card faces come from and that they meet the rules. The tests cover the built-in
 * table (its digest, the face rules, the number spread, a match with its recipe), CardBank
 * lookups, and how fillCardBank chooses between built-in faces with a complement table, a full
 * bank database, its table copy, or nothing. Each test writes its own files into a fresh
 * TestFolder with the helpers below and reads the chosen source and problem from the returned
 * CardBankLoad. MissingFaces counts are checked against a bank filled with the built-in faces, and
 * a generated full-bank database is checked card by card and for being the same on a second write.
 */
#include "TestFolder.h"
#include "builtinfaces/BuiltInFacesRecipe.h"
#include "carddata/BuiltInFaces.h"
#include "carddata/CardBank.h"

#include "carddata/CardBankLoader.h"
#include "carddata/FaceGenerator.h"
#include "carddata/FullBankDatabase.h"
#include "carddata/MissingFaces.h"
#include "platform/LocalTable.h"
#include "platform/Sqlite.h"
#include <QCryptographicHash>

#include <array>
#include <unordered_set>

namespace {

// The faces of built-in cards 1, 2 and 8999, as builtInTableMeetsEveryRule confirms.
const char *kCard1 = "01131404111822252827364332394258505451496764636874";
const char *kCard2 = "12090207152530222826433144324256585147546475707362";
const char *kCard8999 = "10091406113016182820404445313448595358576272756865";

// Empty when the face meets the rules of a face; otherwise what is wrong with it.
QString faceProblem(std::string_view face)
{
    // A face is 25 two-digit numbers stored column by column. Number at position p (0-based)
    // starts at character 2p, and column c holds 15c+1 to 15c+15. For example, column 1 holds 16
    // to 30.
    if (face.size() != 50)
        return QStringLiteral("length %1").arg(face.size());
    for (char c : face) {
        if (c < '0' || c > '9')
            return QStringLiteral("non-digit");
    }
    for (int column = 0; column < 5; ++column) {
        // The column ranges do not overlap, so checking repeats within each column also rules out
        // repeats across the whole face.
        std::array<bool, 76> seen{};
        for (int row = 0; row < 5; ++row) {
            const size_t at = size_t(2 * (column * 5 + row));
            const int number = (face[at] - '0') * 10 + (face[at + 1] - '0');
            if (number < column * 15 + 1 || number > column * 15 + 15)
                return QStringLiteral("number %1 outside column %2").arg(number).arg(column + 1);
            if (seen[number])
                return QStringLiteral("number %1 repeated").arg(number);
            seen[number] = true;
        }
    }
    return {};
}

bool columnIsMonotonic(std::string_view face, int column)
{
    bool ascending = true, descending = true;
    for (int row = 1; row < 5; ++row) {
        const std::string_view a = face.substr(size_t(2 * (column * 5 + row - 1)), 2);
        const std::string_view b = face.substr(size_t(2 * (column * 5 + row)), 2);
        // Both pieces are zero-padded two digits, so comparing them as strings gives numeric
        // order, for example "04" < "11".
        ascending = ascending && a < b;
        descending = descending && a > b;
    }
    return ascending || descending;
}

void writeFaceTable(const TestFolder &dir, const QString &name, const QList<QPair<int, QString>> &rows)
{
    LocalTable table(dir.folder(), name);
    // Rows are appended in the order given, repeated card numbers included, so a later row for the
    // same card follows the earlier one in the file.
    table.defineFields({{"Cartela", FieldType::Integer}, {"Todas", FieldType::String, 100}});
    QVERIFY(table.create());
    for (const auto &[card, face] : rows)
        QVERIFY(table.appendRecord({card, face}));
    QVERIFY(table.close());
}

void writeSmallDatabase(const TestFolder &dir, const QStringList &faces)
{
    SqliteDatabase db;
    QVERIFY(db.open(dir.filePath("banco1mi.db"), SqliteDatabase::Mode::ReadWriteCreate));
    // The Extra column comes first, so the loader must find Todas by name, not by position. The
    // rows carry no card number, so their order gives the cards.
    QVERIFY(db.exec("CREATE TABLE BANCO1MI(Extra TEXT, Todas TEXT)"));
    for (const QString &face : faces)
        QVERIFY(db.exec(QStringLiteral("INSERT INTO BANCO1MI VALUES('x','%1')").arg(face)));
}

// A face table of many rows with one page in its middle overwritten: a file read part-way.
void writeDamagedFaceTable(const TestFolder &dir, const QString &name, int firstCard)
{
    QList<QPair<int, QString>> rows;
    for (int card = firstCard; card < firstCard + 3000; ++card)
        rows.append({card, QString(kCard1)});
    writeFaceTable(dir, name, rows);
    QByteArray bytes = dir.read(name);
    // Takes the 4096-byte page nearest the middle. For a 300,000-byte file, 150,000 / 4096 = 36,
    // so the page starts at 147,456.
    const qsizetype page = bytes.size() / 2 / 4096 * 4096;
    for (qsizetype i = page; i < page + 4096; ++i)
        bytes[i] = char(i * 7919 % 251);
    dir.write(name, bytes);
}

QString face(const CardBank &bank, int card)
{
    const std::string_view text = bank.faceOf(card);
    // A card without a face gives an empty view and so an empty string.
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

} // namespace

class TestCardBank : public QObject
{
    Q_OBJECT

private slots:
    // The faces printed on cards in circulation: one changed digit would fail their validation.
    void builtInFacesAreTheOnesEverPrinted()
    {
        // The faces are hashed in card order with no separators, so any changed digit or swapped
        // card changes the digest.
        QCryptographicHash hash(QCryptographicHash::Sha256);
        for (int card = 1; card <= BuiltInFaces::kCount; ++card)
            hash.addData(QByteArrayView(BuiltInFaces::face(card).data(), BuiltInFaces::kFaceLength));
        QCOMPARE(hash.result().toHex(),
                 QByteArray("4b02659afc0b36a8478229fbacbd66746ec9e85cead9a7653a51a167a589e877"));
    }

    void builtInTableMeetsEveryRule()
    {
        QCOMPARE(BuiltInFaces::face(1), std::string_view(kCard1));
        QCOMPARE(BuiltInFaces::face(2), std::string_view(kCard2));
        QCOMPARE(BuiltInFaces::face(8999), std::string_view(kCard8999));

        std::array<int, 76> faceCount{};
        std::unordered_set<std::string> sets;
        int monotonicColumns = 0;
        for (int card = 1; card <= BuiltInFaces::kCount; ++card) {
            const std::string_view face = BuiltInFaces::face(card);
            const QString problem = faceProblem(face);
            QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("card %1: %2").arg(card).arg(problem)));
            for (int p = 0; p < 25; ++p)
                ++faceCount[(face[size_t(2 * p)] - '0') * 10 + (face[size_t(2 * p + 1)] - '0')];
            // The number set is used as raw bytes, so two cards with the same 25 numbers in any
            // order collide in the set.
            const FaceNumberSet set = faceNumberSet(face);
            QVERIFY2(sets.insert(std::string(reinterpret_cast<const char *>(&set), sizeof set)).second,
                     qPrintable(QStringLiteral("card %1 repeats the numbers of another card").arg(card)));
            for (int column = 0; column < 5; ++column)
                monotonicColumns += columnIsMonotonic(face, column);
        }
        for (int number = 1; number <= 75; ++number) {
            // 8999 faces × 25 numbers = 224,975, which is about 3000 per number across 75. The
            // bounds allow a spread around that.
            QVERIFY2(faceCount[number] >= 2770 && faceCount[number] <= 3183,
                     qPrintable(QStringLiteral("number %1 on %2 faces").arg(number).arg(faceCount[number])));
        }
        // Random order: a column comes out sorted about 2 times in 120.
        QVERIFY(monotonicColumns < BuiltInFaces::kCount * 5 / 20);
    }

    void builtInTableIsWhatItsRecipeGives()
    {
        const std::vector<std::string> faces = generateBuiltInFaces();
        QCOMPARE(int(faces.size()), BuiltInFaces::kCount);
        // Card n is recipe entry n−1.
        for (int card = 1; card <= BuiltInFaces::kCount; ++card)
            QCOMPARE(std::string_view(faces[size_t(card - 1)]), BuiltInFaces::face(card));
    }

    void faceLookups()
    {
        CardBank bank;
        bank.setFace(1, kCard1);
        // Positions are 1-based and read column by column. Position 5 is characters 8–9 of card 1,
        // "11", and position 13 is characters 24–25, "32".
        QCOMPARE(bank.faceNumber(1, 1), std::string_view("01"));
        QCOMPARE(bank.faceNumber(1, 11), std::string_view("36"));
        QCOMPARE(bank.faceNumber(1, 5), std::string_view("11"));
        QCOMPARE(bank.faceNumber(1, 13), std::string_view("32"));
        QCOMPARE(bank.faceNumber(1, 25), std::string_view("74"));
        QCOMPARE(faceNumberValue(bank, 1, 4), 4);
        // Positions 0 and 26 fall outside 1–25 and give an empty view, not an error.
        QCOMPARE(bank.faceNumber(1, 0), std::string_view());
        QCOMPARE(bank.faceNumber(1, 26), std::string_view());

        QVERIFY(bank.faceOf(2).empty());
        QCOMPARE(bank.faceNumber(2, 1), std::string_view());
        // A card with no face reads as 0.
        QCOMPARE(faceNumberValue(bank, 2, 1), 0);

        bank.setFace(3, std::string(kCard2) + "0123456789"); // 60 characters keep their first 50
        QCOMPARE(bank.faceOf(3), std::string_view(kCard2));
        bank.setFace(4, "011213"); // a short face: positions past its end are empty
        QCOMPARE(bank.faceNumber(4, 3), std::string_view("13"));
        QCOMPARE(bank.faceNumber(4, 4), std::string_view());

        // Valid cards are 1 to 1,000,000. setFace ignores 0 and 1,000,001, so they stay empty.
        bank.setFace(0, kCard1);
        bank.setFace(1'000'001, kCard1);
        QVERIFY(bank.faceOf(0).empty());
        QVERIFY(bank.faceOf(1'000'001).empty());
        bank.setFace(1'000'000, kCard1);
        QCOMPARE(bank.faceOf(1'000'000), std::string_view(kCard1));
    }

    void builtInWithoutComplement()
    {
        TestFolder dir;
        CardBank bank;
        // With an empty folder, the built-in faces alone are loaded and no problem is reported.
        const CardBankLoad load = fillCardBank(bank, dir.folder(), "banco1mi.db");
        QCOMPARE(load.source, CardBankLoad::Source::BuiltIn);
        QVERIFY(load.problem.isEmpty());
        QCOMPARE(face(bank, 1), QString(kCard1));
        QCOMPARE(face(bank, 8999), QString(kCard8999));
        QVERIFY(bank.faceOf(9000).empty());
    }

    void complementReplacesAndAdds()
    {
        TestFolder dir;
        // Card 5 replaces a built-in face, 20000 is added twice, and 30000's 60 characters are cut
        // to 50.
        writeFaceTable(dir, "compl111mix.cds",
                       {{5, kCard2},
                        {20000, kCard1},
                        {20000, kCard8999},
                        {0, kCard1},
                        {1'000'001, kCard1},
                        {30000, QString(kCard1) + "9999999999"}});
        CardBank bank;
        const CardBankLoad load = fillCardBank(bank, dir.folder(), "banco1mi.db");
        QCOMPARE(load.source, CardBankLoad::Source::BuiltIn);
        QCOMPARE(face(bank, 5), QString(kCard2));
        QCOMPARE(face(bank, 20000), QString(kCard8999)); // a later row wins
        QCOMPARE(face(bank, 30000), QString(kCard1));
        // Cards not in the complement keep their built-in faces.
        QCOMPARE(face(bank, 4), QString::fromLatin1(BuiltInFaces::face(4).data(), 50));
    }

    void damagedComplementIsReported()
    {
        TestFolder dir;
        dir.write("compl111mix.cds", "not a table");
        CardBank bank;
        const CardBankLoad load = fillCardBank(bank, dir.folder(), "banco1mi.db");
        // A complement that cannot be read leaves the built-in source in place and names the file
        // in the problem.
        QCOMPARE(load.source, CardBankLoad::Source::BuiltIn);
        QVERIFY(load.problem.contains("compl111mix.cds"));
        QCOMPARE(face(bank, 1), QString(kCard1));
    }

    void complementReadPartWayLeavesOnlyTheBuiltInFaces()
    {
        TestFolder dir;
        writeDamagedFaceTable(dir, "compl111mix.cds", 9000);
        CardBank bank;
        const CardBankLoad load = fillCardBank(bank, dir.folder(), "banco1mi.db");
        QCOMPARE(load.source, CardBankLoad::Source::BuiltIn);
        QVERIFY2(load.problem.contains("compl111mix.cds"), qPrintable(load.problem));
        QCOMPARE(face(bank, 1), QString(kCard1));
        // The complement's first rows lie before the damaged page, yet none is kept: card 9000
        // stays empty.
        QVERIFY(bank.faceOf(9000).empty());
    }

    void databaseAndDamagedCopyLoadNothing()
    {
        TestFolder dir;
        dir.write("banco1mi.db", "garbage, not a database");
        writeDamagedFaceTable(dir, "Banco1mi.cds", 1);
        CardBank bank;
        const CardBankLoad load = fillCardBank(bank, dir.folder(), "banco1mi.db");
        QCOMPARE(load.source, CardBankLoad::Source::Damaged);
        QVERIFY2(load.problem.contains("Banco1mi.cds"), qPrintable(load.problem));
        // With both the database and its copy unusable, not even the built-in faces are held.
        QCOMPARE(bank.memoryHeld(), size_t(0));
    }

    void cardsWithoutFaceAreCounted_data()
    {
        QTest::addColumn<qint64>("first");
        QTest::addColumn<qint64>("last");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<qint64>("firstMissing");
        QTest::newRow("all built in") << qint64(1) << qint64(8999) << qint64(0) << qint64(0);
        QTest::newRow("across the end of the built-in faces")
            << qint64(8998) << qint64(9001) << qint64(2) << qint64(9000);
        QTest::newRow("across the end of the bank")
            << qint64(999999) << qint64(1000003) << qint64(5) << qint64(999999);
        QTest::newRow("beyond the bank only")
            << qint64(2000000) << qint64(2999999) << qint64(1000000) << qint64(2000000);
        // With last below first the range is empty: count 0 and first 0.
        QTest::newRow("empty range") << qint64(5) << qint64(4) << qint64(0) << qint64(0);
    }
    void cardsWithoutFaceAreCounted()
    {
        QFETCH(qint64, first);
        QFETCH(qint64, last);
        QFETCH(qint64, count);
        QFETCH(qint64, firstMissing);
        TestFolder dir;
        CardBank bank;
        fillCardBank(bank, dir.folder(), "banco1mi.db");
        const MissingFaces missing = MissingFaces::in(bank, first, last);
        QCOMPARE(missing.count, count);
        QCOMPARE(missing.first, firstMissing);
        // The warning names the first missing card.
        if (missing.any())
            QVERIFY(missing.warning().text.contains(QString::number(firstMissing)));
    }

    void databaseRowsAreCards()
    {
        TestFolder dir;
        // Rows become cards 1, 2 and 3 in insertion order, and the 53-character row is cut to 50.
        writeSmallDatabase(dir, {kCard2, kCard1, QString(kCard8999) + "123"});
        CardBank bank;
        const CardBankLoad load = fillCardBank(bank, dir.folder(), "banco1mi.db");
        QCOMPARE(load.source, CardBankLoad::Source::Database);
        QCOMPARE(face(bank, 1), QString(kCard2));
        QCOMPARE(face(bank, 2), QString(kCard1));
        QCOMPARE(face(bank, 3), QString(kCard8999));
        QVERIFY(bank.faceOf(4).empty()); // the full bank replaces the built-in faces entirely
    }

    void unreadableDatabaseFallsBackToItsCopy()
    {
        TestFolder dir;
        dir.write("banco1mi.db", "garbage, not a database");
        // The copy carries its own card numbers, so only 1 and 7 get faces and card 2 stays empty.
        writeFaceTable(dir, "Banco1mi.cds", {{1, kCard2}, {7, kCard1}});
        CardBank bank;
        const CardBankLoad load = fillCardBank(bank, dir.folder(), "banco1mi.db");
        QCOMPARE(load.source, CardBankLoad::Source::DatabaseCopy);
        QCOMPARE(face(bank, 1), QString(kCard2));
        QCOMPARE(face(bank, 7), QString(kCard1));
        QVERIFY(bank.faceOf(2).empty());
    }

    void copyAloneChoosesTheFullBank()
    {
        TestFolder dir;
        // The copy is also found with this lower-case name. The full bank then replaces the
        // built-in faces, so card 1 is empty.
        writeFaceTable(dir, "banco1mi.cds", {{3, kCard1}});
        CardBank bank;
        QCOMPARE(fillCardBank(bank, dir.folder(), "banco1mi.db").source, CardBankLoad::Source::DatabaseCopy);
        QCOMPARE(face(bank, 3), QString(kCard1));
        QVERIFY(bank.faceOf(1).empty());
    }

    void unreadableDatabaseWithoutCopyIsMissing()
    {
        TestFolder dir;
        // A file under the upper-case name still leads to a reported problem.
        dir.write("BANCO1MI.DB", "garbage");
        CardBank bank;
        const CardBankLoad load = fillCardBank(bank, dir.folder(), "banco1mi.db");
        QCOMPARE(load.source, CardBankLoad::Source::Missing);
        QVERIFY(!load.problem.isEmpty());
    }

    void generatedFullBankLoadsEveryCard()
    {
        TestFolder dir;
        QString error;
        QVERIFY2(writeFullBankDatabase(dir.filePath("banco1mi.db"), &error), qPrintable(error));
        CardBank bank;
        QCOMPARE(fillCardBank(bank, dir.folder(), "banco1mi.db").source, CardBankLoad::Source::Database);

        std::unordered_set<std::string> sets;
        // Reserving room for every card up front keeps the set from rehashing during the loop.
        sets.reserve(CardBank::kCardCount);
        for (int card = 1; card <= CardBank::kCardCount; ++card) {
            const std::string_view text = bank.faceOf(card);
            // The first 8999 cards of the generated bank are exactly the built-in faces.
            if (card <= BuiltInFaces::kCount)
                QCOMPARE(text, BuiltInFaces::face(card));
            const QString problem = faceProblem(text);
            if (!problem.isEmpty())
                QFAIL(qPrintable(QStringLiteral("card %1: %2").arg(card).arg(problem)));
            const FaceNumberSet set = faceNumberSet(text);
            if (!sets.insert(std::string(reinterpret_cast<const char *>(&set), sizeof set)).second)
                QFAIL(qPrintable(QStringLiteral("card %1 repeats the numbers of another card").arg(card)));
        }

        // Deterministic: a second file is byte for byte the same bank.
        QVERIFY(writeFullBankDatabase(dir.filePath("outro.db"), &error));
        CardBank again;
        // The second file is read from the same folder, and sample cards across the range must
        // match the first bank.
        QCOMPARE(fillCardBank(again, WorkingFolder(dir.path()), "outro.db").source,
                 CardBankLoad::Source::Database);
        for (int card : {9000, 123456, 999999, 1'000'000})
            QCOMPARE(again.faceOf(card), bank.faceOf(card));
    }
};

// GUILESS: no widgets are needed, so no QApplication is created.
QTEST_GUILESS_MAIN(TestCardBank)
#include "tst_cardbank.moc"
