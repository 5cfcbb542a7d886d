/*
 * Serves the "rng" command, which picks one of two actions by its first word. "amostra" writes N
 * complete draws from a fresh seed to a file and prints the seed and its commitment. "testar"
 * streams a saved sample through an RngBattery and prints each verdict. Bad arguments end with
 * CliUsage, a failed read or write with the context's failure, and a sample that fails any test
 * with CliFailed.
 */
#include "CliCommand.h"

#include "rng/DrawGenerator.h"
#include "rng/RngBattery.h"
#include "rng/RngSample.h"

namespace {

// A billion bytes or so of text: more than any laboratory asks, less than a disk runs out of.
constexpr qint64 kMostDraws = 10'000'000;

int writeSample(const QStringList &arguments, CliContext &context)
{
    // The arguments still hold the action word, so the two words are the action and the count:
    // "rng amostra 5000 --arquivo s.txt" gives the words "amostra" and "5000".
    const CliArguments given = context.readArguments(
        arguments, {.options = {"--arquivo"}, .requiredOptions = {"--arquivo"}, .words = 2});
    if (!given.ok())
        return CliUsage;
    bool ok = false;
    // Surrounding spaces are dropped before conversion. Text such as "5e3" or "abc" fails to
    // convert, and 0 or a negative count fails the range check.
    const qint64 draws = given.words().at(1).trimmed().toLongLong(&ok);
    if (!ok || draws < 1 || draws > kMostDraws) {
        // Only the first 20 characters of what was typed are echoed back, so a very long argument
        // stays short in the message.
        context.err() << QStringLiteral("Número de sorteios inválido: \"%1\" (de 1 a %2).")
                             .arg(given.words().at(1).left(20))
                             .arg(kMostDraws)
                      << Qt::endl;
        return CliUsage;
    }
    const QString path = given.value("--arquivo");
    if (!context.acceptsOutputFile(path))
        return CliUsage;
    const DrawGenerator::Seed seed = DrawGenerator::freshSeed();
    QString error;
    // The seed and its commitment are printed only after the file has been written, so a failed
    // write shows neither.
    if (!writeRngSample(path, draws, seed, &error))
        return context.fail(QStringLiteral("Não foi possível gravar a amostra em %1: %2").arg(path, error));
    context.out() << QStringLiteral("%1 sorteios gravados em %2").arg(draws).arg(path) << '\n'
                  << QStringLiteral("semente: %1").arg(DrawGenerator::toHex(seed)) << '\n'
                  << QStringLiteral("compromisso (SHA-256 da semente): %1")
                         .arg(QString::fromLatin1(DrawGenerator::commitment(seed).toHex()))
                  << Qt::endl;
    return CliOk;
}

int testSample(const QStringList &arguments, CliContext &context)
{
    const CliArguments given = context.readArguments(arguments, {.words = 2});
    if (!given.ok())
        return CliUsage;
    const QString path = given.words().at(1);
    RngBattery battery;
    qint64 draws = 0;
    QString error;
    // Each complete draw of 75 balls goes to the battery as it is read, and draws ends as the
    // number read. A read failure ends the command with the reader's message.
    if (!readRngSample(
            path, [&](std::span<const int, 75> balls) { battery.addDraw(balls); }, &draws, &error))
        return context.fail(error);
    // A sample below the battery's minimum is refused before any verdict is printed.
    if (draws < RngBattery::kMinimumDraws)
        return context.fail(
            QStringLiteral("A amostra tem %1 sorteio(s); os testes pedem pelo menos %2 (cinco "
                           "por pedra em cada posição).")
                .arg(draws)
                .arg(RngBattery::kMinimumDraws));
    QTextStream &out = context.out();
    out << QStringLiteral("Amostra: %1 sorteios completos de 75 pedras (%2)").arg(draws).arg(path) << '\n'
        << QStringLiteral("Nível de confiança: 99%") << '\n';
    int failed = 0;
    const QList<RngVerdict> verdicts = battery.verdicts();
    for (qsizetype i = 0; i < verdicts.size(); ++i) {
        const RngVerdict &verdict = verdicts[i];
        failed += verdict.passed ? 0 : 1;
        out << QStringLiteral("%1. %2: %3")
                   .arg(i + 1)
                   .arg(verdict.name,
                        verdict.passed ? QStringLiteral("APROVADO") : QStringLiteral("REPROVADO"))
            << '\n'
            << "   " << verdict.figures << '\n';
    }
    if (failed == 0)
        out << QStringLiteral("Resultado: APROVADO nos %1 testes").arg(verdicts.size()) << Qt::endl;
    else
        out << QStringLiteral("Resultado: REPROVADO em %1 de %2 testes").arg(failed).arg(verdicts.size())
            << Qt::endl;
    // Scripts can tell a failed test (CliFailed) from a usage error (CliUsage) by the exit status.
    return failed == 0 ? CliOk : CliFailed;
}

int rng(const QStringList &arguments, CliContext &context)
{
    // value(0) gives an empty string for an empty list, which falls through to the usage message.
    const QString action = arguments.value(0);
    if (action == QLatin1String("amostra"))
        return writeSample(arguments, context);
    if (action == QLatin1String("testar"))
        return testSample(arguments, context);
    context.err() << QStringLiteral("Use \"rng amostra N --arquivo ARQUIVO\" ou \"rng testar ARQUIVO\".")
                  << Qt::endl;
    return CliUsage;
}

const CliRegistrar rngCommand({"rng", "amostra N --arquivo ARQUIVO | testar ARQUIVO",
                               "grava N sorteios completos do gerador de sorteio, ou testa uma amostra "
                               "(qui-quadrado por posição, correlação serial, corridas; 99%)",
                               rng});

} // namespace
