#pragma once

#include <QAbstractTableModel>

class ValidationRegister;

// The whole register in card-number order for a read-only grid (columns Numero, Lote and
// Sequencial). Rows are looked up in the register as the grid paints them, so a million entries
// cost nothing to show; any change to the register resets the model.
class RegisterModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit RegisterModel(const ValidationRegister &reg, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const ValidationRegister &m_register;
};
