// quinara-cli listagem: the card listing of the panel "Listagem das cartelas", written straight to a
// PDF file instead of previewed. It builds its listing table as the panel does, but in a folder of
// its own run, so that two listings at once (or one beside the program) never share it.
#include "CliCommand.h"

#include "carddata/CardBank.h"
#include "carddata/tables/TableFiles.h"
#include "exports/listing/CardListing.h"
#include "exports/listing/ListingForm.h"
#include "platform/LocalTable.h"
#include "platform/NumberInput.h"
#include "platform/report/LocalTableRows.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportOutput.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <numeric>
#include <optional>
#include <vector>

namespace {

const QString kRows = QStringLiteral("--linhas");
const QString kPdf = QStringLiteral("--pdf");

std::optional<ListingNumbers> numbersArgument(const QString &text)
{
    const QString choice = text.trimmed().toLower();
    if (choice == QLatin1String("3"))
        return ListingNumbers::ThreeRows;
    if (choice == QLatin1String("4"))
        return ListingNumbers::FourRows;
    if (choice == QLatin1String("5"))
        return ListingNumbers::FiveRows;
    if (choice == QLatin1String("diagonal"))
        return ListingNumbers::Diagonal;
    return std::nullopt;
}

int writeListing(const QStringList &arguments, CliContext &context)
{
    const CliArguments given =
        context.readArguments(arguments, {.options = {kRows, kPdf}, .requiredOptions = {kPdf}, .words = 2});
    if (!given.ok())
        return CliUsage;
    const QString first = given.words()[0];
    const QString last = given.words()[1];
    const QString pdf = given.value(kPdf);
    if (!context.acceptsOutputFile(pdf))
        return CliUsage;
    const QString numbersChoice = given.value(kRows, QStringLiteral("3"));
    const std::optional<ListingNumbers> numbers = numbersArgument(numbersChoice);
    if (!numbers) {
        context.fail(
            QStringLiteral("Escolha de números inválida: %1 (use 3, 4, 5 ou diagonal)").arg(numbersChoice));
        return CliUsage;
    }
    for (const QString &text : {first, last}) {
        if (!parseWholeNumber(text))
            return context.fail(notAWholeNumberMessage(text)), CliUsage;
    }
    const ListingRange range = *CardListing::readRange(first, last);
    // Text is drawn with the fonts of the window system, which a plain core application lacks.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return context.fail(QStringLiteral("A listagem em PDF precisa do módulo gráfico (QGuiApplication)."));

    // Only the listed cards' faces: a listing of a few thousand cards needs no million-card read.
    std::vector<int> listed(size_t(std::max(0, range.last - range.first + 1)));
    std::iota(listed.begin(), listed.end(), range.first);
    const CardBank *bank = context.bankWith(listed);
    if (!bank)
        return CliFailed;
    context.warnOfMissingFaces(*bank, range.first, range.last);
    const QTemporaryDir scratch;
    if (!scratch.isValid())
        return context.fail(
            QStringLiteral("Não foi possível criar uma pasta temporária: %1").arg(scratch.errorString()));
    LocalTable table(WorkingFolder(scratch.path()), TableFiles::cardListing().fileName);
    QString error;
    if (!CardListing(*bank).rebuild(table, TableFiles::cardListing(), range, *numbers, &error))
        return context.fail(error);
    ReportForm report = makeReportForm(listingFormDescription());
    LocalTableRows rows(table);
    ReportDocument document(report, rows);
    const bool written = writeReportPdf(document, pdf, &error);
    const int cards = rows.rowCount();
    const int pages = document.pageCount();
    table.close();
    if (!written)
        return context.fail(error);
    context.out() << QStringLiteral("Listagem de %1 cartela(s) em %2 página(s) gravada em %3\n")
                         .arg(cards)
                         .arg(pages)
                         .arg(pdf);
    return CliOk;
}

const CliRegistrar listing({"listagem", "INICIAL FINAL [--linhas 3|4|5|diagonal] --pdf ARQUIVO",
                            "grava em PDF a listagem das cartelas de INICIAL a FINAL (números das 3, 4 ou 5 "
                            "primeiras linhas, ou da diagonal)",
                            writeListing});

} // namespace
