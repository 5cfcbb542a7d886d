/*
 * Prepares one emission run and keeps the sheet forms between runs. BankRange::of cuts a request
 * down to the cards the bank holds. prepare then checks that a kit sheet starts a kit, rebuilds
 * the card table, and dresses the model's cached form with the card filling hooked to it. end
 * removes the table again, and form() makes each model's form once and keeps it in m_forms.
 */
#include "emission/PrintRun.h"

#include "carddata/CardBank.h"
#include "carddata/tables/TableFiles.h"
#include "emission/CardFaceFilling.h"
#include "emission/EmissionCatalogue.h"
#include "emission/forms/SheetForms.h"
#include "exports/listing/CardListing.h"

#include <algorithm>

// Example: a first card of -4 and a quantity of 10 give cards 1 to 5, with 5 outside. A quantity
// of 0 or below gives the default empty range with nothing outside.
BankRange BankRange::of(qint64 firstCard, qint64 quantity)
{
    // No request reaches this far; held to it, the sums below cannot overflow.
    constexpr qint64 kFarthest = qint64(1) << 50;
    firstCard = std::clamp(firstCard, -kFarthest, kFarthest);
    quantity = std::min(quantity, kFarthest);
    BankRange range;
    if (quantity <= 0)
        return range;
    range.first = std::max<qint64>(firstCard, 1);
    range.last = std::min<qint64>(firstCard + quantity - 1, CardBank::kCardCount);
    // An empty range counts the whole quantity as outside. For example, a first card past the
    // bank's end with a quantity of 3 gives an outside count of 3.
    range.outside = quantity - (range.isEmpty() ? 0 : range.last - range.first + 1);
    return range;
}

Notice BankRange::outsideNotice() const
{
    return {QStringLiteral("Emissão de cartelas"),
            QStringLiteral("%1 cartela(s) do pedido ficam fora do banco de cartelas (de 1 a %2) e não "
                           "serão emitidas.")
                .arg(outside)
                .arg(CardBank::kCardCount)};
}

// m_cardTable is declared before m_rows, so the table exists when the rows are built over it.
PrintRun::PrintRun(const CardBank &bank, const CardAuthenticator &authenticator, const WorkingFolder &folder)
    : m_bank(bank), m_authenticator(authenticator), m_cardTable(folder, TableFiles::cards().fileName),
      m_rows(m_cardTable)
{
}

std::optional<PreparedSheets> PrintRun::prepare(const SheetRequest &request,
                                                const SheetAppearance &appearance, QString *error)
{
    const SheetPreparation *preparation = sheetPreparation(request.modelCode);
    const BankRange cards = BankRange::of(request.firstCard, request.quantity);
    const int kitBlock = kitBlockOf(request.modelCode);
    // The kit check uses the first card the bank holds, not the typed one. An empty range skips
    // it.
    const std::optional<qint64> proposed =
        cards.isEmpty() ? std::nullopt : kitStartProposal(kitBlock, cards.first);
    // A refused kit start returns before the table is touched.
    if (proposed) {
        *error = kitStartNotice(kitBlock, *proposed).text;
        return std::nullopt;
    }
    const ListingRange range =
        cards.isEmpty() ? ListingRange{1, 0} : ListingRange{int(cards.first), int(cards.last)};
    if (!CardListing(m_bank).rebuild(m_cardTable, TableFiles::cards(), range, ListingNumbers::FiveRows,
                                     error))
        return std::nullopt;
    // An unknown model code gets here only after the table is rebuilt, and returns nothing with
    // the error left as it was.
    if (!preparation)
        return std::nullopt;

    const int count = preparation->countOf(request.frameCountText);
    ReportForm *sheet = form(request.modelCode);
    // A model without a form still returns PreparedSheets with a null form, which the caller must
    // check.
    if (sheet) {
        dressSheetForm(*sheet, *preparation, appearance);
        setPrintedWebAddress(*sheet, m_webAddress);
        placeCountedElements(*sheet, *preparation, count);
        if (preparation->cardsPerSheetChoice)
            placeCardsPerSheet(*sheet, request.twoCardsPerSheet);
        // The filling hook gets the kit size and the cut range, so card faces and kit codes follow
        // the cards actually listed.
        sheet->setBandHook(CardFaceFilling(m_authenticator, {kitBlock, cards.first, cards.last}));
    }
    return PreparedSheets{*preparation, sheet, count, cards};
}

void PrintRun::end()
{
    m_cardTable.close();
    m_cardTable.deleteFile();
}

ReportForm *PrintRun::form(int modelCode)
{
    // std::map nodes never move, so the returned pointer stays valid for the run's life.
    if (auto made = m_forms.find(modelCode); made != m_forms.end())
        return &made->second;
    // Fixed layouts are tried before variable ones; a code with neither gives null.
    std::optional<ReportFormDescription> description = fixedSheetForm(modelCode);
    if (!description)
        description = variableSheetForm(modelCode);
    if (!description)
        return nullptr;
    return &m_forms.emplace(modelCode, makeReportForm(*description)).first->second;
}
