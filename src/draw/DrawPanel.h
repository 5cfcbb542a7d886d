#pragma once

#include "draw/DrawSession.h"

#include <QFrame>

class BallAnnouncer;
class BallBoard;
class LastBallsDisplay;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class ScoringMemoView;

// The draw panel: the start buttons, the board of the 75 balls, the ball entry of a manual draw
// (typed or clicked, a second time taking the ball back), the pick of an electronic draw, and the
// follow-up area with the last balls, the counts, the prize type and the scoring memo. Every
// button and key is one operation of the draw session; the panel shows the draw state, calls each
// ball as the session takes it, and shows what the scoring after it found.
class DrawPanel : public QFrame
{
    Q_OBJECT

public:
    DrawPanel(DrawSession &session, BallAnnouncer &announcer, QWidget *parent = nullptr);

    // Entering the draw from the menu: the last draw's balls leave the follow-up area.
    void clearLastBalls();
    // The draw type is confirmed: the panel waits for a start button.
    void showReady();
    // Brings back an interrupted draw, running as it stood.
    void resume(const DrawRecord &record);
    void setColumnTitles(const QStringList &titles);

    BallBoard &board() const { return *m_board; }
    ScoringMemoView &memo() const { return *m_memo; }

public slots:
    void ButtonManualClick();
    void ButtonEletronicoClick();
    void EditSorKeyPress();
    void P1Click(int ball);
    void ButtonAleaClick();
    void ButtonFimClick();
    void ButtonSairClick();
    void LabelMostraOrdemClick();
    void RB24Click();
    void CheckCVClick(bool checked);

signals:
    void mainMenuVisible(bool visible);
    // The operator asked for the winners ("Apresenta cart. ganhadoras" checked); a first win
    // brings them through the draw session's own signal.
    void winnersWanted();
    // "Confere cartela": the card check window opens beside the draw.
    void cardCheckWanted();
    // "Painel do salão" or Ctrl+Shift+S: the hall display opens on the players' screen, or on the
    // operator's beside the draw panel, whose place on the screen is given.
    void hallDisplayWanted(const QRect &drawPanelOnScreen);
    // F11 on the draw panel: the hall display, which never takes the keyboard, switches full screen.
    void hallFullScreenWanted(const QRect &drawPanelOnScreen);
    // Esc on the draw panel: the hall display leaves full screen.
    void hallFullScreenLeaveWanted();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void startDraw(DrawMode mode);
    void callBall(const DrawStep &step, BallEntry how);
    void showOutcome(const DrawOutcome &outcome);
    void showResultSheet();
    void showRunning();
    void showDraw();
    void showDrawType();
    void choosePrizeType();
    void showPriority();
    void orderTabStops();
    QRect onScreen() const;
    bool electronicDrawRunning() const;
    QList<QWidget *> runningControls() const;

    DrawSession &m_session;
    const DrawState &m_draw;
    BallAnnouncer &m_announcer;

    QLabel *m_title = nullptr; // LabelBingo, also the result sheet's title
    QFrame *m_panelInicio = nullptr;
    BallBoard *m_board = nullptr;
    QPushButton *m_buttonManual = nullptr;
    QPushButton *m_buttonEletronico = nullptr;
    QPushButton *m_buttonSair = nullptr;
    QPushButton *m_buttonAlea = nullptr;
    QLineEdit *m_editSor = nullptr;
    QCheckBox *m_soUm = nullptr;
    QPushButton *m_buttonSalao = nullptr;
    QFrame *m_panelAcompanha = nullptr;
    LastBallsDisplay *m_lastBalls = nullptr;
    QLabel *m_drawnCount = nullptr;
    QLabel *m_leftCount = nullptr;
    QLabel *m_typeText = nullptr;
    QCheckBox *m_sound = nullptr;
    std::array<QRadioButton *, 4> m_prizeButtons{};
    QPushButton *m_buttonFim = nullptr;
    QPushButton *m_buttonConf = nullptr;
    QCheckBox *m_showWinners = nullptr;
    ScoringMemoView *m_memo = nullptr;
    QFrame *m_panelOrdem = nullptr;
    QLabel *m_order = nullptr;
};
