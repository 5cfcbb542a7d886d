/*
 * Builds the lot validation window and drives LotValidation from its fields and panels. An event
 * filter on five line edits turns Enter, and focus that really leaves a field, into that field's
 * exit handler. The window switches between two states: lot choice, where only EditLote is
 * enabled, and open lot, where EditLote is off and the command frame and entry field are on. Two
 * raised panels sit over the grid: one confirms deletion of a card reported as validated before,
 * the other deletes a lot or launch. Coming back from another window resets everything to lot
 * choice, but coming back from the window's own message boxes does not.
 */
#include "validation/LotValidationWindow.h"

#include "platform/MessageBox.h"
#include "platform/Sound.h"
#include "platform/UpperCaseEdit.h"
#include "platform/WorkingFolder.h"
#include "platform/widgets/PlacedWidgets.h"
#include "platform/widgets/WindowRole.h"
#include "validation/LotViewModel.h"
#include "validation/ValidationRegister.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

using namespace PlacedWidgets;

namespace {

// Resolved against the working folder in the constructor and played when an entry closes the lot.
const char *kLotClosedSound = "Validada.wav";

// Both buttons act as commands and are unchecked again at once.
QRadioButton *commandButton(QWidget *parent, const char *name, const QString &text, const QRect &place)
{
    QRadioButton *button = radioButton(parent, name, text, place);
    // With auto-exclusivity on, Qt refuses setChecked(false) on the checked button of the group,
    // so the click handlers could not uncheck it.
    button->setAutoExclusive(false);
    return button;
}

bool isEnterKey(QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    // Accepts both the main Return key and the keypad Enter.
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Focus that leaves because another window became active, or a menu popped up, has not left the
// field: the operator comes back to it.
bool leavesTheField(QEvent *event)
{
    if (event->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

} // namespace

LotValidationWindow::LotValidationWindow(ValidationRegister &reg, const CardAuthenticator &authenticator,
                                         const WorkingFolder &folder, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_register(reg), m_lot(reg, authenticator),
      m_soundPath(folder.resolve(QString::fromLatin1(kLotClosedSound)))
{
    setObjectName(QStringLiteral("FormInc"));
    setWindowTitle(QStringLiteral("Validação por lote"));
    presentAsWindow(*this);
    setFixedSize(288, 463);
    buildLotArea();
    buildReportPanel();
    buildLotDeletionPanel();
    // EditVal is not filtered: it reacts through returnPressed, and leaving it runs nothing.
    for (QLineEdit *edit : {m_editLote, m_editDel, m_editNumLote, m_editNumLan, m_editDelLote})
        edit->installEventFilter(this);
}

void LotValidationWindow::buildLotArea()
{
    label(this, "Label6", QStringLiteral("Lote"), {8, 6, 60, 18});
    m_editLote = edit(this, "EditLote", {8, 24, 120, 28});
    setBold(m_editLote);
    forceUpperCase(m_editLote);

    // A plain frame around the two commands, shown from the start, unlike the raised panels.
    m_panelSalva = placed(new QFrame(this), "PanelSalva", {140, 4, 140, 52});
    m_panelSalva->setFrameShape(QFrame::Panel);
    // Stays disabled until a lot is opened; enterOpenLot and enterLotChoice switch it.
    m_panelSalva->setEnabled(false);
    m_rbSalva = commandButton(m_panelSalva, "RBSalva", QStringLiteral("Salva o Lote"), {6, 4, 130, 20});
    m_rbExclui =
        commandButton(m_panelSalva, "RBExclui", QStringLiteral("Exclui o lote/lan"), {6, 27, 130, 20});
    connect(m_rbSalva, &QRadioButton::clicked, this, &LotValidationWindow::RBSalvaClick);
    connect(m_rbExclui, &QRadioButton::clicked, this, &LotValidationWindow::RBExcluiClick);

    label(this, "Label7", QStringLiteral("Cartela"), {8, 60, 60, 18});
    m_editVal = edit(this, "EditVal", {8, 78, 272, 28});
    setBold(m_editVal);
    m_editVal->setEnabled(false);
    connect(m_editVal, &QLineEdit::returnPressed, this, &LotValidationWindow::SaiEnterV);

    m_grid = grid(this, "DBInEx", {8, 114, 272, 312});
    // The model reloads on register changes only while it shows a lot.
    m_model = new LotViewModel(m_register, this);
    m_grid->setModel(m_model);

    label(this, "Label5", QStringLiteral("Cartelas validadas:"), {8, 434, 140, 20});
    m_labelValidadas = label(this, "LabelValidadas", QString(), {150, 434, 130, 20});
    setBold(m_labelValidadas);
}

void LotValidationWindow::buildReportPanel()
{
    // Placed over the grid. FormActivate hides it and SaiEnterV shows it when a card is reported.
    m_panelDel = panel(this, "PanelDel", {16, 150, 264, 150});
    setBold(label(m_panelDel, "Label1", QStringLiteral("Exclusão de cartela"), {8, 6, 240, 20}));
    // The values sit wide enough for "Indefinido", the longest of them.
    label(m_panelDel, "Label2", QStringLiteral("Cartela já validada:       Lote:"), {8, 32, 182, 20});
    m_labelLote = label(m_panelDel, "LabelLote", QString(), {190, 32, 70, 20});
    label(m_panelDel, "Label3", QStringLiteral("Lançamento:"), {8, 54, 182, 20});
    m_labelLan = label(m_panelDel, "LabelLan", QString(), {190, 54, 70, 20});
    label(m_panelDel, "Label4", QStringLiteral("Digite EXCLUI para concluir"), {8, 82, 240, 20});
    m_editDel = edit(m_panelDel, "EditDel", {8, 108, 240, 28});
    forceUpperCase(m_editDel);
}

void LotValidationWindow::buildLotDeletionPanel()
{
    m_panelDelLote = panel(this, "PanelDelLote", {16, 150, 256, 180});
    setBold(label(m_panelDelLote, "Label12", QStringLiteral("Deleção de lote/lançamento"), {8, 6, 240, 20}));
    label(m_panelDelLote, "Label13", QStringLiteral("Lote:"), {8, 36, 50, 20});
    m_editNumLote = edit(m_panelDelLote, "EditNumLote", {60, 32, 100, 28});
    label(m_panelDelLote, "Label8", QStringLiteral("Lan:"), {8, 70, 50, 20});
    m_editNumLan = edit(m_panelDelLote, "EditNumLan", {60, 66, 100, 28});
    label(m_panelDelLote, "Label9", QStringLiteral("(0=todos)"), {168, 70, 80, 20});
    label(m_panelDelLote, "Label27", QStringLiteral("Digite EXCLUI para concluir"), {8, 104, 240, 20});
    m_editDelLote = edit(m_panelDelLote, "EditDelLote", {8, 130, 240, 28});
    for (QLineEdit *edit : {m_editNumLote, m_editNumLan, m_editDelLote})
        forceUpperCase(edit);
}

// --- window ------------------------------------------------------------------------------

void LotValidationWindow::showForLotChoice()
{
    // Resets to lot choice each time the window is called from the menu, even if it is already
    // visible.
    FormActivate();
    show();
    raise();
    activateWindow();
    m_editLote->setFocus();
}

void LotValidationWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange) {
        // A modal widget present at deactivation means one of this window's message boxes took the
        // focus. On the next activation the flag is cleared and FormActivate is skipped, so an
        // open lot and a shown report panel survive a notice.
        if (!isActiveWindow())
            m_leftForDialog = QApplication::activeModalWidget() != nullptr;
        else if (!std::exchange(m_leftForDialog, false))
            FormActivate();
    }
    QWidget::changeEvent(event);
}

void LotValidationWindow::closeEvent(QCloseEvent *event)
{
    // Clearing the view's lot stops the model from reloading on register changes while the window
    // is closed.
    FormClose();
    event->accept();
}

bool LotValidationWindow::eventFilter(QObject *watched, QEvent *event)
{
    auto *edit = qobject_cast<QLineEdit *>(watched);
    if (edit && isEnterKey(event)) {
        // The key is consumed, so filtered fields never emit returnPressed.
        SaiEnter(edit);
        return true;
    }
    if (edit && leavesTheField(event))
        runExitHandler(edit);
    return QWidget::eventFilter(watched, event);
}

// Enter in the fields of the lot choice and of the two panels ends the field, as leaving it does.
void LotValidationWindow::SaiEnter(QLineEdit *edit)
{
    // In the deletion panel, Enter walks from lot to launch to confirmation. Only the confirmation
    // field runs the deletion, so Enter in the lot or launch field never deletes anything.
    if (edit == m_editNumLote)
        m_editNumLan->setFocus();
    else if (edit == m_editNumLan)
        m_editDelLote->setFocus();
    else
        runExitHandler(edit);
}

// Fields without a handler here, such as the lot and launch numbers, do nothing on exit.
void LotValidationWindow::runExitHandler(QObject *edit)
{
    if (edit == m_editLote)
        EditLoteExit();
    else if (edit == m_editDel)
        EditDelExit();
    else if (edit == m_editDelLote)
        EditDelLoteExit();
}

void LotValidationWindow::FormActivate()
{
    // A confirmation left open when the operator went to another window is dropped unanswered.
    m_panelDel->hide();
    // Hiding both panels also drops any card awaiting EXCLUI from the operator's view.
    m_panelDelLote->hide();
    enterLotChoice();
    m_editVal->clear();
    showCount();
    m_editLote->setFocus();
}

void LotValidationWindow::FormClose()
{
    // With no lot, the model empties its rows.
    m_model->showLot(std::nullopt);
}

void LotValidationWindow::showNotice(const Notice &notice)
{
    MessageBox::information(this, notice.caption, notice.text);
}

void LotValidationWindow::showCount()
{
    // Counts the whole register, not only the lot shown.
    m_labelValidadas->setText(QString::number(m_register.count()));
}

void LotValidationWindow::showView()
{
    // showLot skips the reset when the lot is unchanged, so reselecting the last row is cheap.
    m_model->showLot(m_lot.viewLot());
    const int rows = m_model->rowCount();
    if (rows > 0) {
        // Rows run by launch, so the last row is the newest entry.
        m_grid->setCurrentIndex(m_model->index(rows - 1, 0));
        m_grid->scrollToBottom();
    }
}

void LotValidationWindow::enterLotChoice()
{
    // The logic goes first: returnToLotChoice sets the view lot to kNoLotView, which showView then
    // displays.
    m_lot.returnToLotChoice();
    m_editLote->setEnabled(true);
    m_editLote->clear();
    m_panelSalva->setEnabled(false);
    m_editVal->setEnabled(false);
    showView();
}

void LotValidationWindow::enterOpenLot()
{
    m_editLote->setEnabled(false);
    m_panelSalva->setEnabled(true);
    // A full lot still opens, with the entry field off but the commands on, so it can be saved or
    // deleted.
    m_editVal->setEnabled(m_lot.acceptsEntries());
    showView();
    if (m_editVal->isEnabled())
        m_editVal->setFocus();
}

// --- choosing a lot ----------------------------------------------------------------------

void LotValidationWindow::EditLoteExit()
{
    // The guard stops a double run: Enter opens the lot and disables the field, and the focus-out
    // that follows returns here.
    if (!m_editLote->isEnabled())
        return;
    switch (m_lot.chooseLot(m_editLote->text())) {
    case LotValidation::Choice::AskRestart: {
        const Notice question = ValidationNotice::restartValidation();
        if (MessageBox::question(this, question.caption, question.text) == MessageBox::Answer::Yes) {
            const LotValidation::Change change = m_lot.restart();
            if (change.failure)
                showNotice(*change.failure);
            showCount();
        }
        // Cleared whether or not the restart was confirmed.
        m_editLote->clear();
        return;
    }
    case LotValidation::Choice::NotALot:
        // The field keeps its text and stays enabled, and no notice is shown.
        return;
    case LotValidation::Choice::Open:
    case LotValidation::Choice::Full:
        enterOpenLot();
        return;
    }
}

void LotValidationWindow::RBSalvaClick()
{
    m_rbSalva->setChecked(false);
    enterLotChoice();
    m_editLote->setFocus();
}

// --- entries -----------------------------------------------------------------------------

void LotValidationWindow::SaiEnterV()
{
    const LotValidation::EntryResult result = m_lot.registerEntry(m_editVal->text());
    switch (result.outcome.action) {
    case EntryOutcome::Action::Ignore:
    // OpenImport is not acted on in this window.
    case EntryOutcome::Action::OpenImport:
        return;
    case EntryOutcome::Action::Notify:
        showNotice(result.outcome.notice);
        return;
    case EntryOutcome::Action::Register:
        break;
    }
    if (result.failure) {
        showNotice(*result.failure);
        return;
    }
    for (const RegisterEntry &entry : result.reported)
        showNotice(ValidationNotice::validatedBefore(entry));
    if (!result.reported.empty()) {
        // The panel shows only the last reported card, the same one removeReported deletes on
        // EXCLUI.
        const ValidationNotice::LotAndLaunch where = ValidationNotice::lotAndLaunch(result.reported.back());
        m_labelLote->setText(where.lote);
        m_labelLan->setText(where.lan);
        m_panelDel->show();
        m_panelDel->raise();
        m_editDel->clear();
        m_editDel->setFocus();
    }
    showCount();
    showView();
    m_editVal->clear();
    if (result.lotClosed) {
        Sound::play(m_soundPath);
        // Disables the entry field and clears EditLote, so the next entry needs a lot chosen
        // again.
        enterLotChoice();
    }
    if (!result.reported.empty())
        return; // a report is on screen: its box keeps the focus so it is read, not typed over
    if (result.lotClosed)
        m_editLote->setFocus();
    else
        m_editVal->setFocus();
}

void LotValidationWindow::EditDelExit()
{
    // The panel is hidden before anything else. The focus-out caused by hiding it, or by Enter,
    // then finds it hidden and returns.
    if (m_panelDel->isHidden())
        return;
    m_panelDel->hide();
    // Any text other than EXCLUI still consumes the reported card, so a later EXCLUI deletes
    // nothing.
    const LotValidation::Change change = m_lot.removeReported(m_editDel->text());
    if (change.failure)
        showNotice(*change.failure);
    if (change.done)
        showCount();
    showView();
    if (m_editVal->isEnabled())
        m_editVal->setFocus();
    else if (m_editLote->isEnabled())
        m_editLote->setFocus();
}

// --- deleting a lot or a launch ----------------------------------------------------------

void LotValidationWindow::RBExcluiClick()
{
    m_rbExclui->setChecked(false);
    m_panelDelLote->show();
    m_panelDelLote->raise();
    // EditLote still holds the text of the open lot. deleteLotOrLaunch acts only when that number
    // equals the lot in the view.
    m_editNumLote->setText(m_editLote->text());
    m_editDelLote->clear();
    m_editNumLan->clear();
    m_lot.beginLotDeletion();
    m_editVal->setEnabled(false);
    m_panelSalva->setEnabled(false);
    // The lot is prefilled, so typing starts at the launch.
    m_editNumLan->setFocus();
}

void LotValidationWindow::EditDelLoteExit()
{
    if (m_panelDelLote->isHidden())
        return;
    // Hiding first keeps the focus-out caused by hiding from deleting twice.
    m_panelDelLote->hide();
    const LotValidation::Change change =
        m_lot.deleteLotOrLaunch(m_editNumLote->text(), m_editNumLan->text(), m_editDelLote->text());
    if (change.failure)
        showNotice(*change.failure);
    if (change.done)
        showCount();
    // The commands come back even if nothing was deleted. Whether entries are accepted was
    // recomputed inside deleteLotOrLaunch.
    m_panelSalva->setEnabled(true);
    m_editVal->setEnabled(m_lot.acceptsEntries());
    if (m_editVal->isEnabled())
        m_editVal->setFocus();
}
