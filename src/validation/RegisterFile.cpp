/*
 * Reads the register's table file row by row and hands each checked entry to the caller's sink.
 * RegisterFile::read builds a one-shot Reader, which checks that the file exists and opens it
 * read-only, in number order when asked. It then checks the file's structure and that every field
 * of the validations shape is present and Integer, and walks the rows. The first failure writes a
 * message into the caller's error string and returns false. Entries that reached the sink before a
 * later bad row stay delivered.
 */
#include "validation/RegisterFile.h"

#include "carddata/tables/TableFiles.h"
#include "validation/RegisterIndex.h"

#include <QFileInfo>

#include <limits>
#include <vector>

namespace {

// Lote and Lan end up in the int fields of RegisterEntry. A stored value such as 3,000,000,000
// therefore counts as damage instead of being truncated.
bool fitsInteger(qint64 value)
{
    return value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max();
}

class Reader
{
public:
    Reader(const QString &path, QString *error) : m_path(path), m_error(error) {}

    bool run(bool inNumberOrder, const std::function<void(const RegisterEntry &)> &sink)
    {
        if (!QFileInfo::exists(m_path)) {
            *m_error = QStringLiteral("O arquivo de cartelas validadas %1 não foi encontrado.").arg(m_path);
            return false;
        }
        // The columns are collected in the order of shape.fields, and readRows takes the first
        // three as card number, lot and launch.
        const TableFile shape = TableFiles::validations();
        LocalTable table(WorkingFolder(QFileInfo(m_path).absolutePath()), m_path);
        if (inNumberOrder)
            table.setOrdering(shape.ordering);
        if (!table.open(LocalTable::Access::ReadOnly))
            return damaged(QStringLiteral("não é uma tabela do sistema"));
        if (!table.structureIsSound())
            return damaged(QStringLiteral("a estrutura interna do arquivo está corrompida"));
        std::vector<int> columns;
        for (const FieldDef &field : shape.fields) {
            const int at = table.fieldIndex(field.name);
            if (at < 0)
                return damaged(QStringLiteral("falta o campo %1").arg(field.name));
            if (table.fields()[at].type != FieldType::Integer)
                return damaged(QStringLiteral("o campo %1 não é inteiro").arg(table.fields()[at].name));
            columns.push_back(at);
        }
        return readRows(table, columns, sink);
    }

private:
    // Always returns false, so each check can end with `return damaged(...)`.
    bool damaged(const QString &why)
    {
        *m_error = QStringLiteral(
                       "O arquivo de cartelas validadas %1 está danificado: %2. O arquivo não foi alterado.")
                       .arg(m_path, why);
        return false;
    }

    // Numero, Lote and Lan, in the columns given.
    bool readRows(LocalTable &table, const std::vector<int> &columns,
                  const std::function<void(const RegisterEntry &)> &sink)
    {
        LocalTable::Reader rows(table);
        // One flag per possible card number; index 0 is never set. The second time a number is
        // seen, the whole file is rejected.
        std::vector<bool> seen(size_t(RegisterIndex::kHighestCard) + 1);
        while (rows.next()) {
            const qint64 numero = rows.integer(columns[0]);
            if (rows.isNull(columns[0]) || !RegisterIndex::isCardNumber(numero))
                return damaged(
                    QStringLiteral("contém o número de cartela inválido '%1'").arg(rows.text(columns[0])));
            if (seen[size_t(numero)])
                return damaged(QStringLiteral("a cartela %1 aparece mais de uma vez").arg(numero));
            seen[size_t(numero)] = true;
            RegisterEntry entry{int(numero), std::nullopt, std::nullopt};
            // Part 1 fills the lot and part 2 the launch. A null value leaves that part empty
            // rather than 0.
            for (int part : {1, 2}) {
                if (rows.isNull(columns[size_t(part)]))
                    continue;
                const qint64 value = rows.integer(columns[size_t(part)]);
                if (!fitsInteger(value))
                    return damaged(
                        QStringLiteral("a cartela %1 tem lote ou lançamento inválido").arg(numero));
                (part == 1 ? entry.lote : entry.lan) = int(value);
            }
            // Each row goes to the sink as soon as it passes. A later damaged row does not take
            // back the rows already delivered.
            sink(entry);
        }
        // next() also stops on a read error, so the error string is what tells a failure apart
        // from the end of the rows.
        if (!rows.errorString().isEmpty()) {
            *m_error = rows.errorString() + QStringLiteral(" O arquivo não foi alterado.");
            return false;
        }
        return true;
    }

    QString m_path;
    QString *m_error;
};

} // namespace

namespace RegisterFile {

bool read(const QString &path, bool inNumberOrder, const std::function<void(const RegisterEntry &)> &sink,
          QString *error)
{
    // error is written through on every failure, so it must not be null.
    return Reader(path, error).run(inNumberOrder, sink);
}

} // namespace RegisterFile
