/*
 * Registers the audit command, whose only subcommand, verificar, checks the audit log's hash
 * chain. A file named on the command line is checked alone with AuditChain::checkFile and has no
 * link problem; otherwise every segment in the working folder is checked in order by
 * AuditChain::checkSegments. printSegment reports each segment, and the sum of entries and whether
 * all are whole decide the closing line and the exit code.
 */
#include "CliCommand.h"

#include "audit/AuditChain.h"
#include "audit/AuditLogFile.h"
#include "platform/WorkingFolder.h"

#include <QDir>
#include <QFileInfo>

namespace {

void printSegment(const SegmentCheck &segment, QTextStream &out)
{
    const QString name = QDir::toNativeSeparators(segment.path);
    out << segment.chain.description(name) << '\n';
    if (!segment.linkProblem.isEmpty())
        out << QStringLiteral("%1: %2.").arg(name, segment.linkProblem) << '\n';
    // The last intact hash is printed only when at least one entry checked out.
    if (segment.chain.entries > 0)
        out << QStringLiteral("  hash da última entrada íntegra (%1): %2")
                   .arg(segment.chain.entries)
                   .arg(QString::fromLatin1(segment.chain.lastHash))
            << '\n';
}

// Reads the log only, while the program may be writing it: what it finds is the chain as last
// committed.
int verifyLog(const QStringList &arguments, CliContext &context)
{
    // The subcommand must be the first word; an unknown one is echoed cut to 20 characters.
    if (arguments.value(0) != QLatin1String("verificar")) {
        context.fail(
            QStringLiteral("subcomando desconhecido '%1': use verificar").arg(arguments.value(0).left(20)));
        return CliUsage;
    }
    // Two words are expected only when exactly two arguments were given ("verificar FILE");
    // otherwise one, so three arguments fail with the wordsProblem text.
    const CliArguments read = context.readArguments(
        arguments, {.words = arguments.size() == 2 ? 2 : 1,
                    .wordsProblem = QStringLiteral("dê no máximo um arquivo de registro de auditoria")});
    if (!read.ok())
        return CliUsage;
    QStringList paths;
    if (read.words().size() == 2) {
        // Made absolute so the printed name does not depend on the current directory.
        const QString path = QFileInfo(read.words().at(1)).absoluteFilePath();
        paths << path;
    } else {
        paths = AuditLogFile::segments(context.folder());
    }
    if (paths.isEmpty())
        return context.fail(QStringLiteral("Não há registro de auditoria em %1.")
                                .arg(QDir::toNativeSeparators(context.folder().path())));

    const QList<SegmentCheck> segments =
        read.words().size() == 2
            ? QList<SegmentCheck>{{paths.first(), AuditChain::checkFile(paths.first()), {}}}
            : AuditChain::checkSegments(paths);
    QTextStream &out = context.out();
    qint64 entries = 0;
    bool whole = true;
    for (const SegmentCheck &segment : segments) {
        printSegment(segment, out);
        entries += segment.chain.entries;
        // One broken segment makes the whole result broken, and the command exits CliFailed.
        whole = whole && segment.whole();
    }
    if (whole)
        out << QStringLiteral("Registro de auditoria íntegro: %1 entradas.").arg(entries) << '\n';
    else
        out << QStringLiteral(
                   "Registro de auditoria com quebra: veja acima a primeira entrada que não confere.")
            << '\n';
    out.flush();
    return whole ? CliOk : CliFailed;
}

const CliRegistrar auditVerify(
    {"auditoria", "verificar [ARQUIVO]",
     "confere a cadeia do registro de auditoria (o arquivo dado, ou todos os da pasta de trabalho, em "
     "ordem) e diz em que entrada ela se rompe",
     verifyLog});

} // namespace
