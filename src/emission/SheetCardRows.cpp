#include "emission/SheetCardRows.h"

#include "carddata/CardNumbers.h"

namespace {
const QString kNumero = QStringLiteral("Numero");
}

const QString SheetCardRows::kCardNumber = QStringLiteral("NumeroInteiro");

QVariant SheetCardRows::field(const QString &name) const
{
    if (name.compare(kCardNumber, Qt::CaseInsensitive) == 0)
        return m_rows.field(kNumero);
    const QVariant value = m_rows.field(name);
    // The table takes a field name in any mix of capitals, and so do these rows.
    if (value.isNull() || name.compare(kNumero, Qt::CaseInsensitive) != 0)
        return value;
    return sixDigitField(value.toLongLong());
}
