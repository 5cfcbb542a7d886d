/*
 * Turns a CSV file into card rows and registers them. read splits each line on commas and
 * classifies every field with CsvField::read, keeping only cards and numbers outside the bank, and
 * it can be interrupted. The Writer, driven by ImportLoop or an ImportJob, sorts each row into
 * outside bank, repeated or new. It inserts the new ones through BatchedInserts, and each batch is
 * written to the import list before the register commits it. If a register commit fails, stop
 * takes the batch back off the list.
 */
#include "validation/CsvImport.h"

#include "carddata/CardNumbers.h"
#include "validation/BatchedInserts.h"
#include "validation/ImportAudit.h"
#include "validation/TextFileLines.h"
#include "validation/TypedCard.h"
#include "validation/ValidationRegister.h"

#include <optional>

namespace CsvField {

namespace {

// False on an empty view, so an empty field and a lone "-" both end up Ignored.
bool allDigits(QStringView text)
{
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return !text.isEmpty();
}

bool allZeros(QStringView digits)
{
    for (QChar c : digits) {
        if (c != u'0')
            return false;
    }
    return true;
}

} // namespace

// The last digit written is taken as the check digit and the rest as the number. For example, "-5"
// is negative and "000" is all zeros, and both are Ignored without being logged.
Read read(QStringView field)
{
    const QStringView trimmed = TypedCard::trimEntry(field);
    const bool negative = trimmed.startsWith(u'-');
    const QStringView digits = negative ? trimmed.sliced(1) : trimmed;
    if (!allDigits(digits))
        return {};
    // 0 and negative numbers are no codes at all: passed over like text, neither logged nor counted.
    if (negative || allZeros(digits))
        return {};
    const QStringView numberPart = digits.chopped(1);
    const QChar writtenDigit = digits.back();
    // The last card is tested with its own check before the general digit check, and it comes out
    // as kLastCard.
    if (TypedCard::isLastCardField(numberPart, writtenDigit, checkDigit(TypedCard::kLastCard)))
        return {Kind::Card, int(TypedCard::kLastCard), writtenDigit, numberPart};
    // WrongDigit is returned to the caller, but read() below keeps only OutsideBank and Card, so
    // such fields vanish silently.
    if (checkDigit(numberPart) != writtenDigit)
        return {Kind::WrongDigit, 0, writtenDigit, numberPart};
    const std::optional<TypedCard::Card> card = TypedCard::readNumber(numberPart);
    // A number that cannot be read, one below 1, or kBeyondBank is reported as outside the bank,
    // carrying its digits for the log.
    if (!card || card->number < 1 || card->number == TypedCard::kBeyondBank)
        return {Kind::OutsideBank, 0, writtenDigit, numberPart};
    return {Kind::Card, int(card->number), writtenDigit, numberPart};
}

} // namespace CsvField

namespace {

// Launches 1 to 99 are searched; when all of them are taken, nextLaunch answers 100.
constexpr int kLastNumberedLaunch = 99;
// Fields between two looks at whether the reading is still wanted, also on a file of one long line.
constexpr int kFieldsPerLook = 4096;

QString emptyOrNumber(const std::optional<int> &value)
{
    return value ? QString::number(*value) : QString();
}

QString alreadyValidated(const RegisterEntry &entry, QChar checkDigit)
{
    return QStringLiteral("Catela") + QString::number(entry.numero) + QLatin1Char('-') + checkDigit +
           QStringLiteral(", já validada anteriormente") + QStringLiteral(" no lote ") +
           emptyOrNumber(entry.lote) + QStringLiteral(" lan ") + emptyOrNumber(entry.lan);
}

} // namespace

CsvImport::CsvImport(ValidationRegister &reg, const WorkingFolder &folder) : m_register(reg), m_list(folder)
{
}

int CsvImport::nextLaunch(const ValidationRegister &reg)
{
    // The lowest free launch wins: with launches 1, 2 and 4 held, it returns 3.
    for (int launch = 1; launch <= kLastNumberedLaunch; ++launch) {
        if (!reg.hasLaunch(kLot, launch))
            return launch;
    }
    return kLastNumberedLaunch + 1;
}

bool CsvImport::closeList()
{
    return m_list.close();
}

// On cancel the rows read so far are returned, but without the path, hash or error, because the
// early return skips the lines that set them.
ImportFile CsvImport::read(const QString &path, const std::function<bool()> &canceled)
{
    ImportFile file;
    TextFileLines lines(path);
    file.opened = lines.open();
    int fieldsSinceLook = 0;
    QString line;
    while (file.opened && lines.next(&line)) {
        for (const QStringView field : QStringView(line).tokenize(u',')) {
            // The count runs across lines, so a file made of one very long line is still checked
            // for cancellation every kFieldsPerLook fields.
            if (++fieldsSinceLook == kFieldsPerLook) {
                fieldsSinceLook = 0;
                if (canceled())
                    return file;
            }
            const CsvField::Read read = CsvField::read(field);
            if (read.kind == CsvField::Kind::OutsideBank)
                file.rows.push_back({.checkDigit = read.checkDigit, .text = read.number.toString()});
            else if (read.kind == CsvField::Kind::Card)
                file.rows.push_back({.card = read.card, .checkDigit = read.checkDigit});
        }
    }
    // What was read before a failure to read on is kept, as the file layer leaves it.
    file.error = lines.errorString();
    file.path = path;
    file.sha256 = lines.sha256();
    return file;
}

