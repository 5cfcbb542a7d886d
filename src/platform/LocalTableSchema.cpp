/*
 * Keeps a table file's field definitions in a list table inside the file, and builds the rows
 * table and the per-row statements from them. writeFieldList creates both tables and stores one
 * list row per field. readFieldList reads the list back in position order and checks it against
 * the rows table. prepareStatements then prepares fetch, insert, update and delete for the current
 * fields, so it must follow any change to m_fields. dropEverything clears whatever a file held
 * before the list is written anew.
 */
#include "platform/LocalTable.h"
#include "platform/LocalTableLayout.h"

using LocalTableLayout::kFieldListTable;
using LocalTableLayout::kRowsTable;

// The field list kept inside the file, the statements made from it, and the indexes.

namespace {

QString typeName(FieldType type)
{
    switch (type) {
    case FieldType::Integer:
        return QStringLiteral("Integer");
    case FieldType::String:
        return QStringLiteral("String");
    case FieldType::Boolean:
        return QStringLiteral("Boolean");
    }
    return {};
}

// Names are matched exactly as typeName writes them, so a list row with another spelling or case
// is refused.
bool typeFromName(const QString &name, FieldType *type)
{
    for (FieldType candidate : {FieldType::Integer, FieldType::String, FieldType::Boolean}) {
        if (typeName(candidate) == name) {
            *type = candidate;
            return true;
        }
    }
    return false;
}

QString sqlType(FieldType type)
{
    // Booleans share INTEGER storage with integers; fromColumn turns them back into bool by the
    // field's type.
    return type == FieldType::String ? QStringLiteral("TEXT") : QStringLiteral("INTEGER");
}

} // namespace

bool LocalTable::writeFieldList(SqliteDatabase &db) const
{
    QStringList columns;
    for (const FieldDef &f : m_fields)
        columns << sqlIdentifier(f.name) + QLatin1Char(' ') + sqlType(f.type);
    // Both tables are made in one exec; the list table's size column keeps each field's declared
    // size.
    if (!db.exec(QStringLiteral("CREATE TABLE %1(position INTEGER, name TEXT, type TEXT, size INTEGER);"
                                "CREATE TABLE %2(%3);")
                     .arg(kFieldListTable, kRowsTable, columns.join(QLatin1Char(',')))))
        return false;
    SqliteStatement insert(db, QStringLiteral("INSERT INTO %1 VALUES(?,?,?,?)").arg(kFieldListTable));
    for (int i = 0; i < m_fields.size(); ++i) {
        insert.bindInt(1, i);
        insert.bindText(2, m_fields[i].name);
        insert.bindText(3, typeName(m_fields[i].type));
        insert.bindInt(4, m_fields[i].size);
        const bool stored = insert.run();
        insert.reset();
        if (!stored)
            return false;
    }
    // With no fields the loop never runs, and the result then only says whether the insert could
    // be prepared.
    return insert.isValid();
}

bool LocalTable::readFieldList()
{
    SqliteStatement query(
        m_db, QStringLiteral("SELECT name, type, size FROM %1 ORDER BY position").arg(kFieldListTable));
    if (!query.isValid())
        return false;
    QList<FieldDef> fields;
    SqliteStatement::Step step;
    while ((step = query.step()) == SqliteStatement::Step::Row) {
        FieldDef f;
        f.name = query.columnText(0);
        // A blank name or an unknown type makes the whole list unreadable rather than skipping
        // that row.
        if (f.name.isEmpty() || !typeFromName(query.columnText(1), &f.type))
            return false;
        f.size = int(query.columnInt(2));
        fields << f;
    }
    if (step == SqliteStatement::Step::Error || fields.isEmpty())
        return false;
    // Stored before the probe because columnList builds from m_fields; a probe that fails still
    // leaves the fields just read in place.
    m_fields = fields;
    // Every listed field must exist in the rows' table.
    SqliteStatement probe(m_db, QStringLiteral("SELECT %1 FROM %2 LIMIT 0").arg(columnList(), kRowsTable));
    return probe.isValid();
}

