/*
 * Builds the winners window over the winners table: a grid bound through a LocalTableModel, the
 * line, column and full-card counts, the chosen card's face, and the tie-break button with its
 * three scope choices. The grid and the table's current row follow each other: the grid moves the
 * table, the table's after-scroll hook repaints the card and calls selectCurrentRow, and
 * m_followingTable keeps that from moving the table back. ButtonPMClick creates the tie-break in
 * m_tieBreak and turns the controls off. The tie-break is then either stepped one number per timer
 * tick through showNextNumber, or drawn out at once. endTieBreak orders the table by numbers,
 * drops the tie-break and turns the controls back on. After the first tie-break, every refresh
 * also sets that ordering on the table.
 */
#include "draw/WinnersWindow.h"

#include "carddata/CardBank.h"
#include "carddata/CardNumbers.h"
#include "draw/CardFaceCells.h"
#include "draw/DrawState.h"
#include "platform/LocalTable.h"
#include "platform/LocalTableModel.h"
#include "platform/MessageBox.h"
#include "platform/StepTimer.h"
#include "platform/widgets/PlacedWidgets.h"
#include "platform/widgets/RowGrid.h"
#include "platform/widgets/WindowRole.h"
#include "validation/ValidationRegister.h"

#include <QCloseEvent>
#include <QEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace PlacedWidgets;

namespace {

const QColor kRed(255, 0, 0);
const QColor kPurple(128, 0, 128);
const QColor kGreen(0, 128, 0);
// The pause handed to the step timer before each tie-break number.
constexpr int kSecond = 1000;

// Field names of the winners table that several methods read; Pedras also heads the first grid
// column.
const QString kPedras = QStringLiteral("Pedras");
const QString kTipo = QStringLiteral("Tipo");
const QString kNumero = QStringLiteral("Numero");

// The grid's seven columns in order, each a field name then the title shown; Pedras and Pedra are
// centred.
QList<LocalTableModel::Column> winnerColumns()
{
    const Qt::Alignment centred = Qt::AlignCenter;
    return {{kPedras, QStringLiteral("Pedras"), centred, true},
            {kNumero, QStringLiteral("Cartela")},
            {QStringLiteral("Digito"), QStringLiteral("Dig")},
            {kTipo, QStringLiteral("Tipo")},
            {QStringLiteral("Pedra"), QStringLiteral("P. maior"), centred},
            {QStringLiteral("Lote"), QStringLiteral("Lote")},
            {QStringLiteral("Lan"), QStringLiteral("Lan")}};
}

// The face positions a line or column win completes, none for the other types.
QList<int> winningPositions(const QString &tipo)
{
    QList<int> positions;
    // Face positions run 1 to 25 column by column, position = column * 5 + row. So "Linha 2" gives
    // 2, 7, 12, 17 and 22.
    if (tipo.startsWith(QLatin1String("Linha "))) {
        const int row = tipo.mid(6).toInt();
        // A row outside 1 to 5, including text that reads as 0, gives no positions.
        for (int column = 0; row >= 1 && row <= 5 && column < 5; ++column)
            positions << column * 5 + row;
    } else if (tipo.startsWith(QLatin1String("Coluna "))) {
        // The column is the letter's place in BINGO, so "Coluna N" gives 11 to 15. The size check
        // lets through exactly one letter after "Coluna ", and any other size gives no positions.
        const int column = QStringLiteral("BINGO").indexOf(tipo.mid(7));
        for (int row = 1; column >= 0 && tipo.size() == 8 && row <= 5; ++row)
            positions << column * 5 + row;
    }
    return positions;
}

} // namespace

