/*
 * Tests ValidationRegister, which keeps one entry per card (numero, with an optional lote and
 * lan). The entries live in memory and in the SQLite file Validadas.cds in the working folder. The
 * cases cover persistence across reopening, lookups by rank, lot and launch, ranges, deletions and
 * batches, and a random run against a std::map. Further cases check that write-protected, damaged
 * or page-zeroed files are refused and left untouched, that a stale write-ahead log is ignored,
 * and that a process killed mid-write loses nothing it reported. main also serves as the entry of
 * that child process when given --child-registrar.
 */
#include "TestFolder.h"
#include "ValidationFixture.h"
#include "carddata/tables/TableFiles.h"
#include "platform/LocalTable.h"
#include "platform/Sqlite.h"

#include <unistd.h>

#include <QProcess>
#include <QSignalSpy>

#include <cstdio>
#include <map>
#include <random>

namespace {

const QString kFile = QStringLiteral("Validadas.cds");

// An entry registered directly, with neither lot nor launch.
RegisterEntry direct(int numero)
{
    return {numero, std::nullopt, std::nullopt};
}

// Each loop step covers four cards: numero alone, then numero+1 to numero+3 as one range with lot
// 9 and launch numero. The number printed is the highest card accepted so far. Exit codes 3, 4 and
// 5 tell which step failed; otherwise the loop never ends.
RegisterEntry inLot(int numero, int lote, int lan)
{
    return {numero, lote, lan};
}

// Child process of the kill test: registers cards and reports each one once the register has
// accepted it, alternating single entries and small ranges.
int runChildRegistrar(const QString &folderPath)
{
    ValidationRegister reg{WorkingFolder(folderPath)};
    if (!reg.open())
        return 3;
    for (int numero = 1;; numero += 4) {
        if (!reg.insert(direct(numero)))
            return 4;
        std::printf("%d\n", numero);
        // The flush sends each number before the next write starts. A number the parent reads was
        // therefore accepted before any kill.
        std::fflush(stdout);
        if (!reg.registerRange(numero + 1, numero + 3, 9, numero).ok)
            return 5;
        std::printf("%d\n", numero + 3);
        std::fflush(stdout);
    }
}

// Builds the register file straight through LocalTable with any field list and rows, skipping
// ValidationRegister's checks. A failed QVERIFY only leaves this helper.
void writeTable(const TestFolder &dir, const QList<FieldDef> &fields, const QList<QVariantList> &rows)
{
    LocalTable table(dir.folder(), kFile);
    table.defineFields(fields);
    QVERIFY(table.create());
    for (const QVariantList &row : rows)
        QVERIFY(table.appendRecord(row));
    QVERIFY(table.close());
}

// All file names in the folder, sorted, to detect any file an open attempt creates.
QStringList filesIn(const TestFolder &dir)
{
    return QDir(dir.path()).entryList(QDir::Files, QDir::Name);
}

} // namespace

class TestValidationRegister : public QObject
{
    Q_OBJECT

private slots:
    void createsTheFileAndKeepsEntriesAcrossRestarts()
    {
        TestFolder dir;
        {
            ValidationRegister reg(dir.folder());
            QVERIFY2(reg.open(), qPrintable(reg.errorString()));
            QVERIFY(QFile::exists(dir.filePath(kFile)));
            QCOMPARE(reg.count(), 0);
            QVERIFY(reg.insert(direct(8)));
            QVERIFY(reg.insert(inLot(3, 7, 2)));
            QVERIFY(reg.registerRange(20, 22, 0, 1).ok);
            QVERIFY(reg.close());
            // After close the in-memory view is empty.
            QCOMPARE(reg.count(), 0);
        }
        ValidationRegister reg(dir.folder());
        QVERIFY2(reg.open(), qPrintable(reg.errorString()));
        // Reopening reads the entries back in card order, whatever order they were inserted in.
        const std::vector<RegisterEntry> expected = {inLot(3, 7, 2), direct(8), inLot(20, 0, 1),
                                                     inLot(21, 0, 1), inLot(22, 0, 1)};
        QVERIFY(entriesOf(reg) == expected);
        // A second entry for card 8 is refused whatever its lot, and the error names the card.
        QVERIFY(!reg.insert(inLot(8, 1, 1))); // one entry per card
        QVERIFY(reg.errorString().contains("8"));
        // 0 and 1,000,001 are just outside the bank.
        QVERIFY(!reg.insert(direct(0)));
        QVERIFY(!reg.insert(direct(1'000'001)));
        QVERIFY(reg.insert(direct(1'000'000)));
        QVERIFY(reg.close());

        // The unique index lives in the file: even a plain table refuses a second card 8.
        LocalTable table(dir.folder(), kFile, LocalTable::WriteMode::EachPost);
        QVERIFY(table.open());
        QVERIFY(!table.appendRecord({8, QVariant(), QVariant()}));
        SqliteDatabase db;
        QVERIFY(db.open(dir.filePath(kFile), SqliteDatabase::Mode::ReadOnly));
        SqliteStatement query(db,
                              "SELECT count(*) FROM sqlite_master WHERE type='index' AND name='c:Validadas'");
        QVERIFY(query.step() == SqliteStatement::Step::Row);
        // Exactly one index named c:Validadas exists.
        QCOMPARE(query.columnInt(0), 1);
    }

