#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class CardBank;

// One thing wrong with one card of the bank, said for the operator.
struct BankFault
{
    enum class Kind
    {
        Length,       // not 50 characters
        NotDigits,    // a character that is not a digit
        OutOfColumn,  // a number outside its column's range (00 included)
        Repeated,     // the same number twice on the face
        SameNumbersAs // the same 25 numbers as an earlier card
    };
    int card = 0;
    Kind kind = Kind::Length;
    QString text;
};

// What a whole pass over the bank found.
struct BankIntegrityReport
{
    int faceCount = 0;
    int highestCard = 0;       // 0 for an empty bank
    int emptyBelowHighest = 0; // cards without a face among 1 to highestCard
    qint64 faultCount = 0;     // every fault, listed or not
    QList<BankFault> faults;   // the first ones, in card order within each pass
    QByteArray fingerprint;    // bankFingerprint(), the 32 raw bytes

    bool sound() const { return faultCount == 0; }
};

// Checks every face the bank holds: 50 digits, each number in its column (B 1-15, I 16-30, N 31-45,
// G 46-60, O 61-75), no number twice, and no two cards with the same 25 numbers (in any order
// within their columns, since a card wins by its numbers, not by where they stand). Faces are not
// checked for order: the bank stores each column in the order it is printed, which is random.
// Lists at most `listed` faults and counts the rest.
BankIntegrityReport checkBankIntegrity(const CardBank &bank, int listed = 100);

// SHA-256 of the bank's canonical text: for every card holding a face, in ascending card order,
// the card number in decimal without leading zeros, ';', the face as held, and a line feed (byte 10).
// Two copies of a bank give the same digest exactly when they hold the same faces for the same
// numbers, so a print shop and an organiser can compare one line of hexadecimal.
QByteArray bankFingerprint(const CardBank &bank);
