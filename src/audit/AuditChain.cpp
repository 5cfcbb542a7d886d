/*
 * Verifies a hash-chained event log kept in SQLite, reading only. checkFile opens a path and hands
 * the connection to check, which confirms the application_id and user_version marks and then walks
 * the log table in Seq order. For each row it recomputes a SHA-256 over the row's canonical bytes
 * and compares it with the stored hash and with the next row's Anterior, stopping at the first row
 * that fails. The result records how many entries before that row are whole and the last whole
 * hash. checkSegments checks a list of files in order and, for each later file, that its first
 * entry is a chain-break entry naming the file before it and that file's last whole hash.
 */
#include "audit/AuditChain.h"

#include "audit/AuditKinds.h"
#include "audit/AuditLogFile.h"
#include "platform/Sqlite.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <array>
#include <cstring>
#include <string>

namespace {

// Wraps the bytes without copying them; the view is only as good as the storage behind the
// string_view.
QByteArrayView viewOf(std::string_view bytes)
{
    return QByteArrayView(bytes.data(), qsizetype(bytes.size()));
}

bool holdsLineFeed(std::string_view text)
{
    return text.find('\n') != std::string_view::npos;
}

// A hash in its stored form, kept without allocating: the walk meets a million of them.
using HexHash = std::array<char, AuditHash::kHexLength>;

// A run of '0' characters, the Anterior the first entry must carry unless it starts after a break.
HexHash noPreviousHash()
{
    HexHash zeros;
    zeros.fill('0');
    return zeros;
}

// Writes two lowercase hex characters per digest byte, high nibble first, and stops when either
// the digest or the output runs out; byte 0x3f becomes '3','f'.
void toHex(QByteArrayView digest, HexHash &out)
{
    static constexpr char digits[] = "0123456789abcdef";
    for (qsizetype i = 0; i < digest.size() && 2 * i + 1 < qsizetype(out.size()); ++i) {
        out[size_t(2 * i)] = digits[quint8(digest[i]) >> 4];
        out[size_t(2 * i + 1)] = digits[quint8(digest[i]) & 0xf];
    }
}

// A stored value of any length other than the hash's never matches.
bool sameHash(std::string_view stored, const HexHash &hash)
{
    return stored.size() == hash.size() && std::memcmp(stored.data(), hash.data(), hash.size()) == 0;
}

ChainCheck fileProblem(ChainCheck::State state, const QString &problem)
{
    ChainCheck check;
    check.state = state;
    check.problem = problem;
    return check;
}

// Takes the check by value, so the entry count and last hash already filled in by the caller are
// kept.
ChainCheck brokenAt(ChainCheck check, qint64 seq, const QString &problem)
{
    check.state = ChainCheck::State::Broken;
    check.brokenAt = seq;
    check.problem = problem;
    return check;
}

qint64 pragmaValue(SqliteDatabase &db, const char *pragma, bool *ok)
{
    SqliteStatement statement(db, QStringLiteral("PRAGMA %1").arg(QLatin1String(pragma)));
    *ok = statement.step() == SqliteStatement::Step::Row;
    return *ok ? statement.columnInt(0) : 0;
}

// Whether the file carries the log's marks and table; on failure `check` says why.
bool isEventLog(SqliteDatabase &db, ChainCheck *check)
{
    bool ok = false;
    // The application id is read first: a file SQLite cannot read gives Unreadable, while another
    // program's database gives Foreign.
    const qint64 id = pragmaValue(db, "application_id", &ok);
    if (!ok) {
        *check = fileProblem(
            ChainCheck::State::Unreadable,
            QStringLiteral("o arquivo não pôde ser lido como banco de dados (%1)").arg(db.errorString()));
        return false;
    }
    if (id != AuditLogFile::kApplicationId) {
        *check = fileProblem(ChainCheck::State::Foreign,
                             QStringLiteral("o arquivo não é um registro de auditoria deste programa"));
        return false;
    }
    const qint64 version = pragmaValue(db, "user_version", &ok);
    // A failed read and an unknown version are both Foreign; after a failed read the message shows
    // version 0.
    if (!ok || version != AuditLogFile::kFormatVersion) {
        *check = fileProblem(
            ChainCheck::State::Foreign,
            QStringLiteral("o registro de auditoria tem um formato desconhecido (versão %1)").arg(version));
        return false;
    }
    return true;
}

} // namespace

