/*
 * Builds the print-shop export panel and runs the export from it. The constructor places the fixed
 * labels, the four input fields, the file-count label, the two buttons and the read-only log
 * MemoGraf. Leaving the quantity or the cards-per-file field fills an empty cards-per-file with
 * the quantity, and leaving cards-per-file also refreshes the expected file count. Gera clears the
 * log, reads the four texts with readCartgrafInput, and asks before going on when cards of the
 * range lack a face. It then runs CartgrafExport, whose progress lines land in the log, and shows
 * a write error once the run returns.
 */
#include "exports/cartgraf/CartgrafExportPanel.h"

#include "carddata/MissingFaces.h"
#include "exports/cartgraf/CartgrafExport.h"
#include "platform/MessageBox.h"
#include "platform/widgets/PlacedWidgets.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace PlacedWidgets;

namespace {

// One fixed caption of the panel: its object name, its text as UTF-8 bytes and where it sits.
struct LabelPlace
{
    const char *name;
    const char *caption;
    QRect place;
};

// The panel's fixed texts, where the operator has always found them.
const LabelPlace kLabels[] = {
    {"Label10",
     "Este procedimento gera um ou mais arquivos CARTGRAF.CSV para uso externo",
     {16, 40, 700, 20}},
    {"Label12",
     "(Os arquivos serão gerados na pasta de instalação do programa, por padrão a pasta C:\\Tombix)",
     {16, 60, 760, 20}},
    {"Label17", "Cartela inicial", {16, 104, 200, 20}},
    {"Label19", "Quantidade", {16, 138, 200, 20}},
    {"Label37", "Cartelas por registro(1 a 10)", {16, 172, 200, 20}},
    {"Label78", "Cartelas por arquivo CARTGRAF", {16, 206, 200, 20}},
    {"Label13", "(Mínimo 100)", {330, 206, 100, 20}},
};

} // namespace

CartgrafExportPanel::CartgrafExportPanel(const CardBank &bank, const CardAuthenticator &authenticator,
                                         const WorkingFolder &folder, QWidget *parent)
    : QFrame(parent), m_bank(bank), m_authenticator(authenticator), m_folder(folder)
{
    asPanel(this, "PanelTexto");
    buildControls();
}

void CartgrafExportPanel::buildControls()
{
    setBold(label(this, "Label9", QStringLiteral("Geração de arquivo texto das cartelas para gráfica"),
                  {16, 10, 600, 24}),
            3);
    // The captions carry accented letters, hence fromUtf8.
    for (const LabelPlace &item : kLabels)
        label(this, item.name, QString::fromUtf8(item.caption), item.place);

    // Created in typing order, which is also the order the Tab key follows.
    m_editCIG = edit(this, "EditCIG", {230, 100, 90, 24});
    m_editQuantG = edit(this, "EditQuantG", {230, 134, 90, 24});
    m_editCRG = edit(this, "EditCRG", {230, 168, 90, 24});
    // Cards per line starts at 1, the value readCardsPerLine also falls back to for anything
    // unusable.
    m_editCRG->setText(QStringLiteral("1"));
    m_editCPA = edit(this, "EditCPA", {230, 202, 90, 24});
    // Their exit handlers run when the focus moves on to another control, as the operator tabs
    // or clicks through the panel.
    m_editQuantG->installEventFilter(this);
    m_editCPA->installEventFilter(this);

    // Starts at one file and changes only when leaving cards-per-file gives a valid estimate.
    m_labelCPA = label(this, "LabelCPA", cartgrafFileCountCaption(1), {16, 240, 400, 20});

    connect(button(this, "ButtonGera", QStringLiteral("Gera"), {16, 290, 100, 32}), &QPushButton::clicked,
            this, &CartgrafExportPanel::ButtonGeraClick);
    connect(button(this, "ButtonSaiG", QStringLiteral("Sai"), {130, 290, 100, 32}), &QPushButton::clicked,
            this, &CartgrafExportPanel::ButtonSaiGClick);

    // Read-only: it only receives the export's progress lines.
    m_memoGraf = placed(new QPlainTextEdit(this), "MemoGraf", {450, 100, 325, 295});
    m_memoGraf->setReadOnly(true);
}

