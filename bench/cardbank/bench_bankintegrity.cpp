// banco-verificar on the full bank: checking every one of the 1,000,000 faces, finding repeated
// numbers and hashing the canonical text, against a plain SHA-256 over a buffer of the same bytes
// (what the fingerprint alone must cost), in the same run.
//
// Usage: bench_bankintegrity [ROUNDS]   (writes the full bank database into a temporary folder first)
#include "BenchFigures.h"
#include "carddata/BankIntegrity.h"
#include "carddata/CardBank.h"
#include "carddata/CardBankLoader.h"
#include "carddata/FullBankDatabase.h"
#include "platform/WorkingFolder.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char **argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    QTemporaryDir dir;
    QString error;
    check(writeFullBankDatabase(dir.filePath(QStringLiteral("banco1mi.db")), &error), "gravar o banco");
    CardBank bank;
    check(fillCardBank(bank, WorkingFolder(dir.path()), QStringLiteral("banco1mi.db")).source ==
              CardBankLoad::Source::Database,
          "carregar o banco");

    std::string canonical;
    for (int card = 1; card <= CardBank::kCardCount; ++card)
        canonical += std::to_string(card) + ';' + std::string(bank.faceOf(card)) + '\n';

    std::vector<double> plain, checked, ratios;
    BankIntegrityReport report;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        const QByteArray digest = QCryptographicHash::hash(
            QByteArrayView(canonical.data(), qsizetype(canonical.size())), QCryptographicHash::Sha256);
        const double hashing = clock.nsecsElapsed() / 1e6;
        clock.restart();
        report = checkBankIntegrity(bank);
        const double checking = clock.nsecsElapsed() / 1e6;
        check(report.fingerprint == digest, "a impressão digital é o SHA-256 do texto canônico");
        plain.push_back(hashing);
        checked.push_back(checking);
        ratios.push_back(checking / hashing);
    }
    std::printf("faces: %d, faults: %lld\n", report.faceCount, static_cast<long long>(report.faultCount));
    std::printf("plain SHA-256 of the canonical text (%.1f MB): median %.1f ms\n", canonical.size() / 1e6,
                medianOf(plain));
    std::printf("checkBankIntegrity: median %.1f ms; ratio %.2f\n", medianOf(checked), medianOf(ratios));
    return 0;
}
