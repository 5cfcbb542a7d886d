/*
 * Exercises LocalTable, a table kept in a file of a working folder that the tests also open
 * directly with SqliteDatabase, as a SQLite database with inner tables, a journal and a
 * write-ahead log. The cases cover field definitions, create, open and close, navigation under an
 * ordering and a filter, edit, post and remove, nested batches that roll back unless committed,
 * the bulk Appender, Reader, appendRows and removeRows, and files damaged or written elsewhere.
 * The same executable is also its own child process: main looks for --child-writer or
 * --child-reader before starting the test run, so a writer can be killed mid-work and a reader can
 * run as another user.
 */
#include "KillPoint.h"
#include "TestFolder.h"
#include "platform/LocalTable.h"
#include "platform/Sqlite.h"

#include <QProcess>
#include <cstdio>
#include <unistd.h>

namespace {

// Three integer fields used by most cases; appendRecord, Appender and Reader address them by
// position, so Numero is column 0, Lote 1 and Lan 2.
QList<FieldDef> registerFields()
{
    return {{"Numero", FieldType::Integer}, {"Lote", FieldType::Integer}, {"Lan", FieldType::Integer}};
}

// Nome holds at most five characters: longer text is cut on storing, as rowsSurviveCloseAndOpen
// shows.
QList<FieldDef> mixedFields()
{
    return {{"Nome", FieldType::String, 5}, {"Quantia", FieldType::Integer}, {"Ativo", FieldType::Boolean}};
}

// Walks the visible rows from first() to the end of the current ordering and filter and collects
// one field; an empty view gives an empty list, an empty value reads as 0, and the table is left
// at eof.
QList<int> column(LocalTable &table, const QString &field)
{
    QList<int> values;
    for (bool more = table.first(); more; more = table.next())
        values << table.field(field).toInt();
    return values;
}

// Child process of the kill tests: writes rows and reports each one once post() has returned.
int runChildWriter(const QString &folderPath, const QString &mode)
{
    // Only "each-post" selects EachPost; "on-close" and "replace" both write on close.
    const bool eachPost = mode == QLatin1String("each-post");
    LocalTable table(WorkingFolder(folderPath), "filho.cds",
                     eachPost ? LocalTable::WriteMode::EachPost : LocalTable::WriteMode::OnClose);
    table.defineFields(registerFields());
    if (mode == QLatin1String("replace")) {
        // A table of one row, then a new empty one over it, killed at the commit that would make it
        // the file's.
        if (!table.create() || !table.appendRecord({1, 1, 1}) || !table.close())
            return 5;
        // The kill point is tied to the journal of the one-row file, so the process ends during
        // the second create; reaching return 6 means it did not, and the parent, which expects a
        // crash exit, then fails.
        KillPoint::beforeDeleting(table.filePath() + QStringLiteral("-journal"));
        table.create();
        table.close();
        return 6;
    }
    if (!table.create())
        return 3;
    // The loop ends only on a failed append or when the parent kills the process.
    for (int n = 1;; ++n) {
        if (!table.appendRecord({n, 1, 1}))
            return 4;
        // The number is printed and flushed only after appendRecord has returned, so every number
        // the parent reads belongs to a row whose post finished; in EachPost mode those rows must
        // survive the kill.
        std::printf("%d\n", n);
        std::fflush(stdout);
    }
}

// Child process of the read-only folder cases: opens the table and tells how many rows it read, or
// why it could not.
int runChildReader(const QString &folderPath, const QString &access)
{
    // "leitura" opens read-only, any other text read-write.
    LocalTable table(WorkingFolder(folderPath), "Validadas.cds");
    const bool opened = table.open(access == QLatin1String("leitura") ? LocalTable::Access::ReadOnly
                                                                      : LocalTable::Access::ReadWrite);
    // The answer goes to standard output with exit code 0 either way, so the parent tells a count
    // from a reason by the text alone.
    std::printf("%s\n", opened ? QByteArray::number(table.recordCount()).constData()
                               : table.errorString().toUtf8().constData());
    return 0;
}

} // namespace

class TestLocalTable : public QObject
{
    Q_OBJECT

private slots:
    void rowsSurviveCloseAndOpen()
    {
        TestFolder dir;
        {
            LocalTable table(dir.folder(), "Mistura.cds");
            table.defineFields(mixedFields());
            QVERIFY(table.create());
            QVERIFY(table.appendRecord({"abcdefgh", 7, true}));
            // The second row is built field by field with insert, setField and post, leaving
            // Quantia and Ativo unset.
            QVERIFY(table.insert());
            QVERIFY(table.setField("nome", "xy")); // field names ignore case
            QVERIFY(table.post());
            QVERIFY(table.close());
        }
        // Opened again under another spelling: a "c:" prefix and upper case still reach the same
        // file.
        LocalTable table(dir.folder(), "c:MISTURA.CDS");
        QVERIFY2(table.open(), qPrintable(table.errorString()));
        QCOMPARE(table.fields().size(), 3);
        QCOMPARE(table.recordCount(), 2);
        QVERIFY(table.first());
        QCOMPARE(table.field("Nome").toString(), QString("abcde")); // cut to the field size
        QCOMPARE(table.field("Quantia").toInt(), 7);
        QCOMPARE(table.field("Ativo").toBool(), true);
        QVERIFY(table.next());
        QCOMPARE(table.field("Nome").toString(), QString("xy"));
        QVERIFY(table.field("Quantia").isNull()); // an integer left empty stays empty
    }

    void navigationFollowsTheOrdering()
    {
        TestFolder dir;
        LocalTable table(dir.folder(), "Validadas.cds");
        table.defineFields(registerFields());
        QVERIFY(table.create());
        // The rows as (Numero, Lote, Lan): (5, 2, 1), (3, 1, 2), (9, 1, 1) and (1, empty, empty).
        for (const QVariantList &row : {QVariantList{5, 2, 1}, QVariantList{3, 1, 2}, QVariantList{9, 1, 1},
                                        QVariantList{1, QVariant(), QVariant()}})
            QVERIFY(table.appendRecord(row));

        QVERIFY(table.setOrdering({"Numero"}));
        QCOMPARE(column(table, "Numero"), (QList<int>{1, 3, 5, 9}));
        QVERIFY(table.eof());

        // By Lote then Lan: row 1 with no lot first, then lot 1 with Lan 1 (9) before Lan 2 (3),
        // then lot 2 (5).
        QVERIFY(table.setOrdering({"Lote", "Lan", "Numero"}));
        QCOMPARE(column(table, "Numero"), (QList<int>{1, 9, 3, 5})); // an empty lot sorts first

        // last() leaves eof() true while still on row 5, and first() leaves bof() true; prior() at
        // the first row fails and stays there.
        QVERIFY(table.last());
        QVERIFY(table.eof());
        QCOMPARE(table.field("Numero").toInt(), 5);
        QVERIFY(table.prior());
        QCOMPARE(table.field("Numero").toInt(), 3);
        QVERIFY(table.first());
        QVERIFY(table.bof());
        QVERIFY(!table.prior());
        QCOMPARE(table.field("Numero").toInt(), 1);
    }

