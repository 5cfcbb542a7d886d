/*
 * Runs the emission request window: the operator picks a sheet model from the menu, types a first
 * card and a quantity, and on OK the card table is rebuilt from the bank for that range.
 * chooseModel sets up the boxes and the appearance panels for the model and opens the window. An
 * event filter turns focus changes on the two number boxes into the Enter/Exit handlers, which
 * clear a box on entry and check it on leaving. The appearance panels hidden for a model stay
 * hidden until OK or Cancel calls showAppearance.
 */
#include "emission/PanelFiltraCar.h"

#include "carddata/CardBank.h"
#include "carddata/appearance/PanelCor.h"
#include "carddata/appearance/PanelPalavra.h"
#include "carddata/appearance/PanelPremios.h"
#include "carddata/tables/TableFiles.h"
#include "exports/listing/CardListing.h"
#include "platform/Browser.h"
#include "platform/MessageBox.h"
#include "platform/widgets/PlacedWidgets.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>

#include <algorithm>
#include <climits>

using namespace PlacedWidgets;

namespace {

constexpr int kQuantityWarnedAbove = 100;

// The typed whole number, or 0 for anything else.
qint64 wholeNumberOr0(const QString &text)
{
    // Surrounding blanks are trimmed. Empty, non-numeric or out-of-range text all give 0, which
    // the callers read as nothing typed.
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? value : 0;
}

} // namespace

// m_tableCart is the card table file in the working folder, named by TableFiles::cards(). Every
// widget sits at fixed coordinates, and the three appearance panels are children of this frame.
PanelFiltraCar::PanelFiltraCar(const CardBank &bank, const WorkingFolder &folder,
                               AppearanceSettings &appearance, QString pdfHelpAddress, QWidget *parent)
    : QFrame(parent), m_bank(bank), m_pdfHelpAddress(std::move(pdfHelpAddress)),
      m_tableCart(folder, TableFiles::cards().fileName)
{
    asPanel(this, "PanelFiltraCar");
    setBold(label(this, "LabelEmissao", QStringLiteral("Emissão de cartelas de bingo"), {16, 10, 330, 24}),
            2);
    m_modelName = label(this, "LabelNomemod", {}, {16, 40, 330, 40});
    m_modelName->setWordWrap(true);
    setBold(m_modelName);

    label(this, "LabelNumCar", QStringLiteral("Número da cartela Inicial"), {16, 92, 190, 24});
    m_firstCardEdit = edit(this, "EditCI", {210, 88, 120, 28});
    label(this, "LabelQte", QStringLiteral("Quantidade de cartelas"), {16, 128, 190, 24});
    m_quantityEdit = edit(this, "EditQT", {210, 124, 120, 28});
    // Routes these two boxes' focus events through eventFilter, which is where EditCIEnter/Exit
    // and EditQTEnter/Exit are called from.
    for (QLineEdit *box : {m_firstCardEdit, m_quantityEdit})
        box->installEventFilter(this);

    m_countBox = panel(this, "Panel4a6", {16, 164, 330, 70});
    m_countCaption = label(m_countBox, "LabelNumpre", {}, {8, 8, 180, 22});
    m_countRange = label(m_countBox, "LabelNumPre2", {}, {8, 36, 180, 22});
    m_countEdit = edit(m_countBox, "EditNP", {200, 20, 100, 28});

    m_twoPerSheet = radioButton(this, "RB2Car", QStringLiteral("2 cartelas por folha"), {16, 244, 300, 24});
    m_threePerSheet = radioButton(this, "RB3Car", QStringLiteral("3 cartelas por folha"), {16, 272, 300, 24});
    // Three per sheet is the default. Both buttons stay hidden until a model with
    // cardsPerSheetChoice shows them.
    m_threePerSheet->setChecked(true);
    m_twoPerSheet->hide();
    m_threePerSheet->hide();

    QPushButton *ok = button(this, "ButtonOK", QStringLiteral("OK"), {16, 355, 150, 40});
    QPushButton *cancel = button(this, "ButtonCancela", QStringLiteral("Cancela"), {180, 355, 150, 40});
    connect(ok, &QPushButton::clicked, this, &PanelFiltraCar::ButtonOkClick);
    connect(cancel, &QPushButton::clicked, this, &PanelFiltraCar::ButtonCancelaClick);
    connect(button(this, "ButtonPDF", QStringLiteral("Emitindo as cartelas em PDF"), {630, 132, 272, 30}),
            &QPushButton::clicked, this, &PanelFiltraCar::ButtonPDFClick);
    connect(button(this, "ButtonFundo", QStringLiteral("Imagem de fundo da cartela"), {630, 250, 272, 34}),
            &QPushButton::clicked, this, &PanelFiltraCar::backgroundPictureWanted);

    m_colours = new PanelCor(appearance, this);
    m_colours->move(630, 8);
    m_prizes = new PanelPremios(appearance, this);
    m_prizes->move(350, 8);
    m_titles = new PanelPalavra(appearance, this);
    m_titles->move(630, 170);
    // Both panels' title changes are forwarded as this panel's own signal, so listeners connect
    // here only.
    connect(m_prizes, &SettingsBoxesPanel::columnTitlesMayHaveChanged, this,
            &PanelFiltraCar::columnTitlesMayHaveChanged);
    connect(m_titles, &SettingsBoxesPanel::columnTitlesMayHaveChanged, this,
            &PanelFiltraCar::columnTitlesMayHaveChanged);

    // Tab runs from the count box through the number boxes to the buttons, though the window opens
    // with the focus on the first card box.
    QWidget *order[] = {m_countEdit, m_firstCardEdit, m_quantityEdit, m_twoPerSheet, m_threePerSheet,
                        ok,          cancel};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
}

