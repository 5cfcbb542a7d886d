#pragma once

#include <QCryptographicHash>
#include <QString>

#include <optional>

// The fingerprint of the sold cards: SHA-256 over one line per card, in card order, "Numero;Lote;Lan"
// and a line feed, an empty lot or launch left empty ("45;7;3", "46;;"). Two registers with the same
// cards under the same lots and launches have the same fingerprint, whatever order they were sold
// in; anyone holding the list of sold cards can compute it.
class RegisterFingerprint
{
public:
    void add(int numero, std::optional<int> lote, std::optional<int> lan);
    int count() const { return m_count; }
    // 64 lowercase hex digits.
    QString hex() const;

private:
    QCryptographicHash m_sha{QCryptographicHash::Sha256};
    int m_count = 0;
};
