#include "platform/Sha256.h"

#include <openssl/evp.h>

#include <stdexcept>

struct Sha256::Context
{
    EVP_MD_CTX *md = EVP_MD_CTX_new();
    ~Context() { EVP_MD_CTX_free(md); }
};

// A failure here means libcrypto cannot give SHA-256 at all (no memory, a broken installation):
// no fingerprint can be trusted then, so it is not hidden behind a wrong digest.
static void require(bool ok)
{
    if (!ok)
        throw std::runtime_error("libcrypto: SHA-256 indisponível");
}

Sha256::Sha256() : m_context(std::make_unique<Context>())
{
    require(m_context->md && EVP_DigestInit_ex(m_context->md, EVP_sha256(), nullptr) == 1);
}

Sha256::~Sha256() = default;

void Sha256::add(std::string_view bytes)
{
    require(EVP_DigestUpdate(m_context->md, bytes.data(), bytes.size()) == 1);
}

QByteArray Sha256::result()
{
    QByteArray digest(32, '\0');
    unsigned int length = 0;
    require(EVP_DigestFinal_ex(m_context->md, reinterpret_cast<unsigned char *>(digest.data()), &length) ==
                1 &&
            length == 32);
    return digest;
}

QByteArray Sha256::of(const QByteArray &bytes)
{
    Sha256 hash;
    hash.add(bytes);
    return hash.result();
}
