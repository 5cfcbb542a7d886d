/*
 * Builds the draw panel from widgets placed at fixed coordinates and wires them to the draw
 * session, the draw state and the ball announcer. Control flows one way: each button, key or
 * square click calls one session operation, and its returned DrawOutcome goes to showOutcome. The
 * draw state's signals repaint the board, counts, priority box and prize buttons. The session's
 * ballCalled hands each ball to callBall for sound and flight, and the announcer's flightEnded
 * scores a held ball afterwards. The panel switches between the Ready view (start buttons only)
 * and the running view; showRunning needs the session to have set the draw mode first.
 */
#include "draw/DrawPanel.h"

#include "draw/BallAnnouncer.h"
#include "draw/BallBoard.h"
#include "draw/LastBallsDisplay.h"
#include "draw/ResultSheet.h"
#include "draw/ScoringMemoView.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/report/ReportPreview.h"
#include "platform/widgets/PlacedWidgets.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

namespace {

// One prize radio button: the prize it selects, its object name, its caption, and its horizontal
// place; every button sits at y 130 with height 24.
struct PrizeChoice
{
    PrizeType prize;
    const char *name;
    const char *caption;
    int left;
    int width;
};

// Index i pairs with m_prizeButtons[i] in every loop below, and index 0 must stay the full card,
// since that button alone decides whether the single-winner box shows. Example: Linha spans 140 to
// 220 and Coluna starts at 224, a 4-pixel gap.
constexpr std::array<PrizeChoice, 4> kPrizes = {
    PrizeChoice{PrizeType::FullCard, "RB24", "Cartela cheia", 6, 130},
    {PrizeType::Line, "RBL", "Linha", 140, 80},
    {PrizeType::Column, "RBC", "Coluna ", 224, 90},
    {PrizeType::LineOrColumn, "RBLC", "Linha ou coluna", 318, 160},
};

// Memo background while no full card is won; showOutcome switches to white and back.
const QColor kMemoYellow(255, 250, 153);

// Shared by the constructor and showPriority, which restores it when no priority has been applied.
const QString kSoUmCaption = QStringLiteral("Priorizar somente um ganhador");

} // namespace

using namespace PlacedWidgets;