// Whole and Broken get their own sentences; Empty, Foreign and Unreadable leave the switch and
// give the file name followed by the problem.
QString ChainCheck::description(const QString &fileName) const
{
    switch (state) {
    case State::Whole:
        return QStringLiteral("%1: cadeia íntegra, %2 entradas.").arg(fileName).arg(entries);
    case State::Broken:
        return QStringLiteral(
                   "%1: a cadeia se rompe na entrada %2: %3. As %4 entradas anteriores estão íntegras.")
            .arg(fileName)
            .arg(brokenAt)
            .arg(problem)
            .arg(entries);
    case State::Empty:
    case State::Foreign:
    case State::Unreadable:
        break;
    }
    return QStringLiteral("%1: %2.").arg(fileName, problem);
}

namespace AuditChain {

// The walk is the cost of a verification: the row's bytes go straight from SQLite into the hashed
// form, with no text conversion and no allocation per entry.
ChainCheck check(SqliteDatabase &db)
{
    ChainCheck check;
    if (!isEventLog(db, &check))
        return check;
    // An invalid statement means the table, or one of the six columns, is absent.
    SqliteStatement rows(db,
                         QStringLiteral("SELECT Seq, Hora, Tipo, Dados, Anterior, Hash FROM %1 ORDER BY Seq")
                             .arg(QLatin1String(AuditLogFile::kTable)));
    if (!rows.isValid())
        return fileProblem(ChainCheck::State::Foreign,
                           QStringLiteral("o registro de auditoria não tem a tabela %1 como deveria (%2)")
                               .arg(QLatin1String(AuditLogFile::kTable), db.errorString()));
    QCryptographicHash sha(QCryptographicHash::Sha256);
    std::string bytes;
    HexHash previous = noPreviousHash();
    HexHash computed;
    // The Seq the next row must carry; settled derives the whole-entry count as expected − 1.
    qint64 expected = 1;
    // Whatever ends the walk, the entries before `expected` are whole.
    const auto settled = [&check, &previous, &expected]() -> ChainCheck & {
        check.entries = expected - 1;
        check.lastHash = QByteArray(previous.data(), AuditHash::kHexLength);
        return check;
    };
    for (;;) {
        const SqliteStatement::Step step = rows.step();
        if (step == SqliteStatement::Step::Done)
            break;
        if (step == SqliteStatement::Step::Error) {
            // What was read up to here stays whole; a new segment continues from it.
            settled();
            check.state = ChainCheck::State::Unreadable;
            // brokenAt is the first entry that could not be read, so a read failure after two
            // whole entries gives entries 2 and brokenAt 3.
            check.brokenAt = expected;
            check.problem = QStringLiteral("o arquivo não pôde ser lido além da entrada %1 (%2)")
                                .arg(expected - 1)
                                .arg(db.errorString());
            return check;
        }
        const qint64 seq = rows.columnInt(0);
        const std::string_view hora = rows.columnBytes(1), tipo = rows.columnBytes(2),
                               dados = rows.columnBytes(3), anterior = rows.columnBytes(4),
                               hash = rows.columnBytes(5);
        // With rows 1, 2, 4 the walk reaches Seq 4 while expecting 3 and reports that 3 is missing
        // after 2. A Seq lower than expected, such as a repeated 2, is reported as out of order.
        if (seq != expected)
            return brokenAt(
                settled(), expected,
                seq > expected
                    ? QStringLiteral("ela falta (depois da entrada %1 vem a %2)").arg(expected - 1).arg(seq)
                    : QStringLiteral("a numeração está fora de ordem"));
        // The two hashes are shown to be hex digits by matching hashes that are; only a mismatch
        // needs a closer look, to say which is wrong.
        const QString outOfForm = QStringLiteral("seus campos estão fora do formato");
        // A Seq stored as anything other than an integer, or a line feed in Hora or Tipo, ends the
        // walk as out of form.
        if (rows.columnType(0) != SqliteStatement::Stored::Integer || holdsLineFeed(hora) ||
            holdsLineFeed(tipo))
            return brokenAt(settled(), seq, outOfForm);
        // A segment that follows a broken one starts from the last whole entry before the break.
        const bool startsAfterBreak = seq == 1 && viewOf(tipo) == QByteArrayView(AuditKinds::kChainBreak);
        if ((startsAfterBreak || !sameHash(anterior, previous)) && !AuditHash::isHex(viewOf(anterior)))
            return brokenAt(settled(), seq, outOfForm);
        if (!sameHash(anterior, previous) && !startsAfterBreak)
            return brokenAt(
                settled(), seq,
                QStringLiteral("ela não continua a entrada anterior (o hash anterior não confere)"));
        // The buffer is reused across rows, so each row hashes only its own canonical bytes.
        AuditHash::canonicalBytes(seq, viewOf(hora), viewOf(tipo), viewOf(dados), viewOf(anterior), bytes);
        sha.reset();
        sha.addData(viewOf(bytes));
        toHex(sha.resultView(), computed);
        // A stored hash made of hex digits that still differs means the content was altered;
        // anything else is out of form.
        if (!sameHash(hash, computed))
            return brokenAt(settled(), seq,
                            AuditHash::isHex(viewOf(hash))
                                ? QStringLiteral("seu conteúdo foi alterado (o hash não confere)")
                                : outOfForm);
        // Entry 1 is copied out only after its hash has matched, so first holds a whole entry; the
        // copies are byte arrays that outlive the row.
        if (seq == 1)
            check.first = {seq,
                           viewOf(hora).toByteArray(),
                           viewOf(tipo).toByteArray(),
                           viewOf(dados).toByteArray(),
                           viewOf(anterior).toByteArray(),
                           QByteArray(computed.data(), AuditHash::kHexLength)};
        previous = computed;
        ++expected;
    }
    // Reaching the end leaves the state Whole, with every row counted and the last computed hash
    // kept.
    return settled();
}

// A missing file is Unreadable and a zero-byte file is Empty, both without opening SQLite.
ChainCheck checkFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return fileProblem(ChainCheck::State::Unreadable, QStringLiteral("o arquivo não existe"));
    if (info.size() == 0)
        return fileProblem(ChainCheck::State::Empty, QStringLiteral("o arquivo está vazio"));
    SqliteDatabase db;
    // A folder this process may not write still gets its log read, without SQLite's companions.
    if (!db.open(path, SqliteDatabase::Mode::ReadOnly) &&
        !db.open(path, SqliteDatabase::Mode::ReadOnlyUnchanging))
        return fileProblem(ChainCheck::State::Unreadable,
                           QStringLiteral("o arquivo não pôde ser aberto (%1)").arg(db.errorString()));
    // The walk reads the whole file once: mapped, its pages are not copied into SQLite's cache.
    db.exec(QStringLiteral("PRAGMA mmap_size=1073741824"));
    ChainCheck result = check(db);
    // When the walk failed and the folder is not writable, the file is checked again over a
    // ReadOnlyUnchanging connection, whose result replaces the first.
    if (result.state == ChainCheck::State::Unreadable && !QFileInfo(info.absolutePath()).isWritable()) {
        SqliteDatabase unchanging;
        if (unchanging.open(path, SqliteDatabase::Mode::ReadOnlyUnchanging))
            result = check(unchanging);
    }
    return result;
}

} // namespace AuditChain

