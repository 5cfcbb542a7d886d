/*
 * Builds the direct-validation panel from widgets at fixed positions, reads each entry of EditVal
 * through parseDirectEntry and acts on the outcome against the ValidationRegister, which the
 * RegisterModel shows in the grid. An entry naming one registered card asks whether to delete it;
 * any other valid entry registers its range. The embedded TextImportPanel reports its imports
 * through showEntryResult, the same path an entry takes. Emptying the register goes through the
 * yellow deletion panel and its typed phrase.
 */
#include "validation/DirectValidationPanel.h"

#include "platform/MessageBox.h"
#include "platform/UpperCaseEdit.h"
#include "platform/widgets/PlacedWidgets.h"
#include "platform/widgets/RowGrid.h"
#include "validation/DirectEntry.h"
#include "validation/RegisterModel.h"
#include "validation/TextImportPanel.h"
#include "validation/ValidationRegister.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace PlacedWidgets;

namespace {

// Compared with the whole text of EditDesc, with no trimming: a leading or trailing space fails
// the confirmation.
const QLatin1String kEmptyAllWord("APAGA TUDO");

const QString kHint = QStringLiteral("(Para validar uma cartela digite seu número+dígito e tecle ENTER. Para "
                                     "validar um grupo de cartelas digite o "
                                     "número da cartela inicial e final com os dígitos, separados por um "
                                     "hífen. Ex. para validar as cartelas de 1 a "
                                     "10 digite 19-108)");

} // namespace

DirectValidationPanel::DirectValidationPanel(ValidationRegister &reg, const CardAuthenticator &authenticator,
                                             QWidget *parent)
    : QFrame(parent), m_register(reg), m_authenticator(authenticator)
{
    asPanel(this, "PanelValidacao");
    buildEntryArea();
    // Built last, so among its sibling widgets the deletion panel is stacked above the import
    // panel it overlaps.
    buildDeletionPanel();
}

void DirectValidationPanel::buildEntryArea()
{
    setBold(label(this, "Label45", QStringLiteral("Validação de cartelas"), {16, 10, 320, 28}), 4);
    label(this, "LabelCarVal", QStringLiteral("Cartelas validadas"), {16, 50, 140, 20});
    m_labelValidadas = label(this, "LabelValidadas", QString(), {170, 50, 160, 20});
    setBold(m_labelValidadas);
    label(this, "LabelUltVali", QStringLiteral("Última validada"), {16, 76, 140, 20});
    m_labelUltval = label(this, "LabelUltval", QString(), {170, 76, 160, 20});
    setBold(m_labelUltval);

    label(this, "LabelValidar", QStringLiteral("Validar:"), {16, 114, 60, 24});
    m_editVal = edit(this, "EditVal", {80, 112, 250, 28});
    setBold(m_editVal);
    connect(m_editVal, &QLineEdit::returnPressed, this, &DirectValidationPanel::SaiEnter);
    QLabel *hint = label(this, "LabelVali", kHint, {16, 150, 314, 96});
    hint->setWordWrap(true);
    hint->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_grid = rowGrid(this, "DBGrid1", {348, 50, 260, 326});
    // The grid reads the register through this model; after each change the panel itself moves the
    // grid with goToLastEntry.
    m_model = new RegisterModel(m_register, this);
    m_grid->setModel(m_model);

    connect(button(this, "ButtonInival", QStringLiteral("Zera as cartelas validadas"), {16, 392, 220, 32}),
            &QPushButton::clicked, this, &DirectValidationPanel::ButtonInivalClick);
    connect(button(this, "ButtonSaiVal", QStringLiteral("Sai da validação"), {388, 392, 220, 32}),
            &QPushButton::clicked, this, &DirectValidationPanel::ButtonSaiValClick);

    // The import panel covers the left-hand entry area and is brought over it by IMPORTAR; its
    // imported signal reaches showEntryResult, as an entry does.
    m_panelImp = new TextImportPanel(m_register, this);
    m_panelImp->setGeometry({8, 8, 330, 376});
    connect(m_panelImp, &TextImportPanel::imported, this, &DirectValidationPanel::showEntryResult);
}

