/*
 * Produces a stream of entry texts from a seeded Mersenne Twister, so one seed always gives the
 * same sequence. next() picks one of four kinds with equal chance: random characters, a mutated
 * card-like text, an unaltered one, or random text followed by up to 3000 copies of one character.
 * Every character comes from one fixed alphabet of digits, separators, control characters, other
 * scripts, a NUL and both halves of a surrogate pair, which are picked one at a time.
 */
#pragma once

#include "carddata/CardNumbers.h"

#include <QString>

#include <random>

// Texts an operator, a scanner or a stray paste could put into an entry field.
class EntryFuzzer
{
public:
    explicit EntryFuzzer(unsigned seed) : m_random(seed) {}

    QString next()
    {
        switch (pick(0, 3)) {
        case 0:
            return randomText();
        case 1:
            return mutated(validLookingText());
        case 2:
            return validLookingText();
        default:
            return randomText() + QString(pick(1, 3000), alphabet()[pick(0, int(alphabet().size()) - 1)]);
        }
    }

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

    static const QString &alphabet()
    {
        static const QString letters = QStringLiteral("0123456789000000111999--  \t\r\n\x7f"
                                                      "aZçÇжЖ中٣é") +
                                       QChar(0) + QChar(0x85) + QChar(0xA0) + QChar(0x2028) + QChar(0xD83D) +
                                       QChar(0xDE00);
        return letters;
    }

    QString randomText()
    {
        QString text;
        const int length = pick(0, 40);
        for (int i = 0; i < length; ++i)
            text += alphabet()[pick(0, int(alphabet().size()) - 1)];
        return text;
    }

    // Codes, ranges, barcodes and kit codes, some of them right.
    QString validLookingText()
    {
        // One time in ten the card lies near 1,000,000 (999,990 to 1,000,010); otherwise it lies
        // between 0 and 12,000.
        const qint64 card = pick(0, 9) == 0 ? qint64(pick(999'990, 1'000'010)) : pick(0, 12'000);
        switch (pick(0, 5)) {
        case 0:
            return CardCode(card);
        case 1:
            // The second end may lie up to 20 below the first, which gives reversed ranges.
            return CardCode(card) + QLatin1Char('-') + CardCode(card + pick(-20, 2'000));
        case 2:
            return cardBarcodeDigits(card, QString::number(pick(10000, 99999)));
        case 3:
            return kitCode(card, pick(0, 1) ? 25 : 12);
        case 4:
            return QStringLiteral("99999999999999999999");
        default:
            return QString(pick(0, 30), QLatin1Char('0')) + CardCode(card);
        }
    }

    QString mutated(QString text)
    {
        const int changes = pick(1, 3);
        // Stops early once deletions have emptied the text, since pick(0, -1) would ask for an
        // empty range.
        for (int i = 0; i < changes && !text.isEmpty(); ++i) {
            const int at = pick(0, int(text.size()) - 1);
            switch (pick(0, 2)) {
            case 0:
                text[at] = alphabet()[pick(0, int(alphabet().size()) - 1)];
                break;
            case 1:
                text.remove(at, 1);
                break;
            default:
                text.insert(at, alphabet()[pick(0, int(alphabet().size()) - 1)]);
            }
        }
        return text;
    }

    std::mt19937 m_random;
};
