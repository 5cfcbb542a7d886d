#pragma once

#include <QString>

class CardBank;
class CardPassword;

// The five-digit authentication code of a card, formed from the card's numbers, the issuer
// number of the installation and the card password. Empty when no code can be formed: no
// password set, a card without a full face, or an issuer number that is neither 1 nor five digits.
QString AuthCode(const CardBank &bank, const CardPassword &password, int issuerNumber, int card);

// An issuer number forms codes when it is 1 (the fixed issuer text) or has exactly five digits.
bool isValidIssuerNumber(int issuerNumber);

// Everything a code needs, for the many places that form or check codes.
struct CardAuthenticator
{
    const CardBank &bank;
    const CardPassword &password;
    int issuerNumber;

    bool isActive() const;
    QString codeFor(int card) const { return AuthCode(bank, password, issuerNumber, card); }
};
