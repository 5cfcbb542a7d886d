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
    // Takes exactly five characters, in capitals as the entry boxes type them; refuses any other
    // length and leaves the password cleared.
    bool set(const QString &text);

private:
    QString m_text;
};
