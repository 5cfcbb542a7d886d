#pragma once

#include <QString>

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