    void locateAndFindKey()
    {
        TestFolder dir;
        LocalTable table(dir.folder(), "Validadas.cds");
        table.defineFields(registerFields());
        QVERIFY(table.create());
        // Lote is n % 2 and Lan is n % 3, so 16 has Lan 1, and among the odd numbers only 15 has
        // Lan 0.
        for (int n : {4, 8, 15, 16, 23, 42})
            QVERIFY(table.appendRecord({n, n % 2, n % 3}));
        table.setOrdering({"Numero"});

        // findKey searches by the fields of the current ordering, here Numero alone.
        QVERIFY(table.findKey({16}));
        QCOMPARE(table.field("Lan").toInt(), 1);
        QVERIFY(table.next());
        QCOMPARE(table.field("Numero").toInt(), 23); // navigation continues from the found row
        QVERIFY(!table.findKey({17}));

        QVERIFY(table.locate({"Lote", "Lan"}, {1, 0}));
        QCOMPARE(table.field("Numero").toInt(), 15);
        // Both 4 and 16 have Lote 0 and Lan 1; 4 comes first by Numero.
        QVERIFY(table.locate({"Lote", "Lan"}, {0, 1}));
        QCOMPARE(table.field("Numero").toInt(), 4); // the first match in the ordering
        // The odd numbers 15 and 23 have Lan 0 and 2, so none has Lan 1.
        QVERIFY(!table.locate({"Lote", "Lan"}, {1, 1}));
    }

    void filterLimitsVisibleRows()
    {
        TestFolder dir;
        LocalTable table(dir.folder(), "Validadas.cds");
        table.defineFields(registerFields());
        QVERIFY(table.create());
        // Numbers 1 to 4 are in lot 7 and 5 to 10 in lot 8; the filter names its field in any
        // case.
        for (int n = 1; n <= 10; ++n)
            QVERIFY(table.appendRecord({n, n <= 4 ? 7 : 8, 1}));
        table.setOrdering({"Numero"});

        QVERIFY(table.setFilter("lote=7"));
        QCOMPARE(table.recordCount(), 4);
        QCOMPARE(column(table, "Numero"), (QList<int>{1, 2, 3, 4}));
        QVERIFY(!table.locate({"Numero"}, {9})); // outside the filter

        QVERIFY(table.setFilter("lote=100000"));
        QCOMPARE(table.recordCount(), 0);
        QVERIFY(!table.first());
        QVERIFY(table.eof());

        // An unknown field and a text where an integer belongs are both refused.
        QVERIFY(!table.setFilter("semcampo=1"));
        QVERIFY(!table.setFilter("lote=abc"));
        QCOMPARE(table.filter(), QString("lote=100000")); // a refused filter changes nothing

        // An empty filter shows all rows again.
        QVERIFY(table.setFilter(""));
        QCOMPARE(table.recordCount(), 10);
    }

    void uniqueIndexRefusesDuplicates()
    {
        TestFolder dir;
        LocalTable table(dir.folder(), "Validadas.cds");
        table.defineFields(registerFields());
        QVERIFY(table.create());
        QVERIFY(table.addIndex("c:Validadas", {"Numero"}, {.primary = true, .unique = true}));
        QVERIFY(table.appendRecord({1, 0, 0}));
        // The duplicate append fails with a message containing "duplicada" and leaves no row
        // behind.
        QVERIFY(!table.appendRecord({1, 5, 5}));
        QVERIFY(table.errorString().contains("duplicada"));
        QCOMPARE(table.recordCount(), 1);

        // The index lives in the file, and adding it again at the next start is harmless.
        QVERIFY(table.close());
        QVERIFY(table.open());
        // Adding the same index again after reopening succeeds, and the stored index still refuses
        // a duplicate.
        QVERIFY(table.addIndex("c:Validadas", {"Numero"}, {.primary = true, .unique = true}));
        QVERIFY(!table.appendRecord({1, 0, 0}));
    }

    void editAndDelete()
    {
        TestFolder dir;
        LocalTable table(dir.folder(), "t.cds", LocalTable::WriteMode::EachPost);
        table.defineFields(registerFields());
        QVERIFY(table.create());
        for (int n = 1; n <= 4; ++n)
            QVERIFY(table.appendRecord({n, 0, 0}));
        table.setOrdering({"Numero"});

        QVERIFY(table.findKey({2}));
        QVERIFY(table.edit());
        QVERIFY(table.setField("Lote", 77));
        QVERIFY(table.post());
        // remove works on the row just posted.
        QVERIFY(table.remove());
        QCOMPARE(table.field("Numero").toInt(), 3); // the following row becomes current
        QVERIFY(table.last());
        // When the last row goes, no row follows, so the one before it, 3, becomes current.
        QVERIFY(table.remove());
        QCOMPARE(table.field("Numero").toInt(), 3);
        QCOMPARE(column(table, "Numero"), (QList<int>{1, 3}));

        QVERIFY(!table.setField("Lote", 1)); // not in edit mode
        QVERIFY(table.edit());
        // Even in edit mode a value of the wrong type and an unknown field are refused; cancel
        // then ends the edit with nothing posted.
        QVERIFY(!table.setField("Lote", "onze"));
        QVERIFY(!table.setField("Inexistente", 1));
        table.cancel();
    }

    void afterScrollRunsOnEveryMove()
    {
        TestFolder dir;
        LocalTable table(dir.folder(), "t.cds");
        table.defineFields(registerFields());
        QVERIFY(table.create());
        for (int n = 1; n <= 3; ++n)
            QVERIFY(table.appendRecord({n, 0, 0}));
        QList<int> seen;
        // The callback is set after the appends, so only the moves below are seen; a next() at the
        // last row moves nothing and calls nothing.
        table.setAfterScroll([&] { seen << table.field("Numero").toInt(); });
        table.first();
        table.next();
        table.next();
        table.next(); // at the end: no move
        QCOMPARE(seen, (QList<int>{1, 2, 3}));
    }