WinnersWindow::WinnersWindow(LocalTable &winners, const DrawState &draw, const CardBank &bank,
                             const ValidationRegister &cards, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_winners(winners), m_draw(draw), m_bank(bank), m_cards(cards), m_tieBreakStep(new StepTimer(this))
{
    // Each timeout draws one number; showNextNumber restarts the timer until drawNext reports
    // nothing left.
    connect(m_tieBreakStep, &StepTimer::timeout, this, &WinnersWindow::showNextNumber);
    setObjectName(QStringLiteral("FormVenc"));
    setWindowTitle(QStringLiteral("Cartelas ganhadoras"));
    presentAsWindow(*this);
    resize(760, 452);

    m_grid = rowGrid(this, "DBGrid1", {8, 8, 440, 330});
    m_model = new LocalTableModel(winners, winnerColumns(), this);
    m_grid->setModel(m_model);
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                // A row change made by selectCurrentRow is skipped here, so the table is moved
                // only by the user's choice.
                if (!m_followingTable && current.isValid())
                    m_winners.moveTo(current.row());
            });
    connect(m_grid, &RowGrid::doubleClicked, this, &WinnersWindow::DBGrid1DblClick);

    label(this, "Label1", QStringLiteral("Linha:"), {8, 346, 50, 22});
    // All three counts start at zero and are set by TableGanhaAfterPost on each refresh.
    m_lineCount = label(this, "LabelLinha", QStringLiteral("0"), {60, 346, 50, 22});
    label(this, "Label2", QStringLiteral("Coluna:"), {120, 346, 56, 22});
    m_columnCount = label(this, "LabelColuna", QStringLiteral("0"), {178, 346, 50, 22});
    label(this, "Label3", QStringLiteral("Cheia:"), {238, 346, 50, 22});
    m_fullCount = label(this, "LabelCheia", QStringLiteral("0"), {290, 346, 60, 22});

    QFrame *card = panel(this, "PanelConf", {456, 8, 296, 330}, Qt::white);
    card->show();
    m_cardLabel = label(card, "LabelCart", {}, {12, 6, 270, 22});
    setBold(m_cardLabel, 2);
    m_cells = new CardFaceCells(
        {.cell = {52, 46}, .figurePixels = 24, .letterHeight = 28, .letterSuffix = "1"}, card);
    m_cells->move(14, 34);
    // Which cells count depends on the card kind, so they are shown again whenever the draw type
    // is confirmed.
    m_cells->showCountedCells(draw.cardKind());
    connect(&draw, &DrawState::drawTypeConfirmed, this,
            [this] { m_cells->showCountedCells(m_draw.cardKind()); });

    m_higherBall = button(this, "ButtonPM", QStringLiteral("Sortear pedra maior"), {456, 344, 296, 32});
    connect(m_higherBall, &QPushButton::clicked, this, &WinnersWindow::ButtonPMClick);
    m_byBallsAndType = radioButton(this, "RBPSTipo", QStringLiteral("Sortear por pedras sorteadas / tipo"),
                                   {8, 374, 440, 22});
    m_byBalls = radioButton(this, "RBPS", QStringLiteral("Sortear por pedras sorteadas"), {8, 398, 440, 22});
    m_everyone =
        radioButton(this, "RBTodas", QStringLiteral("Sortear todas as cartelas listadas"), {8, 422, 440, 22});
    // The default scope; chosenScope also falls back to it when neither other choice is checked.
    m_byBallsAndType->setChecked(true);

    // Every move of the table's current row repaints the card shown and moves the grid with it.
    winners.setAfterScroll([this] { TableGanhaAfterScroll(); });
    // A new draw empties the table: the last draw's card and counts go with it.
    connect(&draw, &DrawState::drawStarted, this, &WinnersWindow::TableGanhaAfterClose);
    // Fills the grid, the counts and the selection for the table as it stands when the window is
    // built.
    refresh();
}

bool WinnersWindow::event(QEvent *event)
{
    // Each activation clears the card and moves the table through FormActivate, and the event
    // still goes on to QWidget.
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QWidget::event(event);
}

void WinnersWindow::closeEvent(QCloseEvent *event)
{
    // Returns at once when no tie-break is under way.
    finishTieBreak();
    QWidget::closeEvent(event);
}

void WinnersWindow::bringToFront()
{
    // Refreshed before showing, so the grid and counts already hold the new win.
    refresh();
    show();
    raise();
    activateWindow();
    // Ends on the table's last row, whose card the after-scroll hook paints.
    m_winners.last();
}

void WinnersWindow::setColumnTitles(const QStringList &titles)
{
    m_cells->setColumnTitles(titles);
}

void WinnersWindow::FormActivate()
{
    m_cardLabel->clear();
    m_cells->clear();
    // The card is cleared first, then the table is moved to its first row and on to its last, so
    // the window ends on the last row.
    m_winners.first();
    m_winners.last();
}