DrawPanel::DrawPanel(DrawSession &session, BallAnnouncer &announcer, QWidget *parent)
    : QFrame(parent), m_session(session), m_draw(session.state()), m_announcer(announcer)
{
    asPanel(this, "PanelSorteio");
    m_title = label(this, "LabelBingo", QStringLiteral("Quinara Pro"), {12, 6, 400, 28});
    setBold(m_title, 6);

    // Each square click hands its ball number to P1Click.
    m_board = new BallBoard(this);
    m_board->move(8, 38);
    connect(m_board, &BallBoard::squareClicked, this, &DrawPanel::P1Click);

    m_panelInicio = panel(this, "PanelInicio", {300, 200, 350, 164});
    m_buttonManual =
        button(m_panelInicio, "ButtonManual", QStringLiteral("Sorteio manual"), {25, 16, 300, 38});
    connect(m_buttonManual, &QPushButton::clicked, this, &DrawPanel::ButtonManualClick);
    m_buttonEletronico =
        button(m_panelInicio, "ButtonEletronico", QStringLiteral("Sorteio eletrônico"), {25, 62, 300, 38});
    connect(m_buttonEletronico, &QPushButton::clicked, this, &DrawPanel::ButtonEletronicoClick);
    m_buttonSair = button(m_panelInicio, "ButtonSair", QStringLiteral("Sair"), {25, 108, 300, 38});
    connect(m_buttonSair, &QPushButton::clicked, this, &DrawPanel::ButtonSairClick);

    // The pick button and the ball entry share one rectangle; showRunning shows only the one for
    // the draw's mode.
    m_buttonAlea = button(this, "ButtonAlea", QStringLiteral("Sortear pedra"), {8, 338, 190, 48});
    setBold(m_buttonAlea, 4);
    connect(m_buttonAlea, &QPushButton::clicked, this, &DrawPanel::ButtonAleaClick);
    m_editSor = edit(this, "EditSor", {8, 338, 190, 48});
    setBold(m_editSor, 8);
    connect(m_editSor, &QLineEdit::returnPressed, this, &DrawPanel::EditSorKeyPress);
    m_soUm = placed(new QCheckBox(kSoUmCaption, this), "CBSoUm", {8, 394, 236, 24});
    // The state, not the click: a screen reader's toggle counts as much as the mouse.
    connect(m_soUm, &QCheckBox::toggled, &m_session, &DrawSession::setSingleWinnerPriority);
    // Opening the hall display must leave the keyboard in the ball entry.
    m_buttonSalao = button(this, "ButtonSalao", QStringLiteral("Painel do salão"), {8, 627, 230, 34});
    // Without NoFocus a click would move focus here and Enter would no longer reach the ball
    // entry.
    m_buttonSalao->setFocusPolicy(Qt::NoFocus);
    m_buttonSalao->setToolTip(QStringLiteral("Mostra o sorteio aos jogadores em outra tela (Ctrl+Shift+S); "
                                             "F11 põe ou tira o painel da tela cheia"));
    // The button and the shortcut share this lambda, so both give the panel's rectangle as it is
    // when triggered.
    const auto openHall = [this] { emit hallDisplayWanted(onScreen()); };
    connect(m_buttonSalao, &QPushButton::clicked, this, openHall);
    auto *openHallKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), this);
    // The shortcuts fire only while focus is inside this panel, not in the hall display.
    openHallKey->setContext(Qt::WidgetWithChildrenShortcut);
    connect(openHallKey, &QShortcut::activated, this, openHall);
    auto *hallFullScreen = new QShortcut(QKeySequence(Qt::Key_F11), this);
    hallFullScreen->setContext(Qt::WidgetWithChildrenShortcut);
    connect(hallFullScreen, &QShortcut::activated, this, [this] { emit hallFullScreenWanted(onScreen()); });

    m_panelAcompanha = panel(this, "PanelAcompanha", {246, 334, 699, 327});
    m_lastBalls = new LastBallsDisplay(m_panelAcompanha);
    m_lastBalls->move(6, 4);
    connect(m_lastBalls, &LastBallsDisplay::orderRequested, this, &DrawPanel::LabelMostraOrdemClick);
    label(m_panelAcompanha, "LabelSor", QStringLiteral("Pedras Sorteadas"), {488, 8, 130, 22});
    m_drawnCount = label(m_panelAcompanha, "LabelSorteadas", QStringLiteral("0"), {624, 4, 60, 28});
    label(m_panelAcompanha, "LabelRes", QStringLiteral("Restam"), {488, 40, 130, 22});
    // Placeholder until showDraw writes Balls::kCount minus the drawn count.
    m_leftCount = label(m_panelAcompanha, "LabelRestam", QStringLiteral("75"), {624, 36, 60, 28});
    for (QLabel *count : {m_drawnCount, m_leftCount})
        setBold(count, 6);
    m_typeText =
        label(m_panelAcompanha, "LabelTipoSor", QStringLiteral("Tipo do sorteio:"), {488, 72, 205, 22});
    m_sound = placed(new QCheckBox(QStringLiteral("Som"), m_panelAcompanha), "CheckSom", {488, 98, 80, 22});
    m_sound->setChecked(true);
    connect(m_sound, &QCheckBox::toggled, this, [this](bool on) { m_announcer.setSoundOn(on); });

    auto *prizes = new QButtonGroup(this);
    // One QButtonGroup makes the four buttons exclusive. The lambda acts only on toggled(true), so
    // a change of prize runs RB24Click once, for the newly chosen button, not again for the one
    // unchecked.
    for (size_t i = 0; i < kPrizes.size(); ++i) {
        const PrizeChoice &choice = kPrizes[i];
        QRadioButton *prize = radioButton(m_panelAcompanha, choice.name, QString::fromUtf8(choice.caption),
                                          {choice.left, 130, choice.width, 24});
        prizes->addButton(prize);
        connect(prize, &QRadioButton::toggled, this, [this](bool selected) {
            if (selected)
                RB24Click();
        });
        m_prizeButtons[i] = prize;
    }
    // Already connected, so this emits toggled and runs RB24Click, which calls changePrize with
    // the full card during construction; hiding the running controls afterwards sets the box's
    // visibility back.
    m_prizeButtons[0]->setChecked(true);

    m_buttonFim =
        button(m_panelAcompanha, "ButtonFim", QStringLiteral("Encerra o sorteio"), {488, 130, 205, 30});
    connect(m_buttonFim, &QPushButton::clicked, this, &DrawPanel::ButtonFimClick);
    m_buttonConf =
        button(m_panelAcompanha, "ButtonConf", QStringLiteral("Confere cartela"), {488, 166, 205, 30});
    connect(m_buttonConf, &QPushButton::clicked, this, &DrawPanel::cardCheckWanted);
    m_showWinners = placed(new QCheckBox(QStringLiteral("Apresenta cart. ganhadoras"), m_panelAcompanha),
                           "CheckCV", {488, 202, 205, 24});
    m_showWinners->setChecked(true);
    connect(m_showWinners, &QCheckBox::toggled, this, &DrawPanel::CheckCVClick);
    label(m_panelAcompanha, "Label35", QStringLiteral("Pontos Cart. Número das cartelas"), {6, 160, 400, 20});
    // The memo reads the session's scoring directly, so it follows each scoring pass without calls
    // from here.
    m_memo = placed(new ScoringMemoView(m_session.scoring(), m_panelAcompanha), "Memo1", {6, 182, 474, 138});
    // Fixed pitch keeps the point and card-number columns under the label above aligned.
    QFont fixedPitch(QStringLiteral("Liberation Mono"));
    fixedPitch.setStyleHint(QFont::Monospace);
    fixedPitch.setBold(true);
    m_memo->setFont(fixedPitch);
    QPalette memoColours = m_memo->palette();
    memoColours.setColor(QPalette::Base, kMemoYellow);
    memoColours.setColor(QPalette::Text, Qt::red);
    m_memo->setPalette(memoColours);

    // Overlays the memo's area; LabelMostraOrdemClick toggles it, and being a child of the
    // follow-up area it hides with it.
    m_panelOrdem = panel(m_panelAcompanha, "PanelOrdem", {6, 160, 474, 160});
    m_order = label(m_panelOrdem, "LabelOrdem", {}, {4, 4, 466, 152});
    m_order->setWordWrap(true);
    m_order->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_order->setStyleSheet(
        QStringLiteral("color: yellow; background: navy; font-weight: bold; font-size: 16px;"));
    onClick(m_order, [this] { LabelMostraOrdemClick(); }); // closes the order as "..." opened it

    // Any change of balls, including a take-back, repaints the whole board and counts.
    connect(&m_draw, &DrawState::ballsChanged, this, &DrawPanel::showDraw);
    // A ball whose picture flies is scored once the picture has landed.
    connect(&m_announcer, &BallAnnouncer::flightEnded, this,
            [this] { showOutcome(m_session.scoreAnnouncedBall()); });
    connect(&m_draw, &DrawState::drawTypeConfirmed, this, &DrawPanel::showDrawType);
    connect(&m_draw, &DrawState::priorityAppliedNoted, this, &DrawPanel::showPriority);
    connect(&m_session, &DrawSession::ballCalled, this, &DrawPanel::callBall);

    // Start in the Ready look: only the start panel remains.
    for (QWidget *control : runningControls())
        control->hide();
    orderTabStops();
}

