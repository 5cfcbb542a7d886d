#include "TestFolder.h"
#include "platform/BackgroundTableWriter.h"

#include <QSignalSpy>
#include <QTest>

#include <semaphore>

namespace {

const QList<FieldDef> kFields = {{"Valor", FieldType::Integer}};

std::function<bool(LocalTable::Appender &)> rowsOf(QList<int> values)
{
    return [values](LocalTable::Appender &row) {
        for (int value : values) {
            row.setInteger(0, value);
            if (!row.append())
                return false;
        }
        return true;
    };
}

QList<int> valuesIn(const TestFolder &dir, const QString &fileName)
{
    LocalTable table(dir.folder(), fileName);
    if (!table.open(LocalTable::Access::ReadOnly))
        return {-1};
    QList<int> values;
    for (table.first(); !table.eof(); table.next())
        values << table.field("Valor").toInt();
    return values;
}

} // namespace

class TestBackgroundTableWriter : public QObject
{
    Q_OBJECT

private slots:
    // Jobs keep their order, and a removal is never overtaken by a later replacement of its file.
    void theLastWordOnAFileWins()
    {
        TestFolder dir;
        BackgroundTableWriter writer(dir.folder());
        for (int round = 0; round < 50; ++round)
            writer.replace("a.cds", kFields, {}, rowsOf({round, round + 1}));
        writer.remove("b.cds");
        writer.replace("b.cds", kFields, {}, rowsOf({7}));
        writer.replace("c.cds", kFields, {}, rowsOf({1}));
        writer.remove("c.cds");
        QVERIFY(writer.waitUntilWritten().isEmpty());
        QCOMPARE(valuesIn(dir, "a.cds"), (QList<int>{49, 50}));
        QCOMPARE(valuesIn(dir, "b.cds"), QList<int>{7});
        QVERIFY(!QFile::exists(dir.filePath("c.cds")));
    }

    // Said as it happens, naming the file, and again to whoever waits for the writing to end.
    void aFailureIsToldNotLost()
    {
        TestFolder dir;
        QVERIFY(QDir(dir.path()).mkdir("pasta.cds")); // a folder where the file should go
        BackgroundTableWriter writer(dir.folder());
        QSignalSpy told(&writer, &BackgroundTableWriter::writeFailed);
        writer.replace("pasta.cds", kFields, {}, rowsOf({1}));
        const QStringList failures = writer.waitUntilWritten();
        QCOMPARE(told.size(), 1);
        QVERIFY(told[0][0].toString().contains("pasta.cds"));
        QCOMPARE(failures, QStringList{told[0][0].toString()});
        QVERIFY(writer.waitUntilWritten().isEmpty());
    }

    // What a job reads is free again only once its ticket is done; a job dropped for a newer one of
    // its file is done when that one is.
    void aTicketIsDoneOnlyAfterItsJob()
    {
        TestFolder dir;
        BackgroundTableWriter writer(dir.folder());
        std::binary_semaphore started(0), mayFinish(0);
        const BackgroundTableWriter::Ticket running =
            writer.replace("a.cds", kFields, {}, [&](LocalTable::Appender &row) {
                started.release();
                mayFinish.acquire();
                row.setInteger(0, 1);
                return row.append();
            });
        started.acquire();
        const BackgroundTableWriter::Ticket dropped = writer.replace("b.cds", kFields, {}, rowsOf({1}));
        const BackgroundTableWriter::Ticket last = writer.replace("b.cds", kFields, {}, rowsOf({2}));
        QVERIFY(!writer.isDone(running));
        QVERIFY(!writer.isDone(dropped));
        mayFinish.release();
        QVERIFY(writer.waitUntilWritten().isEmpty());
        QVERIFY(writer.isDone(running) && writer.isDone(dropped) && writer.isDone(last));
        QCOMPARE(valuesIn(dir, "b.cds"), QList<int>{2});
    }
};

QTEST_GUILESS_MAIN(TestBackgroundTableWriter)
#include "tst_backgroundtablewriter.moc"
