/*
 * Places the card-listing panel: first and last card fields, four radio buttons choosing which
 * numbers the listing shows, and the Emite and Sai buttons. Emite reads the range with
 * CardListing::readRange and asks before going on when cards in it lack a face. It then hides the
 * panel, rebuilds the listing table in the working folder and previews the report built from
 * listingFormDescription over that table's rows. The report form is made once in the constructor
 * and reused by every Emite.
 */
#include "exports/listing/CardListingPanel.h"

#include "carddata/MissingFaces.h"
#include "carddata/tables/TableFiles.h"
#include "exports/listing/ListingForm.h"
#include "platform/MessageBox.h"
#include "platform/report/LocalTableRows.h"
#include "platform/report/ReportPreview.h"
#include "platform/widgets/PlacedWidgets.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <array>

namespace {

// One numbers choice: object name, caption, the ListingNumbers value and the button's left edge on
// the row at height 122.
struct NumbersChoice
{
    const char *name;
    const char *caption;
    ListingNumbers numbers;
    int left;
};

// Left edges are 82 pixels apart for 80-pixel-wide buttons, leaving a 2-pixel gap.
constexpr std::array kChoices = {
    NumbersChoice{"RB3linhas", "3 linhas", ListingNumbers::ThreeRows, 24},
    NumbersChoice{"RB4linhas", "4 linhas", ListingNumbers::FourRows, 106},
    NumbersChoice{"RB5linhas", "5 linhas", ListingNumbers::FiveRows, 188},
    NumbersChoice{"RB5Dia", "Diagonal", ListingNumbers::Diagonal, 270},
};

} // namespace

using namespace PlacedWidgets;

CardListingPanel::CardListingPanel(const CardBank &bank, const WorkingFolder &folder, QWidget *parent)
    : QFrame(parent), m_bank(bank), m_listing(bank), m_tableCart(folder, TableFiles::cardListing().fileName),
      m_report(makeReportForm(listingFormDescription()))
{
    asPanel(this, "PanelLista");
    setBold(label(this, "Label38", QStringLiteral("Listagem das cartelas"), {16, 10, 340, 24}), 3);
    label(this, "Label39", QStringLiteral("Cartela inicial"), {24, 50, 110, 22});
    m_editCartIn = edit(this, "EditCartIn", {140, 48, 120, 24});
    label(this, "Label40", QStringLiteral("Cartela final"), {24, 84, 110, 22});
    m_editCartFin = edit(this, "EditCartFin", {140, 82, 120, 24});

    // Each button's id is its ListingNumbers value as an int, which chosenNumbers casts back.
    m_numbers = new QButtonGroup(this);
    for (const NumbersChoice &choice : kChoices) {
        m_numbers->addButton(
            radioButton(this, choice.name, QString::fromUtf8(choice.caption), {choice.left, 122, 80, 22}),
            int(choice.numbers));
    }
    // ThreeRows is checked from the start, so a choice exists before the operator clicks one.
    m_numbers->button(int(ListingNumbers::ThreeRows))->setChecked(true);

    connect(button(this, "ButtonListaEmite", QStringLiteral("Emite"), {70, 162, 100, 32}),
            &QPushButton::clicked, this, &CardListingPanel::ButtonListaEmiteClick);
    connect(button(this, "ButtonListaSai", QStringLiteral("Sai"), {200, 162, 100, 32}), &QPushButton::clicked,
            this, &CardListingPanel::ButtonListaSaiClick);
}

ListingNumbers CardListingPanel::chosenNumbers() const
{
    return ListingNumbers(m_numbers->checkedId());
}

void CardListingPanel::ButtonListaSaiClick()
{
    hide();
}

// A range that is not two whole numbers is ignored: the panel stays as it is, without a message.
void CardListingPanel::ButtonListaEmiteClick()
{
    const std::optional<ListingRange> range =
        CardListing::readRange(m_editCartIn->text(), m_editCartFin->text());
    if (!range)
        return;
    if (const MissingFaces missing = MissingFaces::in(m_bank, range->first, range->last); missing.any()) {
        const Notice warning = missing.warning();
        if (MessageBox::question(window(), warning.caption,
                                 warning.text + QStringLiteral("\n\nEmite assim mesmo?")) !=
            MessageBox::Answer::Yes)
            return;
    }
    // Hidden before the rebuild, so the panel stays hidden whether the rebuild fails or the
    // preview opens.
    hide();

    QString error;
    // Rebuilt on every Emite: the table file is deleted and created anew holding only this range.
    if (!m_listing.rebuild(m_tableCart, TableFiles::cardListing(), *range, chosenNumbers(), &error)) {
        // The table is closed on failure too, before the error is shown.
        m_tableCart.close();
        MessageBox::information(window(), QStringLiteral("Listagem das cartelas"), error);
        return;
    }
    LocalTableRows rows(m_tableCart);
    ReportDocument document(m_report, rows);
    ReportPreview::show(document, window());
    m_tableCart.close();
}
