/*
 * Serves the register as a three-column table. The row count is the register's count, and each
 * cell is fetched through entryAt(row) only when the view asks. A whole-model reset follows every
 * changed signal from the register. Only the display role is answered.
 */
#include "validation/RegisterModel.h"

#include "validation/ValidationRegister.h"

namespace {

enum Column
{
    NumeroColumn,
    LoteColumn,
    LanColumn,
    ColumnCount
};

QVariant shown(const std::optional<int> &value)
{
    // An empty value shows as a blank cell, not as 0.
    return value ? QVariant(*value) : QVariant(QString());
}

} // namespace

RegisterModel::RegisterModel(const ValidationRegister &reg, QObject *parent)
    : QAbstractTableModel(parent), m_register(reg)
{
    connect(&reg, &ValidationRegister::changed, this, [this] {
        // Every change resets the whole model, with no row-level notices; the view then asks again
        // for the count and the visible rows.
        beginResetModel();
        endResetModel();
    });
}

int RegisterModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_register.count();
}

int RegisterModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant RegisterModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_register.count())
        return {};
    const RegisterEntry entry = m_register.entryAt(index.row());
    switch (index.column()) {
    case NumeroColumn:
        return entry.numero;
    case LoteColumn:
        return shown(entry.lote);
    case LanColumn:
        return shown(entry.lan);
    }
    return {};
}

QVariant RegisterModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // The third column shows the entry's lan.
    static const QStringList titles = {QStringLiteral("Numero"), QStringLiteral("Lote"),
                                       QStringLiteral("Sequencial")};
    // value() gives an empty string for a section past the three titles.
    return titles.value(section);
}
