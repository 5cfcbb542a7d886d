#pragma once

#include <QString>
#include <QStringView>
#include <QVariantList>

#include <optional>
#include <string_view>

class CardBank;
class LocalTable;
struct TableFile;

// Which numbers of each card the listing shows.
enum class ListingNumbers
{
    ThreeRows, // the first three rows of every column
    FourRows,  // the first four rows
    FiveRows,  // all 25 numbers
    Diagonal   // top left to bottom right, in the first five places
};

// A range of card numbers to list; empty when the first card is greater than the last.
struct ListingRange
{
    int first = 1;
    int last = 0;
    bool isEmpty() const { return first > last; }
};

// Builds the table the listing report walks, one row per card, so the report itself stays a plain
// form over rows and the panel and the command line print the same listing.
class CardListing
{
public:
    explicit CardListing(const CardBank &bank) : m_bank(bank) {}

    // The typed range, clamped to the cards that exist so an over-wide range still lists what it
    // can; nothing when either end is not a whole number.
    static std::optional<ListingRange> readRange(QStringView firstText, QStringView lastText);

    // Numero, Digito ("-" and the check digit), then N1 to N25: the chosen numbers as two digits,
    // the other fields empty. A card without a face in the bank has every number empty.
    QVariantList row(int card, ListingNumbers numbers) const;

    // Deletes the table's file and creates it again, empty, with the card fields (the listing's or
    // the print run's table), then adds a row per card of the range. The table stays open for the
    // report.
    bool rebuild(LocalTable &table, const TableFile &file, ListingRange range, ListingNumbers numbers,
                 QString *error) const;

private:
    // The digits field N<field> shows; empty where it stays blank.
    std::string_view number(int card, ListingNumbers numbers, int field) const;

    const CardBank &m_bank;
};
