#pragma once

#include <QByteArray>

#include <memory>
#include <string_view>

// SHA-256 from OpenSSL's libcrypto, fed in pieces: the fingerprints of the card bank and of a
// draw's seed are read by people who recompute them with their own tools, so the digest must be
// the standard one, and a maintained library's is faster than any other we could carry.
class Sha256
{
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256 &) = delete;
    Sha256 &operator=(const Sha256 &) = delete;

    void add(std::string_view bytes);
    void add(const QByteArray &bytes) { add(std::string_view(bytes.constData(), size_t(bytes.size()))); }
    // The 32 bytes of the digest; the object is spent afterwards.
    QByteArray result();

    static QByteArray of(const QByteArray &bytes);

private:
    struct Context;
    std::unique_ptr<Context> m_context;
};
