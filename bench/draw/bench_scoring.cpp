// The scoring pass over 1,000,000 competing cards of kind 25, full card: at 40 balls against one
// streaming read of 64 MB of entries (the memory floor) and against a literal walk over the
// 63-character entries, both in the same run; then passes that record many winners at once, up
// to the last ball of a draw in which every card wins; then the passes late in draws played ball
// by ball, against the read and against the read plus the plain durable write of the same new
// winners; then, each in a process of its own, the memory the program reaches from its start
// through whole draws of 75 balls typed into its draw window, full card and line or column (balls
// 1 to 75 in order, every card winning ten times).
//
// Usage: bench_scoring [ROUNDS]   (builds the full bank and register in a temporary folder first)
//        bench_scoring --sorteio-inteiro cheia|linhaoucoluna PASTA   (one whole draw only, over the
//        full installation a run of the first form wrote in PASTA)
#include "BenchFigures.h"
#include "FullInstallation.h"
#include "platform/MessageBox.h"
#include "platform/Random.h"
#include "platform/Sound.h"
#include "platform/Sqlite.h"
#include "platform/report/ReportPreview.h"
#include "shell/EventSession.h"
#include "shell/MainWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <numeric>
#include <string>
#include <tuple>

namespace {

constexpr size_t kEntries = 1'000'000;
constexpr size_t kEntryBytes = 64;
// A pass late in the draw recording this many new winners or fewer keeps within three reads.
constexpr size_t kHundredsOfWinners = 1'000;

// The processor time this thread has used: unlike the clock on the wall, it does not count the
// time other programs of a busy machine take the processor, nor the waits for the disk.
double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

struct Timing
{
    double wallMs;
    double cpuMs;
};

template <typename Work> Timing timingOf(Work work)
{
    QElapsedTimer clock;
    const double cpuBefore = threadCpuMs();
    clock.start();
    work();
    return {clock.nsecsElapsed() / 1e6, threadCpuMs() - cpuBefore};
}

template <typename Work> double millisecondsOf(Work work)
{
    return timingOf(work).wallMs;
}

// The floor: every byte of a million 64-byte entries read once.
Timing streamingRead(const std::vector<std::uint64_t> &entries)
{
    std::uint64_t sum = 0;
    const Timing timing =
        timingOf([&] { sum = std::accumulate(entries.begin(), entries.end(), std::uint64_t(0)); });
    check(sum != 1, "leitura");
    return timing;
}

// The pass as its steps read: the numbers of every card taken from its text, two digits each.
double literalWalkMs(const std::vector<QByteArray> &texts, const DrawState &draw)
{
    int winners = 0, close = 0;
    const double ms = millisecondsOf([&] {
        for (const QByteArray &text : texts) {
            int missing = 25;
            for (int position = 1; position <= 25; ++position)
                missing -= draw.isDrawn(text.mid(2 * position - 2, 2).toInt());
            close += missing <= 5;
            winners += missing == 0;
        }
    });
    check(close >= 0 && winners >= 0, "caminho literal");
    return ms;
}

// The plain way to put a pass's new winners on disk for good: the same eight columns inserted into
// a bare table in one transaction, with the write-ahead log and a full sync at the commit, as the
// winners table demands so that no win is lost when the machine stops. Nothing is written (and
// nothing synced) for a pass without new winners, as in the program.
class PlainDurableWrite
{
public:
    explicit PlainDurableWrite(const QString &folder)
    {
        check(m_db.open(folder + QStringLiteral("/simples.db"), SqliteDatabase::Mode::ReadWriteCreate) &&
                  m_db.exec(
                      QStringLiteral("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; CREATE TABLE "
                                     "ganhadoras(Numero, Digito, Tipo, Pedras, Pedra, PedraDec, Lote, Lan)")),
              "base gravada");
        m_insert =
            SqliteStatement(m_db, QStringLiteral("INSERT INTO ganhadoras VALUES(?, ?, ?, ?, ?, ?, ?, ?)"));
    }

