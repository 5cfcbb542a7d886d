#include "carddata/appearance/CardColoursPanel.h"

#include "carddata/appearance/AppearanceSettings.h"
#include "carddata/appearance/StoreSettings.h"
#include "platform/StoredColour.h"
#include "platform/dialogs/ColourDialog.h"
#include "platform/widgets/PlacedWidgets.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace PlacedWidgets;

namespace {

std::optional<QColor> squaresFromStored(int stored)
{
    if (stored == AppearanceSettings::kNoColour)
        return std::nullopt;
    return colourFromStored(stored);
}

int storedFromSquares(const std::optional<QColor> &squares)
{
    return squares ? storedFromColour(*squares) : AppearanceSettings::kNoColour;
}

} // namespace

CardColoursPanel::CardColoursPanel(AppearanceSettings &settings, QWidget *parent)
    : QFrame(parent), m_settings(settings)
{
    asPanel(this, "PanelCor");
    resize(272, 119);
    show(); // the emission request shows or hides it per sheet model
    QLabel *heading = label(this, "LabelCores", QStringLiteral("Cores das cartelas"), {8, 6, 256, 18});
    setBold(heading);

    m_shapeCor = placed(new QFrame(this), "ShapeCor", {8, 30, 65, 65});
    m_shapeCor->setFrameShape(QFrame::Box);
    m_shapeCor->setAutoFillBackground(true);
    m_labelCor = label(m_shapeCor, "LabelCor", QStringLiteral("88"), {1, 1, 63, 63});
    m_labelCor->setAlignment(Qt::AlignCenter);
    m_labelCor->setAutoFillBackground(true);
    QFont big = m_labelCor->font();
    big.setPixelSize(36);
    big.setBold(true);
    m_labelCor->setFont(big);

    auto *numbers = button(this, "ButtonCorDezena", QStringLiteral("Cor das dezenas"), {90, 34, 170, 25});
    connect(numbers, &QPushButton::clicked, this, &CardColoursPanel::ButtonCorDezenaClick);
    auto *squares = button(this, "ButtonCorFundo", QStringLiteral("Cor de fundo"), {90, 68, 170, 25});
    connect(squares, &QPushButton::clicked, this, &CardColoursPanel::ButtonCorFundoClick);

    // Lies over the two buttons while the operator chooses how the squares are filled.
    m_panelTans = panel(this, "PanelTans", {84, 24, 182, 88});
    setBold(label(m_panelTans, "LabelTans", QStringLiteral("Cor de fundo"), {8, 4, 166, 18}));
    m_rbTrans = radioButton(m_panelTans, "RBTrans", QStringLiteral("Transparente"), {8, 28, 166, 22});
    m_rbDefCor = radioButton(m_panelTans, "RBDefCor", QStringLiteral("Definir cor"), {8, 56, 166, 22});
    // A choice acts when it becomes selected, by the mouse or by a screen reader's toggle; the
    // panel's own reset only unselects, and so never acts.
    connect(m_rbTrans, &QRadioButton::toggled, this, [this](bool selected) {
        if (selected)
            RBTransClick();
    });
    connect(m_rbDefCor, &QRadioButton::toggled, this, [this](bool selected) {
        if (selected)
            RBDefCorClick();
    });
}

void CardColoursPanel::reload()
{
    showColours(colourFromStored(m_settings.numberColour()), squaresFromStored(m_settings.squareColour()));
}

CardColours CardColoursPanel::cardColours() const
{
    const QColor fill = m_shapeCor->palette().color(QPalette::Window);
    return {m_labelCor->palette().color(QPalette::WindowText),
            fill.alpha() == 0 ? std::nullopt : std::optional<QColor>(fill)};
}

void CardColoursPanel::showColours(const QColor &numbers, const std::optional<QColor> &squares)
{
    QPalette palette = m_labelCor->palette();
    palette.setColor(QPalette::WindowText, numbers);
    palette.setColor(QPalette::Window, squares.value_or(QColor(Qt::transparent)));
    m_labelCor->setPalette(palette);
    m_shapeCor->setPalette(palette);
}

void CardColoursPanel::ButtonCorDezenaClick()
{
    const CardColours current = cardColours();
    // Leaving the dialog without choosing keeps the colour it started from, stored again.
    const QColor chosen = ColourDialog::choose(this, current.numbers).value_or(current.numbers);
    showColours(chosen, current.squares);
    storeSettings(this, m_settings, {{"CorDezena", storedFromColour(chosen)}});
    emit coloursChanged();
}

void CardColoursPanel::ButtonCorFundoClick()
{
    // Neither choice selected, so that either one is a click that acts.
    for (QRadioButton *choice : {m_rbTrans, m_rbDefCor}) {
        choice->setAutoExclusive(false);
        choice->setChecked(false);
        choice->setAutoExclusive(true);
    }
    m_panelTans->show();
    m_panelTans->raise();
}

void CardColoursPanel::RBTransClick()
{
    storeSquareColour(std::nullopt);
}

void CardColoursPanel::RBDefCorClick()
{
    const std::optional<QColor> current = cardColours().squares;
    // Without a fill the dialog starts from white; leaving it then keeps the squares unfilled.
    const std::optional<QColor> chosen = ColourDialog::choose(this, current.value_or(Qt::white));
    storeSquareColour(chosen ? chosen : current);
}

void CardColoursPanel::storeSquareColour(const std::optional<QColor> &squares)
{
    m_panelTans->hide();
    showColours(cardColours().numbers, squares);
    storeSettings(this, m_settings, {{"CorFundo", storedFromSquares(squares)}});
    emit coloursChanged();
}
