// The event log's two costs, each against a plain baseline in the same run:
// - a ball of a manual draw with the log and without it; what the log adds is compared with one
//   plain durable write (a one-row SQLite commit, synced, in the same folder);
// - checking a log of 1,000,000 registration entries, against reading the same file and hashing
//   its bytes with SHA-256 once, and against one SHA-256 over exactly the bytes the entries' hashes
//   cover, already in memory (target: under 2x).
//
// Usage: bench_eventlog [ENTRIES]   (default 1,000,000; the log is written in /dev/shm when it can be)
#include "BenchFigures.h"
#include "audit/AuditChain.h"
#include "audit/AuditKinds.h"
#include "audit/EventLog.h"
#include "platform/Sqlite.h"
#include "shell/EventSession.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>
#include <string>

namespace {

constexpr int kBalls = 75;

// Every ball of a manual draw entered once, through the session as the panel enters it; the time
// per ball.
std::vector<double> ballTimes(EventSession &session)
{
    DrawSession &draw = session.drawSession();
    check(draw.start(DrawMode::Manual).accepted(), "iniciar o sorteio");
    std::vector<double> times;
    for (int ball = 1; ball <= kBalls; ++ball) {
        QElapsedTimer clock;
        clock.start();
        check(draw.enterBall(ball, BallEntry::Typed).accepted(), "pedra");
        times.push_back(clock.nsecsElapsed() / 1e6);
    }
    check(draw.end().accepted(), "encerrar o sorteio");
    return times;
}

// One row committed and synced, as the log commits an entry, without any of the log's work.
std::vector<double> plainDurableWrites(const QString &folder)
{
    SqliteDatabase db;
    check(db.open(folder + QStringLiteral("/simples.db"), SqliteDatabase::Mode::ReadWriteCreate) &&
              db.exec(QStringLiteral("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                                     "CREATE TABLE t(n INTEGER PRIMARY KEY, v TEXT)")),
          "base de gravação");
    SqliteStatement insert(db, QStringLiteral("INSERT INTO t(v) VALUES(?)"));
    std::vector<double> times;
    for (int ball = 1; ball <= kBalls; ++ball) {
        QElapsedTimer clock;
        clock.start();
        insert.bindText(1, QStringLiteral("{\"como\":\"digitada\",\"contadas\":1,\"pedra\":7}"));
        check(insert.run(), "gravação simples");
        insert.reset();
        times.push_back(clock.nsecsElapsed() / 1e6);
    }
    return times;
}

void benchBall()
{
    QTemporaryDir dir, desktop;
    auto session = std::make_unique<EventSession>(WorkingFolder(dir.path()));
    check(session->startProgram(DesktopPlaces{desktop.path(), {}}).succeeded(), "iniciar");
    check(session->validationRegister().registerRange(1, 5000, {}, {}).ok, "vender cartelas");
    check(session->drawSession().confirmType(CardKind::TwentyFive, 0).accepted(), "tipo");

    std::vector<double> with, without, plain;
    for (int round = 0; round < 3; ++round) {
        session->drawSession().setEventLog(nullptr);
        const std::vector<double> a = ballTimes(*session);
        without.insert(without.end(), a.begin(), a.end());
        session->drawSession().setEventLog(&session->eventLog());
        const std::vector<double> b = ballTimes(*session);
        with.insert(with.end(), b.begin(), b.end());
        const std::vector<double> c = plainDurableWrites(dir.path());
        plain.insert(plain.end(), c.begin(), c.end());
        QFile::remove(dir.path() + QStringLiteral("/simples.db"));
    }
    const double added = medianOf(with) - medianOf(without);
    std::printf(
        "pedra sem registro de auditoria: %.2f ms; com registro: %.2f ms (razão %.2f); acréscimo %.2f ms "
        "contra uma gravação durável simples de %.2f ms (razão %.2f)\n",
        medianOf(without), medianOf(with), medianOf(with) / medianOf(without), added, medianOf(plain),
        added / medianOf(plain));
    session->closeTables();
}

QString fastFolder()
{
    const QString memory = QStringLiteral("/dev/shm");
    return QFileInfo(memory).isDir() && QFileInfo(memory).isWritable() ? memory : QDir::tempPath();
}

// Every entry's hashed bytes one after the other, read once before the timing: the plain baseline
// hashes exactly what the check hashes, in one go.
std::string hashedBytes(const QString &path)
{
    SqliteDatabase db;
    check(db.open(path, SqliteDatabase::Mode::ReadOnly), "abrir o registro");
    SqliteStatement rows(
        db, QStringLiteral("SELECT Seq, Hora, Tipo, Dados, Anterior FROM Auditoria ORDER BY Seq"));
    std::string all, one;
    const auto view = [&rows](int column) {
        const std::string_view bytes = rows.columnBytes(column);
        return QByteArrayView(bytes.data(), qsizetype(bytes.size()));
    };
    while (rows.step() == SqliteStatement::Step::Row) {
        AuditHash::canonicalBytes(rows.columnInt(0), view(1), view(2), view(3), view(4), one);
        all += one;
    }
    return all;
}

void benchVerification(int entries)
{
    QTemporaryDir dir(fastFolder() + QStringLiteral("/bench_eventlog-XXXXXX"));
    {
        EventLog log{WorkingFolder(dir.path())};
        check(log.open().isEmpty(), "abrir o registro");
        for (int card = 1; card <= entries; ++card)
            check(log.append(AuditKinds::kCardRegistered, {{QStringLiteral("cartela"), card},
                                                           {QStringLiteral("lote"), QJsonValue::Null},
                                                           {QStringLiteral("lan"), QJsonValue::Null}}),
                  "gravar entrada");
    }
    const QString path = dir.path() + QStringLiteral("/Auditoria.cds");
    const std::string hashed = hashedBytes(path);
    std::vector<double> ours, plain, plainHashed;
    for (int round = 0; round < 5; ++round) {
        QElapsedTimer clock;
        clock.start();
        QFile file(path);
        check(file.open(QIODevice::ReadOnly), "ler o arquivo");
        const QByteArray digest = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
        plain.push_back(clock.nsecsElapsed() / 1e6);
        check(!digest.isEmpty(), "hash simples");
        file.close();

        clock.restart();
        const QByteArray digestOfEntries = QCryptographicHash::hash(
            QByteArrayView(hashed.data(), qsizetype(hashed.size())), QCryptographicHash::Sha256);
        plainHashed.push_back(clock.nsecsElapsed() / 1e6);
        check(!digestOfEntries.isEmpty(), "hash simples das entradas");

        clock.restart();
        const ChainCheck chain = AuditChain::checkFile(path);
        ours.push_back(clock.nsecsElapsed() / 1e6);
        check(chain.whole() && chain.entries == entries, "cadeia íntegra");
    }
    std::printf(
        "verificar %d entradas de validação (%.0f MB): %.0f ms; ler e calcular o SHA-256 do mesmo arquivo: "
        "%.0f ms, razão %.2f; um SHA-256 só, em memória, sobre os %.0f MB que as entradas cobrem: %.0f ms, "
        "razão %.2f (meta abaixo de 2,00)\n",
        entries, QFileInfo(path).size() / 1e6, medianOf(ours), medianOf(plain),
        medianOf(ours) / medianOf(plain), hashed.size() / 1e6, medianOf(plainHashed),
        medianOf(ours) / medianOf(plainHashed));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int entries = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1'000'000;
    benchBall();
    benchVerification(entries);
    return 0;
}
