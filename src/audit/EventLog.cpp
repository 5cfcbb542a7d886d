/*
 * Keeps the log's current segment open and appends hash-chained entries to it. open takes the
 * highest segment and checks its chain. A whole chain is opened for writing; otherwise the file is
 * left as it is, and the next free segment starts with an entry describing the break, chained to
 * the last whole hash. append puts each entry in its own immediate transaction through
 * writeEntries. Failed appends are counted, and the next successful one first writes a gap entry
 * carrying the count, the time of the first loss and its reason.
 */
#include "audit/EventLog.h"

#include "audit/AuditChain.h"
#include "audit/AuditEntry.h"
#include "audit/AuditKinds.h"
#include "audit/AuditLogFile.h"
#include "platform/Clock.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>

#include <sqlite3.h>

namespace {

QByteArray timeText(const QDateTime &when)
{
    // Re-expressed at its own offset from UTC, the instant is unchanged, and the ISO text with
    // milliseconds ends with that offset.
    return when.toOffsetFromUtc(when.offsetFromUtc()).toString(Qt::ISODateWithMs).toUtf8();
}

QByteArray compactJson(const QJsonObject &details)
{
    // QJsonObject keeps its keys sorted, so the compact text has the sorted keys Dados requires.
    return QJsonDocument(details).toJson(QJsonDocument::Compact);
}

Notice unwritable(const QString &path, const QString &why)
{
    return {EventLog::kCaption,
            QStringLiteral("O registro de auditoria %1 não pode ser gravado: %2\nO evento segue, mas o que "
                           "acontecer não ficará registrado até que a pasta permita gravar; nenhum arquivo "
                           "foi apagado ou substituído.")
                .arg(QDir::toNativeSeparators(path), why)};
}

} // namespace

EventLog::EventLog(const WorkingFolder &folder, QObject *parent) : QObject(parent), m_folder(folder) {}

EventLog::~EventLog()
{
    close();
}

void EventLog::close()
{
    m_last.reset();
    m_insert.reset();
    m_db.close();
}

QList<Notice> EventLog::open()
{
    // Calling open on a log that is already open does nothing and reports nothing.
    if (isOpen())
        return {};
    const QStringList segments = AuditLogFile::segments(m_folder);
    // With no segment yet, the first one is created with no break entry. Its first append finds no
    // row and chains to the sixty-four zeros.
    if (segments.isEmpty())
        return startSegment(1, nullptr, AuditHash::noPrevious());

    m_path = segments.last();
    const QString name = QFileInfo(m_path).fileName();
    const int number = AuditLogFile::segmentNumber(name);
    ChainCheck check = AuditChain::checkFile(m_path);
    // An open that succeeds but leaves the connection read-only counts as a failure.
    if (check.whole()) {
        if (m_db.open(m_path, SqliteDatabase::Mode::ReadWrite) && !m_db.isReadOnly() &&
            AuditLogFile::prepareForWriting(m_db) && prepareStatements())
            return {};
        const QString why = m_db.isOpen() && m_db.isReadOnly()
                                ? QStringLiteral("o arquivo ou a pasta só permite leitura.")
                                : m_db.errorString();
        // Closing makes isOpen false, so later appends only count losses and do not emit
        // writeFailed, since this notice already reports the problem; the stored reason becomes
        // the gap's motivo.
        close();
        fail(why);
        return {unwritable(m_path, why)};
    }
    // Whatever is wrong with it, the file stays exactly as found: the chain goes on in a new one.
    QJsonObject breakDetails{{QStringLiteral("arquivo"), name},
                             {QStringLiteral("entrada"), check.brokenAt},
                             {QStringLiteral("entradas_integras"), check.entries},
                             {QStringLiteral("problema"), check.problem},
                             {QStringLiteral("ultimo_hash"), QString::fromLatin1(check.lastHash)}};
    int next = number + 1;
    // A name already taken by anything, such as a folder that segments does not list, is skipped,
    // because startSegment refuses any existing path.
    while (m_folder.exists(AuditLogFile::segmentName(next)))
        ++next;
    const QString nextName = AuditLogFile::segmentName(next);
    QList<Notice> notices{
        {kCaption,
         QStringLiteral(
             "O registro de auditoria foi encontrado danificado ou alterado. %1\nO arquivo foi mantido "
             "como está; o registro continua em %2, cuja primeira entrada aponta esta quebra.")
             .arg(check.description(name), nextName)}};
    // The break entry's Anterior is the last whole hash of the old segment, so a verifier can
    // follow the chain across files.
    notices += startSegment(next, &breakDetails, check.lastHash);
    return notices;
}