// The winner's card against the balls drawn so far, its winning line or column on green.
void WinnersWindow::TableGanhaAfterScroll()
{
    // The tie-break walks every row: the card shown is the one it ends on.
    if (m_tieBreak)
        return;
    // Keeps the grid on the table's row even when the card cannot be painted.
    selectCurrentRow();
    const int numero = m_winners.field(kNumero).toInt();
    if (!m_cards.contains(numero) || !m_bank.hasFace(numero))
        return; // a card that left the register keeps the last card on show
    m_cardLabel->setText(QStringLiteral("Cartela %1").arg(numero));
    const QList<int> lastBalls = m_draw.lastBalls();
    // The first of lastBalls is taken as the ball just drawn; with none drawn, 0 matches no face
    // number.
    const int lastBall = lastBalls.isEmpty() ? 0 : lastBalls.first();
    const QList<int> winning = winningPositions(m_winners.field(kTipo).toString());
    for (int position = 1; position <= 25; ++position) {
        // Face text that is not a number reads as 0, which isDrawn is asked about like any other.
        const QString text = QString::fromLatin1(m_bank.faceNumber(numero, position));
        const int number = text.toInt();
        // An undrawn number is navy on light grey, a drawn one red on black, and the ball just
        // drawn white on purple.
        QColor figure = CardFaceCells::kNavy, ground = CardFaceCells::kLightGrey;
        if (m_draw.isDrawn(number)) {
            const bool last = number == lastBall;
            figure = last ? QColor(Qt::white) : kRed;
            ground = last ? kPurple : QColor(Qt::black);
        }
        // A winning position turns its ground green but keeps the figure colour, so a drawn number
        // on the winning line stays red on green.
        if (winning.contains(position))
            ground = kGreen;
        m_cells->setCell(position, text, figure, ground);
    }
}

// The wins counted by the first word of their type; 15, 20 and 5 numbers count in none.
void WinnersWindow::TableGanhaAfterPost()
{
    // A closed table leaves all three counts at zero.
    int lines = 0, columns = 0, full = 0;
    if (m_winners.isOpen()) {
        LocalTable::Reader rows(m_winners);
        const int tipo = m_winners.fieldIndex(kTipo);
        while (rows.next()) {
            const QString type = rows.text(tipo);
            // Each test adds 1 or 0, and a type beginning with none of the three words is counted
            // nowhere.
            lines += type.startsWith(QLatin1String("Linha"));
            columns += type.startsWith(QLatin1String("Coluna"));
            full += type.startsWith(QLatin1String("Cheia"));
        }
    }
    m_lineCount->setText(QString::number(lines));
    m_columnCount->setText(QString::number(columns));
    m_fullCount->setText(QString::number(full));
}

void WinnersWindow::TableGanhaAfterClose()
{
    // Connected to drawStarted: the card goes, and the refresh recounts the now empty table.
    m_cardLabel->clear();
    m_cells->clear();
    refresh();
}

void WinnersWindow::DBGrid1DblClick()
{
    const int numero = m_winners.field(kNumero).toInt();
    const int kitSize = m_draw.kitSize();
    // A kit code exists only for kits of 25 or 12; any other size shows nothing after the colon.
    const QString kit = kitSize == 25 || kitSize == 12 ? kitCode(numero, kitSize) : QString();
    MessageBox::information(this, QStringLiteral("Kit da cartela"),
                            QStringLiteral("Kit da cartela %1: %2.").arg(numero).arg(kit));
}