void DirectValidationPanel::buildDeletionPanel()
{
    m_panelDelMov = panel(this, "PanelDelMov", {16, 250, 320, 134}, QColor(Qt::yellow));
    setBold(label(m_panelDelMov, "Label20", QStringLiteral("Descartar as validações"), {10, 6, 300, 20}));
    label(m_panelDelMov, "Label36", QStringLiteral("Apaga mesmo tudo?"), {10, 28, 300, 20});
    label(m_panelDelMov, "Label43", QStringLiteral("Digite APAGA TUDO para confirmar:"), {10, 50, 300, 20});
    m_editDesc = edit(m_panelDelMov, "EditDesc", {10, 72, 180, 26});
    forceUpperCase(m_editDesc);
    connect(button(m_panelDelMov, "ButtonDescConfirma", QStringLiteral("Confirma"), {200, 72, 100, 26}),
            &QPushButton::clicked, this, &DirectValidationPanel::ButtonDescConfirmaClick);
    connect(button(m_panelDelMov, "ButtonZeraDesiste", QStringLiteral("Desiste"), {200, 102, 100, 26}),
            &QPushButton::clicked, this, &DirectValidationPanel::ButtonZeraDesisteClick);
}

void DirectValidationPanel::open()
{
    emit mainMenuVisible(false);
    show();
    raise();
    m_editVal->setFocus();
    goToLastEntry();
    showCount();
}

void DirectValidationPanel::ButtonSaiValClick()
{
    emit mainMenuVisible(true);
    hide();
}

void DirectValidationPanel::showCount()
{
    m_labelValidadas->setText(QString::number(m_register.count()));
}

void DirectValidationPanel::goToLastEntry()
{
    // With an empty register nothing is selected; otherwise the last row becomes current and is
    // scrolled into view.
    const int rows = m_model->rowCount();
    if (rows == 0)
        return;
    m_grid->setCurrentIndex(m_model->index(rows - 1, 0));
    m_grid->scrollToBottom();
}

void DirectValidationPanel::showEntryResult(int lastInserted)
{
    m_labelUltval->setText(QString::number(lastInserted));
    goToLastEntry();
    showCount();
    m_editVal->clear();
}

void DirectValidationPanel::SaiEnter()
{
    // Ignore and Notify leave EditVal's text as it is, so the operator can correct it; only
    // showEntryResult empties it.
    const EntryOutcome entry = parseDirectEntry(m_editVal->text(), m_authenticator);
    switch (entry.action) {
    case EntryOutcome::Action::Ignore:
        return;
    case EntryOutcome::Action::OpenImport:
        m_panelImp->show();
        m_panelImp->raise();
        return;
    case EntryOutcome::Action::Notify:
        MessageBox::information(this, entry.notice.caption, entry.notice.text);
        return;
    case EntryOutcome::Action::Register:
        // namesOneCard holds only when first equals last, so a range that repeats registered cards
        // never deletes them.
        validateCards(entry.first, entry.last, entry.namesOneCard());
        return;
    }
}

void DirectValidationPanel::validateCards(int first, int last, bool oneCard)
{
    int lastInserted = 0;
    // Typing a single registered card again toggles it: the operator is asked before it is
    // removed.
    if (oneCard && m_register.contains(first)) {
        // Typing a registered card again is how the operator takes it back.
        const Notice question = ValidationNotice::deleteValidatedCard();
        // An answer of No, or a successful removal, both reach showEntryResult with lastInserted
        // 0: "Última validada" shows 0 and EditVal is emptied either way.
        if (MessageBox::question(this, question.caption, question.text) == MessageBox::Answer::Yes &&
            !m_register.remove(first)) {
            const Notice failure = ValidationNotice::writeFailed(m_register.errorString());
            MessageBox::information(this, failure.caption, failure.text);
            return;
        }
    } else {
        // A failed write shows the register's error and returns before showEntryResult, so EditVal
        // keeps the text and the labels stay as they were.
        const ValidationRegister::RangeResult result = m_register.registerRange(first, last, {}, {});
        if (!result.ok) {
            const Notice failure = ValidationNotice::writeFailed(m_register.errorString());
            MessageBox::information(this, failure.caption, failure.text);
            return;
        }
        // The card shown in "Última validada" is whatever registerRange reports as its last
        // insertion.
        lastInserted = result.lastInserted;
    }
    showEntryResult(lastInserted);
}

void DirectValidationPanel::ButtonInivalClick()
{
    m_panelDelMov->show();
    m_panelDelMov->raise();
    m_editDesc->clear();
    m_editDesc->setFocus();
}

void DirectValidationPanel::ButtonDescConfirmaClick()
{
    // A wrong phrase just hides the panel and leaves the register untouched.
    if (m_editDesc->text() == kEmptyAllWord) {
        // The count is refreshed even after a failed clear, so it always shows what the register
        // now holds.
        if (!m_register.clear()) {
            const Notice failure = ValidationNotice::writeFailed(m_register.errorString());
            MessageBox::information(this, failure.caption, failure.text);
        }
        showCount();
        m_labelUltval->clear();
    }
    m_panelDelMov->hide();
}

void DirectValidationPanel::ButtonZeraDesisteClick()
{
    m_panelDelMov->hide();
}
