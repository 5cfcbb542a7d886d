#include "emission/PrintRun.h"

#include "carddata/CardBank.h"
#include "carddata/tables/TableFiles.h"
#include "emission/CardFaceFilling.h"
#include "emission/EmissionCatalogue.h"
#include "emission/forms/SheetForms.h"
#include "exports/listing/CardListing.h"

#include <algorithm>

namespace {

int kitSizeOf(int modelCode)
{
    for (const SheetModel &model : emissionCatalogue()) {
        if (model.modelCode == modelCode)
            return model.kitBlock;
    }
    return 0;
}

} // namespace

PrintRun::PrintRun(const CardBank &bank, const CardAuthenticator &authenticator, const WorkingFolder &folder)
    : m_bank(bank), m_authenticator(authenticator), m_cardTable(folder, TableFiles::cards().fileName),
      m_rows(m_cardTable)
{
}

std::optional<PreparedSheets> PrintRun::prepare(const SheetRequest &request,
                                                const SheetAppearance &appearance, QString *error)
{
    const SheetPreparation *preparation = sheetPreparation(request.modelCode);
    const qint64 lastCard = request.firstCard + request.quantity - 1;
    // A negative quantity leaves the range empty, and so the table.
    const ListingRange range{int(std::clamp<qint64>(request.firstCard, 1, CardBank::kCardCount)),
                             int(std::clamp<qint64>(lastCard, 0, CardBank::kCardCount))};
    if (!CardListing(m_bank).rebuild(m_cardTable, TableFiles::cards(), range, ListingNumbers::FiveRows,
                                     error))
        return std::nullopt;
    if (!preparation)
        return std::nullopt;

    const int count = preparation->countOf(request.frameCountText);
    ReportForm *sheet = form(request.modelCode);
    if (sheet) {
        dressSheetForm(*sheet, *preparation, appearance);
        setPrintedWebAddress(*sheet, m_webAddress);
        placeCountedElements(*sheet, *preparation, count);
        if (preparation->cardsPerSheetChoice)
            placeCardsPerSheet(*sheet, request.twoCardsPerSheet);
        sheet->setBandHook(
            CardFaceFilling(m_authenticator, {kitSizeOf(request.modelCode), request.firstCard, lastCard}));
    }
    return PreparedSheets{*preparation, sheet, count};
}

void PrintRun::end()
{
    m_cardTable.close();
    m_cardTable.deleteFile();
}

ReportForm *PrintRun::form(int modelCode)
{
    if (auto made = m_forms.find(modelCode); made != m_forms.end())
        return &made->second;
    std::optional<ReportFormDescription> description = fixedSheetForm(modelCode);
    if (!description)
        description = variableSheetForm(modelCode);
    if (!description)
        return nullptr;
    return &m_forms.emplace(modelCode, makeReportForm(*description)).first->second;
}
