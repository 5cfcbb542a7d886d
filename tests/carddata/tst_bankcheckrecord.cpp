// A command that shows a few cards reads only their rows once the bank database has been read
// whole as it is now; any change to the file sends the next reader through the whole file again,
// so a damaged bank is found by a few-card command just as by the program's start-up.
#include "TestFolder.h"
#include "carddata/BankCheckRecord.h"
#include "carddata/BuiltInFaces.h"
#include "carddata/CardBank.h"
#include "carddata/CardBankLoader.h"
#include "platform/Sqlite.h"

#include <QFile>

#include <chrono>
#include <filesystem>
#include <optional>

namespace {

const QString kBank = QStringLiteral("banco1mi.db");

std::filesystem::path fsPath(const QString &path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// Puts the file's modification time an hour back, as a bank installed before today's work has it;
// the status-change time becomes now, as any change of a file's times makes it.
void setAnHourBack(const QString &path)
{
    std::filesystem::last_write_time(fsPath(path),
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
}

QString faceText(int card)
{
    return QString::fromLatin1(BuiltInFaces::face(card).data(), BuiltInFaces::kFaceLength);
}

// Table BANCO1MI laid out one of the ways a bank database may be: the faces of built-in cards 1 to
// rows, stored so that row n (in stored order) holds built-in face n.
void writeBank(const TestFolder &dir, const QString &layout, int rows)
{
    SqliteDatabase db;
    QVERIFY(db.open(dir.filePath(kBank), SqliteDatabase::Mode::ReadWriteCreate));
    QVERIFY(db.exec("BEGIN"));
    if (layout == "keyed by card") {
        QVERIFY(db.exec("CREATE TABLE BANCO1MI(Cartela INTEGER PRIMARY KEY, Todas TEXT)"));
        for (int row = 1; row <= rows; ++row)
            QVERIFY(
                db.exec(QStringLiteral("INSERT INTO BANCO1MI VALUES(%1,'%2')").arg(row).arg(faceText(row))));
    } else if (layout == "row ids with gaps") {
        QVERIFY(db.exec("CREATE TABLE BANCO1MI(Todas TEXT)"));
        for (int row = 1; row <= rows; ++row)
            QVERIFY(db.exec(QStringLiteral("INSERT INTO BANCO1MI(rowid,Todas) VALUES(%1,'%2')")
                                .arg(row * 10)
                                .arg(faceText(row))));
    } else if (layout == "no row ids") {
        // Stored in key order, which is not the order the rows were inserted in.
        QVERIFY(db.exec("CREATE TABLE BANCO1MI(Chave TEXT PRIMARY KEY, Todas TEXT) WITHOUT ROWID"));
        for (int row = rows; row >= 1; --row)
            QVERIFY(db.exec(QStringLiteral("INSERT INTO BANCO1MI VALUES('%1','%2')")
                                .arg(row, 6, 10, QLatin1Char('0'))
                                .arg(faceText(row))));
    } else {
        QFAIL(qPrintable("unknown layout " + layout));
    }
    QVERIFY(db.exec("COMMIT"));
}

// One page in the middle of the file overwritten, far from the pages that lead to card 1.
void damageMiddlePage(const TestFolder &dir)
{
    QByteArray bytes = dir.read(kBank);
    const qsizetype page = bytes.size() / 2 / 4096 * 4096;
    QVERIFY(page > 4096);
    for (qsizetype i = page; i < page + 4096; ++i)
        bytes[i] = char(i * 7919 % 251);
    dir.write(kBank, bytes);
}

std::optional<bool> recordedKeying(const TestFolder &dir)
{
    return BankCheckRecord(dir.folder(), dir.filePath(kBank)).keyedByCard();
}

} // namespace

class TestBankCheckRecord : public QObject
{
    Q_OBJECT

private slots:
    void recordAppliesOnlyToTheFileAsItWasRead_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("applies");
        QTest::newRow("none") << "none" << true;
        QTest::newRow("rewritten with the same bytes") << "rewritten" << false;
        QTest::newRow("rewritten, then its time put back") << "time put back" << false;
        QTest::newRow("touched") << "touched" << false;
        QTest::newRow("another file renamed over it") << "renamed over" << false;
        QTest::newRow("a write-ahead log beside it") << "log" << false;
        QTest::newRow("read in the same seconds as it was written") << "fresh" << false;
        QTest::newRow("record cut short") << "record cut" << false;
    }
    void recordAppliesOnlyToTheFileAsItWasRead()
    {
        QFETCH(QString, change);
        QFETCH(bool, applies);
        TestFolder dir;
        const QString bank = dir.filePath(kBank);
        dir.write(kBank, "the bank's bytes");
        if (change != "fresh")
            setAnHourBack(bank);
        const auto writtenTime = std::filesystem::last_write_time(fsPath(bank));
        BankCheckRecord(dir.folder(), bank).remember(true);

        if (change == "rewritten" || change == "time put back")
            dir.write(kBank, "the bank's bytes");
        if (change == "time put back")
            std::filesystem::last_write_time(fsPath(bank), writtenTime);
        if (change == "touched")
            std::filesystem::last_write_time(fsPath(bank), writtenTime + std::chrono::seconds(1));
        if (change == "renamed over") {
            dir.write("outro.db", "the bank's bytes");
            std::filesystem::last_write_time(fsPath(dir.filePath("outro.db")), writtenTime);
            QVERIFY(QFile::remove(bank) && QFile::rename(dir.filePath("outro.db"), bank));
        }
        if (change == "log")
            dir.write(kBank + "-wal", "");
        if (change == "record cut")
            dir.write(kBank + ".conferido", dir.read(kBank + ".conferido").chopped(5));

        QCOMPARE(recordedKeying(dir), applies ? std::optional<bool>(true) : std::nullopt);
    }

    // The record holds what the read found, keyed or not, and a new read that finds the other
    // replaces it.
    void recordKeepsWhatTheLastReadFound()
    {
        TestFolder dir;
        dir.write(kBank, "bytes");
        setAnHourBack(dir.filePath(kBank));
        BankCheckRecord(dir.folder(), dir.filePath(kBank)).remember(false);
        QCOMPARE(recordedKeying(dir), std::optional<bool>(false));
        BankCheckRecord(dir.folder(), dir.filePath(kBank)).remember(true);
        QCOMPARE(recordedKeying(dir), std::optional<bool>(true));
    }

    void aFewCardsAreTheRowsInTheirPlaces_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<bool>("keyed");
        QTest::newRow("keyed by card") << "keyed by card" << true;
        QTest::newRow("row ids with gaps") << "row ids with gaps" << false;
        QTest::newRow("no row ids") << "no row ids" << false;
    }
    void aFewCardsAreTheRowsInTheirPlaces()
    {
        QFETCH(QString, layout);
        QFETCH(bool, keyed);
        TestFolder dir;
        writeBank(dir, layout, 40);
        setAnHourBack(dir.filePath(kBank));
        const int cards[] = {40, 7, 8, 9, 1, 41};
        // The first read goes through the whole file and records it; the second reads by the
        // record.
        for (const char *read : {"whole", "by the record"}) {
            CardBank bank;
            QCOMPARE(fillCardBankFaces(bank, dir.folder(), kBank, cards).source,
                     CardBankLoad::Source::Database);
            QCOMPARE(recordedKeying(dir), std::optional<bool>(keyed));
            for (int card : {1, 7, 8, 9, 40})
                QVERIFY2(bank.faceOf(card) == BuiltInFaces::face(card), read);
            for (int card : {2, 10, 41})
                QVERIFY2(!bank.hasFace(card), read);
        }
    }

