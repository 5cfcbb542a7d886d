// A draw over 1,000,000 sold cards: starting it (every card of the register into the competing
// list) against a plain copy of 64 bytes per card into fresh memory, the time one ball takes to
// count and reach the disk, and the memory the program holds with the full bank and the list.
//
// Usage: bench_drawstart [ROUNDS]   (builds the full bank and register in a temporary folder first)
#include "BenchFigures.h"
#include "FullInstallation.h"
#include "shell/EventSession.h"

#include <QElapsedTimer>

#include <cstring>
#include <memory>

namespace {

constexpr int kAllCards = 1'000'000;
constexpr size_t kSlot = 64;

// What the draw start must at least do: one 64-byte slot per card copied into memory already
// taken and touched, so that only the copying is timed.
double plainCopyMs(const std::vector<char> &source, std::vector<char> &copies)
{
    QElapsedTimer clock;
    clock.start();
    for (size_t card = 0; card < kAllCards; ++card)
        std::memcpy(copies.data() + card * kSlot, source.data() + card * kSlot, kSlot);
    const double ms = clock.nsecsElapsed() / 1e6;
    check(copies.back() == source.back(), "cópia pura");
    return ms;
}

// A draw started again in the same program run, as the baseline's memory is already there; the
// first draw of a run also takes its memory, and is reported on its own.
double drawStartMs(EventSession &session, DrawState &draw)
{
    QElapsedTimer clock;
    clock.start();
    draw.start(DrawMode::Electronic, session.validationRegister().inNumberOrder(), session.cardBank());
    const double ms = clock.nsecsElapsed() / 1e6;
    check(draw.competingCount() == kAllCards, "cartelas concorrendo");
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    StartedFullEvent event;
    EventSession &session = *event.session;

    // The draw's state and its files wired as the program wires them, but acted on directly: the
    // ball alone is timed, without the pass that follows it in the program.
    DrawState draw;
    DrawFiles files(session.folder(), draw, session.workingTables(), session.winnersTable());

    std::vector<char> source(kAllCards * kSlot, 'x'), copies(kAllCards * kSlot, 'y');
    std::vector<double> plain, ours;
    const double firstMs = drawStartMs(session, draw);
    for (int round = 0; round < rounds; ++round) {
        plain.push_back(plainCopyMs(source, copies));
        ours.push_back(drawStartMs(session, draw));
    }
    std::printf(
        "início do sorteio com 1.000.000 de cartelas: %.1f ms; cópia pura de 64 bytes por cartela: %.1f ms; "
        "razão %.2f (limite 3,00); primeiro sorteio do programa, com a memória da lista: %.1f ms "
        "(razão %.2f)\n",
        medianOf(ours), medianOf(plain), medianOf(ours) / medianOf(plain), firstMs,
        firstMs / medianOf(plain));
    source = {};
    copies = {};

    // One ball of a manual draw, written to the draw's record and to the ball order before the
    // next event; the flight's shortest step is 43 ms.
    draw.start(DrawMode::Manual, session.validationRegister().inNumberOrder(), session.cardBank());
    std::vector<double> entries;
    for (int ball = 1; ball <= 75; ++ball) {
        QElapsedTimer clock;
        clock.start();
        draw.toggleBall(ball);
        entries.push_back(clock.nsecsElapsed() / 1e6);
    }
    std::printf(
        "uma pedra registrada e gravada em disco: %.2f ms (mediana), %.2f ms (pior); passo do voo: 43 ms\n",
        medianOf(entries), *std::max_element(entries.begin(), entries.end()));
    std::printf("memória residente com o banco completo e 1.000.000 de cartelas concorrendo: %.0f MB\n",
                residentMb());
    draw.end();
    session.closeTables();
    return 0;
}
