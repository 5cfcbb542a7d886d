#pragma once

#include <QString>

#include <array>
#include <optional>

class CardBank;
class DrawState;
class RegisterIndex;
struct CardAuthenticator;

// What the operator learns of a card by typing its number in the check window: whether it was
// sold, its numbers with those drawn so far, its authentication code and its kit. The same result
// fills the window and the printed check sheet, so both say the same of the card.
// It reads the draw under way as well as the register, so it sits with the draw, which may
// use the register, and the register knows nothing of draws.
class CardCheck
{
public:
    struct Cell
    {
        QString number; // two digits, "07"; empty where the bank holds no number
        bool drawn = false;
    };

    // The empty result is what the sheet prints before any card was checked.
    struct Result
    {
        int card = 0;
        QString cardLine;           // "Cartela: " and the number as typed
        QString validationLine;     // "Cartela NÃO validada" or "Validada Lote:7 Lan:2"
        QString authenticationLine; // "Autenticação:" and the code, while a card password is set
        QString kitLine;            // "Kit com 25: " and the kit code, when the draw has kits
        std::array<Cell, 25> cells; // by face position, column by column
    };

    CardCheck(const CardBank &bank, const RegisterIndex &sold, const CardAuthenticator &authenticator,
              const DrawState &draw);

    // The card the text names, as things stand now; nothing when the text is no card number
    // (not a whole number, or outside 1 to 1,000,000).
    std::optional<Result> check(const QString &typed) const;

private:
    QString validationLine(int card) const;
    QString kitLine(int card) const;

    const CardBank &m_bank;
    const RegisterIndex &m_sold;
    const CardAuthenticator &m_authenticator;
    const DrawState &m_draw;
};
