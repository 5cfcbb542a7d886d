#include "validation/TextFileImport.h"

#include "validation/BatchedInserts.h"
#include "validation/TextFileLines.h"
#include "validation/TypedCard.h"
#include "validation/ValidationRegister.h"

namespace TextFileLine {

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
        const std::optional<int> card = TextFileLine::card(line);
        if (!card) {
            continue;
        } else if (reg.contains(*card)) {
            ++result.repeated;
        } else if (!inserts.insert({*card, std::nullopt, std::nullopt})) {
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
    result.ok = true;
    return result;
}

} // namespace TextFileImport