    Timing write(size_t rows)
    {
        return timingOf([&] {
            if (rows == 0)
                return;
            bool written = m_db.exec(QStringLiteral("BEGIN"));
            for (size_t row = 0; row < rows && written; ++row) {
                m_insert.bindInt(1, qint64(row) + 1);
                m_insert.bindText(2, u"3");
                m_insert.bindText(3, u"Cheia");
                m_insert.bindInt(4, 60);
                m_insert.bindText(7, u"    ");
                m_insert.bindText(8, u"   ");
                written = m_insert.run();
                m_insert.reset();
            }
            check(written && m_db.exec(QStringLiteral("COMMIT")), "base gravada");
        });
    }

private:
    SqliteDatabase m_db;
    SqliteStatement m_insert;
};

// A whole draw of 75 balls typed one by one into the draw window of the program started offscreen
// over the full event, the program's events handled after each ball as its own loop would: the
// most memory the process holds at any moment since it started, the bank, the register, the
// windows, the memo, the winners window and the result sheet's pages included. The installation
// was written by another process, so that nothing of its writing counts. Messages, sounds and
// previews go to the seams that record them, as in the program's tests: nothing waits for a hand.
int wholeDraw(int argc, char **argv)
{
    const std::string prizeName = argv[2];
    const bool fullCard = prizeName == "cheia";
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MessageBox::startRecording();
    Sound::startRecording();
    ReportPreview::startRecording();
    QTemporaryDir desktop;
    EventSession session{WorkingFolder(QString::fromLocal8Bit(argv[3]))};
    MainWindow form(session, DesktopPlaces{desktop.path(), {}});
    check(form.startupSucceeded(), "iniciar");
    form.createSecondaryWindows();
    form.show();
    QCoreApplication::processEvents();
    const double startedMb = residentMb();

    const auto click = [&form](const char *name) {
        auto *button = form.findChild<QAbstractButton *>(QString::fromLatin1(name));
        check(button, name);
        button->click();
    };
    form.findChild<QAction *>(QStringLiteral("MenuSorteio"))->trigger();
    if (!form.findChild<QAbstractButton *>(QStringLiteral("CB25"))->isChecked())
        click("CB25");
    click("ButtonOKTSor");
    click("ButtonManual");
    click(fullCard ? "RB24" : "RBLC");
    check(session.draw().prizeType() == (fullCard ? PrizeType::FullCard : PrizeType::LineOrColumn), "prêmio");
    QCoreApplication::processEvents();
    const double startMb = residentMb();

    Random::useSeedForTests(2028);
    QList<int> balls;
    for (int ball = 1; ball <= Balls::kCount; ++ball)
        balls << ball;
    if (fullCard)
        Random::shuffle(balls); // in order, every card would complete its lines and columns together
    auto *entry = form.findChild<QLineEdit *>(QStringLiteral("EditSor"));
    double slowestMs = 0;
    for (int ball : balls) {
        slowestMs = std::max(slowestMs, millisecondsOf([&] {
                                 entry->setText(QString::number(ball));
                                 QTest::keyClick(entry, Qt::Key_Return);
                                 QCoreApplication::processEvents();
                             }));
        MessageBox::takeShown();
        ReportPreview::takeShown(); // the operator closed the sheet
    }
    check(session.draw().drawnCount() == Balls::kCount, "75 pedras");
    check(session.workingTables().waitUntilWritten().isEmpty(), "tabelas de trabalho");
    std::printf("  sorteio inteiro de %s (pedras %s), 75 pedras digitadas na janela: pico de memória do "
                "processo %.0f MB (limite 250; %.0f MB com o programa iniciado, %.0f MB no início do "
                "sorteio), %zu ganhadoras, bola mais lenta %.0f ms\n",
                fullCard ? "cartela cheia" : "linha ou coluna", fullCard ? "em ordem sorteada" : "de 1 a 75",
                peakResidentMb(), startedMb, startMb, session.scoringPass().wins().size(), slowestMs);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 3 && std::string(argv[1]) == "--sorteio-inteiro")
        return wholeDraw(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    StartedFullEvent event;
    EventSession &session = *event.session;
    Random::useSeedForTests(2026);

    const double beforeDrawMb = residentMb(); // the bank and the register loaded
    // The pass is timed alone: its draw is acted on directly, not through the draw session, which
    // scores after every ball.
    DrawState draw;
    ScoringPass scoring(draw, session.validationRegister().index(), &session.winnersTable(),
                        &session.workingTables());
    draw.confirmDrawType(CardKind::TwentyFive, 0);
    draw.start(DrawMode::Electronic, session.validationRegister().inNumberOrder(), session.cardBank());
    check(session.winnersTable().isOpen() || draw.isRunning(), "sorteio");
    while (draw.drawnCount() < 40)
        draw.enterBall(draw.chooseUndrawnBall());
    scoring.run(); // the masks are made once per draw
    session.workingTables().waitUntilWritten();
    const double drawMb = residentMb() - beforeDrawMb;

    std::vector<std::uint64_t> entries(kEntries * kEntryBytes / sizeof(std::uint64_t), 7);
    std::vector<QByteArray> texts;
    texts.reserve(kEntries);
    for (const CompetingCard &card : draw.competingList())
        texts.push_back(CompetingList::entryText(card));

    std::vector<double> floor, floorCpu, literal, ours;
    for (int round = 0; round < rounds; ++round) {
        const Timing read = streamingRead(entries);
        floor.push_back(read.wallMs);
        floorCpu.push_back(read.cpuMs);
        literal.push_back(literalWalkMs(texts, draw));
        session.workingTables().waitUntilWritten(); // balls come seconds apart: the writer is idle
        ours.push_back(millisecondsOf([&] { scoring.run(); }));
    }
    texts = {};
    std::printf(
        "passe com 40 pedras, 1.000.000 de cartelas: %.1f ms; leitura de 64 MB: %.1f ms (razão %.2f, limite "
        "1,00); caminho literal sobre os textos: %.1f ms (%.0f vezes mais lento, mínimo 20)\n",
        medianOf(ours), medianOf(floor), medianOf(ours) / medianOf(floor), medianOf(literal),
        medianOf(literal) / medianOf(ours));
    std::printf("  memória da lista de concorrentes e da apuração: %.0f MB além do banco (limite 130)\n",
                drawMb);

    // Passes that record many winners at once, as when the balls are typed in a hurry: the cost
    // per new winner shows that a pass grows linearly with them.
    for (int balls : {65, 70, 75}) {
        while (draw.drawnCount() < balls)
            draw.enterBall(draw.chooseUndrawnBall());
        const size_t winnersBefore = scoring.wins().size();
        ScoringResult result;
        session.workingTables().waitUntilWritten();
        const double ms = millisecondsOf([&] { result = scoring.run(); });
        const size_t newWinners = scoring.wins().size() - winnersBefore;
        std::printf(
            "  de uma vez até %d pedras: %.0f ms, %zu ganhadoras novas (%.1f µs por ganhadora), %lld linhas "
            "no memorando\n",
            balls, ms, newWinners, ms * 1000 / double(std::max<size_t>(newWinners, 1)),
            scoring.memo().lineCount());
        check(balls < 75 || result.fullCardWon, "todas ganham");
    }
    draw.end();

    // Draws played ball by ball, a pass after each: the slowest pass from the 55th ball on that
    // records at most a thousand new winners, by the wall clock (the wins' commit to the disk
    // included) and by the processor time the pass itself takes. A round's slowest pass on a busy
    // machine can be one the system set aside for another program: the figure is the middle one of
    // the rounds' slowest.
    QTemporaryDir plainFolder;
    PlainDurableWrite plainWrite(plainFolder.path());
    std::vector<double> worstAgainstDurable, worstAgainstDurableCpu;
    std::vector<Timing> slowestOfRounds;
    int slowestBalls = 0;
    size_t slowestWinners = 0;
    double slowestCpuMs = 0;
    for (int round = 0; round < rounds; ++round) {
        Timing slowest{0, 0};
        double worstRatio = 0, worstCpuRatio = 0;
        Random::useSeedForTests(2027 + round);
        draw.start(DrawMode::Electronic, session.validationRegister().inNumberOrder(), session.cardBank());
        // Past the first pass with more new winners the draw is over for this measure: those passes
        // are the ones measured above.
        for (size_t newWinners = 0; draw.drawnCount() < Balls::kCount && newWinners <= kHundredsOfWinners;) {
            draw.enterBall(draw.chooseUndrawnBall());
            const size_t winnersBefore = scoring.wins().size();
            session.workingTables().waitUntilWritten();
            const Timing pass = timingOf([&] { scoring.run(); });
            newWinners = scoring.wins().size() - winnersBefore;
            if (draw.drawnCount() < 55 || newWinners > kHundredsOfWinners)
                continue;
            slowest.cpuMs = std::max(slowest.cpuMs, pass.cpuMs);
            if (pass.cpuMs > slowestCpuMs)
                std::tie(slowestCpuMs, slowestBalls, slowestWinners) =
                    std::tuple(pass.cpuMs, draw.drawnCount(), newWinners);
            slowest.wallMs = std::max(slowest.wallMs, pass.wallMs);
            session.workingTables().waitUntilWritten(); // the plain write has the disk to itself too
            const Timing plain = plainWrite.write(newWinners);
            worstRatio = std::max(worstRatio, pass.wallMs / (medianOf(floor) + plain.wallMs));
            worstCpuRatio = std::max(worstCpuRatio, pass.cpuMs / (medianOf(floorCpu) + plain.cpuMs));
        }
        slowestOfRounds.push_back(slowest);
        worstAgainstDurable.push_back(worstRatio);
        worstAgainstDurableCpu.push_back(worstCpuRatio);
        draw.end();
    }
    std::vector<double> slowestWall, slowestCpu;
    for (const Timing &slowest : slowestOfRounds) {
        slowestWall.push_back(slowest.wallMs);
        slowestCpu.push_back(slowest.cpuMs);
    }
    std::printf(
        "  sorteio pedra a pedra, o passe mais lento a partir de 55 pedras com até %zu ganhadoras novas: "
        "%.1f ms (razão %.2f sobre a leitura, limite 3,00; o mais lento de todas as rodadas %.1f ms, razão "
        "%.2f); em tempo de processador %.1f ms contra %.1f ms da leitura (razão %.2f, limite 3,00; o mais "
        "lento com %d pedras e %zu ganhadoras novas)\n",
        kHundredsOfWinners, medianOf(slowestWall), medianOf(slowestWall) / medianOf(floor),
        *std::max_element(slowestWall.begin(), slowestWall.end()),
        *std::max_element(slowestWall.begin(), slowestWall.end()) / medianOf(floor), medianOf(slowestCpu),
        medianOf(floorCpu), medianOf(slowestCpu) / medianOf(floorCpu), slowestBalls, slowestWinners);
    std::printf(
        "  o mesmo passe contra a leitura mais a gravação simples e durável das mesmas ganhadoras novas "
        "(WAL, sincronia total): razão %.2f pelo relógio, %.2f em tempo de processador (limite 3,00; "
        "a pior de cada rodada, a do meio das rodadas)\n",
        medianOf(worstAgainstDurable), medianOf(worstAgainstDurableCpu));
    session.closeTables();
    event.session.reset(); // the folder is free for the next program started over it
    std::fflush(stdout);
    // Each whole draw in a process of its own, started as the program starts: what this run held
    // before does not count.
    for (const char *prize : {"cheia", "linhaoucoluna"}) {
        const std::string command = std::string("'") + argv[0] + "' --sorteio-inteiro " + prize + " '" +
                                    event.folder.path().toStdString() + "'";
        check(std::system(command.c_str()) == 0, "sorteio inteiro");
    }
    return 0;
}
