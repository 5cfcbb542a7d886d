/*
 * Computes the hash each stored entry must carry. canonicalBytes joins Seq in decimal and the four
 * texts with line feeds into a reused std::string, hexSha256 turns bytes into 64 lowercase hex
 * digits, and entryHash chains the two for a stored entry. isHex checks that a stored hash has
 * that shape.
 */
#include "audit/AuditEntry.h"

#include <QCryptographicHash>

namespace AuditHash {

QByteArray noPrevious()
{
    // Sixty-four zeros pass isHex, so the first entry's Anterior has the same shape as any later
    // one.
    return QByteArray(kHexLength, '0');
}

void canonicalBytes(qint64 seq, QByteArrayView hora, QByteArrayView tipo, QByteArrayView dados,
                    QByteArrayView anterior, std::string &out)
{
    out.clear();
    // For Seq 7, the result is "7", then a line feed before each of Hora, Tipo, Dados and
    // Anterior, with no trailing line feed.
    out += std::to_string(seq);
    for (QByteArrayView part : {hora, tipo, dados, anterior}) {
        out += '\n';
        out.append(part.data(), size_t(part.size()));
    }
}

QByteArray hexSha256(QByteArrayView bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

QByteArray entryHash(const AuditEntry &entry)
{
    std::string bytes;
    canonicalBytes(entry.seq, entry.hora, entry.tipo, entry.dados, entry.anterior, bytes);
    return hexSha256(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}

bool isHex(QByteArrayView text)
{
    if (text.size() != kHexLength)
        return false;
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

} // namespace AuditHash