// Registers the codes under lot 0 and the import's launch, each batch on the list before the
// register commits it.
class CsvImport::Writer : public ImportWriter
{
public:
    // The committing callback lists the batch and remembers it in m_listedAhead. The committed
    // callback forgets it and adds to the count, so m_listedAhead is only non-empty between
    // listing a batch and the register's commit.
    Writer(CsvImport &import, const ImportObserver &observer)
        : m_import(import), m_observer(observer), m_inserts(
                                                      import.m_register,
                                                      [this](const std::vector<int> &cards, QString *) {
                                                          // Once the register holds the batch, stop no longer
                                                          // has anything to take off the list.
                                                          m_listedAhead.clear();
                                                          m_result.inserted += int(cards.size());
                                                          if (m_observer.committed)
                                                              m_observer.committed(m_result.inserted);
                                                          return true;
                                                      },
                                                      [this](const std::vector<int> &cards, QString *error) {
                                                          if (!m_import.m_list.add(cards, m_result.launch)) {
                                                              *error = m_import.m_list.errorString();
                                                              return false;
                                                          }
                                                          m_listedAhead = cards;
                                                          return true;
                                                      })
    {
    }

    bool begin() override
    {
        // The launch is chosen once, before any row, and every batch of this import is listed and
        // registered under it.
        m_result.launch = nextLaunch(m_import.m_register);
        return m_import.m_list.start() || stop(m_import.m_list.errorString());
    }
    bool prepare(const ImportFile &file) override
    {
        m_audit.fileRead(file);
        // The audit records the file even when it could not be opened.
        return file.opened || stop(file.error);
    }
    bool take(const ImportRow &row) override
    {
        // Every row either adds to one of the counters or goes to insert; an insert that fills a
        // batch also commits it.
        if (row.card == 0) {
            ++m_result.outsideBank;
            m_observer.log(ImportLog::outsideBank(row.text));
        } else if (const std::optional<RegisterEntry> registered = m_import.m_register.entry(row.card)) {
            ++m_result.repeated;
            m_observer.log(alreadyValidated(*registered, row.checkDigit));
        } else if (!m_inserts.insert({row.card, kLot, m_result.launch})) {
            return stop(m_inserts.errorString());
        }
        return true;
    }
    // Commits whatever has been collected so far, so those cards are on disk before the loop goes
    // on; the next insert opens a new batch.
    bool endTurn() override { return m_inserts.finish() || stop(m_inserts.errorString()); }
    bool finish(const ImportFile &file) override
    {
        const bool ok = finishRows(file);
        m_audit.over(ok, m_result.inserted, m_result.repeated, m_result.outsideBank);
        return ok;
    }
    void cancel() override
    {
        // The message carries the number of cards inserted so far. The batch under way is undone,
        // and anything listed ahead of it is withdrawn by stop.
        m_inserts.cancel(ImportLog::cancelled(m_result.inserted));
        stop(m_inserts.errorString());
        m_audit.over(false, m_result.inserted, m_result.repeated, m_result.outsideBank);
    }
    const Result &result() const { return m_result; }

private:
    bool finishRows(const ImportFile &file)
    {
        // The last batch is committed before the file's read error is checked, so cards read
        // before a read failure stay registered while the result is not ok.
        if (!m_inserts.finish())
            return stop(m_inserts.errorString());
        if (!file.error.isEmpty())
            return stop(file.error);
        // The summary and the outside-bank count are logged only when the whole import succeeded.
        for (const QString &summaryLine : ImportLog::summary(m_result.inserted, m_result.repeated))
            m_observer.log(summaryLine);
        if (m_result.outsideBank > 0)
            m_observer.log(ImportLog::outsideBankCount(m_result.outsideBank));
        m_result.ok = true;
        return true;
    }

    // The batch under way is undone; the batches before it stay, on the list as in the register.
    bool stop(const QString &error)
    {
        // Overwrites any earlier error. The withdrawal only removes cards the register does not
        // hold under this launch, so cards already committed stay on the list.
        m_result.error = error;
        if (!m_listedAhead.empty() &&
            !m_import.m_list.withdrawUnregistered(m_listedAhead, m_result.launch, m_import.m_register))
            m_result.error += QLatin1Char('\n') + m_import.m_list.errorString();
        m_listedAhead.clear();
        return false;
    }

    CsvImport &m_import;
    ImportObserver m_observer;
    BatchedInserts m_inserts;
    std::vector<int> m_listedAhead; // the batch already on the list while the register commits it
    Result m_result;
    // Initialised from m_import, which is declared earlier, so the reference is already set when
    // this member is built.
    ImportAudit m_audit{m_import.m_register, "csv"};
};

std::unique_ptr<ImportWriter> CsvImport::writer(const ImportObserver &observer)
{
    return std::make_unique<Writer>(*this, observer);
}

const CsvImport::Result &CsvImport::resultOf(const ImportWriter &writer)
{
    // The writer must be one made by writer(); any other ImportWriter makes this cast undefined.
    return static_cast<const Writer &>(writer).result();
}

CsvImport::Result CsvImport::run(const QString &path, const ImportObserver &observer)
{
    // Runs on the stack and on the calling thread; ImportLoop::run drives the reader and this
    // writer and reports progress to the observer.
    Writer writer(*this, observer);
    ImportLoop::run([&path](const std::function<bool()> &canceled) { return read(path, canceled); }, writer,
                    observer.progress);
    return writer.result();
}
