/*
 * Turns faces of the card bank into listing rows. sourcePosition maps each number field N1 to N25
 * to the face position it shows under the chosen ListingNumbers, or to 0 for a blank field, and
 * number reads those digits from the bank. row returns one card's values as a QVariantList.
 * rebuild writes the same values straight into a freshly reset LocalTable in one batch, leaving it
 * on its first row for the report.
 */
#include "exports/listing/CardListing.h"

#include "carddata/CardBank.h"
#include "carddata/CardNumbers.h"
#include "carddata/tables/TableFiles.h"
#include "platform/LocalTable.h"
#include "platform/NumberInput.h"

#include <algorithm>

namespace {

// Face positions run down each column of five, position = column × 5 + row + 1, so the diagonal
// steps by 6 from 1 at the top left to 25 at the bottom right.
constexpr int kDiagonal[] = {1, 7, 13, 19, 25};

// The face position whose number field N<field> receives, or 0 when that field stays empty.
int sourcePosition(ListingNumbers numbers, int field)
{
    // Field 8: (8 − 1) % 5 = 2, the third row of the second column, kept by ThreeRows; field 9 is
    // row 3 and stays blank there.
    const int row = (field - 1) % 5; // 0 = first row of its column
    switch (numbers) {
    case ListingNumbers::ThreeRows:
        return row < 3 ? field : 0;
    case ListingNumbers::FourRows:
        return row < 4 ? field : 0;
    case ListingNumbers::FiveRows:
        return field;
    case ListingNumbers::Diagonal:
        return field <= 5 ? kDiagonal[field - 1] : 0;
    }
    // Any other value leaves the field blank.
    return 0;
}

} // namespace

std::optional<ListingRange> CardListing::readRange(QStringView firstText, QStringView lastText)
{
    const std::optional<qint64> first = parseWholeNumber(firstText);
    const std::optional<qint64> last = parseWholeNumber(lastText);
    if (!first || !last)
        return std::nullopt;
    // A last card below 1 leaves the range empty whatever its value, so it is kept within int.
    return ListingRange{int(std::clamp<qint64>(*first, 1, CardBank::kCardCount)),
                        int(std::clamp<qint64>(*last, 0, CardBank::kCardCount))};
}

std::string_view CardListing::number(int card, ListingNumbers numbers, int field) const
{
    return m_bank.faceNumber(card, sourcePosition(numbers, field));
}

QVariantList CardListing::row(int card, ListingNumbers numbers) const
{
    QVariantList values;
    values.reserve(2 + CardBank::kNumbersPerFace);
    values << card << QStringLiteral("-") + checkDigit(card);
    for (int field = 1; field <= CardBank::kNumbersPerFace; ++field) {
        const std::string_view two = number(card, numbers, field);
        values << QString::fromLatin1(two.data(), qsizetype(two.size()));
    }
    return values;
}

bool CardListing::rebuild(LocalTable &table, const TableFile &file, ListingRange range,
                          ListingNumbers numbers, QString *error) const
{
    if (!resetTable(table, file)) {
        *error = table.errorString();
        return false;
    }
    LocalTable::Batch batch(table);
    // Typed values straight into the insert: a listing of 100,000 cards writes 2.7 million fields.
    LocalTable::Appender rows(table);
    for (int card = range.first; card <= range.last; ++card) {
        // The check digit goes in as a two-character view, with no QString built per card.
        const char16_t digit[2] = {u'-', char16_t(checkDigitChar(quint32(card)))};
        rows.setInteger(0, card);
        rows.setText(1, QStringView(digit, 2));
        for (int field = 1; field <= CardBank::kNumbersPerFace; ++field) {
            const std::string_view two = number(card, numbers, field);
            char16_t text[2] = {};
            for (size_t i = 0; i < two.size(); ++i)
                text[i] = char16_t(two[i]);
            rows.setText(1 + field, QStringView(text, qsizetype(two.size())));
        }
        if (!rows.append()) {
            *error = table.errorString();
            return false;
        }
    }
    if (!batch.commit()) {
        *error = table.errorString();
        return false;
    }
    table.first();
    return true;
}
