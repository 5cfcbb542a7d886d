#pragma once

#include "validation/CsvImportList.h"
#include "validation/ImportLog.h"
#include "validation/ImportLoop.h"

#include <memory>

#include <QString>

class ValidationRegister;

// Reading a field of a CSV line of card codes.
namespace CsvField {

enum class Kind
{
    Ignored,     // not an integer above 0: empty, text, 0, negative
    WrongDigit,  // a code whose check digit does not match: skipped without a word
    OutsideBank, // a code with the right check digit for a card above 1,000,000
    Card
};

struct Read
{
    Kind kind = Kind::Ignored;
    int card = 0;
    QChar checkDigit;
    QStringView number; // the digits as written, for the log of a number outside the bank
};

// The field as written between two commas; blanks and control characters around it do not count.
Read read(QStringView field);

} // namespace CsvField

// Registers the card codes of a CSV file under lot 0 and a launch of its own, one launch per import,
// and keeps the cards it added in the import list ValTxt.cds. The register is written in batches,
// each one transaction: a process killed halfway leaves the cards of the batches committed before,
// so importing the same file again registers the rest and logs the others as repeated. Each batch
// is on the list before the register commits it (see CsvImportList).
class CsvImport
{
public:
    struct Result
    {
        bool ok = false;
        QString error; // why the import stopped, when !ok
        int launch = 0;
        int inserted = 0;
        int repeated = 0;
        int outsideBank = 0;
    };

    // The lot that collects the CSV imports, one launch each.
    static constexpr int kLot = 0;

    CsvImport(ValidationRegister &reg, const WorkingFolder &folder);

    // The first launch of lot 0 from 1 to 99 that the register does not hold, else 100.
    static int nextLaunch(const ValidationRegister &reg);

    // The whole import on the calling thread.
    Result run(const QString &path, const ImportObserver &observer);
    // The same import for an ImportJob: the reader of the file, and the writer whose result()
    // tells the outcome. The writer uses this import's list: one import at a time.
    static ImportFile read(const QString &path, const std::function<bool()> &canceled);
    std::unique_ptr<ImportWriter> writer(const ImportObserver &observer);
    static const Result &resultOf(const ImportWriter &writer);

    // The cards the last import inserted, in card order; open from an import until closeList().
    const LocalTable &importList() const { return m_list.table(); }
    // Each batch is on disk already; this lets the file go.
    bool closeList();
    QString listError() const { return m_list.errorString(); }

private:
    class Writer;

    ValidationRegister &m_register;
    CsvImportList m_list;
};
