// quinara-cli listagem: the card listing of the panel "Listagem das cartelas", written straight to a
// PDF file instead of previewed. It rebuilds the listing table CartelasLista.cds as the panel does.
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

#include <optional>

namespace {

const char *kUsage = "uso: quinara-cli listagem INICIAL FINAL [--linhas 3|4|5|diagonal] --pdf ARQUIVO";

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

struct ListingArguments
{
    QString first;
    QString last;
    QString numbers = QStringLiteral("3");
    QString pdf;
};

std::optional<ListingArguments> readArguments(const QStringList &arguments)
{
    ListingArguments result;
    QStringList positional;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (argument == QLatin1String("--linhas") && hasValue)
            result.numbers = arguments[++i];
        else if (argument == QLatin1String("--pdf") && hasValue)
            result.pdf = arguments[++i];
        else if (argument.startsWith(QLatin1String("--")))
            return std::nullopt;
        else
            positional << argument;
    }
    if (positional.size() != 2 || result.pdf.isEmpty())
        return std::nullopt;
    result.first = positional[0];
    result.last = positional[1];
    return result;
}

int writeListing(const QStringList &arguments, CliContext &context)
{
    const std::optional<ListingArguments> given = readArguments(arguments);
    if (!given)
        return context.fail(QString::fromLatin1(kUsage)), CliUsage;
    const std::optional<ListingNumbers> numbers = numbersArgument(given->numbers);
    if (!numbers) {
        context.fail(
            QStringLiteral("Escolha de números inválida: %1 (use 3, 4, 5 ou diagonal)").arg(given->numbers));
        return CliUsage;
    }
    for (const QString &text : {given->first, given->last}) {
        if (!parseWholeNumber(text))
            return context.fail(notAWholeNumberMessage(text)), CliUsage;
    }
    const ListingRange range = *CardListing::readRange(given->first, given->last);
    // Text is drawn with the fonts of the window system, which a plain core application lacks.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return context.fail(QStringLiteral("A listagem em PDF precisa do módulo gráfico (QGuiApplication)."));

    const CardBank *bank = context.bank();
    if (!bank)
        return CliFailed;
    LocalTable table(context.folder(), TableFiles::cardListing().fileName);
    QString error;
    if (!CardListing(*bank).rebuild(table, range, *numbers, &error))
        return context.fail(error);
    ReportForm report = makeReportForm(listingFormDescription());
    LocalTableRows rows(table);
    ReportDocument document(report, rows);
    const bool written = writeReportPdf(document, given->pdf, &error);
    const int cards = rows.rowCount();
    const int pages = document.pageCount();
    table.close();
    if (!written)
        return context.fail(error);
    context.out() << QStringLiteral("Listagem de %1 cartela(s) em %2 página(s) gravada em %3\n")
                         .arg(cards)
                         .arg(pages)
                         .arg(given->pdf);
    return CliOk;
}

const CliRegistrar listing({"listagem", "INICIAL FINAL [--linhas 3|4|5|diagonal] --pdf ARQUIVO",
                            "grava em PDF a listagem das cartelas de INICIAL a FINAL (números das 3, 4 ou 5 "
                            "primeiras linhas, ou da diagonal)",
                            writeListing});

}  // namespace
