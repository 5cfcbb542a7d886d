/*
 * Checks every face in a card bank and computes the bank's fingerprint in one pass over card
 * numbers 1 to the bank's maximum. Each face is fed to CanonicalText for the SHA-256 digest. It is
 * then checked for length, for two digits per number, for each number lying in its column and for
 * repeats. Faces with no fault are paired with their number sets, then sorted together to find
 * cards sharing the same 25 numbers. Faults are kept as small FoundFault records, and only the
 * first `listed` of them, in card order, are turned into operator text.
 */
#include "carddata/BankIntegrity.h"

#include "carddata/CardBank.h"
#include "carddata/FaceGenerator.h"

#include <QCryptographicHash>
#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <vector>

namespace {

// Indexed by column 0 to 4, so the OutOfColumn text can name the column of the faulty position.
constexpr std::array<char, 5> kColumnLetters = {'B', 'I', 'N', 'G', 'O'};

// A fault as found, kept small so that a bank of a million bad faces can be counted and ordered;
// only the listed ones become text.
struct FoundFault
{
    int card;
    BankFault::Kind kind;
    int first;  // a position, a length or the earlier card
    int second; // a number or a second position
};

// Feeds the canonical text to SHA-256 in large pieces: one call per card would cost more than the
// digest itself.
class CanonicalText
{
public:
    void addCard(int card, std::string_view face)
    {
        // The flush comes before the append, so the buffer can pass kFlushAt by one card's line.
        // SHA-256 sees the same byte stream however it is split, so the digest does not depend on
        // kFlushAt.
        if (m_buffer.size() > kFlushAt) {
            m_hash.addData(QByteArrayView(m_buffer.data(), qsizetype(m_buffer.size())));
            m_buffer.clear();
        }
        // Card numbers reach at most 1,000,000, which is seven digits, so 16 characters always
        // hold them.
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, card).ptr;
        m_buffer.append(digits, end);
        m_buffer += ';';
        m_buffer += face;
        m_buffer += '\n';
    }
    // Adds whatever is still buffered. It belongs after the last addCard, since the result is
    // taken here.
    QByteArray digest()
    {
        m_hash.addData(QByteArrayView(m_buffer.data(), qsizetype(m_buffer.size())));
        return m_hash.result();
    }

private:
    static constexpr size_t kFlushAt = 1 << 16;
    std::string m_buffer;
    QCryptographicHash m_hash{QCryptographicHash::Sha256};
};

// The position is 0-based and covers characters 2p and 2p+1. For example, position 2 of a face
// starting "031907" reads "07" and gives 7.
int numberAt(std::string_view face, int position)
{
    const char high = face[size_t(2 * position)], low = face[size_t(2 * position + 1)];
    if (high < '0' || high > '9' || low < '0' || low > '9')
        return -1;
    return (high - '0') * 10 + (low - '0');
}

// The faults of one face of full length; true when it has none.
bool checkFace(int card, std::string_view face, std::vector<FoundFault> &found)
{
    // Positions are stored 1-based so that zero means "not seen yet". Two digits give 0 to 99,
    // which always index inside the 100 slots.
    std::array<int, 100> seenAt{}; // number -> 1-based position where it first stood
    bool sound = true;
    for (int position = 0; position < CardBank::kNumbersPerFace; ++position) {
        const int number = numberAt(face, position);
        if (number < 0) {
            found.push_back({card, BankFault::Kind::NotDigits, position + 1, 0});
            sound = false;
            continue;
        }
        // Faces are stored column by column, five numbers each. For example, position 7 gives
        // column 1 (I), which allows 16 to 30, while 00 at position 0 falls below B's 1 to 15.
        const int column = position / 5;
        if (number < column * 15 + 1 || number > column * 15 + 15) {
            found.push_back({card, BankFault::Kind::OutOfColumn, position + 1, number});
            sound = false;
        }
        // A number outside its column is still tracked here, so one value can raise both faults.
        // Only its first position is stored, so a third occurrence also cites that first one.
        if (seenAt[size_t(number)] != 0) {
            found.push_back({card, BankFault::Kind::Repeated, seenAt[size_t(number)], position + 1});
            sound = false;
        } else {
            seenAt[size_t(number)] = position + 1;
        }
    }
    return sound;
}