// The fields keep what was typed at the last opening; only the focus goes back to the first card.
void CartgrafExportPanel::showPanel()
{
    show();
    raise();
    m_editCIG->setFocus(Qt::OtherFocusReason);
}

bool CartgrafExportPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        // Only a move to another control of the program is an exit: a message box popping up or the
        // operator switching to another program takes the focus away without leaving the field (and
        // a message shown by the handler would otherwise call it again).
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        const bool leftField = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
                               reason != Qt::MenuBarFocusReason;
        if (leftField && watched == m_editQuantG)
            EditQuantGExit();
        else if (leftField && watched == m_editCPA)
            EditCPAExit();
    }
    // The base filter lets the focus-out reach the field as usual; returning true here would
    // swallow it.
    return QFrame::eventFilter(watched, event);
}

// Until the operator says otherwise, the whole quantity goes into one file.
void CartgrafExportPanel::fillEmptyCardsPerFile()
{
    // Only an empty field is filled, so a value the operator typed stays: quantity 5000 with
    // cards-per-file empty gives 5000, one file.
    if (m_editCPA->text().isEmpty())
        m_editCPA->setText(m_editQuantG->text());
}

void CartgrafExportPanel::EditQuantGExit()
{
    // Leaving the quantity does not refresh the file count; that waits for leaving cards-per-file.
    fillEmptyCardsPerFile();
}

void CartgrafExportPanel::EditCPAExit()
{
    fillEmptyCardsPerFile();
    // Rounds up: quantity 2500 with 1000 cards per file gives 2 + 1 = 3 files. Only zero cards per
    // file is refused here; the minimum of 100 is checked when Gera reads the fields.
    const CartgrafFileEstimate estimate = estimateCartgrafFiles(m_editQuantG->text(), m_editCPA->text());
    if (!estimate.ok) {
        // The label keeps its previous count.
        MessageBox::information(this, estimate.notice.caption, estimate.notice.text);
        return;
    }
    m_labelCPA->setText(cartgrafFileCountCaption(estimate.fileCount));
}

void CartgrafExportPanel::ButtonGeraClick()
{
    // Cleared first, so a refused or empty request leaves the log empty instead of showing the
    // previous run.
    m_memoGraf->clear();
    const CartgrafInputReading reading =
        readCartgrafInput({m_editCIG->text(), m_editQuantG->text(), m_editCRG->text(), m_editCPA->text()});
    switch (reading.outcome) {
    case CartgrafInputReading::Outcome::Refused:
        MessageBox::information(this, reading.notice.caption, reading.notice.text);
        return;
    // First card below 1 or quantity 0: no export and no message.
    case CartgrafInputReading::Outcome::Nothing:
        return;
    case CartgrafInputReading::Outcome::Export:
        break;
    }

    const CartgrafRequest &request = reading.request;
    // The check covers the typed range: first card 10 and quantity 5 check cards 10 to 14.
    if (const MissingFaces missing =
            MissingFaces::in(m_bank, request.firstCard, request.firstCard + request.quantity - 1);
        missing.any()) {
        const Notice warning = missing.warning();
        // Any answer other than Yes drops the export.
        if (MessageBox::question(this, warning.caption,
                                 warning.text + QStringLiteral("\n\nGera assim mesmo?")) !=
            MessageBox::Answer::Yes)
            return;
    }

    const CartgrafExport exporter(m_bank, m_authenticator);
    // Each progress line is appended in the order run reports it: one per file written, then the
    // closing line.
    const CartgrafResult result = exporter.run(
        reading.request, m_folder, [this](const QString &line) { m_memoGraf->appendPlainText(line); });
    // The error comes after run returns, below the lines of the files already written.
    if (!result.ok())
        MessageBox::information(this, QString::fromUtf8(kCartgrafWriteErrorCaption), result.error);
}

void CartgrafExportPanel::ButtonSaiGClick()
{
    // Only hides: the fields keep their text for the next showPanel.
    hide();
}
