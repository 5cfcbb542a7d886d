/*
 * Runs the check window. Return or Enter in the edit sends its text through CardCheck, and a valid
 * card fills the 25 cells (red where drawn) and the validation, authentication and kit labels.
 * Every activation of the window clears the edit, the validation label and the cells, while
 * m_lastCheck keeps the last result for the printed sheet. The cells follow the draw's card kind,
 * refreshed whenever the draw type is confirmed.
 */
#include "draw/CardCheckWindow.h"

#include "draw/CardFaceCells.h"
#include "draw/CheckSheet.h"
#include "draw/DrawState.h"
#include "platform/report/ReportDataSource.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportPreview.h"
#include "platform/widgets/PlacedWidgets.h"
#include "platform/widgets/WindowRole.h"
#include "validation/ValidationRegister.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace PlacedWidgets;

namespace {

const QColor kDrawnRed(255, 0, 0);

} // namespace

CardCheckWindow::CardCheckWindow(const CardBank &bank, const ValidationRegister &sold,
                                 const CardAuthenticator &authenticator, const DrawState &draw,
                                 QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_check(bank, sold.index(), authenticator, draw), m_draw(draw)
{
    setObjectName(QStringLiteral("FormConf"));
    setWindowTitle(QStringLiteral("Confere cartela"));
    presentAsWindow(*this);
    // The size is fixed before the panel is built because the panel takes rect() as its bounds.
    setFixedSize(235, 362);

    m_panelConf = panel(this, "PanelConf", rect(), Qt::white);
    m_panelConf->show(); // also before the first activation, which a window manager may withhold
    label(m_panelConf, "Label1", QStringLiteral("Cartela"), {8, 10, 52, 20});
    m_editConf = edit(m_panelConf, "EditConf", {60, 6, 100, 28});
    setBold(m_editConf);
    m_editConf->installEventFilter(this);
    m_labelVal = label(m_panelConf, "LabelVal", {}, {8, 40, 219, 20});
    setBold(m_labelVal);
    m_labelKit = label(m_panelConf, "LabelKit", {}, {8, 62, 219, 20});

    m_cells =
        new CardFaceCells({.cell = {37, 34}, .figurePixels = 24, .lettersPanel = "Panel1"}, m_panelConf);
    // Centred across the 235-pixel width, just below the kit label, which ends at 62 + 20 = 82.
    m_cells->move((width() - m_cells->width()) / 2, 86);

    m_labelSenha = label(m_panelConf, "LabelSenha", {}, {8, 294, 219, 20});
    setBold(m_labelSenha);
    m_bitBtn1 = button(m_panelConf, "BitBtn1", QStringLiteral("Imprime"), {80, 322, 75, 30});
    connect(m_bitBtn1, &QPushButton::clicked, this, &CardCheckWindow::BitBtn1Click);

    connect(&draw, &DrawState::drawTypeConfirmed, this, &CardCheckWindow::showCountedCells);
    showCountedCells();
}

void CardCheckWindow::ButtonConfClick()
{
    // Showing and activating the window then runs FormActivate, which empties the edit and gives
    // it the focus.
    for (int position = 1; position <= 25; ++position)
        m_cells->cell(position)->clear();
    show();
    raise();
    activateWindow();
    m_editConf->setFocus();
}

bool CardCheckWindow::event(QEvent *event)
{
    // This runs on every activation, not just the first, so coming back to the window wipes the
    // cells and validation line shown before.
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QWidget::event(event);
}

void CardCheckWindow::FormActivate()
{
    m_editConf->clear();
    m_labelVal->clear();
    m_cells->clear();
    m_panelConf->show();
    m_editConf->setFocus();
}

bool CardCheckWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_editConf && event->type() == QEvent::KeyPress)
        EditConfKeyPress(static_cast<QKeyEvent *>(event)->key());
    // The key is not swallowed; the edit still receives it after the check.
    return QWidget::eventFilter(watched, event);
}

void CardCheckWindow::EditConfKeyPress(int key)
{
    // Any key clears the validation line, even one typed into the number. Text that is no card
    // number leaves everything else as it was.
    m_labelVal->clear();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    if (const std::optional<CardCheck::Result> result = m_check.check(m_editConf->text()))
        showCheck(*result);
}

void CardCheckWindow::showCheck(const CardCheck::Result &result)
{
    // Kept so that Imprime prints this card. Only a valid check replaces it; before the first one,
    // the sheet gets an empty Result.
    m_lastCheck = result;
    for (int position = 1; position <= 25; ++position) {
        const CardCheck::Cell &cell = result.cells[size_t(position - 1)];
        m_cells->setCell(position, cell.number, cell.drawn ? kDrawnRed : CardFaceCells::kNavy,
                         CardFaceCells::kLightGrey);
    }
    m_labelVal->setText(result.validationLine);
    m_labelSenha->setText(result.authenticationLine);
    m_labelKit->setText(result.kitLine);
}

void CardCheckWindow::showCountedCells()
{
    m_cells->showCountedCells(m_draw.cardKind());
}

// Modal, like every preview; the sheet can be printed or saved from it.
void CardCheckWindow::BitBtn1Click()
{
    ReportForm form = makeReportForm(checkSheetFormDescription());
    fillCheckSheet(form, m_lastCheck, m_draw.cardKind(), m_columnTitles);
    // A single empty row makes the report print its form exactly once.
    MemoryRows rows = MemoryRows::singleEmptyRow();
    ReportDocument document(form, rows);
    ReportPreview::show(document, this);
}

void CardCheckWindow::setColumnTitles(const QStringList &titles)
{
    // The titles are kept for the printed sheet as well as shown in the cells.
    m_columnTitles = titles;
    m_cells->setColumnTitles(titles);
}