// `face` must be the same card's face, since NotDigits and Repeated quote its characters back.
QString faultText(const FoundFault &fault, std::string_view face)
{
    switch (fault.kind) {
    case BankFault::Kind::Length:
        return QStringLiteral("a face tem %1 caracteres em vez de 50").arg(fault.first);
    // Here `first` is 1-based, hence the offset 2*first-2: position 3 quotes characters 4 and 5.
    case BankFault::Kind::NotDigits:
        return QStringLiteral("a posição %1 não tem dois algarismos (\"%2\")")
            .arg(fault.first)
            .arg(QString::fromLatin1(face.substr(size_t(2 * fault.first - 2), 2)));
    case BankFault::Kind::OutOfColumn: {
        const int column = (fault.first - 1) / 5;
        return QStringLiteral("o número %1 na posição %2 está fora da coluna %3 (%4 a %5)")
            .arg(fault.second)
            .arg(fault.first)
            .arg(QLatin1Char(kColumnLetters[size_t(column)]))
            .arg(column * 15 + 1)
            .arg(column * 15 + 15);
    }
    // The later position holds the same two digits as the earlier one, so either could be quoted.
    case BankFault::Kind::Repeated:
        return QStringLiteral("o número %1 aparece nas posições %2 e %3")
            .arg(QString::fromLatin1(face.substr(size_t(2 * fault.second - 2), 2)))
            .arg(fault.first)
            .arg(fault.second);
    case BankFault::Kind::SameNumbersAs:
        return QStringLiteral("tem os mesmos 25 números da cartela %1").arg(fault.first);
    }
    return {};
}

struct NumbersOfCard
{
    FaceNumberSet numbers;
    int card;
};

// Cards whose numbers a lower card already has: sorting by the set of numbers puts equal sets
// side by side, and within them the lowest card first.
void findSameNumbers(std::vector<NumbersOfCard> &cards, std::vector<FoundFault> &found)
{
    // Ties on the set are broken by card number, so the lowest card of each group of equal sets
    // comes first.
    std::sort(cards.begin(), cards.end(), [](const NumbersOfCard &a, const NumbersOfCard &b) {
        return a.numbers != b.numbers ? a.numbers < b.numbers : a.card < b.card;
    });
    for (size_t i = 1; i < cards.size(); ++i) {
        size_t first = i - 1;
        // Every later card in a group is reported against that group's first card. For example,
        // cards 9, 3 and 5 sharing one set sort as 3, 5, 9, and both 5 and 9 cite card 3.
        while (i < cards.size() && cards[i].numbers == cards[first].numbers) {
            found.push_back({cards[i].card, BankFault::Kind::SameNumbersAs, cards[first].card, 0});
            ++i;
        }
    }
}

} // namespace

BankIntegrityReport checkBankIntegrity(const CardBank &bank, int listed)
{
    BankIntegrityReport report;
    CanonicalText canonical;
    std::vector<FoundFault> found;
    std::vector<NumbersOfCard> soundFaces;
    for (int card = 1; card <= CardBank::kCardCount; ++card) {
        const std::string_view face = bank.faceOf(card);
        // faceOf is empty for any card the bank holds nothing for, so such cards count neither as
        // faces nor as faults.
        if (face.empty())
            continue;
        ++report.faceCount;
        report.highestCard = card;
        canonical.addCard(card, face);
        // A face of the wrong length gets only the Length fault. It skips the number checks and
        // never enters the duplicate search, because numberAt would read past its end.
        if (face.size() != size_t(CardBank::kFaceLength))
            found.push_back({card, BankFault::Kind::Length, int(face.size()), 0});
        else if (checkFace(card, face, found))
            soundFaces.push_back({faceNumberSet(face), card});
    }
    // Every card above the highest face is left out. For example, faces at cards 1, 2 and 5 give 5
    // - 3 = 2 empty cards.
    report.emptyBelowHighest = report.highestCard - report.faceCount;
    report.fingerprint = canonical.digest();

    findSameNumbers(soundFaces, found);
    report.faultCount = qint64(found.size());
    // A negative `listed` lists nothing, while faultCount still counts every fault.
    const size_t shown = std::min(found.size(), size_t(std::max(listed, 0)));
    // Only the listed prefix needs ordering: by card, then by kind in enum order, then by position
    // or earlier card.
    std::partial_sort(found.begin(), found.begin() + std::ptrdiff_t(shown), found.end(),
                      [](const FoundFault &a, const FoundFault &b) {
                          if (a.card != b.card)
                              return a.card < b.card;
                          return a.kind != b.kind ? a.kind < b.kind : a.first < b.first;
                      });
    for (size_t i = 0; i < shown; ++i) {
        const FoundFault &fault = found[i];
        report.faults.append(BankFault{fault.card, fault.kind, faultText(fault, bank.faceOf(fault.card))});
    }
    return report;
}

// Builds the same canonical text as checkBankIntegrity, so both give the same digest for a bank.
QByteArray bankFingerprint(const CardBank &bank)
{
    CanonicalText canonical;
    for (int card = 1; card <= CardBank::kCardCount; ++card) {
        const std::string_view face = bank.faceOf(card);
        if (!face.empty())
            canonical.addCard(card, face);
    }
    return canonical.digest();
}