    void eachPostReachesTheFileAtOnce()
    {
        TestFolder dir;
        LocalTable writer(dir.folder(), "Validadas.cds", LocalTable::WriteMode::EachPost);
        writer.defineFields(registerFields());
        QVERIFY(writer.create());
        QVERIFY(writer.appendRecord({42, 1, 1}));

        // A second LocalTable on the same file in EachPost mode sees the writer's row without the
        // writer closing.
        LocalTable reader(dir.folder(), "Validadas.cds", LocalTable::WriteMode::EachPost);
        QVERIFY(reader.open());
        QCOMPARE(reader.recordCount(), 1);
        reader.close();

        {
            // A Batch left without commit() rolls its rows back when it is destroyed; the
            // committed one below brings the count to 1 + 100 = 101, seen by the reader opened
            // again.
            LocalTable::Batch batch(writer);
            for (int n = 100; n < 200; ++n)
                QVERIFY(writer.appendRecord({n, 2, 2}));
            // not committed: rolled back
        }
        QCOMPARE(writer.recordCount(), 1);
        {
            LocalTable::Batch batch(writer);
            for (int n = 100; n < 200; ++n)
                QVERIFY(writer.appendRecord({n, 2, 2}));
            QVERIFY(batch.commit());
        }
        QVERIFY(reader.open());
        QCOMPARE(reader.recordCount(), 101);
    }