// The order the operator meets the controls in: the start buttons, then, in a running draw, the
// ball entry first, its option, and the follow-up area from top to bottom. Hidden controls drop out.
void DrawPanel::orderTabStops()
{
    // Chains each widget to the next; hidden ones are skipped by Qt's focus chain, so one order
    // serves both modes.
    const QList<QWidget *> order = {m_buttonManual,    m_buttonEletronico, m_buttonSair,
                                    m_buttonAlea,      m_editSor,          m_soUm,
                                    m_sound,           m_prizeButtons[0],  m_prizeButtons[1],
                                    m_prizeButtons[2], m_prizeButtons[3],  m_buttonFim,
                                    m_buttonConf,      m_showWinners,      m_memo};
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

QRect DrawPanel::onScreen() const
{
    // Panel rectangle in global coordinates: for a panel whose corner maps to (100, 50) at size
    // 950×670 this is QRect(100, 50, 950, 670).
    return {mapToGlobal(QPoint(0, 0)), size()};
}

// Esc reaches the panel only when no control of it used the key.
void DrawPanel::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        emit hallFullScreenLeaveWanted();
    else
        QFrame::keyPressEvent(event);
}

// Everything a running draw shows; the Ready state shows none of it.
QList<QWidget *> DrawPanel::runningControls() const
{
    // m_panelOrdem is absent because it lives inside m_panelAcompanha and hides with it.
    return {m_board, m_panelAcompanha, m_buttonAlea, m_editSor, m_soUm, m_buttonSalao};
}

void DrawPanel::setColumnTitles(const QStringList &titles)
{
    m_board->setColumnTitles(titles);
}

void DrawPanel::clearLastBalls()
{
    m_lastBalls->showBalls({});
    m_order->clear();
}

