#include "validation/TextFileImport.h"

#include "validation/BatchedInserts.h"
#include "validation/TextFileLines.h"
#include "validation/TypedCard.h"
#include "validation/ValidationRegister.h"

namespace TextFileLine {

Read read(QStringView line)
{
    const QStringView trimmed = TypedCard::trimEntry(line);
    const bool negative = trimmed.startsWith(u'-');
    const std::optional<TypedCard::Card> number =
        TypedCard::readNumber(negative ? trimmed.sliced(1) : trimmed);
    if (!number)
        return {};
    if (negative || number->number < 1 || number->number == TypedCard::kBeyondBank)
        return {Kind::OutsideBank, 0, trimmed};
    return {Kind::Card, int(number->number), trimmed};
}

} // namespace TextFileLine

namespace TextFileImport {

namespace {
// Lines between two reports of progress.
constexpr int kLinesPerProgress = 4096;
} // namespace

Result run(ValidationRegister &reg, const QString &path, const ImportObserver &observer)
{
    Result result;
    TextFileLines lines(path);
    if (!lines.open()) {
        result.error = lines.errorString();
        return result;
    }
    BatchedInserts inserts(reg, [&](const std::vector<int> &cards, QString *) {
        result.inserted += int(cards.size());
        if (observer.committed)
            observer.committed(result.inserted);
        return true;
    });
    int linesSinceProgress = 0;
    QString line;
    while (lines.next(&line)) {
        if (++linesSinceProgress == kLinesPerProgress) {
            linesSinceProgress = 0;
            if (observer.progress)
                observer.progress(lines.bytesRead(), lines.size());
        }
        const TextFileLine::Read read = TextFileLine::read(line);
        if (read.kind == TextFileLine::Kind::OutsideBank) {
            ++result.outsideBank;
            observer.log(ImportLog::outsideBank(read.number));
        } else if (read.kind != TextFileLine::Kind::Card) {
            continue;
        } else if (reg.contains(read.card)) {
            ++result.repeated;
        } else if (!inserts.insert({read.card, std::nullopt, std::nullopt})) {
            result.error = inserts.errorString();
            result.lastInserted = inserts.lastCommitted();
            return result;
        }
    }
    const bool stored = inserts.finish();
    result.lastInserted = inserts.lastCommitted();
    if (!stored || !lines.errorString().isEmpty()) {
        result.error = stored ? lines.errorString() : inserts.errorString();
        return result;
    }
    if (observer.progress)
        observer.progress(lines.bytesRead(), lines.size());
    for (const QString &summaryLine : ImportLog::summary(result.inserted, result.repeated))
        observer.log(summaryLine);
    if (result.outsideBank > 0)
        observer.log(ImportLog::outsideBankCount(result.outsideBank));
    result.ok = true;
    return result;
}

} // namespace TextFileImport
