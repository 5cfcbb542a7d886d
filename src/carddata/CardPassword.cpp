#include "carddata/CardPassword.h"

bool CardPassword::set(const QString &text)
{
    m_text.clear();
    if (text.size() != kLength)
        return false;
    m_text = text.toUpper();
    return true;
}
