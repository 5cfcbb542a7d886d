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
    // Field names are compared without regard to case, as the table compares them.
    if (value.isNull() || name.compare(kNumero, Qt::CaseInsensitive) != 0)
        return value;
    return SixDigitField(value.toLongLong());
}