bool LocalTable::prepareStatements()
{
    // Fetch selects the fields without rowid, so column i holds field i, as recordAt and fetchRow
    // read it.
    m_fetch = SqliteStatement(
        m_db, QStringLiteral("SELECT %1 FROM %2 WHERE rowid=?").arg(columnList(), kRowsTable));
    // The pass statement is emptied so that startScan prepares it again for the current fields;
    // m_insertMany is emptied as well.
    m_scan = {};
    m_insertMany = {};
    if (m_readOnly) {
        m_insert = {};
        m_update = {};
        m_delete = {};
        return m_fetch.isValid();
    }
    QStringList marks, assignments;
    for (const FieldDef &f : std::as_const(m_fields)) {
        marks << QStringLiteral("?");
        assignments << sqlIdentifier(f.name) + QStringLiteral("=?");
    }
    m_insert = SqliteStatement(m_db, QStringLiteral("INSERT INTO %1(%2) VALUES(%3)")
                                         .arg(kRowsTable, columnList(), marks.join(QLatin1Char(','))));
    // The update binds one value per field in order, then the rowid as the last parameter: with
    // three fields, the rowid goes in parameter 4.
    m_update = SqliteStatement(
        m_db,
        QStringLiteral("UPDATE %1 SET %2 WHERE rowid=?").arg(kRowsTable, assignments.join(QLatin1Char(','))));
    m_delete = SqliteStatement(m_db, QStringLiteral("DELETE FROM %1 WHERE rowid=?").arg(kRowsTable));
    return m_insert.isValid() && m_update.isValid() && m_delete.isValid() && m_fetch.isValid();
}

bool LocalTable::addIndex(const QString &name, const QStringList &fieldNames, IndexOptions options)
{
    if (!requireWritable())
        return false;
    QStringList columns;
    for (const QString &f : fieldNames) {
        const int index = fieldIndex(f);
        if (index < 0)
            return fail(QStringLiteral("Campo %1 não encontrado em %2.").arg(f, m_fileName));
        columns << sqlIdentifier(m_fields[index].name);
    }
    // A primary index is made as a unique one.
    const bool unique = options.unique || options.primary;
    // Creating an index is a write, which ends the pass under way.
    stopScan();
    // IF NOT EXISTS makes a second call with the same name succeed without checking its fields or
    // uniqueness.
    const QString sql = QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3(%4)")
                            .arg(unique ? QStringLiteral("UNIQUE ") : QString(), sqlIdentifier(name),
                                 kRowsTable, columns.join(QLatin1Char(',')));
    if (!m_db.exec(sql))
        return failSql(QStringLiteral("Erro ao criar o índice %1").arg(name));
    return true;
}

// Whatever the file held goes, whoever made it: a table file of an older layout or another program
// is replaced whole, as a new file would replace it. Indexes and triggers go with their tables.
bool LocalTable::dropEverything(bool *heldTables)
{
    QStringList drops;
    {
        // Names starting with sqlite_ belong to SQLite itself and are skipped; the escape makes
        // the underscore literal, where LIKE would otherwise match any character.
        SqliteStatement objects(
            m_db, QStringLiteral("SELECT type, name FROM sqlite_schema WHERE type IN "
                                 "('table','view') AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"));
        SqliteStatement::Step step;
        while ((step = objects.step()) == SqliteStatement::Step::Row)
            drops << QStringLiteral("DROP %1 %2;")
                         .arg(objects.columnText(0).toUpper(), sqlIdentifier(objects.columnText(1)));
        if (step == SqliteStatement::Step::Error)
            return false;
    }
    *heldTables = !drops.isEmpty();
    // The schema query is finished before the drops run, all in one exec; with nothing to drop
    // nothing runs and the result is true.
    return drops.isEmpty() || m_db.exec(drops.join(QString()));
}
