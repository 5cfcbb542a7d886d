#include "rng/DrawGenerator.h"

#include "platform/Random.h"

#include <QCryptographicHash>
#include <openssl/evp.h>

#include <algorithm>
#include <numeric>
#include <stdexcept>

struct DrawGenerator::Cipher
{
    EVP_CIPHER_CTX *context = EVP_CIPHER_CTX_new();
    ~Cipher() { EVP_CIPHER_CTX_free(context); }
};

// libcrypto's ChaCha20 takes a 16-byte block of counter (4 bytes, little-endian) then nonce
// (12 bytes): all zero here. A generator that cannot be made would give no draw at all, so the
// failure is not hidden.
DrawGenerator::DrawGenerator(const Seed &seed) : m_cipher(std::make_unique<Cipher>())
{
    const unsigned char counterAndNonce[16] = {};
    if (!m_cipher->context ||
        EVP_EncryptInit_ex(m_cipher->context, EVP_chacha20(), nullptr, seed.data(), counterAndNonce) != 1)
        throw std::runtime_error("libcrypto: ChaCha20 indisponível");
}

DrawGenerator::~DrawGenerator() = default;

void DrawGenerator::refill()
{
    static const std::array<unsigned char, sizeof(m_keystream)> zeros{};
    int written = 0;
    if (EVP_EncryptUpdate(m_cipher->context, m_keystream.data(), &written, zeros.data(), int(zeros.size())) !=
            1 ||
        written != int(zeros.size()))
        throw std::runtime_error("libcrypto: ChaCha20 falhou");
    m_used = 0;
}

quint32 DrawGenerator::nextWord()
{
    if (m_used + 4 > m_keystream.size())
        refill();
    const unsigned char *bytes = m_keystream.data() + m_used;
    m_used += 4;
    return quint32(bytes[0]) | quint32(bytes[1]) << 8 | quint32(bytes[2]) << 16 | quint32(bytes[3]) << 24;
}

quint32 DrawGenerator::below(quint32 n)
{
    if (n == 0)
        return 0;
    const quint64 limit = (quint64(1) << 32) - (quint64(1) << 32) % n;
    for (;;) {
        const quint32 word = nextWord();
        if (word < limit)
            return word % n;
    }
}

int DrawGenerator::pickFree(std::span<const bool> takenByNumber)
{
    quint32 freeCount = 0;
    for (size_t number = 1; number < takenByNumber.size(); ++number)
        freeCount += takenByNumber[number] ? 0 : 1;
    if (freeCount == 0)
        return 0;
    quint32 rank = below(freeCount);
    for (size_t number = 1; number < takenByNumber.size(); ++number) {
        if (!takenByNumber[number] && rank-- == 0)
            return int(number);
    }
    return 0; // not reached: rank is below the count of free numbers
}

// The same rule as pickFree, with the free balls kept as a sorted list: the ball of rank k is
// then read at once, which a sample of a million draws for a laboratory needs.
std::array<int, 75> DrawGenerator::completeDraw()
{
    std::array<int, 75> free;
    std::iota(free.begin(), free.end(), 1);
    std::array<int, 75> balls{};
    for (size_t drawn = 0; drawn < balls.size(); ++drawn) {
        const size_t left = balls.size() - drawn;
        const size_t rank = below(quint32(left));
        balls[drawn] = free[rank];
        std::copy(free.begin() + std::ptrdiff_t(rank) + 1, free.begin() + std::ptrdiff_t(left),
                  free.begin() + std::ptrdiff_t(rank));
    }
    return balls;
}

DrawGenerator::Seed DrawGenerator::freshSeed()
{
    Seed seed;
    for (size_t i = 0; i < seed.size(); i += 4) {
        const quint32 word = Random::word();
        for (size_t byte = 0; byte < 4; ++byte)
            seed[i + byte] = static_cast<unsigned char>(word >> (8 * byte));
    }
    return seed;
}

QByteArray DrawGenerator::commitment(const Seed &seed)
{
    return QCryptographicHash::hash(QByteArrayView(seed.data(), kSeedSize), QCryptographicHash::Sha256);
}

QString DrawGenerator::toHex(const Seed &seed)
{
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(seed.data()), kSeedSize).toHex());
}

std::optional<DrawGenerator::Seed> DrawGenerator::seedFromHex(const QString &text)
{
    if (text.size() != 2 * kSeedSize)
        return std::nullopt;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (!((u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F')))
            return std::nullopt;
    }
    const QByteArray bytes = QByteArray::fromHex(text.toLatin1());
    Seed seed;
    std::copy(bytes.begin(), bytes.end(), seed.begin());
    return seed;
}
