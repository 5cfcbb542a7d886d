#include "exports/cartgraf/CartgrafInput.h"

#include "platform/NumberInput.h"

#include <algorithm>
#include <optional>

namespace {

const Notice kFileTooSmall = {QStringLiteral("Arquivo muito pequeno"),
                              QStringLiteral("a quantidade mínima de cartelas por arquivo é 100.")};

Notice notAWholeNumber(const QString &text)
{
    return {QString::fromUtf8(kNotAWholeNumberCaption), notAWholeNumberMessage(text.trimmed())};
}

// First card and quantity: an empty field counts as 0, anything else must be a whole number.
std::optional<qint64> readCountField(const QString &text)
{
    if (text.trimmed().isEmpty())
        return 0;
    return parseWholeNumber(text);
}

// Anything unusable as cards per line becomes 1: with fewer, a line would never fill and the
// whole range would pile onto a single line.
int readCardsPerLine(const QString &text)
{
    const std::optional<qint64> value = parseWholeNumber(text);
    if (!value || *value < 1)
        return 1;
    return int(std::min<qint64>(*value, kMaximumCardsPerLine));
}

} // namespace

CartgrafInputReading readCartgrafInput(const CartgrafInputTexts &texts)
{
    CartgrafInputReading reading;
    const std::optional<qint64> cardsPerFile = parseWholeNumber(texts.cardsPerFile);
    if (!cardsPerFile || *cardsPerFile < kMinimumCardsPerFile) {
        reading.outcome = CartgrafInputReading::Outcome::Refused;
        reading.notice = kFileTooSmall;
        return reading;
    }
    reading.request.cardsPerFile = *cardsPerFile;
    reading.request.cardsPerLine = readCardsPerLine(texts.cardsPerLine);

    for (const auto &[text, target] : {std::pair{&texts.firstCard, &reading.request.firstCard},
                                       std::pair{&texts.quantity, &reading.request.quantity}}) {
        const std::optional<qint64> value = readCountField(*text);
        if (!value) {
            reading.outcome = CartgrafInputReading::Outcome::Refused;
            reading.notice = notAWholeNumber(*text);
            return reading;
        }
        *target = *value;
    }

    const bool nothingAsked = reading.request.firstCard < 1 || reading.request.quantity == 0;
    reading.outcome =
        nothingAsked ? CartgrafInputReading::Outcome::Nothing : CartgrafInputReading::Outcome::Export;
    return reading;
}

CartgrafFileEstimate estimateCartgrafFiles(const QString &quantityText, const QString &cardsPerFileText)
{
    CartgrafFileEstimate estimate;
    const std::optional<qint64> quantity = readCountField(quantityText);
    if (!quantity) {
        estimate.notice = notAWholeNumber(quantityText);
        return estimate;
    }
    const std::optional<qint64> cardsPerFile = parseWholeNumber(cardsPerFileText);
    if (!cardsPerFile) {
        estimate.notice = notAWholeNumber(cardsPerFileText);
        return estimate;
    }
    // Nothing can be divided by no cards per file; the minimum is what the operator needs to hear.
    if (*cardsPerFile == 0) {
        estimate.notice = kFileTooSmall;
        return estimate;
    }
    estimate.ok = true;
    estimate.fileCount = *quantity / *cardsPerFile + (*quantity % *cardsPerFile != 0 ? 1 : 0);
    return estimate;
}

QString cartgrafFileCountCaption(qint64 fileCount)
{
    return QStringLiteral("(Arquivos CARTGRAF a gerar: %1)").arg(fileCount);
}
