/*
 * Builds the listing panel by hand, at fixed pixel positions. It has two edits for the first and
 * last card, four exclusive radio buttons for which numbers to list, and the buttons Emite and
 * Sai. Emite reads the range, has CardListing rebuild m_tableCart for that range and choice, and
 * previews the report over the table's rows. It closes the table afterwards, on success and on
 * failure alike. The panel starts hidden, and either button hides it again.
 */
#include "exports/listing/PanelLista.h"

#include "carddata/tables/TableFiles.h"
#include "exports/listing/ListingForm.h"
#include "platform/MessageBox.h"
#include "platform/report/LocalTableRows.h"
#include "platform/report/ReportPreview.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <array>

namespace {

// One radio button of the numbers choice: its object name, its caption, the ListingNumbers value
// used as its button id, and its left edge.
struct NumbersChoice
{
    const char *name;
    const char *caption;
    ListingNumbers numbers;
    int left;
};

// The four buttons share one row, 82 pixels apart.
constexpr std::array kChoices = {
    NumbersChoice{"RB3linhas", "3 linhas", ListingNumbers::ThreeRows, 24},
    NumbersChoice{"RB4linhas", "4 linhas", ListingNumbers::FourRows, 106},
    NumbersChoice{"RB5linhas", "5 linhas", ListingNumbers::FiveRows, 188},
    NumbersChoice{"RB5Dia", "Diagonal", ListingNumbers::Diagonal, 270},
};

// Names a child widget and sets its geometry. It returns the widget with its own type, so the
// caller can keep a typed pointer.
template <typename Widget> Widget *place(Widget *widget, const char *name, const QRect &geometry)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(geometry);
    return widget;
}

}  // namespace

PanelLista::PanelLista(const CardBank &bank, const WorkingFolder &folder, QWidget *parent)
    : QFrame(parent), m_listing(bank), m_tableCart(folder, TableFiles::cardListing().fileName),
      m_report(makeReportForm(listingFormDescription()))
{
    setObjectName(QStringLiteral("PanelLista"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);  // it lies over the main window's pictures
    resize(371, 213);

    QLabel *heading =
        place(new QLabel(QStringLiteral("Listagem das cartelas"), this), "Label38", {16, 10, 340, 24});
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPointSize(headingFont.pointSize() + 3);
    heading->setFont(headingFont);
    place(new QLabel(QStringLiteral("Cartela inicial"), this), "Label39", {24, 50, 110, 22});
    m_editCartIn = place(new QLineEdit(this), "EditCartIn", {140, 48, 120, 24});
    place(new QLabel(QStringLiteral("Cartela final"), this), "Label40", {24, 84, 110, 22});
    m_editCartFin = place(new QLineEdit(this), "EditCartFin", {140, 82, 120, 24});

    m_numbers = new QButtonGroup(this);
    for (const NumbersChoice &choice : kChoices) {
        auto *button = place(new QRadioButton(QString::fromUtf8(choice.caption), this), choice.name,
                             {choice.left, 122, 80, 22});
        // The enum value is the button id, which chosenNumbers casts back to ListingNumbers.
        m_numbers->addButton(button, int(choice.numbers));
    }
    // Three rows starts checked. The group is exclusive by default, so one button stays checked
    // and checkedId gives a valid choice.
    m_numbers->button(int(ListingNumbers::ThreeRows))->setChecked(true);

    auto *emite =
        place(new QPushButton(QStringLiteral("Emite"), this), "ButtonListaEmite", {70, 162, 100, 32});
    auto *sai = place(new QPushButton(QStringLiteral("Sai"), this), "ButtonListaSai", {200, 162, 100, 32});
    connect(emite, &QPushButton::clicked, this, &PanelLista::ButtonListaEmiteClick);
    connect(sai, &QPushButton::clicked, this, &PanelLista::ButtonListaSaiClick);

    // The panel stays out of sight until the menu item shows it.
    hide();
}

ListingNumbers PanelLista::chosenNumbers() const
{
    return ListingNumbers(m_numbers->checkedId());
}

void PanelLista::ButtonListaSaiClick()
{
    hide();
}

// A range that is not two whole numbers is ignored: the panel stays as it is, without a message.
void PanelLista::ButtonListaEmiteClick()
{
    const std::optional<ListingRange> range =
        CardListing::readRange(m_editCartIn->text(), m_editCartFin->text());
    if (!range)
        return;
    // Hides the panel before the rebuild, so it is gone whether the listing succeeds or fails.
    hide();

    QString error;
    if (!m_listing.rebuild(m_tableCart, *range, chosenNumbers(), &error)) {
        // Closes the table before the message, so a failed rebuild does not leave it open.
        m_tableCart.close();
        MessageBox::information(window(), QStringLiteral("Listagem das cartelas"), error);
        return;
    }
    // The preview reads the rows of the table that was just rebuilt; the table is closed only
    // after ReportPreview::show returns.
    LocalTableRows rows(m_tableCart);
    ReportDocument document(m_report, rows);
    ReportPreview::show(document, window());
    m_tableCart.close();
}
