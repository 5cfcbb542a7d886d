#include "TestFolder.h"
#include "platform/BackgroundTableWriter.h"

#include <QTest>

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

    void aFailureIsToldNotLost()
    {
        TestFolder dir;
        QVERIFY(QDir(dir.path()).mkdir("pasta.cds")); // a folder where the file should go
        BackgroundTableWriter writer(dir.folder());
        writer.replace("pasta.cds", kFields, {}, rowsOf({1}));
        const QStringList failures = writer.waitUntilWritten();
        QCOMPARE(failures.size(), 1);
        QVERIFY(failures[0].contains("pasta.cds"));
        QVERIFY(writer.waitUntilWritten().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestBackgroundTableWriter)
#include "tst_backgroundtablewriter.moc"
