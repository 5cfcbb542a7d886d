#pragma once

#include "platform/Notice.h"

#include <QString>

#include <optional>
#include <vector>

// The sheet models the operator can print, one per item of the emission menu: the code the print
// run and the card filling read, the frame or line count box the request shows, and what else the
// request panel changes for the model.
struct SheetModel
{
    // The panels of the appearance settings that the model's sheets have no use for.
    enum class Hides
    {
        Nothing,
        Prizes,    // the stub models print no prize texts
        Appearance // the designer of single numbers sets its own colours and titles
    };

    const char *menuItem;
    int modelCode;
    const char *countCaption; // the frame box's two texts; null when the model asks for no count
    const char *countRange;
    const char *nameShown; // null: the menu item's own caption
    Hides hides = Hides::Nothing;
    bool cardsPerSheetChoice = false; // 2 or 3 cards per sheet
    int kitBlock = 0;                 // the first card must start a kit of this many cards

    bool asksForCount() const { return countCaption != nullptr; }
};

const std::vector<SheetModel> &emissionCatalogue();
// The model of a menu item; null for an item that selects none.
const SheetModel *sheetModelOf(const QString &menuItem);

// The kit size of a model code; 0 for a model that sells no kits.
int kitBlockOf(int modelCode);

// A kit sheet sells one whole kit, so its first card must open one (1, 26, 51, ... in kits of 25;
// the card check names kits by those blocks). For a first card that does not, the card that
// would: the start of its kit, or of the next kit for the last card of one. Nothing when the card
// opens a kit, when it is 0 or below, and when there are no kits.
std::optional<qint64> kitStartProposal(int kitBlock, qint64 firstCard);
// What the operator is told about a first card that opens no kit.
Notice kitStartNotice(int kitBlock, qint64 proposed);