void DrawPanel::showDrawType()
{
    // A prize the card kind cannot take is disabled; checking the session's prize re-enters
    // RB24Click, which passes the same prize back to changePrize.
    m_typeText->setText(typeText(m_draw.cardKind()));
    for (size_t i = 0; i < kPrizes.size(); ++i) {
        m_prizeButtons[i]->setEnabled(isAvailable(kPrizes[i].prize, m_draw.cardKind()));
        if (kPrizes[i].prize == m_draw.prizeType())
            m_prizeButtons[i]->setChecked(true);
    }
}

void DrawPanel::showReady()
{
    // Hides the running controls even when a draw was on screen, then brings the panel forward
    // with focus on the manual start.
    for (QWidget *control : runningControls())
        control->hide();
    m_panelInicio->show();
    show();
    raise();
    m_buttonManual->setFocus();
}

void DrawPanel::ButtonManualClick()
{
    startDraw(DrawMode::Manual);
}

void DrawPanel::ButtonEletronicoClick()
{
    startDraw(DrawMode::Electronic);
}

void DrawPanel::startDraw(DrawMode mode)
{
    const QString waiting = QStringLiteral("Aguarde preparação do sorteio");
    // repaint paints now, since start blocks the event loop and a queued update would appear only
    // after loading.
    m_memo->showNotice({waiting});
    m_memo->repaint(); // seen while a big register is loaded
    // A refused start clears the notice and leaves the start panel up.
    if (!m_session.start(mode).accepted()) {
        m_memo->showNotice({});
        return;
    }
    // Stays on screen behind the modal message so the operator sees how many cards compete.
    m_memo->showNotice({waiting, QStringLiteral("Cartelas concorrendo: %1").arg(m_draw.competingCount())});
    MessageBox::information(this, QStringLiteral("Cartelas validadas carregadas"),
                            QStringLiteral("O sorteio já pode ser iniciado."));
    m_memo->showNotice({});
    showRunning();
}

void DrawPanel::resume(const DrawRecord &record)
{
    const DrawOutcome outcome = m_session.resume(record);
    if (!outcome.accepted())
        return;
    // Runs before showRunning so the restored prize is checked when the box's visibility is judged
    // from m_prizeButtons[0].
    showDrawType();
    show();
    raise();
    showRunning();
    // Shows what the scoring of the restored balls found, as after a live ball.
    showOutcome(outcome);
}

// The running draw's controls: the board, the follow-up area and the entry of its mode.
void DrawPanel::showRunning()
{
    m_panelInicio->hide();
    m_panelAcompanha->show();
    m_board->show();
    m_buttonSalao->show();
    const bool electronic = m_draw.drawMode() == DrawMode::Electronic;
    m_buttonAlea->setVisible(electronic);
    m_editSor->setVisible(!electronic);
    showPriority();
    // The single-winner box exists only for an electronic full-card draw.
    m_soUm->setVisible(electronic && m_prizeButtons[0]->isChecked());
    // Once all balls are drawn the pick button is disabled, so focus is left where it was.
    if (electronic && m_buttonAlea->isEnabled())
        m_buttonAlea->setFocus();
    else if (!electronic)
        m_editSor->setFocus();
}

// The box follows the draw: the operator's choice, and whether it has changed a pick of this draw.
void DrawPanel::showPriority()
{
    m_soUm->setChecked(m_draw.singleWinnerPriority());
    m_soUm->setText(m_draw.priorityApplied() ? QStringLiteral("Prioridade foi aplicada") : kSoUmCaption);
}

void DrawPanel::showDraw()
{
    // Every square is set from the state, so a take-back clears its square as well.
    for (int ball = 1; ball <= Balls::kCount; ++ball)
        m_board->setBallDrawn(ball, m_draw.isDrawn(ball));
    m_buttonAlea->setEnabled(m_draw.drawnCount() < Balls::kCount);
    m_drawnCount->setText(QString::number(m_draw.drawnCount()));
    m_leftCount->setText(QString::number(Balls::kCount - m_draw.drawnCount()));
    m_lastBalls->showBalls(m_draw.lastBalls());
    m_order->setText(m_draw.orderText());
}

bool DrawPanel::electronicDrawRunning() const
{
    // isVisibleTo ignores whether the panel itself is on screen: true exactly when showRunning
    // chose the pick button.
    return m_buttonAlea->isVisibleTo(this);
}

