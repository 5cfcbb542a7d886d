// The scoring pass over 1,000,000 competing cards of kind 25, full card: at 40 balls against one
// streaming read of 64 MB of entries (the memory floor) and against a literal walk over the
// 63-character entries, both in the same run; then passes late in the draw; then the last ball of
// a draw in which every card wins.
//
// Usage: bench_scoring [ROUNDS]   (builds the full bank and register in a temporary folder first)
#include "BenchFigures.h"
#include "FullInstallation.h"
#include "platform/Random.h"
#include "shell/EventSession.h"

#include <QElapsedTimer>

#include <cstdint>
#include <numeric>

namespace {

constexpr size_t kEntries = 1'000'000;
constexpr size_t kEntryBytes = 64;

template <typename Work> double millisecondsOf(Work work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    return clock.nsecsElapsed() / 1e6;
}

// The floor: every byte of a million 64-byte entries read once.
double streamingReadMs(const std::vector<std::uint64_t> &entries)
{
    std::uint64_t sum = 0;
    const double ms =
        millisecondsOf([&] { sum = std::accumulate(entries.begin(), entries.end(), std::uint64_t(0)); });
    check(sum != 1, "leitura");
    return ms;
}

// The pass as its steps read: the numbers of every card taken from its text, two digits each.
double literalWalkMs(const std::vector<QByteArray> &texts, const DrawState &draw)
{
    int winners = 0, close = 0;
    const double ms = millisecondsOf([&] {
        for (const QByteArray &text : texts) {
            int missing = 25;
            for (int position = 1; position <= 25; ++position)
                missing -= draw.BallDrawn(text.mid(2 * position - 2, 2).toInt());
            close += missing <= 5;
            winners += missing == 0;
        }
    });
    check(close >= 0 && winners >= 0, "caminho literal");
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    StartedFullEvent event;
    EventSession &session = *event.session;
    Random::useSeedForTests(2026);

    DrawState &draw = session.draw();
    draw.confirmDrawType(CardKind::TwentyFive, 0);
    draw.start(DrawMode::Electronic, session.validationRegister().inNumberOrder(), session.cardBank());
    check(session.winnersTable().isOpen() || session.draw().isRunning(), "sorteio");
    while (draw.DrawnCount() < 40)
        draw.enterBall(draw.chooseUndrawnBall());
    session.scoringPass().run(); // the masks are made once per draw

    std::vector<std::uint64_t> entries(kEntries * kEntryBytes / sizeof(std::uint64_t), 7);
    std::vector<QByteArray> texts;
    texts.reserve(kEntries);
    for (const CompetingCard &card : draw.competingList())
        texts.push_back(CompetingList::entryText(card));

    std::vector<double> floor, literal, ours;
    for (int round = 0; round < rounds; ++round) {
        floor.push_back(streamingReadMs(entries));
        literal.push_back(literalWalkMs(texts, draw));
        session.workingTables().waitUntilWritten(); // balls come seconds apart: the writer is idle
        ours.push_back(millisecondsOf([&] { session.scoringPass().run(); }));
    }
    texts = {};
    std::printf(
        "passe com 40 pedras, 1.000.000 de cartelas: %.1f ms; leitura de 64 MB: %.1f ms (razão %.2f, limite "
        "1,00); caminho literal sobre os textos: %.1f ms (%.0f vezes mais lento, mínimo 20)\n",
        medianOf(ours), medianOf(floor), medianOf(ours) / medianOf(floor), medianOf(literal),
        medianOf(literal) / medianOf(ours));

    for (int balls : {55, 60, 65, 70}) {
        while (draw.DrawnCount() < balls)
            draw.enterBall(draw.chooseUndrawnBall());
        ScoringResult result;
        session.workingTables().waitUntilWritten();
        const double ms = millisecondsOf([&] { result = session.scoringPass().run(); });
        std::printf(
            "  %d pedras: %.1f ms (razão %.2f sobre a leitura, limite 3,00); %lld linhas no memorando\n",
            balls, ms, ms / medianOf(floor), static_cast<long long>(result.memo.size()));
    }
    while (draw.DrawnCount() < 75)
        draw.enterBall(draw.chooseUndrawnBall());
    ScoringResult everyone;
    session.workingTables().waitUntilWritten();
    const double lastMs = millisecondsOf([&] { everyone = session.scoringPass().run(); });
    check(everyone.fullCardWon, "todas ganham");
    std::printf("  75 pedras, todas as cartelas ganham: %.0f ms, %lld linhas no memorando\n", lastMs,
                static_cast<long long>(everyone.memo.size()));
    draw.end();
    session.closeTables();
    return 0;
}
