/*
 * Table model over one lot's entries, copied into m_rows by reload. showLot selects the lot, and
 * the register's changed signal triggers a reload while a lot is shown. The three columns are lot,
 * launch and card number.
 */
#include "validation/LotViewModel.h"

#include "validation/ValidationRegister.h"

#include <QColor>

namespace {

enum Column
{
    LoteColumn,
    LanColumn,
    NumeroColumn,
    ColumnCount
};

QVariant shown(const std::optional<int> &value)
{
    // A missing lot or launch shows as blank text rather than 0.
    return value ? QVariant(*value) : QVariant(QString());
}

} // namespace

LotViewModel::LotViewModel(const ValidationRegister &reg, QObject *parent)
    : QAbstractTableModel(parent), m_register(reg)
{
    connect(&reg, &ValidationRegister::changed, this, [this] {
        // With no lot shown, register changes are ignored.
        if (m_lot)
            reload();
    });
}

void LotViewModel::showLot(std::optional<int> lote)
{
    // Showing the same lot again triggers no reset, so the grid's selection and scroll stay put.
    if (lote == m_lot)
        return; // already shown, and kept up to date by the register's notices
    m_lot = lote;
    reload();
}

void LotViewModel::reload()
{
    // The whole vector is replaced, so a full model reset is used rather than row signals.
    beginResetModel();
    m_rows = m_lot ? m_register.lotEntries(*m_lot) : std::vector<RegisterEntry>();
    endResetModel();
}

int LotViewModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int LotViewModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant LotViewModel::data(const QModelIndex &index, int role) const
{
    // Out-of-range rows return an empty value rather than reading past m_rows.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const RegisterEntry &entry = m_rows[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case LoteColumn:
            return shown(entry.lote);
        case LanColumn:
            return shown(entry.lan);
        case NumeroColumn:
            return entry.numero;
        }
        return {};
    case Qt::TextAlignmentRole:
        if (index.column() == LoteColumn)
            return {};
        // Launch and card number are centred; the lot column keeps the default alignment.
        return int(Qt::AlignCenter);
    case Qt::BackgroundRole:
        if (index.column() == LanColumn)
            return QColor(Qt::yellow);
        return {};
    default:
        return {};
    }
}

QVariant LotViewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const QStringList titles = {QStringLiteral("Lote"), QStringLiteral("Sequencial"),
                                       QStringLiteral("Cartela")};
    // value() returns an empty string for a section outside the three titles.
    return titles.value(section);
}