QList<Notice> EventLog::startSegment(int number, const QJsonObject *breakDetails, const QByteArray &anterior)
{
    m_path = m_folder.resolve(AuditLogFile::segmentName(number));
    if (QFileInfo::exists(m_path)) { // never written over, whatever it holds
        fail(QStringLiteral("o arquivo já existe."));
        return {unwritable(m_path, m_error)};
    }
    // Each step runs only if the one before succeeded; any failure leaves the log closed with the
    // database's reason.
    if (!m_db.open(m_path, SqliteDatabase::Mode::ReadWriteCreate) || !AuditLogFile::createSchema(m_db) ||
        !AuditLogFile::prepareForWriting(m_db) || !prepareStatements()) {
        const QString why = m_db.errorString();
        close();
        fail(why);
        return {unwritable(m_path, why)};
    }
    if (!breakDetails)
        return {};
    // The first entry of a segment after a break continues from the last whole entry of the old one.
    if (insertEntry(1, AuditKinds::kChainBreak, compactJson(*breakDetails), anterior))
        return {};
    const QString why = m_db.errorString();
    close();
    fail(why);
    return {unwritable(m_path, why)};
}

bool EventLog::prepareStatements()
{
    const QString table = QLatin1String(AuditLogFile::kTable);
    // Both statements are prepared once per connection and reset after each use, so they are
    // reused for every entry.
    m_last = std::make_unique<SqliteStatement>(
        m_db, QStringLiteral("SELECT Seq, Hash FROM %1 ORDER BY Seq DESC LIMIT 1").arg(table));
    m_insert = std::make_unique<SqliteStatement>(
        m_db,
        QStringLiteral("INSERT INTO %1(Seq, Hora, Tipo, Dados, Anterior, Hash) VALUES(?, ?, ?, ?, ?, ?)")
            .arg(table));
    return m_last->isValid() && m_insert->isValid();
}

// One entry after the last one in the file, which another process (the command-line tool beside
// the window) may have written: the transaction that reads it also writes the next.
bool EventLog::insert(const char *kind, const QByteArray &dados)
{
    // These are the defaults for an empty table. If the last row is Seq 41, the new entry gets Seq
    // 42 and that row's Hash as Anterior.
    qint64 seq = 1;
    QByteArray anterior = AuditHash::noPrevious();
    const SqliteStatement::Step step = m_last->step();
    if (step == SqliteStatement::Step::Row) {
        seq = m_last->columnInt(0) + 1;
        const std::string_view hash = m_last->columnBytes(1);
        anterior = QByteArray(hash.data(), qsizetype(hash.size()));
    }
    // The reset comes before any return, so the read statement is never left active. Only Error
    // aborts; no row keeps the defaults.
    m_last->reset();
    if (step == SqliteStatement::Step::Error)
        return false;
    return insertEntry(seq, kind, dados, anterior);
}

bool EventLog::insertEntry(qint64 seq, const char *kind, const QByteArray &dados, const QByteArray &anterior)
{
    const QByteArray hora = timeText(Clock::now());
    std::string bytes;
    // The hash covers exactly the UTF-8 bytes that are stored: kind, anterior and hash are ASCII,
    // and hora and dados are decoded from those same bytes.
    AuditHash::canonicalBytes(seq, hora, QByteArrayView(kind), dados, anterior, bytes);
    const QByteArray hash = AuditHash::hexSha256(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    m_insert->bindInt(1, seq);
    m_insert->bindText(2, QString::fromUtf8(hora));
    m_insert->bindText(3, QString::fromLatin1(kind));
    m_insert->bindText(4, QString::fromUtf8(dados));
    m_insert->bindText(5, QString::fromLatin1(anterior));
    m_insert->bindText(6, QString::fromLatin1(hash));
    const bool written = m_insert->run();
    m_insert->reset();
    return written;
}

bool EventLog::writeEntries(const char *kind, const QJsonObject &details)
{
    // The write lock is taken before insert reads the last row, so no other process can add an
    // entry between that read and this write.
    if (!m_db.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return false;
    // The gap goes first, in the same transaction, so it sits right before the entry that ends the
    // run. For example, three lost entries give perdidas 3 and the time of the first loss.
    const bool gapWritten =
        m_lost == 0 ||
        insert(AuditKinds::kWriteGap,
               compactJson({{QStringLiteral("perdidas"), m_lost},
                            {QStringLiteral("desde"), QString::fromUtf8(timeText(m_lostSince))},
                            {QStringLiteral("motivo"), m_lostWhy}}));
    if (gapWritten && insert(kind, compactJson(details)) && m_db.exec(QStringLiteral("COMMIT")))
        return true;
    const QString why = m_db.errorString();
    // Autocommit is off only while the transaction is still open; then the gap and the entry are
    // undone together.
    if (sqlite3_get_autocommit(m_db.handle()) == 0)
        m_db.exec(QStringLiteral("ROLLBACK"));
    m_error = why;
    return false;
}

bool EventLog::append(const char *kind, const QJsonObject &details)
{
    if (isOpen() && writeEntries(kind, details)) {
        // A success ends the run, so each gap is recorded once.
        m_lost = 0;
        return true;
    }
    // A log that never opened was reported at start-up; one that stops writing is reported now.
    if (m_lost++ == 0) {
        m_lostSince = Clock::now();
        m_lostWhy = m_error;
        if (isOpen())
            emit writeFailed(unwritable(m_path, m_error));
    }
    return false;
}

void EventLog::fail(const QString &why)
{
    // Only the reason is kept; callers build the operator's message from it with unwritable.
    m_error = why;
}
