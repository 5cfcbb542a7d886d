#pragma once

#include <QSet>
#include <QString>

#include <array>

class LocalTable;
class ValidationRegister;

// A card drawn by the lucky spin, as the list keeps it and the digit boxes show it.
struct SpinCard
{
    int ordinal = 0;             // 1 for the first card of the list
    std::array<QChar, 6> digits; // the six-digit number field
    QChar checkDigit;            // of the whole card number, as printed
    QString lote, lan;           // empty when the register entry has none

    // "000123-6"
    QString text() const;
};

// Minor prizes drawn by lot among the sold cards: each spin picks one entry of the register, every
// entry equally likely, and never a card already in the list. The list lives in its table; the cards
// already drawn and the last prize number are also kept here, so a spin late in a long list costs
// no walk over it.
class LuckySpin
{
public:
    enum class Outcome
    {
        Drawn,
        NoCards, // the register is empty
        AllDrawn // the list holds as many cards as the register: nothing left to draw
    };

    LuckySpin(const ValidationRegister &cards, LocalTable &list);

    // Picks the next card, not yet stored: the caller reveals it, then records it.
    Outcome choose(SpinCard *card);
    // Appends the card to the list; false (with the table's error) when it cannot be written.
    bool record(const SpinCard &card);
    // Empties the list; the next card is number 1 again.
    bool clear();
    // The card at that place of the list in prize order, for showing it again.
    SpinCard at(int position) const;

private:
    // The set follows the table, which the program empties at start-up and "Limpa" empties later.
    void rememberDrawnCards();

    const ValidationRegister &m_cards;
    LocalTable &m_list;
    QSet<QString> m_drawn; // card texts in the list
    int m_lastOrdinal = 0; // of the list's last row; 0 when empty or unreadable
    bool m_drawnKnown = false;
};