// What the model's sheets need of the request, in the order the operator sees it change.
void PanelFiltraCar::chooseModel(const SheetModel &model, const QString &menuCaption)
{
    setAppearanceVisible(model.hides);
    // The count box shows only when the model has a countCaption, and its texts are refreshed only
    // then.
    m_countBox->setVisible(model.asksForCount());
    if (model.asksForCount()) {
        m_countCaption->setText(QString::fromUtf8(model.countCaption));
        m_countRange->setText(QString::fromUtf8(model.countRange));
    }
    // The buttons are only shown here; ButtonOkClick hides them again.
    if (model.cardsPerSheetChoice) {
        m_twoPerSheet->show();
        m_threePerSheet->show();
    }
    // Kept as a pointer, so the SheetModel passed in must outlive its later use in EditCIExit and
    // modelCode.
    m_model = &model;
    m_modelName->setText(model.nameShown ? QString::fromUtf8(model.nameShown) : menuCaption);
    OpenRequestPanel();
}

// Resets the stored first card and quantity to 0. Moving the focus into the first card box goes
// through the filter and clears it.
void PanelFiltraCar::OpenRequestPanel()
{
    m_firstCard = 0;
    m_quantity = 0;
    show();
    raise();
    m_firstCardEdit->setFocus();
}

// Each model hides the panels it has no use for; none comes back until the request is cancelled
// or printed, whatever model is chosen meanwhile.
void PanelFiltraCar::setAppearanceVisible(SheetModel::Hides hides)
{
    if (hides == SheetModel::Hides::Nothing)
        return;
    // Prizes is hidden for both Prizes and Appearance; Appearance also hides colours and titles.
    m_prizes->hide();
    if (hides == SheetModel::Hides::Appearance) {
        m_colours->hide();
        m_titles->hide();
    }
}

// Any FocusIn or FocusOut on either box runs its handler, whatever the focus reason. The QFrame
// result is returned, so no event is consumed here.
bool PanelFiltraCar::eventFilter(QObject *watched, QEvent *event)
{
    const bool entering = event->type() == QEvent::FocusIn, leaving = event->type() == QEvent::FocusOut;
    if (watched == m_firstCardEdit && entering)
        EditCIEnter();
    else if (watched == m_firstCardEdit && leaving)
        EditCIExit();
    else if (watched == m_quantityEdit && entering)
        EditQTEnter();
    else if (watched == m_quantityEdit && leaving)
        EditQTExit();
    return QFrame::eventFilter(watched, event);
}

void PanelFiltraCar::EditCIEnter()
{
    // The box starts empty each time it is entered; leaving it untouched then reads as 0.
    m_firstCardEdit->clear();
}

