#pragma once

#include <QString>

// The operator's five-character card password. It lives in this object only: it is never
// written to a file, a setting or a log, and is gone when the program ends.
class CardPassword
{
public:
    static constexpr int kLength = 5;

    bool isSet() const { return !m_text.isEmpty(); }
    const QString &text() const { return m_text; }
    void clear() { m_text.clear(); }
    // Takes exactly five characters, turning letters into capitals as the entry boxes do; refuses
    // any other length and leaves the password cleared.
    bool set(const QString &text);

private:
    QString m_text;
};

// What the password panel's "OK" makes of the two typed texts: the password is cleared first, so
// that a refused entry leaves the system without codes until a valid password is accepted.
struct PasswordEntryResult
{
    bool closePanel = false;
    // The notice to show when the entry is refused; empty when it was accepted.
    QString caption;
    QString message;
};
PasswordEntryResult enterCardPassword(CardPassword &password, const QString &typed, const QString &confirmed);
