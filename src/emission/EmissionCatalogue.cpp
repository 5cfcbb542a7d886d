/*
 * Holds the fixed list of sheet models offered for emission. Each entry gives a menu item and
 * model code, some optional texts, what the model hides, a flag and, for the two kit models, a kit
 * block. Lookups go through the list in order, by menu item or by model code, and the first match
 * wins. For kit models, kitStartProposal checks that a request's first card opens a kit block and
 * proposes the start of the block that holds it.
 */
#include "emission/EmissionCatalogue.h"

namespace {

constexpr const char *kFrames = "Número de quadros";
constexpr const char *kLines = "Número de linhas";
using Hides = SheetModel::Hides;

} // namespace

const std::vector<SheetModel> &emissionCatalogue()
{
    // Built once on first use and kept for the program's run, so pointers returned by sheetModelOf
    // stay valid.
    static const std::vector<SheetModel> models = {
        {"Menu9", 9, kFrames, "(de 1 a 9)", "1 a 9 quadros alocáveis(A4)"},
        {"MenuA5", 69, kFrames, "(de 1 a 9)", "1 a 9 quadros alocáveis(A5)"},
        {"Modeloumacartelacom1a6quadrosgrandesALOCVEISporfolha1", 16, kFrames, "(de 1 a 6)",
         "1 a 6 quadros grandes"},
        {"Modelo1a3cartelasporfolhacom1a2quadros1", 23, kFrames, "(de 1 a 2)", "2 ou 3 cartelas por folha",
         Hides::Nothing, true},
        {"Menu1", 1, nullptr, nullptr, nullptr},
        {"Menu2", 2, nullptr, nullptr, nullptr},
        {"Menu3", 3, nullptr, nullptr, nullptr},
        {"Menu12Q", 10, kFrames, "(de 10 a 12)", "10 a 12 quadros por folha"},
        {"Menu4a6", 6, kLines, "(de 4 a 6)", nullptr},
        {"MenuDuasG", 44, nullptr, nullptr, "Modelo 2 cartelas grandes por folha"},
        {"Menu4", 4, nullptr, nullptr, nullptr},
        {"Menu40", 40, nullptr, nullptr, nullptr},
        {"Menu6", 66, nullptr, nullptr, "6 cartelas por folha"},
        {"Menu12", 12, nullptr, nullptr, nullptr},
        {"Menu25", 25, nullptr, nullptr, nullptr, Hides::Appearance},
        {"Cartelascom5pedras1", 55, nullptr, nullptr, "Modelo 5 pedras com canhoto", Hides::Prizes},
        {"Cartelascom15pedras1", 15, nullptr, nullptr, "Modelo 15 pedras com canhoto", Hides::Prizes},
        {"Cartelascompedras1", 27, nullptr, nullptr, "Modelo 20 pedras com canhoto", Hides::Prizes},
        {"Cartelascom25pedras1", 26, nullptr, nullptr, "Modelo 25 pedras com canhoto", Hides::Prizes},
        {"Menu25D", 2525, nullptr, nullptr, nullptr, Hides::Nothing, false, 25},
        {"Menu12D", 1212, nullptr, nullptr, nullptr, Hides::Nothing, false, 12},
    };
    return models;
}

const SheetModel *sheetModelOf(const QString &menuItem)
{
    for (const SheetModel &model : emissionCatalogue()) {
        if (menuItem == QLatin1String(model.menuItem))
            return &model;
    }
    // An unknown menu item gives no model.
    return nullptr;
}

int kitBlockOf(int modelCode)
{
    for (const SheetModel &model : emissionCatalogue()) {
        if (model.modelCode == modelCode)
            return model.kitBlock;
    }
    // A code not in the list gives 0.
    return 0;
}

std::optional<qint64> kitStartProposal(int kitBlock, qint64 firstCard)
{
    // A block of 1 or less, or a first card of 0 or less, needs no proposal, nor does a first card
    // one past a multiple of the block. With a block of 25, card 26 passes, and card 30 gets the
    // proposal 30 - 5 + 1 = 26.
    if (kitBlock <= 1 || firstCard <= 0 || firstCard % kitBlock == 1)
        return std::nullopt;
    return firstCard - firstCard % kitBlock + 1;
}

Notice kitStartNotice(int kitBlock, qint64 proposed)
{
    // The notice names the block and the proposed first card.
    return {QStringLiteral("Cartelas inicial inválida"),
            QStringLiteral("A cartela inicial deve ser um número multiplo de %1+1. Pode ser %2.")
                .arg(kitBlock)
                .arg(proposed)};
}
