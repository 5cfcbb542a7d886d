/*
 * Turns a text file of card numbers into register entries. read runs on a worker thread and keeps,
 * in file order, the cards that TextFileLine::card accepts. The Writer is driven by ImportLoop or
 * an ImportJob through prepare, take for each row, endTurn between turns, and then finish or
 * cancel. A card the register already holds counts as repeated; every other card is queued in
 * BatchedInserts, whose commit callback adds to inserted. stop records the error and the last
 * committed card and returns false, so each step can end in "|| stop(...)". ImportAudit records
 * the file read and the outcome.
 */
#include "validation/TextFileImport.h"

#include "validation/BatchedInserts.h"
#include "validation/ImportAudit.h"
#include "validation/TextFileLines.h"
#include "validation/TypedCard.h"
#include "validation/ValidationRegister.h"

namespace TextFileLine {

// For example, "17" gives 17, while "0", "-3" and kBeyondBank give nullopt, as does anything
// readNumber rejects.
std::optional<int> card(QStringView line)
{
    const std::optional<TypedCard::Card> number = TypedCard::readNumber(TypedCard::trimEntry(line));
    if (!number || number->number < 1 || number->number == TypedCard::kBeyondBank)
        return std::nullopt;
    return int(number->number);
}

} // namespace TextFileLine

namespace TextFileImport {

namespace {

// Lines between two looks at whether the reading is still wanted.
constexpr int kLinesPerLook = 4096;

class Writer : public ImportWriter
{
public:
    Writer(ValidationRegister &reg, ImportObserver observer);

    bool prepare(const ImportFile &file) override;
    bool take(const ImportRow &row) override;
    bool endTurn() override;
    bool finish(const ImportFile &file) override;
    void cancel() override;
    const Result &result() const { return m_result; }

private:
    bool stop(const QString &error);
    bool finishRows(const ImportFile &file);

    ValidationRegister &m_register;
    ImportObserver m_observer;
    BatchedInserts m_inserts;
    Result m_result;
    ImportAudit m_audit{m_register, "texto"};
};

} // namespace

ImportFile read(const QString &path, const std::function<bool()> &canceled)
{
    ImportFile file;
    TextFileLines lines(path);
    file.opened = lines.open();
    QString line;
    int linesSinceLook = 0;
    while (file.opened && lines.next(&line)) {
        if (++linesSinceLook == kLinesPerLook) {
            linesSinceLook = 0;
            if (canceled())
                return file;
        }
        // A line that names no card adds no row, so the file can have fewer rows than lines.
        if (const std::optional<int> card = TextFileLine::card(line))
            file.rows.push_back({.card = *card});
    }
    // Empty at a plain end. When open failed the loop never ran, and this holds open's message.
    file.error = lines.errorString();
    file.path = path;
    // The hash covers only the bytes read, which is the whole file once the loop has reached the
    // end.
    file.sha256 = lines.sha256();
    return file;
}

Writer::Writer(ValidationRegister &reg, ImportObserver observer)
    : m_register(reg), m_observer(std::move(observer)),
      m_inserts(reg, [this](const std::vector<int> &cards, QString *) {
          m_result.inserted += int(cards.size());
          if (m_observer.committed)
              m_observer.committed(m_result.inserted);
          return true;
      })
{
}

bool Writer::stop(const QString &error)
{
    m_result.error = error;
    m_result.lastInserted = m_inserts.lastCommitted();
    return false;
}

// The file is audited before the open is checked, so a file that failed to open is recorded too.
bool Writer::prepare(const ImportFile &file)
{
    m_audit.fileRead(file);
    return file.opened || stop(file.error);
}

bool Writer::take(const ImportRow &row)
{
    if (m_register.contains(row.card)) {
        ++m_result.repeated;
        return true;
    }
    // Each card goes in with neither lot nor launch.
    return m_inserts.insert({row.card, std::nullopt, std::nullopt}) || stop(m_inserts.errorString());
}

// Commits the pending batch at the end of each turn, so the cards registered trail the reading by
// at most one turn.
bool Writer::endTurn()
{
    return m_inserts.finish() || stop(m_inserts.errorString());
}

bool Writer::finish(const ImportFile &file)
{
    const bool ok = finishRows(file);
    m_audit.over(ok, m_result.inserted, m_result.repeated, 0);
    return ok;
}

bool Writer::finishRows(const ImportFile &file)
{
    // Pending cards are committed before the read error is looked at, so the cards read before a
    // failure stay registered and the error is reported after them.
    if (!m_inserts.finish())
        return stop(m_inserts.errorString());
    if (!file.error.isEmpty())
        return stop(file.error);
    m_result.lastInserted = m_inserts.lastCommitted();
    for (const QString &summaryLine : ImportLog::summary(m_result.inserted, m_result.repeated))
        m_observer.log(summaryLine);
    m_result.ok = true;
    return true;
}

// Records the cancellation message as the error and audits the import as failed with the counts
// reached so far.
void Writer::cancel()
{
    m_inserts.cancel(ImportLog::cancelled(m_result.inserted));
    stop(m_inserts.errorString());
    m_audit.over(false, m_result.inserted, m_result.repeated, 0);
}

std::unique_ptr<ImportWriter> writer(ValidationRegister &reg, const ImportObserver &observer)
{
    return std::make_unique<Writer>(reg, observer);
}

const Result &resultOf(const ImportWriter &writer)
{
    // Valid only for a writer made by writer() above, since the cast assumes the Writer type.
    return static_cast<const Writer &>(writer).result();
}

// Runs on the calling thread, with the observer's progress callback as the loop's progress.
Result run(ValidationRegister &reg, const QString &path, const ImportObserver &observer)
{
    Writer writer(reg, observer);
    ImportLoop::run([&path](const std::function<bool()> &canceled) { return read(path, canceled); }, writer,
                    observer.progress);
    return writer.result();
}

} // namespace TextFileImport