    void aBankDamagedAfterItWasReadWholeIsFoundDamaged_data()
    {
        QTest::addColumn<bool>("timePutBack");
        QTest::addColumn<bool>("everyCard");
        QTest::newRow("a few cards") << false << false;
        QTest::newRow("a few cards, the file's time put back") << true << false;
        QTest::newRow("every card, as at start-up") << false << true;
        QTest::newRow("every card, the file's time put back") << true << true;
    }
    void aBankDamagedAfterItWasReadWholeIsFoundDamaged()
    {
        QFETCH(bool, timePutBack);
        QFETCH(bool, everyCard);
        TestFolder dir;
        writeBank(dir, "keyed by card", 3000);
        setAnHourBack(dir.filePath(kBank));
        const int firstCard[] = {1};
        CardBank before;
        QCOMPARE(fillCardBankFaces(before, dir.folder(), kBank, firstCard).source,
                 CardBankLoad::Source::Database);
        QCOMPARE(recordedKeying(dir), std::optional<bool>(true));

        const auto writtenTime = std::filesystem::last_write_time(fsPath(dir.filePath(kBank)));
        damageMiddlePage(dir);
        if (timePutBack)
            std::filesystem::last_write_time(fsPath(dir.filePath(kBank)), writtenTime);

        CardBank after;
        const CardBankLoad load = everyCard ? fillCardBank(after, dir.folder(), kBank)
                                            : fillCardBankFaces(after, dir.folder(), kBank, firstCard);
        QCOMPARE(load.source, CardBankLoad::Source::Missing);
        QVERIFY(!load.problem.isEmpty());
        QCOMPARE(recordedKeying(dir), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestBankCheckRecord)
#include "tst_bankcheckrecord.moc"
