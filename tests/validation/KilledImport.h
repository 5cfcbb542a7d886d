#pragma once

#include "validation/BatchedInserts.h"
#include "validation/ImportLog.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <functional>
#include <optional>

// The kill tests of the imports: the test program runs itself again as a child that imports a
// file and dies part-way, either killed from outside ("anywhere") or stopping itself dead at the
// exact point under test.
namespace KilledImport {

inline constexpr char kSwitch[] = "--child-import";
inline constexpr int kBatchesBeforeTheKill = 3;

// The child's observer: prints the percent of its work done, a line each time; with
// killAfterThirdBatch it dies right after the third batch reached the register.
inline ImportObserver childObserver(bool killAfterThirdBatch)
{
    ImportObserver observer{[](const QString &) {},
                            [](qint64 done, qint64 total) {
                                std::printf("%d\n", int(done * 100 / std::max<qint64>(total, 1)));
                                std::fflush(stdout);
                            }};
    if (killAfterThirdBatch)
        observer.committed = [](int inserted) {
            if (inserted == kBatchesBeforeTheKill * BatchedInserts::kBatchCards)
                raise(SIGKILL);
        };
    return observer;
}

// Runs the child with the folder, the file and the mode; "anywhere" is killed once it has done
// half its work, any other mode is to stop itself. True when the child ended by a kill.
inline bool runUntilKilled(const QString &folder, const QString &file, const QString &mode)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {kSwitch, folder, file, mode});
    if (!child.waitForStarted())
        return false;
    if (mode == QLatin1String("anywhere")) {
        int percent = 0;
        while (percent < 50 && child.waitForReadyRead(60000)) {
            while (child.canReadLine())
                percent = child.readLine().trimmed().toInt();
        }
        child.kill();
    }
    return child.waitForFinished(120000) && child.exitStatus() == QProcess::CrashExit;
}

// In main(), before the tests: when started as the child, the child's exit code.
inline std::optional<int>
runAsChild(int argc, char **argv,
           const std::function<int(const QString &folder, const QString &file, const QString &mode)> &import)
{
    if (argc != 5 || qstrcmp(argv[1], kSwitch) != 0)
        return std::nullopt;
    return import(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                  QString::fromLocal8Bit(argv[4]));
}

} // namespace KilledImport
