/*
 * Feeds one "Numero;Lote;Lan" line and a line feed per card into a running SHA-256 and counts the
 * lines; hex reads the digest so far.
 */
#include "audit/RegisterFingerprint.h"

#include <charconv>

namespace {

char *writeNumber(char *at, char *end, std::optional<int> value)
{
    // An absent lot or launch writes nothing, which gives "46;;".
    return value ? std::to_chars(at, end, *value).ptr : at;
}

} // namespace

void RegisterFingerprint::add(int numero, std::optional<int> lote, std::optional<int> lan)
{
    // Forty bytes hold three ints of at most eleven characters each, plus three separators.
    char line[40];
    char *const end = line + sizeof line;
    char *at = writeNumber(line, end, numero);
    *at++ = ';';
    at = writeNumber(at, end, lote);
    *at++ = ';';
    at = writeNumber(at, end, lan);
    *at++ = '\n';
    m_sha.addData(QByteArrayView(line, at - line));
    ++m_count;
}

QString RegisterFingerprint::hex() const
{
    return QString::fromLatin1(m_sha.resultView().toByteArray().toHex());
}