    void lookupsFollowTheirOrders_data()
    {
        QTest::addColumn<bool>("reopen");
        QTest::newRow("index kept up card by card") << false;
        QTest::newRow("index filled from the file") << true;
    }
    void lookupsFollowTheirOrders()
    {
        QFETCH(bool, reopen);
        TestFolder dir;
        ValidationRegister reg(dir.folder());
        QVERIFY(reg.open());
        // Cards at the edges of the bank and of the rank tree's power-of-two steps.
        const QList<RegisterEntry> inserted = {
            inLot(524'289, 7, 3), direct(1'000'000), inLot(2, 7, 1), inLot(524'288, 7, 1), direct(1),
            inLot(9, 7, 3),       inLot(5, 0, 2),    inLot(6, 7, 2), {4, 7, std::nullopt}, direct(3)};
        for (const RegisterEntry &e : inserted)
            QVERIFY(reg.insert(e));
        QVERIFY(reg.remove(3));
        if (reopen) {
            QVERIFY(reg.close());
            QVERIFY(reg.open());
        }

        // Ten inserted, less card 3, leaves 9.
        QCOMPARE(reg.count(), inserted.size() - 1);
        const QList<int> numberOrder = {1, 2, 4, 5, 6, 9, 524'288, 524'289, 1'000'000};
        for (int k = 0; k < numberOrder.size(); ++k)
            QCOMPARE(reg.entryAt(k).numero, numberOrder[k]);
        QCOMPARE(cardsOf(entriesOf(reg)), numberOrder);
        QVERIFY(reg.entry(9) == inLot(9, 7, 3));
        QVERIFY(reg.entry(1) == direct(1));
        QVERIFY(!reg.entry(3));
        QVERIFY(!reg.contains(0) && !reg.contains(1'000'001) && !reg.contains(-5));

        // Lot order: launch (empty first), then card number.
        QCOMPARE(cardsOf(reg.lotEntries(7)), (QList<int>{4, 2, 524'288, 6, 9, 524'289}));
        QVERIFY(reg.lotEntries(8).empty());
        QCOMPARE(reg.highestLaunch(7), std::optional<int>(3));
        QCOMPARE(reg.highestLaunch(8), std::nullopt);
        // Only card 5 is in lot 0, with launch 2.
        QVERIFY(reg.hasLaunch(0, 2));
        QVERIFY(!reg.hasLaunch(0, 1));
        QVERIFY(!reg.hasLaunch(7, 4));
    }

