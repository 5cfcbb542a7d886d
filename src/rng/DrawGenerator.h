#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <span>

// The source of every choice an electronic draw makes (each ball, each re-pick of the single-winner
// priority, each tie-break number), made so that anyone holding the draw's seed can make the same
// choices again with a few lines of their own code and a ChaCha20 from any library:
//
//  - the keystream is ChaCha20 as in RFC 8439 with the 32-byte seed as key, a zero 96-bit nonce and
//    the block counter starting at 0 (the bytes that encrypting zero bytes gives);
//  - a whole number below n takes the next 4 keystream bytes as an unsigned little-endian word w;
//    a w of 2^32 - (2^32 mod n) or more is dropped and the next 4 bytes are taken, otherwise the
//    number is w mod n (so every number below n is equally likely; n = 1 still reads one word);
//  - choosing among numbers not yet taken (a ball not yet drawn, a tie-break number not yet given)
//    draws k below the count of free numbers and takes the free number of rank k (from 0) in
//    ascending order; with no free number nothing is read.
//
// The seed is published only as its SHA-256 (the commitment) until the draw ends, so the choices
// cannot be foreseen by anyone, yet can be checked afterwards by everyone.
class DrawGenerator
{
public:
    static constexpr int kSeedSize = 32;
    using Seed = std::array<unsigned char, kSeedSize>;

    explicit DrawGenerator(const Seed &seed);
    ~DrawGenerator();
    DrawGenerator(const DrawGenerator &) = delete;
    DrawGenerator &operator=(const DrawGenerator &) = delete;

    // 256 bits of the operating system's entropy, through the program's one source of chance.
    static Seed freshSeed();
    // SHA-256 of the seed's 32 bytes: shown before the first ball, checked against the seed after.
    static QByteArray commitment(const Seed &seed);
    static QString toHex(const Seed &seed);
    // 64 hexadecimal digits, either case; nothing for any other text.
    static std::optional<Seed> seedFromHex(const QString &text);

    // The next 4 keystream bytes as a little-endian word.
    quint32 nextWord();
    // A whole number from 0 to n - 1, every one equally likely; 0 for n = 0 without reading.
    quint32 below(quint32 n);
    // One of the numbers whose flag is clear, by the rule above. Index i of the flags stands for
    // the number i, as in the draw's own tables; index 0 is no number and is not looked at. 0 when
    // every number is taken.
    int pickFree(std::span<const bool> takenByNumber);

    // A complete 75-ball draw in order, as the draw picks them one after another.
    std::array<int, 75> completeDraw();

private:
    void refill();

    struct Cipher;
    std::unique_ptr<Cipher> m_cipher;
    std::array<unsigned char, 4096> m_keystream{};
    size_t m_used = sizeof(m_keystream);
};
