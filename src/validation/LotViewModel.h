#pragma once

#include "validation/RegisterEntry.h"

#include <QAbstractTableModel>

#include <optional>
#include <vector>

class ValidationRegister;

// The lot window's own view of the register: the entries of one lot ordered by launch, then card
// number (columns Lote, Sequencial and Cartela). It limits only what its grid shows; every lookup
// elsewhere works on the whole register.
class LotViewModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit LotViewModel(const ValidationRegister &reg, QObject *parent = nullptr);

    // The lot to show; none shows nothing and stops following the register.
    void showLot(std::optional<int> lote);
    std::optional<int> lot() const { return m_lot; }
    const RegisterEntry &entryAt(int row) const { return m_rows[size_t(row)]; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void reload();

    const ValidationRegister &m_register;
    std::optional<int> m_lot;
    std::vector<RegisterEntry> m_rows;
};
