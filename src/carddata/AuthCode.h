#pragma once

#include <QString>

#include <array>

class CardBank;
class CardPassword;

// The five-digit authentication code of a card, formed from the card's numbers, the issuer
// number of the installation and the card password. Empty when no code can be formed: no
// password set, a card without a full face, or an issuer number that is neither 1 nor five digits.
QString authCode(const CardBank &bank, const CardPassword &password, int issuerNumber, int card);

// An issuer number forms codes when it is 1 (the fixed issuer text) or has exactly five digits.
bool isValidIssuerNumber(int issuerNumber);

// Everything a code needs, for the many places that form or check codes.
struct CardAuthenticator
{
    const CardBank &bank;
    const CardPassword &password;
    int issuerNumber;

    bool isActive() const;
    QString codeFor(int card) const { return authCode(bank, password, issuerNumber, card); }
};

// Forms the codes of many cards under one password and issuer number, for exports of a million
// cards: each code digit depends on one face number only, so the digits of every possible face
// number are worked out once, when the writer is made.
class AuthCodeWriter
{
public:
    explicit AuthCodeWriter(const CardAuthenticator &authenticator);

    // Writes the card's five code digits; false, with digits untouched, when no code can be formed.
    bool write(int card, char *digits) const;

private:
    const CardBank &m_bank;
    bool m_active = false;
    std::array<std::array<char, 100>, 5> m_digits{}; // [recipe row][face number 00 to 99]
};