namespace {

// Returns an empty string when the link holds or when the segment has no whole entry. Otherwise
// the first entry must be a chain break whose JSON "arquivo" names the previous file
// (case-insensitively) and whose Anterior equals that file's last whole hash.
QString linkProblem(const SegmentCheck &previous, const ChainCheck &current)
{
    const AuditEntry &first = current.first;
    if (current.entries == 0)
        return {}; // nothing whole to link: the chain check has said why
    if (first.tipo != QByteArrayView(AuditKinds::kChainBreak))
        return QStringLiteral("o arquivo não começa apontando a quebra do arquivo anterior");
    // Text that does not parse as a JSON object gives an empty object, so the name read from it is
    // empty and does not match a named file.
    const QJsonObject details = QJsonDocument::fromJson(first.dados).object();
    const QString previousName = QFileInfo(previous.path).fileName();
    if (details.value(QStringLiteral("arquivo")).toString().compare(previousName, Qt::CaseInsensitive) != 0)
        return QStringLiteral("a primeira entrada aponta outro arquivo (%1), não %2")
            .arg(details.value(QStringLiteral("arquivo")).toString(), previousName);
    // The previous file's last whole hash is compared as well as its name, so entries added to or
    // removed from it after the break was recorded change its last hash and are reported here.
    if (first.anterior != previous.chain.lastHash)
        return QStringLiteral("%1 não termina mais onde a quebra foi registrada: foi alterado depois dela")
            .arg(previousName);
    return {};
}

} // namespace

QList<SegmentCheck> AuditChain::checkSegments(const QStringList &paths)
{
    QList<SegmentCheck> checks;
    for (const QString &path : paths) {
        // Each file gets its own chain check; the link is checked against the segment just before
        // it, whatever that segment's state.
        SegmentCheck segment{path, checkFile(path), {}};
        if (!checks.isEmpty())
            segment.linkProblem = linkProblem(checks.last(), segment.chain);
        else if (segment.chain.entries > 0 &&
                 segment.chain.first.tipo == QByteArrayView(AuditKinds::kChainBreak))
            segment.linkProblem =
                QStringLiteral("o primeiro arquivo começa apontando a quebra de um arquivo anterior "
                               "que não está na pasta");
        checks << segment;
    }
    return checks;
}