    void rangesLeaveRegisteredCardsAsTheyWere()
    {
        TestFolder dir;
        ValidationRegister reg(dir.folder());
        QVERIFY(reg.open());
        QVERIFY(reg.insert(inLot(3, 2, 1)));
        QVERIFY(reg.insert(direct(5)));
        QSignalSpy changed(&reg, &ValidationRegister::changed);

        // Cards 3 and 5 already exist, so 8 of the 10 are inserted and 10 is the last. The two old
        // entries come back unchanged in alreadyRegistered.
        const ValidationRegister::RangeResult result = reg.registerRange(1, 10, 7, 4);
        QVERIFY(result.ok);
        QCOMPARE(result.inserted, 8);
        QCOMPARE(result.lastInserted, 10);
        QVERIFY((result.alreadyRegistered == std::vector<RegisterEntry>{inLot(3, 2, 1), direct(5)}));
        QVERIFY(reg.entry(3) == inLot(3, 2, 1));
        QVERIFY(reg.entry(7) == inLot(7, 7, 4));
        QCOMPARE(changed.count(), 1); // one notice for the whole range

        // A range with its ends reversed is empty. It succeeds and inserts nothing, with
        // lastInserted 0.
        const ValidationRegister::RangeResult nothing = reg.registerRange(10, 1, 7, 5);
        QVERIFY(nothing.ok);
        QCOMPARE(nothing.inserted, 0);
        QCOMPARE(nothing.lastInserted, 0);

        // A range reaching past the bank fails as a whole. Even 999,999, inside the bank, is not
        // registered.
        QVERIFY(!reg.registerRange(999'999, 1'000'001, {}, {}).ok);
        QVERIFY(!reg.contains(999'999));
        VERIFY_REGISTER_MATCHES_FILE(reg);
    }

    void deletions()
    {
        TestFolder dir;
        ValidationRegister reg(dir.folder());
        QVERIFY(reg.open());
        QVERIFY(reg.registerRange(1, 5, 7, 1).ok);
        QVERIFY(reg.registerRange(6, 8, 7, 2).ok);
        QVERIFY(reg.registerRange(9, 10, 7, 3).ok);
        QVERIFY(reg.registerRange(11, 12, 8, 2).ok);
        QVERIFY(reg.insert(direct(13)));

        QVERIFY(reg.remove(4));
        QVERIFY(!reg.remove(4));
        // Drops cards 6 to 8, which are lot 7 launch 2. Card 4 was removed just before.
        QVERIFY(reg.removeLaunch(7, 2));
        QCOMPARE(cardsOf(reg.lotEntries(7)), (QList<int>{1, 2, 3, 5, 9, 10}));
        QVERIFY(reg.contains(11) && reg.contains(12)); // the same launch of another lot stays
        VERIFY_REGISTER_MATCHES_FILE(reg);

        QVERIFY(reg.removeLot(7));
        QCOMPARE(cardsOf(entriesOf(reg)), (QList<int>{11, 12, 13}));
        VERIFY_REGISTER_MATCHES_FILE(reg);

        QVERIFY(reg.removeAll());
        QCOMPARE(reg.count(), 0);
        VERIFY_REGISTER_MATCHES_FILE(reg);

        QVERIFY(reg.registerRange(1, 100, {}, {}).ok);
        // Unlike removeAll, clear is followed here by checks that the register stays open and
        // still refuses duplicates after reopening.
        QVERIFY(reg.clear());
        QCOMPARE(reg.count(), 0);
        QVERIFY(reg.isOpen());
        QVERIFY(reg.insert(direct(50))); // recreated with its index
        QVERIFY(!reg.insert(direct(50)));
        QVERIFY(reg.close());
        QVERIFY(reg.open());
        QCOMPARE(cardsOf(entriesOf(reg)), QList<int>{50});
    }

    void batchesCommitOnceOrUndoEverything()
    {
        TestFolder dir;
        ValidationRegister reg(dir.folder());
        QVERIFY(reg.open());
        QVERIFY(reg.insert(direct(1)));
        QSignalSpy changed(&reg, &ValidationRegister::changed);
        {
            ValidationRegister::Batch batch(reg);
            QVERIFY(reg.insert(direct(2)));
            QVERIFY(reg.registerRange(10, 20, 0, 1).ok);
            QVERIFY(reg.remove(1));
            // 1 + card 2 + 11 cards (10 to 20) − card 1 = 12.
            QCOMPARE(reg.count(), 12); // lookups inside a batch see its changes
            QCOMPARE(changed.count(), 0);
        }
        // Leaving the batch without commit undoes all of its changes. A single changed notice
        // still follows.
        QCOMPARE(cardsOf(entriesOf(reg)), QList<int>{1});
        QCOMPARE(changed.count(), 1);
        VERIFY_REGISTER_MATCHES_FILE(reg);

        {
            ValidationRegister::Batch outer(reg);
            QVERIFY(reg.insert(direct(3)));
            {
                ValidationRegister::Batch inner(reg);
                QVERIFY(reg.insert(direct(4)));
            } // an inner batch left without commit spoils the outer one
            // Once an inner batch was left uncommitted, the outer commit fails. Cards 3 and 4 are
            // both undone.
            QVERIFY(!outer.commit());
        }
        QCOMPARE(cardsOf(entriesOf(reg)), QList<int>{1});
        VERIFY_REGISTER_MATCHES_FILE(reg);

        {
            ValidationRegister::Batch batch(reg);
            QVERIFY(reg.insert(direct(3)));
            QVERIFY(reg.insert(direct(4)));
            QVERIFY(batch.commit());
        }
        QCOMPARE(cardsOf(entriesOf(reg)), (QList<int>{1, 3, 4}));
        VERIFY_REGISTER_MATCHES_FILE(reg);
    }

    // Every operation, at random, against a plain map of what the register should hold.
    void randomChangesKeepMemoryAndFileInStep()
    {
        TestFolder dir;
        ValidationRegister reg(dir.folder());
        QVERIFY(reg.open());
        std::map<int, RegisterEntry> expected;
        // The fixed seed makes the 400 steps the same on every run.
        std::mt19937 random(20240611);
        auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
        for (int step = 0; step < 400; ++step) {
            const int numero = pick(1, 300);
            const int lote = pick(0, 3);
            const int lan = pick(1, 4);
            switch (pick(0, 5)) {
            case 0: {
                const RegisterEntry e = pick(0, 1) ? direct(numero) : inLot(numero, lote, lan);
                // Insert succeeds exactly when the map had no entry for the card yet.
                QCOMPARE(reg.insert(e), expected.emplace(numero, e).second);
                break;
            }
            case 1:
                QCOMPARE(reg.remove(numero), expected.erase(numero) == 1);
                break;
            case 2: {
                // last may fall below numero, giving an empty range. It is also clamped at 300.
                const int last = numero + pick(-5, 40);
                QVERIFY(reg.registerRange(numero, std::min(last, 300), lote, lan).ok);
                for (int n = numero; n <= std::min(last, 300); ++n)
                    expected.emplace(n, inLot(n, lote, lan));
                break;
            }
            case 3:
                // removeLaunch succeeds even when no entry matches.
                QVERIFY(reg.removeLaunch(lote, lan));
                std::erase_if(expected, [&](const auto &item) {
                    // An empty optional never equals an int, so direct entries are never removed
                    // here.
                    return item.second.lote == lote && item.second.lan == lan;
                });
                break;
            case 4:
                // Only about one step in ten of this kind removes a lot, so lots are not emptied
                // too often.
                if (pick(0, 9) == 0) {
                    QVERIFY(reg.removeLot(lote));
                    std::erase_if(expected, [&](const auto &item) { return item.second.lote == lote; });
                }
                break;
            case 5:
                if (!expected.empty()) {
                    const int k = pick(0, int(expected.size()) - 1);
                    // entryAt(k) is the k-th card in number order, the same order as the map.
                    QCOMPARE(reg.entryAt(k).numero, std::next(expected.begin(), k)->first);
                }
                break;
            }
        }
        std::vector<RegisterEntry> values;
        for (const auto &item : expected)
            values.push_back(item.second);
        QVERIFY(entriesOf(reg) == values);
        VERIFY_REGISTER_MATCHES_FILE(reg);
        QVERIFY(reg.close());
        QVERIFY(reg.open());
        QVERIFY(entriesOf(reg) == values);
    }

    void aWriteProtectedRegisterIsRefusedAtOpening()
    {
        // geteuid 0 is root, which writes through file permissions, so the refusal could not be
        // seen.
        if (::geteuid() == 0)
            QSKIP("the superuser writes through any protection");
        TestFolder dir;
        {
            ValidationRegister reg(dir.folder());
            QVERIFY(reg.open() && reg.insert(direct(5)) && reg.close());
        }
        // Owner read-only, so the register can no longer be written.
        QVERIFY(QFile::setPermissions(dir.filePath(kFile), QFile::ReadOwner));
        ValidationRegister reg(dir.folder());
        QVERIFY(!reg.open());
        QVERIFY2(reg.errorString().contains("não pode ser gravado"), qPrintable(reg.errorString()));
    }

    // A kill between removing a register file and its write-ahead log leaves the old log behind;
    // the old cards in it must never come back into the next register.
    void anOldLogNeverBringsCardsBack()
    {
        TestFolder dir;
        // SQLite names the write-ahead log after the database plus "-wal".
        const QString log = QString(kFile) + "-wal";
        QByteArray oldLog;
        {
            ValidationRegister reg(dir.folder());
            QVERIFY(reg.open());
            QVERIFY(reg.registerRange(1, 50, 1, 1).ok);
            oldLog = dir.read(log); // while the register is open, its cards are in the log
            QVERIFY(!oldLog.isEmpty());
            QVERIFY(reg.close());
        }
        QVERIFY(QFile::remove(dir.filePath(kFile)));
        // The old log is put back beside a register file that no longer exists.
        dir.write(log, oldLog);

        ValidationRegister reg(dir.folder());
        QVERIFY(reg.open());
        // An empty register means the old log's 50 cards were not applied.
        QCOMPARE(reg.count(), 0);
        QVERIFY(reg.insert(direct(7)));
        QVERIFY(reg.close());
        // Reopening checks that what reached the file holds card 7 and nothing from the old log.
        QVERIFY(reg.open());
        QVERIFY(entriesOf(reg) == std::vector<RegisterEntry>{direct(7)});
    }

    void damagedFilesAreRefusedUntouched_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<FieldDef>>("fields");
        QTest::addColumn<QList<QVariantList>>("rows");
        QTest::addColumn<QString>("reason");
        // Rows with no fields write raw bytes. The others build a real table through writeTable.
        const QList<FieldDef> none;
        const QList<FieldDef> good = TableFiles::validations().fields;
        QTest::newRow("empty file") << QByteArray() << none << QList<QVariantList>() << "não é uma tabela";
        QTest::newRow("text") << QByteArray("Numero;Lote;Lan\r\n1;2;3\r\n") << none << QList<QVariantList>()
                              << "não é uma tabela";
        QTest::newRow("binary") << QByteArray(8192, '\xAB') << none << QList<QVariantList>() << "";
        QTest::newRow("missing field")
            << QByteArray() << QList<FieldDef>{{"Numero", FieldType::Integer}, {"Lote", FieldType::Integer}}
            << QList<QVariantList>{{1, 1}} << "falta o campo Lan";
        QTest::newRow("number as text") << QByteArray()
                                        << QList<FieldDef>{{"Numero", FieldType::String, 6},
                                                           {"Lote", FieldType::Integer},
                                                           {"Lan", FieldType::Integer}}
                                        << QList<QVariantList>{{"1", 1, 1}} << "não é inteiro";
        // Possible only because writeTable's table has no unique index on the card number.
        QTest::newRow("duplicate numbers")
            << QByteArray() << good << QList<QVariantList>{{5, 1, 1}, {6, 1, 1}, {5, QVariant(), QVariant()}}
            << "a cartela 5 aparece mais de uma vez";
        QTest::newRow("card above the bank")
            << QByteArray() << good << QList<QVariantList>{{1'000'001, 1, 1}} << "inválido";
        QTest::newRow("card zero") << QByteArray() << good << QList<QVariantList>{{0, 1, 1}} << "inválido";
        QTest::newRow("empty card number")
            << QByteArray() << good << QList<QVariantList>{{QVariant(), 1, 1}} << "inválido";
    }
    void damagedFilesAreRefusedUntouched()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<FieldDef>, fields);
        QFETCH(QList<QVariantList>, rows);
        QFETCH(QString, reason);
        TestFolder dir;
        if (fields.isEmpty())
            dir.write(kFile, bytes);
        else
            writeTable(dir, fields, rows);
        const QByteArray before = dir.read(kFile);
        const QStringList filesBefore = filesIn(dir);

        ValidationRegister reg(dir.folder());
        QVERIFY(!reg.open());
        QVERIFY(!reg.isOpen());
        QCOMPARE(reg.count(), 0);
        // The error names the file's full path as well as the reason.
        QVERIFY2(reg.errorString().contains(dir.filePath(kFile)), qPrintable(reg.errorString()));
        QVERIFY2(reg.errorString().contains(reason), qPrintable(reg.errorString()));
        QCOMPARE(dir.read(kFile), before);
        // Neither the file nor the file list changes, so the refused open created no companion
        // files.
        QCOMPARE(filesIn(dir), filesBefore);
        QVERIFY(!reg.insert(direct(1))); // nothing can be written through a refused register
        QCOMPARE(dir.read(kFile), before);
    }

    // Reading the rows does not reach every page (the card-number index, for one), so each page of
    // a small register is zeroed in turn: every such file must be refused and left as it is.
    void aRegisterWithAnyPageZeroedIsRefused()
    {
        TestFolder dir;
        {
            ValidationRegister reg(dir.folder());
            QVERIFY(reg.open());
            QVERIFY(reg.registerRange(1, 3000, 4, 1).ok);
            QVERIFY(reg.close());
        }
        const QByteArray sound = dir.read(kFile);
        // Reads a big-endian unsigned number of the given byte count at an offset in the SQLite
        // header. Offset 16 holds the page size and offset 36 the number of free pages.
        const auto headerNumber = [&](int at, int bytes) {
            quint32 value = 0;
            for (int i = 0; i < bytes; ++i)
                value = value << 8 | quint8(sound[at + i]);
            return value;
        };
        const int pageSize = int(headerNumber(16, 2));
        QCOMPARE(headerNumber(36, 4), 0u); // no free pages, whose damage would rightly go unseen
        const int pages = int(sound.size() / pageSize);
        // More than eight pages, so data pages, index pages and the first page are all among the
        // pages zeroed.
        QVERIFY(pages > 8);
        for (int page = 0; page < pages; ++page) {
            QByteArray damaged = sound;
            // Zeroing page 0 also wipes the file header.
            damaged.replace(page * pageSize, pageSize, QByteArray(pageSize, '\0'));
            dir.write(kFile, damaged);
            ValidationRegister reg(dir.folder());
            // The message gives the page as 1-based.
            QVERIFY2(!reg.open(), qPrintable(QStringLiteral("página %1").arg(page + 1)));
            QVERIFY2(reg.errorString().contains("danificado"), qPrintable(reg.errorString()));
            QCOMPARE(dir.read(kFile), damaged);
        }
    }

    void killedWhileRegisteringLosesNothing()
    {
        TestFolder dir;
        QProcess child;
        // The same test binary restarted in child mode, writing into this test's folder.
        child.start(QCoreApplication::applicationFilePath(), {"--child-registrar", dir.path()});
        QVERIFY(child.waitForStarted());
        int reported = 0;
        // Keeps the last number read and stops at 200 or after 10 s without output.
        while (reported < 200 && child.waitForReadyRead(10000)) {
            while (child.canReadLine())
                reported = child.readLine().trimmed().toInt();
        }
        QVERIFY(reported >= 200);
        child.kill(); // SIGKILL: the register is never closed
        child.waitForFinished();

        ValidationRegister reg(dir.folder());
        QVERIFY2(reg.open(), qPrintable(reg.errorString()));
        // The child may have registered cards it had not yet reported, so the count can exceed
        // reported.
        QVERIFY(reg.count() >= reported);
        for (int numero = 1; numero <= reported; ++numero)
            QVERIFY2(reg.contains(numero), qPrintable(QString::number(numero)));
        // A recovered register still accepts new cards.
        QVERIFY(reg.insert(direct(900'000)));
        VERIFY_REGISTER_MATCHES_FILE(reg);
    }
};

int main(int argc, char **argv)
{
    // The child mode is checked before QCoreApplication and QTest see the arguments, so the child
    // never runs the tests.
    if (argc == 3 && qstrcmp(argv[1], "--child-registrar") == 0)
        return runChildRegistrar(QString::fromLocal8Bit(argv[2]));
    QCoreApplication app(argc, argv);
    TestValidationRegister test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_validationregister.moc"
