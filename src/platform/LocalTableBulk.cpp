#include "platform/LocalTable.h"
#include "platform/LocalTableLayout.h"

using LocalTableLayout::fitsInteger;

// --- batches -----------------------------------------------------------------------------

LocalTable::Batch::Batch(LocalTable &table) : m_table(table)
{
    if (!table.isOpen() || table.m_readOnly)
        return;
    // A savepoint opens a transaction of its own in an EachPost table and nests inside the
    // transaction of an OnClose table, or inside an outer batch.
    table.stopScan();
    m_savepoint = QStringLiteral("lote%1").arg(table.m_batchDepth + 1);
    if (!table.m_db.exec(QStringLiteral("SAVEPOINT ") + m_savepoint))
        return;
    ++table.m_batchDepth;
    m_opening = table.m_opening;
    m_active = true;
}

LocalTable::Batch::~Batch()
{
    if (m_active)
        finish(false);
}

bool LocalTable::Batch::commit()
{
    return m_active && finish(true);
}

bool LocalTable::Batch::finish(bool keep)
{
    m_active = false;
    // The table was closed (which undid this batch) or opened again since: nothing is left to finish.
    if (!m_table.isOpen() || m_table.m_opening != m_opening)
        return false;
    --m_table.m_batchDepth;
    m_table.stopScan();
    // Releasing the outermost savepoint of an EachPost table commits, synced, to the file.
    if (keep && m_table.m_db.exec(QStringLiteral("RELEASE ") + m_savepoint))
        return true;
    if (keep)
        m_table.failSql(QStringLiteral("Erro ao gravar a tabela"));
    m_table.m_db.exec(QStringLiteral("ROLLBACK TO ") + m_savepoint);
    m_table.m_db.exec(QStringLiteral("RELEASE ") + m_savepoint);
    m_table.forgetPositions();
    return false;
}

// --- bulk writing and reading --------------------------------------------------------------

bool LocalTable::failInsert()
{
    if (m_db.errorString().contains(QLatin1String("UNIQUE")))
        return fail(
            QStringLiteral("Chave duplicada: já existe um registro com esse valor em %1.").arg(m_fileName));
    return failSql(QStringLiteral("Erro ao gravar o registro"));
}

LocalTable::Appender::Appender(LocalTable &table) : m_table(table)
{
    m_valid = table.requireWritable();
    if (m_valid)
        table.m_insert.reset();
}

void LocalTable::Appender::setInteger(int field, qint64 value)
{
    const bool known = field >= 0 && field < m_table.m_fields.size();
    if (!known || m_table.m_fields[field].type == FieldType::String || !fitsInteger(value)) {
        m_valid = m_table.fail(
            QStringLiteral("'%1' não é um valor inteiro válido para o campo %2 de %3.")
                .arg(value)
                .arg(known ? m_table.m_fields[field].name : QString::number(field), m_table.m_fileName));
        return;
    }
    m_table.m_insert.bindInt(field + 1,
                             m_table.m_fields[field].type == FieldType::Boolean ? value != 0 : value);
}

void LocalTable::Appender::setText(int field, QStringView text)
{
    if (field < 0 || field >= m_table.m_fields.size() || m_table.m_fields[field].type != FieldType::String) {
        m_valid = m_table.fail(
            QStringLiteral("O campo %1 de %2 não é de texto.").arg(field).arg(m_table.m_fileName));
        return;
    }
    const int size = m_table.m_fields[field].size;
    m_table.m_insert.bindText(field + 1, size > 0 ? text.left(size) : text);
}

void LocalTable::Appender::setNull(int field)
{
    m_table.m_insert.bindNull(field + 1);
}

bool LocalTable::Appender::append()
{
    LocalTable &table = m_table;
    if (!m_valid) {
        table.m_insert.reset();
        m_valid = table.isOpen() && !table.m_readOnly; // the next row starts afresh
        return false;
    }
    table.stopScan();
    const bool stored = table.m_insert.run();
    table.m_insert.reset();
    if (!stored)
        return table.failInsert();
    // The new row may land anywhere in the ordering: positions are found again when needed.
    const std::optional<int> count = table.m_count;
    table.forgetPositions();
    if (count && !table.m_filtered)
        table.m_count = *count + 1;
    return true;
}

LocalTable::Reader::Reader(LocalTable &table, Values values)
    : m_table(table), m_checked(values == Values::Checked)
{
    if (!table.isOpen()) {
        m_error = QStringLiteral("A tabela %1 não está aberta.").arg(table.m_fileName);
        return;
    }
    // The row id comes first, so field i is column i + 1.
    m_query = SqliteStatement(table.m_db, table.selectSql(QStringLiteral("rowid,") + table.columnList()));
    if (!m_query.isValid()) {
        m_error = QStringLiteral("O arquivo %1 não pôde ser lido: %2")
                      .arg(table.m_fileName, table.m_db.errorString());
        return;
    }
    table.bindFilter(m_query, 1);
    for (const FieldDef &field : std::as_const(table.m_fields))
        m_expected.push_back(field.type == FieldType::String ? SqliteStatement::Stored::Text
                                                             : SqliteStatement::Stored::Integer);
    m_stored.resize(m_expected.size());
}

bool LocalTable::Reader::next()
{
    if (!m_error.isEmpty())
        return false;
    switch (m_query.step()) {
    case SqliteStatement::Step::Row:
        return rowFitsTypes();
    case SqliteStatement::Step::Done:
        return false;
    case SqliteStatement::Step::Error:
        m_error = QStringLiteral("O arquivo %1 não pôde ser lido: %2")
                      .arg(m_table.m_fileName, m_table.m_db.errorString());
        return false;
    }
    return false;
}

// Only this program writes these files, always with values of the fields' types: anything else
// was put there from outside, and nothing read from such a file can be trusted.
bool LocalTable::Reader::rowFitsTypes()
{
    for (size_t i = 0; i < m_expected.size(); ++i) {
        m_stored[i] = m_query.columnType(int(i) + 1);
        if (m_checked && m_stored[i] != SqliteStatement::Stored::Null && m_stored[i] != m_expected[i]) {
            m_error =
                QStringLiteral("O arquivo %1 está danificado: o campo %2 guarda um valor de outro tipo.")
                    .arg(m_table.m_fileName, m_table.m_fields[int(i)].name);
            return false;
        }
    }
    return true;
}

bool LocalTable::Reader::isNull(int field) const
{
    return field < 0 || size_t(field) >= m_stored.size() ||
           m_stored[size_t(field)] == SqliteStatement::Stored::Null;
}

qint64 LocalTable::Reader::integer(int field) const
{
    return m_query.columnInt(field + 1);
}

std::string_view LocalTable::Reader::utf8(int field) const
{
    return m_query.columnBytes(field + 1);
}

QString LocalTable::Reader::text(int field) const
{
    return m_query.columnText(field + 1);
}

qint64 LocalTable::Reader::rowId() const
{
    return m_query.columnInt(0);
}
