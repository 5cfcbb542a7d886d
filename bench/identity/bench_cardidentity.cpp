// Cost of a card's identity over a whole bank: checkDigit (from the number and from the six-digit
// text) and authCode for each of 1,000,000 cards, against a plain loop that sums every card's face
// digits, in the same run. The print run, the imports and the export form these for every card.
//
// Usage: bench_cardidentity [ROUNDS]
// The bank holds the built-in faces over and over: each card still has its own entry, so the
// memory walked is that of a full bank.
#include "BenchFigures.h"
#include "carddata/AuthCode.h"
#include "carddata/BuiltInFaces.h"
#include "carddata/CardBank.h"
#include "carddata/CardNumbers.h"
#include "carddata/CardPassword.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kCards = CardBank::kCardCount;

// Nanoseconds per card of one pass over the bank; the checksum keeps the work from being optimised away.
double nsPerCard(const std::function<unsigned(int)> &perCard, unsigned *checksum)
{
    QElapsedTimer clock;
    clock.start();
    unsigned sum = 0;
    for (int card = 1; card <= kCards; ++card)
        sum += perCard(card);
    const double ns = double(clock.nsecsElapsed()) / kCards;
    *checksum += sum;
    return ns;
}

} // namespace

int main(int argc, char **argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    CardBank bank;
    for (int card = 1; card <= kCards; ++card)
        bank.setFace(card, BuiltInFaces::face((card - 1) % BuiltInFaces::kCount + 1));
    CardPassword password;
    password.set(QStringLiteral("SENHA"));

    const auto faceDigitSum = [&](int card) {
        unsigned sum = 0;
        for (char c : bank.faceOf(card))
            sum += unsigned(c - '0');
        return sum;
    };
    const auto checkDigitOfNumber = [](int card) { return unsigned(checkDigit(qint64(card)).unicode()); };
    const auto checkDigitOfText = [](int card) {
        char16_t text[6];
        for (int i = 5, rest = card; i >= 0; --i, rest /= 10)
            text[i] = char16_t(u'0' + rest % 10);
        return unsigned(checkDigit(QStringView(text, 6)).unicode());
    };
    const auto authCodeOfCard = [&](int card) {
        return unsigned(authCode(bank, password, 1, card).at(4).unicode());
    };

    struct Measure
    {
        const char *name;
        std::function<unsigned(int)> perCard;
        std::vector<double> ns;
    };
    std::vector<Measure> measures = {
        {"baseline: sum of the 50 face digits", faceDigitSum, {}},
        {"CheckDigit(card number)", checkDigitOfNumber, {}},
        {"CheckDigit(six-digit text)", checkDigitOfText, {}},
        {"AuthCode(card)", authCodeOfCard, {}},
    };
    unsigned checksum = 0;
    for (int round = 0; round < rounds; ++round) {
        for (Measure &measure : measures)
            measure.ns.push_back(nsPerCard(measure.perCard, &checksum));
    }

    const double baseline = medianOf(measures.front().ns);
    std::printf("%d cards, median of %d rounds (checksum %u)\n", kCards, rounds, checksum);
    for (const Measure &measure : measures)
        std::printf("  %-38s %8.1f ns per card   %6.2f x baseline\n", measure.name, medianOf(measure.ns),
                    medianOf(measure.ns) / baseline);
    return 0;
}