// The marked row names the tie; every competitor gets its number one second apart when few compete,
// so the hall sees each one come, and nothing in this window may change the table meanwhile.
void WinnersWindow::ButtonPMClick()
{
    // A second click while a tie-break runs is ignored.
    if (m_tieBreak)
        return;
    for (QWidget *control : tieBreakControls())
        control->setEnabled(false);
    // Kept for endTieBreak, which orders the table by the marked row's Pedras after the tie-break
    // is gone.
    m_tieBreakPedras = m_winners.field(kPedras).toString();
    const QString tipo = m_winners.field(kTipo).toString();
    const TieScope scope = chosenScope();
    HigherBallDraw &tieBreak = m_tieBreak.emplace(m_winners, m_cards.eventLog());
    const bool prepared = tieBreak.prepare(scope, m_tieBreakPedras, tipo);
    // The range is read right after prepare, before any number is drawn, and picks which branch
    // follows.
    const int range = tieBreak.range();
    if (prepared)
        tieBreak.beginDrawing();
    // The grid is refreshed to show the table as prepare and beginDrawing left it.
    m_model->refresh();
    MessageBox::information(
        this, QStringLiteral("Sorteio de pedra maior"),
        HigherBallDraw::message(scope, m_tieBreakPedras, tipo, tieBreak.competitorCount()));
    // A failed prepare or a range above kHighestRange drops the tie-break without drawing. Both
    // fall through below to turn the controls back on and repaint the card.
    if (!prepared) {
        MessageBox::information(this, QStringLiteral("Sorteio de pedra maior"), m_winners.errorString());
        m_tieBreak.reset();
    } else if (range > HigherBallDraw::kHighestRange) {
        m_tieBreak.reset();
    } else if (range == Balls::kCount) {
        // The timer keeps the controls off until showNextNumber reaches endTieBreak.
        m_tieBreakStep->start(kSecond); // a second before the first number, and after each
        return;
    } else {
        finishTieBreak(); // too many to watch one by one
        return;
    }
    // With m_tieBreak empty again, the after-scroll hook is no longer blocked and repaints the
    // card.
    for (QWidget *control : tieBreakControls())
        control->setEnabled(true);
    TableGanhaAfterScroll();
}

void WinnersWindow::showNextNumber()
{
    // Repaints the grid so each new number shows as it comes, then waits another second.
    if (m_tieBreak->drawNext()) {
        m_grid->viewport()->update();
        m_tieBreakStep->start(kSecond);
        return;
    }
    endTieBreak();
}

// The numbers still to come are drawn at once.
void WinnersWindow::finishTieBreak()
{
    // Does nothing without a tie-break, as when the window closes with none under way.
    if (!m_tieBreak)
        return;
    // The timer stops first, so showNextNumber cannot run on a tie-break that endTieBreak has
    // dropped.
    m_tieBreakStep->stop();
    while (m_tieBreak->drawNext()) {
    }
    endTieBreak();
}

void WinnersWindow::endTieBreak()
{
    // Must run before reset, as the ordering is done by the tie-break itself.
    m_tieBreak->orderByNumbers(m_tieBreakPedras);
    m_tieBreak.reset();
    // From now on every refresh orders the table by Pedras, PedraDec and Numero.
    m_orderedByNumbers = true;
    m_model->refresh();
    selectCurrentRow();
    for (QWidget *control : tieBreakControls())
        control->setEnabled(true);
    // Repaints the card the table ends on, now that the tie-break no longer blocks the hook.
    TableGanhaAfterScroll();
}

void WinnersWindow::refresh()
{
    // The ordering is set only after a tie-break, and only on an open table.
    if (m_orderedByNumbers && m_winners.isOpen())
        m_winners.setOrdering({kPedras, QStringLiteral("PedraDec"), kNumero});
    m_model->refresh();
    TableGanhaAfterPost();
    selectCurrentRow();
}

// The grid follows the table's current row.
void WinnersWindow::selectCurrentRow()
{
    // A closed table gives -1, and a position past the grid's rows, as on an empty table, selects
    // nothing.
    const int position = m_winners.isOpen() ? m_winners.position() : -1;
    if (position < 0 || position >= m_model->rowCount())
        return;
    // Tells the grid's row handler that this change follows the table and must not move it.
    m_followingTable = true;
    m_grid->selectionModel()->setCurrentIndex(
        m_model->index(position, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_followingTable = false;
}

QList<QWidget *> WinnersWindow::tieBreakControls() const
{
    // The same list is turned off and on, so neither the grid nor a scope choice can change the
    // table during a tie-break.
    return {m_grid, m_higherBall, m_byBallsAndType, m_byBalls, m_everyone};
}

TieScope WinnersWindow::chosenScope() const
{
    if (m_byBalls->isChecked())
        return TieScope::SameBalls;
    return m_everyone->isChecked() ? TieScope::Everyone : TieScope::SameBallsAndType;
}