void PanelFiltraCar::EditQTEnter()
{
    m_quantityEdit->clear();
}

// A kit sheet holds one whole kit: its first card must open one (1, 26, 51, ... for kits of 25).
void PanelFiltraCar::EditCIExit()
{
    // With no model chosen, or a model with no kits, the block is 0 and the check is skipped.
    const int block = m_model ? m_model->kitBlock : 0;
    const qint64 first = wholeNumberOr0(m_firstCardEdit->text());
    // A first card of 0 or below, or an empty box, is not checked. For kits of 25, 26 passes since
    // 26 % 25 == 1.
    if (block == 0 || first <= 0 || first % block == 1)
        return;
    // For kits of 25, 30 gives 30 - 5 + 1 = 26, and 50 gives 50 - 0 + 1 = 51, the start of the
    // next kit.
    const qint64 proposed = first - first % block + 1;
    MessageBox::information(
        this, QStringLiteral("Cartelas inicial inválida"),
        QStringLiteral("A cartela inicial deve ser um número multiplo de %1+1. Pode ser %2.")
            .arg(block)
            .arg(proposed));
    // The focus goes back before the text is written, so any clearing from re-entering the box
    // happens first and the proposal stays in it.
    m_firstCardEdit->setFocus();
    m_firstCardEdit->setText(QString::number(proposed));
}

void PanelFiltraCar::EditQTExit()
{
    // A quantity of 100 or less, or anything that is not a number, passes silently. Above 100 the
    // operator is only warned, and the value is kept.
    if (wholeNumberOr0(m_quantityEdit->text()) <= kQuantityWarnedAbove)
        return;
    MessageBox::information(
        this, QStringLiteral("Atenção"),
        QStringLiteral("Você colocou mais de 100 cartelas na quantidade. Isso pode exaurir a "
                       "memória do seu computador provocando erro do sistema. O ideal seria "
                       "emitir de 100 em 100 cartelas."));
}

// The run's first steps: the request closes and the card table is built from the bank. Printing it
// comes with the sheet models' forms.
void PanelFiltraCar::ButtonOkClick()
{
    // The window closes before the numbers are read, so a zero or non-numeric entry just closes it
    // with no message.
    m_twoPerSheet->hide();
    m_threePerSheet->hide();
    showAppearance();
    hide();
    const qint64 first = wholeNumberOr0(m_firstCardEdit->text());
    const qint64 quantity = wholeNumberOr0(m_quantityEdit->text());
    if (first == 0 || quantity == 0)
        return;
    // Stored clamped to int, so a first card beyond INT_MAX is kept as INT_MAX.
    m_firstCard = int(std::clamp<qint64>(first, INT_MIN, INT_MAX));
    m_quantity = int(std::clamp<qint64>(quantity, INT_MIN, INT_MAX));
    // The range is cut to the cards the bank holds; a negative quantity builds an empty table.
    const ListingRange range{int(std::clamp<qint64>(first, 1, CardBank::kCardCount)),
                             int(std::clamp<qint64>(first + quantity - 1, 0, CardBank::kCardCount))};
    QString error;
    // Only the card table is written here, with five rows of numbers per card; a failure is
    // reported, and nothing is printed.
    if (!CardListing(m_bank).rebuild(m_tableCart, TableFiles::cards(), range, ListingNumbers::FiveRows,
                                     &error))
        MessageBox::information(this, QStringLiteral("Emissão de cartelas"), error);
}

// Brings back any appearance panels the model hid. The typed text stays until the boxes are next
// entered.
void PanelFiltraCar::ButtonCancelaClick()
{
    showAppearance();
    hide();
}

// Shows all three panels, whatever the current model hid.
void PanelFiltraCar::showAppearance()
{
    for (QWidget *panel : std::initializer_list<QWidget *>{m_colours, m_prizes, m_titles})
        panel->show();
}

void PanelFiltraCar::reloadAppearance()
{
    // Each panel reads the stored settings back into its boxes.
    m_colours->reload();
    m_prizes->reload();
    m_titles->reload();
}

void PanelFiltraCar::ButtonPDFClick()
{
    // Opens, in the browser, the help address given at construction.
    Browser::open(QUrl(m_pdfHelpAddress));
}