// Only Enter acts, through returnPressed; a number outside the cage leaves the text for mending.
void DrawPanel::EditSorKeyPress()
{
    // While a ball is still being announced, Enter is ignored and the text kept.
    if (m_session.ballInProgress() || m_editSor->text().isEmpty())
        return;
    const int ball = Balls::typedBall(m_editSor->text());
    // A number outside the cage keeps the text and the focus so the operator can mend it.
    if (!Balls::isBall(ball)) {
        m_editSor->setFocus();
        return;
    }
    const DrawOutcome outcome = m_session.toggleBall(ball, BallEntry::Typed);
    // A refused ball keeps its text; an accepted one, entered or taken back, clears for the next.
    if (outcome.accepted())
        m_editSor->clear();
    showOutcome(outcome);
}

// A click during an electronic draw, or outside a draw, is refused by the session.
void DrawPanel::P1Click(int ball)
{
    showOutcome(m_session.toggleBall(ball, BallEntry::Clicked));
}

void DrawPanel::ButtonAleaClick()
{
    showOutcome(m_session.pickBall());
}

// The ball is in the draw's record; the hall hears it, and sees a clicked or picked one fly from its
// square. A typed ball shows no picture.
void DrawPanel::callBall(const DrawStep &step, BallEntry how)
{
    // A clicked or picked ball first removes the previous ball's picture.
    if (how != BallEntry::Typed)
        m_announcer.hidePicture();
    // A taken-back ball is neither heard nor shown.
    if (step.takenBack)
        return;
    m_announcer.playBallSound(step.ball);
    // Scoring is held only when a flight actually started; flightEnded then scores it through the
    // constructor's lambda.
    if (how != BallEntry::Typed &&
        m_announcer.flyBall(step.ball, m_board->square(step.ball)->pos(),
                            how == BallEntry::Picked ? BallAnnouncer::Form::Electronic
                                                     : BallAnnouncer::Form::Manual))
        m_session.holdScoringUntilAnnounced();
}

// The memo follows each pass by itself; a first win is announced to the hall.
void DrawPanel::showOutcome(const DrawOutcome &outcome)
{
    // An outcome that ran no scoring changes nothing on screen.
    if (!outcome.scored)
        return;
    if (!outcome.scoringError.isEmpty())
        MessageBox::information(this, QStringLiteral("Sorteio"), outcome.scoringError);
    QPalette palette = m_memo->palette();
    // White marks a won full card; any other result returns to yellow.
    palette.setColor(QPalette::Base, outcome.scoring.fullCardWon ? QColor(Qt::white) : kMemoYellow);
    m_memo->setPalette(palette);
    if (outcome.endOfGameSound())
        m_announcer.playFile(QStringLiteral("FimJogo.wav"));
    if (outcome.resultSheetWanted())
        showResultSheet();
}

// Modal, like every preview: the hall waits for the operator to print or close it.
void DrawPanel::showResultSheet()
{
    ReportForm form = makeReportForm(resultSheetFormDescription());
    fillResultSheet(form, m_title->text(), Clock::now().date(), typeText(m_draw.cardKind()),
                    m_draw.orderText());
    // Rows are taken from the fewest points the scoring found.
    ResultSheetRows rows(m_session.scoring().fewestPoints());
    ReportDocument document(form, rows);
    ReportPreview::show(document, window());
}

void DrawPanel::ButtonFimClick()
{
    // If the session refuses to end, the running view stays as it is.
    if (!m_session.end().accepted())
        return;
    for (QWidget *control : runningControls())
        control->hide();
    // Hidden so the next draw opens with the memo, not the previous order.
    m_panelOrdem->hide();
    m_panelInicio->show();
    m_buttonManual->setFocus();
}

void DrawPanel::ButtonSairClick()
{
    hide();
    emit mainMenuVisible(true);
}

void DrawPanel::LabelMostraOrdemClick()
{
    m_panelOrdem->raise();
    // Toggles: shows the order when hidden, hides it when shown, raised above the memo either way.
    m_panelOrdem->setVisible(m_panelOrdem->isHidden());
}

void DrawPanel::RB24Click()
{
    choosePrizeType();
    // The box follows the prize live, but only during an electronic draw.
    m_soUm->setVisible(m_prizeButtons[0]->isChecked() && electronicDrawRunning());
}

void DrawPanel::CheckCVClick(bool checked)
{
    // Unchecking only stops future requests; nothing is closed.
    if (checked)
        emit winnersWanted();
}

void DrawPanel::choosePrizeType()
{
    for (size_t i = 0; i < kPrizes.size(); ++i) {
        // The group allows one checked button, so changePrize runs once.
        if (m_prizeButtons[i]->isChecked())
            m_session.changePrize(kPrizes[i].prize);
    }
}