    void batchesNest_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("each post") << int(LocalTable::WriteMode::EachPost);
        QTest::newRow("on close") << int(LocalTable::WriteMode::OnClose);
    }
    // Run in both write modes; in OnClose mode the committed rows reach the file only at close,
    // which the reopening at the end checks.
    void batchesNest()
    {
        QFETCH(int, mode);
        TestFolder dir;
        LocalTable table(dir.folder(), "t.cds", LocalTable::WriteMode(mode));
        table.defineFields(registerFields());
        QVERIFY(table.create());
        table.setOrdering({"Numero"});
        {
            LocalTable::Batch outer(table);
            QVERIFY(table.appendRecord({1, 0, 0}));
            {
                LocalTable::Batch inner(table);
                QVERIFY(table.appendRecord({2, 0, 0}));
                // dropped without commit: its row goes, the outer batch's stays
            }
            {
                LocalTable::Batch inner(table);
                QVERIFY(table.appendRecord({3, 0, 0}));
                QVERIFY(inner.commit());
            }
            // The inner commit keeps row 3 only as part of the outer batch, which commits it here.
            QVERIFY(outer.commit());
        }
        QCOMPARE(column(table, "Numero"), (QList<int>{1, 3}));
        {
            // A batch dropped later removes only its own row 4.
            LocalTable::Batch dropped(table);
            QVERIFY(table.appendRecord({4, 0, 0}));
        }
        QCOMPARE(column(table, "Numero"), (QList<int>{1, 3}));
        QVERIFY(table.close());
        QVERIFY(table.open());
        QCOMPARE(table.recordCount(), 2);
    }

    void badFilesGiveClearErrors_data()
    {
        // Each case is a file that is no usable table: an empty one, a line of text with
        // semicolons, 4096 copies of one byte, and a SQLite header followed by zeros.
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("text") << QByteArray("Numero;Lote;Lan\r\n1;2;3\r\n");
        QTest::newRow("binary") << QByteArray(4096, '\xAB');
        QTest::newRow("truncated database") << QByteArray("SQLite format 3\0", 16) + QByteArray(100, '\0');
    }
    void badFilesGiveClearErrors()
    {
        QFETCH(QByteArray, content);
        TestFolder dir;
        dir.write("premios.cds", content);
        LocalTable table(dir.folder(), "premios.cds");
        // open must refuse each of them, the empty file included, and name the file in its
        // message.
        QVERIFY(!table.open());
        QVERIFY(!table.isOpen());
        QVERIFY2(table.errorString().contains("premios.cds"), qPrintable(table.errorString()));
        QCOMPARE(dir.read("premios.cds"), content); // a refused file is never touched
    }

    void missingFileAndMissingField()
    {
        TestFolder dir;
        LocalTable missing(dir.folder(), "nada.cds");
        QVERIFY(!missing.open());
        QVERIFY(missing.errorString().contains("nada.cds"));

        // A file made with only premio1, against which CFundo is a field the file lacks.
        LocalTable old(dir.folder(), "premios.cds");
        old.defineFields({{"premio1", FieldType::String, 30}});
        QVERIFY(old.create());
        QVERIFY(old.appendRecord({"TV"}));
        QVERIFY(old.close());
        QVERIFY(old.open());
        // A field absent from the file gives index -1, an invalid value, and a refused setField
        // even in edit mode.
        QCOMPARE(old.fieldIndex("CFundo"), -1);
        QVERIFY(!old.field("CFundo").isValid());
        QVERIFY(old.first());
        QVERIFY(old.edit());
        QVERIFY(!old.setField("CFundo", "x"));
    }

    void deleteAndRecreate()
    {
        TestFolder dir;
        LocalTable table(dir.folder(), "cartelas.cds");
        table.defineFields(registerFields());
        QVERIFY(table.create());
        QVERIFY(table.appendRecord({1, 1, 1}));
        QVERIFY(table.close());
        QVERIFY(QFile::exists(dir.filePath("cartelas.cds")));

        // The file is reached through a name in another case, and deleteFile removes it.
        LocalTable sameFile(dir.folder(), "Cartelas.cds");
        QVERIFY(sameFile.deleteFile());
        QVERIFY(!QFile::exists(dir.filePath("cartelas.cds")));
        sameFile.defineFields(registerFields());
        QVERIFY(sameFile.create());
        // create after deleteFile starts with no rows.
        QCOMPARE(sameFile.recordCount(), 0);
        const QStringList files = QDir(dir.path()).entryList(QDir::Files);
        QCOMPARE(files.size(), 1); // one table file, whatever the case of its name
        QCOMPARE(files.first().toLower(), QString("cartelas.cds"));
    }

    // Another connection keeps writing into a file deleted under it, and its rows are lost with
    // the file: a table someone has open stays until it is let go.
    void aTableInUseIsNotDeleted_data()
    {
        QTest::addColumn<LocalTable::Access>("holder");
        QTest::newRow("a writer") << LocalTable::Access::ReadWrite;
        QTest::newRow("a reader") << LocalTable::Access::ReadOnly;
    }
    void aTableInUseIsNotDeleted()
    {
        QFETCH(LocalTable::Access, holder);
        TestFolder dir;
        LocalTable held(dir.folder(), "Validadas.cds", LocalTable::WriteMode::EachPost);
        held.defineFields(registerFields());
        QVERIFY(held.create());
        QVERIFY(held.appendRecord({1, 1, 1}));
        QVERIFY(held.close());
        // A first LocalTable holds the file open, for writing or for reading, while a second one
        // tries to delete it.
        QVERIFY(held.open(holder));

        LocalTable other(dir.folder(), "Validadas.cds");
        // The delete is refused with the file named, and the holder keeps working: a writer's
        // second row is still there after it closes and opens again.
        QVERIFY(!other.deleteFile());
        QVERIFY(other.errorString().contains("Validadas.cds"));
        if (holder == LocalTable::Access::ReadWrite)
            QVERIFY(held.appendRecord({2, 1, 1}));
        QVERIFY(held.close());
        QVERIFY(held.open());
        QCOMPARE(held.recordCount(), holder == LocalTable::Access::ReadWrite ? 2 : 1);
        QVERIFY(held.close());

        // Once nothing holds the file it can be deleted, and the folder is then empty, with no
        // other file left beside it.
        QVERIFY2(other.deleteFile(), qPrintable(other.errorString()));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
    }

    // A journal whose table was deleted by hand is no journal of a new table of that name: SQLite
    // applying it would write the old table's pages into the new one.
    void aJournalWithoutItsTableSparesTheNewOne()
    {
        TestFolder dir;
        QProcess child;
        // The child builds a one-row filho.cds and is killed while a new empty table replaces it,
        // leaving filho.cds-journal behind.
        child.start(QCoreApplication::applicationFilePath(), {"--child-writer", dir.path(), "replace"});
        QVERIFY(child.waitForFinished(10000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        // Renamed to the journal name of a table that does not exist yet, so it stands beside no
        // table file of its own.
        QVERIFY(QFile::rename(dir.filePath("filho.cds-journal"), dir.filePath("novo.cds-journal")));

        LocalTable table(dir.folder(), "novo.cds");
        table.defineFields(mixedFields());
        // Creating novo.cds must ignore that journal: the new table has its three fields and one
        // row, structureIsSound() holds, and the journal file is gone after close.
        QVERIFY2(table.create(), qPrintable(table.errorString()));
        QVERIFY(table.appendRecord({"ab", 7, true}));
        QVERIFY(table.close());
        QVERIFY(table.open());
        QVERIFY(table.structureIsSound());
        QCOMPARE(table.fields().size(), 3);
        QCOMPARE(column(table, "Quantia"), QList<int>{7});
        QVERIFY(!QFile::exists(dir.filePath("novo.cds-journal")));
    }

    void recreateEmptiesTheTableInItsOwnFile()
    {
        TestFolder dir;
        LocalTable table(dir.folder(), "sorteadas.cds");
        table.defineFields(registerFields());
        QVERIFY(table.create());
        QVERIFY(table.addIndex("porLote", {"Lote"}, {}));
        for (int n = 1; n <= 50; ++n)
            QVERIFY(table.appendRecord({n, n % 3, 0}));
        QVERIFY(table.close());
        // The file is reopened and positioned on a row, with an index on Lote, before recreate.
        QVERIFY(table.open());
        QVERIFY(table.first());

        table.defineFields(mixedFields());
        // recreate replaces rows and fields with the new definition in the same file: nothing is
        // left of the old rows, fields or index.
        QVERIFY2(table.recreate(), qPrintable(table.errorString()));
        QCOMPARE(table.recordCount(), 0);
        QVERIFY(!table.first());
        QCOMPARE(table.fieldIndex("Numero"), -1);
        QVERIFY(table.appendRecord({"ab", 7, true}));
        QVERIFY(table.setOrdering({"Nome"}));
        QVERIFY(!table.setOrdering({"Lote"})); // the old fields went with the old rows
        QVERIFY(table.close());
        // No second file is left beside the table after recreate.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"sorteadas.cds"});

        LocalTable reopened(dir.folder(), "sorteadas.cds");
        QVERIFY(reopened.open());
        QCOMPARE(reopened.fields().size(), 3);
        QCOMPARE(column(reopened, "Quantia"), QList<int>{7});
    }

    void recreateMakesAMissingOrUnusableFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("present");
        QTest::newRow("missing") << QByteArray() << false;
        QTest::newRow("not a table") << QByteArray(4096, '\xAB') << true;
    }
    void recreateMakesAMissingOrUnusableFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, present);
        TestFolder dir;
        if (present)
            dir.write("RodaSorte.cds", content);
        LocalTable table(dir.folder(), "RodaSorte.cds");
        table.defineFields(registerFields());
        // recreate succeeds whether the file is missing or holds bytes that are no table, and the
        // result takes a row that survives reopening.
        QVERIFY2(table.recreate(), qPrintable(table.errorString()));
        QVERIFY(table.appendRecord({1, 2, 3}));
        QVERIFY(table.close());
        QVERIFY(table.open());
        QCOMPARE(table.recordCount(), 1);
    }

    void readOnlyOpeningWritesNothing()
    {
        TestFolder dir;
        {
            LocalTable table(dir.folder(), "t.cds", LocalTable::WriteMode::EachPost);
            table.defineFields(registerFields());
            QVERIFY(table.create());
            QVERIFY(table.appendRecord({1, 1, 1}));
            QVERIFY(table.appendRecord({2, 1, 1}));
            QVERIFY(table.close());
        }
        // The bytes of the file and the list of files are noted, to show afterwards that the
        // read-only opening changed neither and created no file beside the table.
        const QByteArray before = dir.read("t.cds");
        const QStringList filesBefore = QDir(dir.path()).entryList(QDir::Files);

        LocalTable table(dir.folder(), "t.cds", LocalTable::WriteMode::EachPost);
        QVERIFY(table.open(LocalTable::Access::ReadOnly));
        QVERIFY(table.isReadOnly());
        QCOMPARE(column(table, "Numero"), (QList<int>{1, 2}));
        // Every writing call fails on a read-only opening: append, edit, remove, recreate and
        // addIndex.
        QVERIFY(!table.appendRecord({3, 1, 1}));
        QVERIFY(table.first());
        QVERIFY(!table.edit());
        QVERIFY(!table.remove());
        QVERIFY(!table.recreate());
        QVERIFY(!table.addIndex("x", {"Lote"}, {}));
        QVERIFY(table.close());

        QCOMPARE(dir.read("t.cds"), before);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), filesBefore);
    }

    void closingUndoesABatchLeftOpen()
    {
        TestFolder dir;
        LocalTable table(dir.folder(), "t.cds", LocalTable::WriteMode::EachPost);
        table.defineFields(registerFields());
        QVERIFY(table.create());
        QVERIFY(table.appendRecord({1, 0, 0}));
        {
            // The batch is still alive when the table is closed and opened again.
            LocalTable::Batch forgotten(table);
            QVERIFY(table.appendRecord({2, 0, 0}));
            QVERIFY(table.close()); // the batch was never committed: its row must not be kept
            QVERIFY(table.open());
            QCOMPARE(table.recordCount(), 1);
        } // the old batch ends after the reopening: it must leave the new opening alone
        {
            // A batch made on the new opening works as usual, so row 3 is kept.
            LocalTable::Batch batch(table);
            QVERIFY(table.appendRecord({3, 0, 0}));
            QVERIFY(batch.commit());
        }
        QVERIFY(table.close());
        QVERIFY(table.open());
        table.setOrdering({"Numero"});
        QCOMPARE(column(table, "Numero"), (QList<int>{1, 3}));
    }

    void closingReportsARowThatCannotBePosted()
    {
        TestFolder dir;
        LocalTable table(dir.folder(), "t.cds", LocalTable::WriteMode::EachPost);
        table.defineFields(registerFields());
        QVERIFY(table.create());
        QVERIFY(table.addIndex("numero", {"Numero"}, {true, true}));
        QVERIFY(table.appendRecord({1, 0, 0}));
        // A second row with Numero 1 is left in insert mode against the unique index.
        QVERIFY(table.insert());
        QVERIFY(table.setField("Numero", 1));
        // close tries to post the pending row, fails on the duplicate, reports why, and still
        // closes; only the first row is in the file.
        QVERIFY(!table.close());
        QVERIFY(!table.errorString().isEmpty());
        QVERIFY(!table.isOpen());
        QVERIFY(table.open());
        QCOMPARE(table.recordCount(), 1);
    }

    void editingWhileWalkingVisitsEachRowOnce_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::newRow("every row") << "";
        QTest::newRow("filtered") << "Lote=1";
    }
    void editingWhileWalkingVisitsEachRowOnce()
    {
        QFETCH(QString, filter);
        TestFolder dir;
        LocalTable table(dir.folder(), "t.cds");
        table.defineFields(registerFields());
        QVERIFY(table.create());
        QVERIFY(table.setOrdering({"Numero"}));
        // The rows are appended from 300 down to 1 under the Numero ordering, so the walk below
        // runs opposite to the order of appending.
        for (int n = 300; n >= 1; --n)
            QVERIFY(table.appendRecord({n, n % 2, 0}));
        QVERIFY(table.setFilter(filter));
        table.setFiltered(!filter.isEmpty());

        QList<int> visited;
        // Each row is edited and posted while walking; posting must neither move the current row
        // nor bring a row back, so each is seen once in Numero order. With "Lote=1" only the 150
        // odd numbers are visible.
        for (bool more = table.first(); more; more = table.next()) {
            visited << table.field("Numero").toInt();
            QVERIFY(table.edit());
            QVERIFY(table.setField("Lan", visited.size()));
            QVERIFY(table.post());
        }
        QList<int> expected;
        for (int n = 1; n <= 300; ++n)
            if (filter.isEmpty() || n % 2 == 1)
                expected << n;
        QCOMPARE(visited, expected);
        // The last row got Lan equal to the count of rows visited, 300 or 150.
        QCOMPARE(column(table, "Lan").last(), expected.size());
        QVERIFY(table.eof());
    }

    void movingToAPosition()
    {
        TestFolder dir;
        LocalTable table(dir.folder(), "t.cds");
        table.defineFields(registerFields());
        QVERIFY(table.create());
        QVERIFY(table.setOrdering({"Numero"}));
        for (int n : {50, 10, 40, 20, 30})
            QVERIFY(table.appendRecord({n, 0, 0}));
        // Positions count from 0 in the ordering 10, 20, 30, 40, 50, so 30, appended last, sits at
        // position 2.
        QCOMPARE(table.position(), 2); // the row posted last is the current one
        struct Step
        {
            int position;
            int numero;
        };
        for (const Step step : {Step{3, 40}, Step{0, 10}, Step{4, 50}, Step{1, 20}, Step{2, 30}}) {
            QVERIFY(table.moveTo(step.position));
            QCOMPARE(table.field("Numero").toInt(), step.numero);
            QCOMPARE(table.position(), step.position);
        }
        // Positions past the last row or below zero are refused.
        QVERIFY(!table.moveTo(5));
        QVERIFY(!table.moveTo(-1));
        QVERIFY(table.locate({"Numero"}, {40}));
        QCOMPARE(table.position(), 3);
        QVERIFY(table.next());
        QCOMPARE(table.position(), 4);
        // last() then prior() reaches 40, one before the end.
        QVERIFY(table.last());
        QVERIFY(table.prior());
        QCOMPARE(table.field("Numero").toInt(), 40);
    }

    // Row ids are kept in four bytes while they fit; a file written elsewhere may hold any id.
    void rowIdsOfAnySizeKeepTheirPlaces_data()
    {
        QTest::addColumn<QList<qint64>>("ids");
        QTest::newRow("as this program writes them") << QList<qint64>{1, 2, 3, 4, 5};
        // Ids below zero and beyond the four-byte range, not in the order of Numero.
        QTest::newRow("beyond four bytes, and negative")
            << QList<qint64>{-7, 4'294'967'299, 2, 9'007'199'254'740'000, 4'294'967'295};
    }

    void rowIdsOfAnySizeKeepTheirPlaces()
    {
        QFETCH(QList<qint64>, ids);
        TestFolder dir;
        {
            LocalTable written(dir.folder(), "t.cds");
            written.defineFields(registerFields());
            QVERIFY(written.create());
            for (int n : {50, 10, 40, 20, 30})
                QVERIFY(written.appendRecord({n, 0, 0}));
            QVERIFY(written.close());
            SqliteDatabase db;
            QVERIFY(db.open(dir.filePath("t.cds"), SqliteDatabase::Mode::ReadWrite));
            // Each row's rowid in the inner table data is rewritten from i + 1 to ids[i]: 50 gets
            // the first id, 10 the second, and so on, so id order and Numero order differ.
            for (int i = 0; i < ids.size(); ++i) // the rows were written with ids 1 to 5
                QVERIFY(
                    db.exec(QString("UPDATE data SET rowid = %1 WHERE rowid = %2").arg(ids[i]).arg(i + 1)));
        }
        LocalTable table(dir.folder(), "t.cds");
        QVERIFY(table.open());
        QVERIFY(table.setOrdering({"Numero"}));
        // Position p holds Numero 10 * (p + 1) in Numero order, so position 3 holds 40 whatever
        // its id.
        for (const int position : {3, 0, 4, 1, 2}) {
            QVERIFY(table.moveTo(position));
            QCOMPARE(table.field("Numero").toInt(), 10 * (position + 1));
        }
        QVERIFY(table.locate({"Numero"}, {40}));
        QCOMPARE(table.position(), 3);
        // Removing 40 at position 3 brings 50 into that position.
        QVERIFY(table.remove());
        QCOMPARE(table.field("Numero").toInt(), 50);
        QCOMPARE(table.position(), 3);
        QVERIFY(table.moveTo(1));
        QCOMPARE(table.field("Numero").toInt(), 20);
        QCOMPARE(table.recordCount(), 4);
    }

    void appenderAndReaderCarryTypedRows()
    {
        TestFolder dir;
        LocalTable table(dir.folder(), "t.cds");
        table.defineFields(mixedFields());
        QVERIFY(table.create());
        QVERIFY(table.setOrdering({"Quantia"}));
        {
            // The Appender is scoped so that it ends before the count and the Reader below.
            LocalTable::Appender row(table);
            for (int n = 1000; n >= 1; --n) {
                // Column 0 gets text every time, with non-ASCII "Ção" every tenth row; column 1
                // gets n except when n is a multiple of 3.
                row.setText(0, n % 10 == 0 ? QStringLiteral("Ção") : QStringLiteral("x%1").arg(n % 7));
                if (n % 3 != 0)
                    row.setInteger(1, n);
                QVERIFY2(row.append(), qPrintable(table.errorString()));
            }
        }
        QCOMPARE(table.recordCount(), 1000);

        // The Reader walks in the Quantia ordering, so the non-empty values rise strictly; if
        // column 1 kept its value from the previous append, n = 3 would repeat the 4 of the row
        // before it and break that rise.
        LocalTable::Reader rows(table);
        int read = 0;
        qint64 previous = -1;
        while (rows.next()) {
            ++read;
            const bool empty = rows.isNull(1);
            if (!empty) {
                QVERIFY(rows.integer(1) > previous);
                previous = rows.integer(1);
                // The text read with each value matches the one appended with it.
                QCOMPARE(rows.text(0), previous % 10 == 0 ? QStringLiteral("Ção")
                                                          : QStringLiteral("x%1").arg(previous % 7));
            }
            QVERIFY(rows.isNull(2)); // never set
        }
        QVERIFY2(rows.errorString().isEmpty(), qPrintable(rows.errorString()));
        QCOMPARE(read, 1000);
    }

    // Rows given at once land as if appended one by one, whatever their number against the rows
    // one statement takes; outside a batch, a call with a duplicate key stores none of its rows.
    void appendRowsStoresWholeRows_data()
    {
        QTest::addColumn<int>("rows");
        QTest::newRow("one") << 1;
        QTest::newRow("one statement's worth") << 100;
        QTest::newRow("statements and a rest") << 257;
    }
    void appendRowsStoresWholeRows()
    {
        QFETCH(int, rows);
        TestFolder dir;
        LocalTable table(dir.folder(), "t.cds", LocalTable::WriteMode::EachPost);
        table.defineFields(
            {{"Numero", FieldType::Integer}, {"Lote", FieldType::Integer}, {"Ativo", FieldType::Boolean}});
        QVERIFY(table.create());
        QVERIFY(table.addIndex("numero", {"Numero"}, {.unique = true}));
        // Each row adds three values in field order: n, then n * 10 for odd n or empty for even n,
        // then n % 3 for the boolean.
        const auto addRow = [](std::vector<std::optional<qint64>> &values, qint64 n) {
            values.insert(values.end(), {n, n % 2 ? std::optional<qint64>(n * 10) : std::nullopt, n % 3});
        };
        std::vector<std::optional<qint64>> values;
        for (int n = 1; n <= rows; ++n)
            addRow(values, n);
        // The values form one flat list, three per row.
        QVERIFY2(table.appendRows(values), qPrintable(table.errorString()));
        QCOMPARE(table.recordCount(), rows);

        std::vector<std::optional<qint64>> clash;
        for (int n = rows + 1; n <= rows + 150; ++n)
            addRow(clash, n);
        // 150 new rows, then a repeat of Numero 1 at the end.
        addRow(clash, 1);
        // The duplicate in the last row makes the whole call fail: the table opened afresh below
        // still holds exactly the first rows.
        QVERIFY(!table.appendRows(clash));
        QVERIFY(table.errorString().contains("duplicada"));

        LocalTable onDisk(dir.folder(), "t.cds");
        QVERIFY(onDisk.open(LocalTable::Access::ReadOnly));
        LocalTable::Reader read(onDisk);
        int n = 0;
        // Rows come back in the order they were appended, as n counts up.
        while (read.next()) {
            ++n;
            QCOMPARE(read.integer(0), n);
            QCOMPARE(read.isNull(1), n % 2 == 0);
            // An empty integer reads as 0, and the boolean stored from n % 3 reads as 1 for any
            // nonzero value.
            QCOMPARE(read.integer(1), n % 2 ? n * 10 : 0);
            QCOMPARE(read.integer(2), n % 3 != 0 ? 1 : 0);
        }
        QVERIFY2(read.errorString().isEmpty(), qPrintable(read.errorString()));
        QCOMPARE(n, rows);
    }

    void appendRowsTakesNumbersOnly()
    {
        TestFolder dir;
        LocalTable table(dir.folder(), "t.cds");
        table.defineFields(mixedFields());
        QVERIFY(table.create());
        // Nome is a string field, which appendRows cannot fill; the call fails naming it and
        // stores nothing.
        const std::vector<std::optional<qint64>> values{std::nullopt, 1, 1};
        QVERIFY(!table.appendRows(values));
        QVERIFY(table.errorString().contains("Nome"));
        QCOMPARE(table.recordCount(), 0);
    }

    // A file written by another program: every value reaches the caller as stored, for it to judge.
    void readerAsStoredHandsOverValuesOfAnyKind()
    {
        TestFolder dir;
        {
            LocalTable table(dir.folder(), "t.cds");
            table.defineFields(mixedFields());
            QVERIFY(table.create());
            QVERIFY(table.appendRecord({"a", 1, true}));
            QVERIFY(table.appendRecord({"b", 2, false}));
            QVERIFY(table.close());
        }
        {
            SqliteDatabase db;
            QVERIFY(db.open(dir.filePath("t.cds"), SqliteDatabase::Mode::ReadWrite));
            QStringList tables;
            // Every table of the file is listed and changed, so the word reaches whichever inner
            // table holds the rows; the result of exec is not checked.
            SqliteStatement list(db, "SELECT name FROM sqlite_master WHERE type='table'");
            while (list.step() == SqliteStatement::Step::Row)
                tables << list.columnText(0);
            for (const QString &name : tables)
                db.exec(QStringLiteral("UPDATE \"%1\" SET Quantia='muitos' WHERE Nome='b'").arg(name));
        }
        LocalTable table(dir.folder(), "t.cds");
        QVERIFY(table.open(LocalTable::Access::ReadOnly));
        // With Values::AsStored the Reader hands over the stored word as text; the default Reader
        // in readerReportsAValueOfTheWrongKind stops on the same kind of value instead.
        LocalTable::Reader rows(table, LocalTable::Reader::Values::AsStored);
        QStringList quantities;
        while (rows.next())
            quantities << rows.text(1);
        QVERIFY2(rows.errorString().isEmpty(), qPrintable(rows.errorString()));
        QCOMPARE(quantities, QStringList({"1", "muitos"}));
    }

    // The rows a reader named go, wherever they stand; the others stay in order, and a batch not
    // committed brings the named rows back.
    void removeRowsDeletesTheNamedRows()
    {
        TestFolder dir;
        LocalTable table(dir.folder(), "t.cds", LocalTable::WriteMode::EachPost);
        table.defineFields(registerFields());
        QVERIFY(table.create());
        for (int n = 1; n <= 10; ++n)
            QVERIFY(table.appendRecord({n, 0, 0}));
        QVERIFY(table.setOrdering({"Numero"}));
        std::vector<qint64> odd;
        {
            // Row ids come from a Reader walking the Numero ordering, kept for the odd numbers.
            LocalTable::Reader rows(table);
            while (rows.next()) {
                if (rows.integer(0) % 2 == 1)
                    odd.push_back(rows.rowId());
            }
        }
        {
            LocalTable::Batch batch(table);
            QVERIFY(table.removeRows(odd));
            QCOMPARE(column(table, "Numero"), QList<int>({2, 4, 6, 8, 10}));
        } // rolled back
        QCOMPARE(column(table, "Numero"), QList<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
        // The same ids are removed for good, outside any batch.
        QVERIFY2(table.removeRows(odd), qPrintable(table.errorString()));
        QVERIFY(table.removeRows(odd)); // already gone: nothing happens
        QVERIFY(table.close());
        QVERIFY(table.open(LocalTable::Access::ReadOnly));
        QCOMPARE(column(table, "Numero"), QList<int>({2, 4, 6, 8, 10}));
        QVERIFY(!table.removeRows(odd)); // read-only
    }

    void readerReportsAValueOfTheWrongKind()
    {
        TestFolder dir;
        {
            LocalTable table(dir.folder(), "t.cds");
            table.defineFields(mixedFields());
            QVERIFY(table.create());
            QVERIFY(table.appendRecord({"a", 1, true}));
            QVERIFY(table.close());
        }
        {
            // Damage from outside: a word where a number belongs, in whichever inner table holds it.
            SqliteDatabase db;
            QVERIFY(db.open(dir.filePath("t.cds"), SqliteDatabase::Mode::ReadWrite));
            QStringList tables;
            SqliteStatement list(db, "SELECT name FROM sqlite_master WHERE type='table'");
            while (list.step() == SqliteStatement::Step::Row)
                tables << list.columnText(0);
            for (const QString &name : tables)
                db.exec(QStringLiteral("UPDATE \"%1\" SET Quantia='muitos'").arg(name));
        }
        LocalTable table(dir.folder(), "t.cds");
        QVERIFY(table.open(LocalTable::Access::ReadOnly));
        LocalTable::Reader rows(table);
        // The default Reader stops at the first row with the word in Quantia: next() is false at
        // once and the message names the field.
        QVERIFY(!rows.next());
        QVERIFY2(rows.errorString().contains("Quantia"), qPrintable(rows.errorString()));
    }

    void aDamagedFileEndsEveryWalk_data()
    {
        QTest::addColumn<double>("where");
        QTest::addColumn<char>("fill");
        for (const double where : {0.25, 0.5, 0.9}) {
            // fill is 0 for random bytes and 1 for zeros, as the write loop below uses it.
            QTest::addRow("random bytes at %.0f%%", where * 100) << where << char(0);
            QTest::addRow("a zeroed page at %.0f%%", where * 100) << where << char(1);
        }
    }
    void aDamagedFileEndsEveryWalk()
    {
        QFETCH(double, where);
        QFETCH(char, fill);
        // 3000 rows of 50 characters give a file of well over 4096 bytes, so each damaged block is
        // one of many.
        constexpr int kRows = 3000;
        TestFolder dir;
        {
            LocalTable table(dir.folder(), "Banco1mi.cds");
            table.defineFields({{"Cartela", FieldType::Integer}, {"Todas", FieldType::String, 50}});
            QVERIFY(table.create());
            for (int n = 1; n <= kRows; ++n)
                QVERIFY(table.appendRecord({n, QString(50, QChar('0' + n % 10))}));
            QVERIFY(table.close());
        }
        QByteArray bytes = dir.read("Banco1mi.cds");
        // The damage starts at the chosen fraction of the file rounded down to a multiple of 4096
        // and covers 4096 bytes or up to the end; a fraction landing on byte 10000 starts at 8192.
        const qsizetype at = qsizetype(bytes.size() * where) / 4096 * 4096;
        // The noise is seeded with the offset, so each case damages the same bytes on every run.
        QRandomGenerator noise{quint32(at)};
        for (qsizetype i = at; i < at + 4096 && i < bytes.size(); ++i)
            bytes[i] = fill ? '\0' : char(noise.bounded(256));
        dir.write("Banco1mi.cds", bytes);

        LocalTable table(dir.folder(), "Banco1mi.cds");
        // A file refused at opening must say why.
        if (!table.open(LocalTable::Access::ReadOnly)) {
            QVERIFY(!table.errorString().isEmpty());
            return;
        }
        int steps = 0;
        bool more = table.first();
        // The bound stops a walk that would loop, and more than kRows steps means some row came
        // twice.
        for (; more && steps <= kRows; more = table.next())
            ++steps;
        QVERIFY2(steps <= kRows, "a row was read twice");
        // A walk cut short must leave an error message; the Reader below is held to the same rule.
        if (steps < kRows)
            QVERIFY(!table.errorString().isEmpty());

        LocalTable::Reader rows(table);
        int read = 0;
        while (rows.next() && read <= kRows)
            ++read;
        QVERIFY(read <= kRows);
        if (read < kRows)
            QVERIFY(!rows.errorString().isEmpty());
    }

    void killedWhileReplacingTheFileLeavesTheOldOne()
    {
        TestFolder dir;
        QProcess child;
        // The same child run as in the journal case above; here the files stay where the kill left
        // them.
        child.start(QCoreApplication::applicationFilePath(), {"--child-writer", dir.path(), "replace"});
        QVERIFY(child.waitForFinished(10000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);

        LocalTable table(dir.folder(), "filho.cds");
        // The old one-row table still opens as it was, and create over it starts an empty one.
        QVERIFY2(table.open(), qPrintable(table.errorString()));
        QCOMPARE(table.recordCount(), 1);
        QVERIFY(table.create()); // the half-built file left by the kill is no obstacle
        QCOMPARE(table.recordCount(), 0);
    }

    void killedWriterLeavesAReadableTable_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("keepsEveryPost");
        QTest::addColumn<int>("rowsBeforeKill");
        QTest::newRow("each post") << "each-post" << true << 300;
        QTest::newRow("on close") << "on-close" << false << 300;
        // Past SQLite's page cache, the unfinished rows reach the file and its journal is hot.
        QTest::newRow("on close, past the page cache") << "on-close" << false << 150000;
    }
    void killedWriterLeavesAReadableTable()
    {
        QFETCH(QString, mode);
        QFETCH(bool, keepsEveryPost);
        QFETCH(int, rowsBeforeKill);
        TestFolder dir;
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {"--child-writer", dir.path(), mode});
        QVERIFY(child.waitForStarted());
        int reported = 0;
        // Lines are read until the reported number reaches the target or 10 seconds pass without
        // output; several lines can arrive at once, so reported may overshoot.
        while (reported < rowsBeforeKill && child.waitForReadyRead(10000)) {
            while (child.canReadLine())
                reported = child.readLine().trimmed().toInt();
        }
        QVERIFY(reported >= rowsBeforeKill);
        child.kill(); // SIGKILL: no chance to close anything
        child.waitForFinished();

        // A reader comes first: it must find the table as last committed, the killed writer's
        // journal rolled back rather than taken for damage.
        LocalTable reader(dir.folder(), "filho.cds");
        QVERIFY2(reader.open(LocalTable::Access::ReadOnly), qPrintable(reader.errorString()));
        const int committed = reader.recordCount();
        QVERIFY(reader.close());

        LocalTable table(dir.folder(), "filho.cds");
        QVERIFY2(table.open(), qPrintable(table.errorString()));
        // The read-write opening must agree with the read-only one.
        QCOMPARE(table.recordCount(), committed);
        // In EachPost mode every reported row survives; in OnClose mode none does, even when rows
        // passed the page cache into the file.
        if (keepsEveryPost)
            QVERIFY(table.recordCount() >= reported);
        else
            QCOMPARE(table.recordCount(), 0); // the rows of an unclosed table were never written
        // After the kill the table still takes rows.
        QVERIFY(table.appendRecord({0, 0, 0}));
    }

    // A working folder the program may not write (a read-only share, a copy on a CD): an intact
    // table reads, and one that would have to be written is said to be unwritable, never damaged.
    void aReadOnlyFolderStillReads_data()
    {
        QTest::addColumn<QString>("left"); // how the writer left the table
        QTest::addColumn<QString>("access");
        QTest::addColumn<QString>("told"); // the rows read (the log's included), or a part of the reason
        // Rows by how the table was left: closed, written on close, with its last rows pending in
        // the -wal log with and without the -shm file, and a closed table asked for writing.
        QTest::newRow("registro fechado") << "fechado"
                                          << "leitura"
                                          << "3";
        QTest::newRow("tabela gravada ao fechar") << "ao fechar"
                                                  << "leitura"
                                                  << "3";
        QTest::newRow("diário pendente") << "diário"
                                         << "leitura"
                                         << "3";
        QTest::newRow("diário pendente sem a sua memória") << "diário sem memória"
                                                           << "leitura"
                                                           << "3";
        QTest::newRow("para gravar") << "fechado"
                                     << "gravação"
                                     << "não pode ser gravado";
    }
    void aReadOnlyFolderStillReads()
    {
        QFETCH(QString, left);
        QFETCH(QString, access);
        QFETCH(QString, told);
        TestFolder dir;
        TestFolder writer; // the register while it is still open, for the cases with a journal
        // The journal cases build the table in the second folder and copy its files into the
        // tested one while it is still open.
        const bool pending = left.startsWith(QLatin1String("diário"));
        LocalTable table(pending ? writer.folder() : dir.folder(), "Validadas.cds",
                         left == QLatin1String("ao fechar") ? LocalTable::WriteMode::OnClose
                                                            : LocalTable::WriteMode::EachPost);
        table.defineFields(registerFields());
        QVERIFY(table.create());
        for (int n = 1; n <= 3; ++n)
            QVERIFY(table.appendRecord({n, 1, 1}));
        if (pending) {
            // A copy of the files as a kill would leave them: the last rows only in the log.
            QStringList files{"Validadas.cds", "Validadas.cds-wal"};
            // Only the "diário" case copies the -shm file too.
            if (left == QLatin1String("diário"))
                files << "Validadas.cds-shm";
            for (const QString &file : std::as_const(files))
                QVERIFY(QFile::copy(writer.filePath(file), dir.filePath(file)));
        }
        // Closing comes after the copy, so the tested folder keeps the unclosed state; without a
        // journal the table was built in the tested folder and is simply closed.
        QVERIFY(table.close());
        // Every file loses its write bits, then the folder does, so neither the table nor a new
        // file beside it can be written.
        for (const QString &file : QDir(dir.path()).entryList(QDir::Files))
            QVERIFY(QFile::setPermissions(dir.filePath(file), QFile::ReadOwner | QFile::ReadOther));
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                                      QFile::ExeOther));

        QProcess child;
        // The modifier runs in the child before the program starts; setgid comes before setuid
        // because once the user is dropped the group can no longer be changed, and a failure exits
        // with 90, which fails the exit code check.
        child.setChildProcessModifier([] { // the superuser writes anywhere: read as an ordinary user
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
                ::_exit(90);
        });
        child.start(QCoreApplication::applicationFilePath(), {"--child-reader", dir.path(), access});
        QVERIFY(child.waitForFinished(10000));
        // The owner's write permission on the folder is given back before any check, since a
        // failing check returns at once.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(child.exitCode(), 0);
        const QString answer = QString::fromUtf8(child.readAllStandardOutput()).trimmed();
        // A one-character expectation is a row count and must match exactly; a longer one is part
        // of the reason and need only appear in the answer.
        QVERIFY2(answer == told || (told.size() > 1 && answer.contains(told)), qPrintable(answer));
    }
};

// The child modes are checked before any application object exists and run without the test
// framework; the access word is read as UTF-8 because "gravação" is not ASCII. Otherwise a
// QCoreApplication is made and the tests run with argc and argv.
int main(int argc, char **argv)
{
    if (argc == 4 && qstrcmp(argv[1], "--child-writer") == 0)
        return runChildWriter(QString::fromLocal8Bit(argv[2]), QString::fromLatin1(argv[3]));
    if (argc == 4 && qstrcmp(argv[1], "--child-reader") == 0)
        return runChildReader(QString::fromLocal8Bit(argv[2]), QString::fromUtf8(argv[3]));
    QCoreApplication app(argc, argv);
    TestLocalTable test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_localtable.moc"
