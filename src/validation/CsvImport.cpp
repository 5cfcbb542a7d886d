#include "validation/CsvImport.h"

#include "carddata/CardNumbers.h"
#include "validation/BatchedInserts.h"
#include "validation/TextFileLines.h"
#include "validation/TypedCard.h"
#include "validation/ValidationRegister.h"

#include <optional>

namespace CsvField {

namespace {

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
    const QChar checkDigit = digits.back();
    if (TypedCard::isLastCardField(numberPart, checkDigit, CheckDigit(TypedCard::kLastCard)))
        return {Kind::Card, int(TypedCard::kLastCard), checkDigit, numberPart};
    if (CheckDigit(numberPart) != checkDigit)
        return {Kind::WrongDigit, 0, checkDigit, numberPart};
    const std::optional<TypedCard::Card> card = TypedCard::readNumber(numberPart);
    if (!card || card->number < 1 || card->number == TypedCard::kBeyondBank)
        return {Kind::OutsideBank, 0, checkDigit, numberPart};
    return {Kind::Card, int(card->number), checkDigit, numberPart};
}

} // namespace CsvField

namespace {

constexpr int kLastNumberedLaunch = 99;
// Fields between two reports of progress: often enough for the window to keep painting, also on a
// file of one long line.
constexpr int kFieldsPerProgress = 4096;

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

CsvImport::Result CsvImport::run(const QString &path, const ImportObserver &observer)
{
    Result result;
    result.launch = nextLaunch(m_register);
    if (!m_list.start()) {
        result.error = m_list.errorString();
        return result;
    }
    TextFileLines lines(path);
    if (!lines.open()) {
        result.error = lines.errorString();
        return result;
    }
    // The batch already on the list while the register commits it.
    std::vector<int> listedAhead;
    BatchedInserts inserts(
        m_register,
        [&](const std::vector<int> &cards, QString *) {
            listedAhead.clear();
            result.inserted += int(cards.size());
            if (observer.committed)
                observer.committed(result.inserted);
            return true;
        },
        [&](const std::vector<int> &cards, QString *error) {
            if (!m_list.add(cards, result.launch)) {
                *error = m_list.errorString();
                return false;
            }
            listedAhead = cards;
            return true;
        });
    // The batch under way is undone; the batches before it stay, on the list as in the register.
    const auto stop = [&](const QString &error) {
        result.error = error;
        if (!listedAhead.empty() && !m_list.withdrawUnregistered(listedAhead, result.launch, m_register))
            result.error += QLatin1Char('\n') + m_list.errorString();
        return result;
    };

    int fieldsSinceProgress = 0;
    QString line;
    while (lines.next(&line)) {
        for (const QStringView field : QStringView(line).tokenize(u',')) {
            if (++fieldsSinceProgress == kFieldsPerProgress) {
                fieldsSinceProgress = 0;
                if (observer.progress)
                    observer.progress(lines.bytesRead(), lines.size());
            }
            const CsvField::Read read = CsvField::read(field);
            if (read.kind == CsvField::Kind::OutsideBank) {
                ++result.outsideBank;
                observer.log(ImportLog::outsideBank(read.number));
            } else if (read.kind != CsvField::Kind::Card) {
                continue;
            } else if (const std::optional<RegisterEntry> registered = m_register.entry(read.card)) {
                ++result.repeated;
                observer.log(alreadyValidated(*registered, read.checkDigit));
            } else if (!inserts.insert({read.card, kLot, result.launch})) {
                return stop(inserts.errorString());
            }
        }
    }
    // What was read before a failure to read on is kept, as the file layer leaves it.
    if (!inserts.finish())
        return stop(inserts.errorString());
    if (!lines.errorString().isEmpty())
        return stop(lines.errorString());
    if (observer.progress)
        observer.progress(lines.bytesRead(), lines.size());
    for (const QString &summaryLine : ImportLog::summary(result.inserted, result.repeated))
        observer.log(summaryLine);
    if (result.outsideBank > 0)
        observer.log(ImportLog::outsideBankCount(result.outsideBank));
    result.ok = true;
    return result;
}
