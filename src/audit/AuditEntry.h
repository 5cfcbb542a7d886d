#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <string>

// One entry of the event log as stored: the columns of the table Auditoria. Every text is kept in
// UTF-8 exactly as it was hashed, so a verifier hashes what it reads without converting anything.
//
// The bytes an entry's hash covers (README, "Registro de auditoria"): Seq in decimal, Hora, Tipo,
// Dados and Anterior, joined by one line feed each, in UTF-8. Seq, Hora and Tipo never hold a
// line feed and Anterior is always 64 hex digits, so the joining is unambiguous.
struct AuditEntry
{
    qint64 seq = 0;
    QByteArray hora;     // ISO 8601 with milliseconds and the offset from UTC
    QByteArray tipo;     // one of AuditKinds
    QByteArray dados;    // compact JSON object, keys in sorted order
    QByteArray anterior; // the previous entry's hash, 64 lowercase hex digits
    QByteArray hash;     // this entry's hash, 64 lowercase hex digits
};

namespace AuditHash {

inline constexpr qsizetype kHexLength = 64;

// The previous hash of the first entry of a new log.
QByteArray noPrevious();

// Writes the hashed bytes of an entry into `out` (emptied first, its memory kept for the next).
void canonicalBytes(qint64 seq, QByteArrayView hora, QByteArrayView tipo, QByteArrayView dados,
                    QByteArrayView anterior, std::string &out);

// SHA-256 of the bytes, as 64 lowercase hex digits.
QByteArray hexSha256(QByteArrayView bytes);

// The hash the entry should carry.
QByteArray entryHash(const AuditEntry &entry);

bool isHex(QByteArrayView text);

} // namespace AuditHash
