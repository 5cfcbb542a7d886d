#include "validation/RegisterFile.h"

#include "carddata/tables/TableFiles.h"
#include "platform/Sqlite.h"
#include "validation/RegisterIndex.h"

#include <QFileInfo>

#include <limits>
#include <vector>

namespace {

// The register is read here through SQLite directly, because LocalTable opens its files for
// writing; the names of LocalTable's inner tables come from LocalTable itself.
const QString kFieldListQuery =
    QStringLiteral("SELECT name, type FROM %1 ORDER BY position").arg(QLatin1String(LocalTable::kFieldListTable));
const QStringList kFieldNames = [] {
    QStringList names;
    for (const FieldDef &field : TableFiles::validations().fields)
        names << field.name;
    return names;
}();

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
        if (!m_db.open(m_path, SqliteDatabase::Mode::ReadOnly))
            return damaged(QStringLiteral("não pôde ser aberto (%1)").arg(m_db.errorString()));
        QStringList columns;
        if (!readColumns(&columns))
            return false;
        return readRows(columns, inNumberOrder, sink);
    }

private:
    bool damaged(const QString &why)
    {
        *m_error = QStringLiteral(
                       "O arquivo de cartelas validadas %1 está danificado: %2. O arquivo não foi alterado.")
                       .arg(m_path, why);
        return false;
    }

    // The stored names of Numero, Lote and Lan, which must all be integer fields.
    bool readColumns(QStringList *columns)
    {
        SqliteStatement query(m_db, kFieldListQuery);
        if (!query.isValid())
            return damaged(QStringLiteral("não é uma tabela do sistema"));
        QStringList found(kFieldNames.size());
        SqliteStatement::Step step;
        while ((step = query.step()) == SqliteStatement::Step::Row) {
            const QString name = query.columnText(0);
            qsizetype at = 0;
            while (at < kFieldNames.size() && kFieldNames[at].compare(name, Qt::CaseInsensitive) != 0)
                ++at;
            if (at == kFieldNames.size())
                continue;
            if (query.columnText(1) != QLatin1String("Integer"))
                return damaged(QStringLiteral("o campo %1 não é inteiro").arg(name));
            found[at] = name;
        }
        if (step == SqliteStatement::Step::Error)
            return damaged(QStringLiteral("não é uma tabela do sistema"));
        for (qsizetype i = 0; i < kFieldNames.size(); ++i) {
            if (found[i].isEmpty())
                return damaged(QStringLiteral("falta o campo %1").arg(kFieldNames[i]));
            *columns << sqlIdentifier(found[i]);
        }
        return true;
    }

    bool readRows(const QStringList &columns, bool inNumberOrder,
                  const std::function<void(const RegisterEntry &)> &sink)
    {
        // typeof() catches a text or fraction stored where a card number belongs.
        QString sql =
            QStringLiteral("SELECT %1,%2,%3,typeof(%1)='integer' AND typeof(%2) IN ('integer','null') "
                           "AND typeof(%3) IN ('integer','null') FROM %4")
                .arg(columns[0], columns[1], columns[2], QLatin1String(LocalTable::kRowsTable));
        if (inNumberOrder)
            sql += QStringLiteral(" ORDER BY ") + columns[0];
        SqliteStatement query(m_db, sql);
        if (!query.isValid())
            return damaged(QStringLiteral("não é uma tabela do sistema"));
        std::vector<bool> seen(size_t(RegisterIndex::kHighestCard) + 1);
        SqliteStatement::Step step;
        while ((step = query.step()) == SqliteStatement::Step::Row) {
            const qint64 numero = query.columnInt(0);
            const bool typed = query.columnInt(3) != 0;
            if (!typed || !RegisterIndex::isCardNumber(numero))
                return damaged(
                    QStringLiteral("contém o número de cartela inválido '%1'").arg(query.columnText(0)));
            if (seen[size_t(numero)])
                return damaged(QStringLiteral("a cartela %1 aparece mais de uma vez").arg(numero));
            seen[size_t(numero)] = true;
            RegisterEntry entry{int(numero), std::nullopt, std::nullopt};
            for (int column : {1, 2}) {
                if (query.isNull(column))
                    continue;
                const qint64 value = query.columnInt(column);
                if (!fitsInteger(value))
                    return damaged(
                        QStringLiteral("a cartela %1 tem lote ou lançamento inválido").arg(numero));
                (column == 1 ? entry.lote : entry.lan) = int(value);
            }
            sink(entry);
        }
        if (step == SqliteStatement::Step::Error)
            return damaged(m_db.errorString());
        return true;
    }

    QString m_path;
    QString *m_error;
    SqliteDatabase m_db;
};

} // namespace

namespace RegisterFile {

bool read(const QString &path, bool inNumberOrder, const std::function<void(const RegisterEntry &)> &sink,
          QString *error)
{
    return Reader(path, error).run(inNumberOrder, sink);
}

} // namespace RegisterFile
