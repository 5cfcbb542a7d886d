#include "platform/LocalTable.h"

#include <QFileInfo>

LocalTable::LocalTable(const WorkingFolder &folder, QString fileName, WriteMode mode)
    : m_folder(folder), m_fileName(std::move(fileName)), m_mode(mode)
{
}

LocalTable::~LocalTable()
{
    close();
}

QString LocalTable::filePath() const
{
    return m_folder.resolve(m_fileName);
}

bool LocalTable::fileExists() const
{
    return QFileInfo::exists(filePath());
}

void LocalTable::defineFields(QList<FieldDef> fields)
{
    m_fields = std::move(fields);
}

int LocalTable::fieldIndex(const QString &name) const
{
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool LocalTable::fail(const QString &message)
{
    m_error = message;
    return false;
}

bool LocalTable::failSql(const QString &context)
{
    return fail(QStringLiteral("%1 (%2): %3").arg(context, m_fileName, m_db.errorString()));
}

bool LocalTable::requireWritable()
{
    if (!isOpen())
        return fail(QStringLiteral("A tabela %1 não está aberta.").arg(m_fileName));
    if (m_readOnly)
        return fail(QStringLiteral("A tabela %1 foi aberta só para leitura.").arg(m_fileName));
    return true;
}

QString LocalTable::columnList() const
{
    QStringList names;
    for (const FieldDef &f : m_fields)
        names << sqlIdentifier(f.name);
    return names.join(QLatin1Char(','));
}
