#pragma once

#include "draw/HigherBallDraw.h"

#include <QWidget>

#include <optional>

class CardBank;
class CardFaceCells;
class DrawState;
class LocalTable;
class LocalTableModel;
class QLabel;
class QPushButton;
class QRadioButton;
class RowGrid;
class StepTimer;
class ValidationRegister;

// The winners window "Cartelas ganhadoras", a window of its own beside the main window: every win
// of the draw with the balls it took, the chosen winner's card against the drawn balls, the wins
// counted by prize type, and the tie-break "Sortear pedra maior" settled in front of the hall.
class WinnersWindow : public QWidget
{
    Q_OBJECT

public:
    WinnersWindow(LocalTable &winners, const DrawState &draw, const CardBank &bank,
                  const ValidationRegister &cards, QWidget *parent = nullptr);

    // The five column letters over the card.
    void setColumnTitles(const QStringList &titles);
    bool tieBreakRunning() const { return m_tieBreak.has_value(); }

public slots:
    // Shown in front of the main window on its last row, as a new win must be seen at once.
    void bringToFront();
    void FormActivate();
    void TableGanhaAfterScroll();
    void TableGanhaAfterPost();
    void TableGanhaAfterClose();
    void DBGrid1DblClick();
    void ButtonPMClick();

protected:
    bool event(QEvent *event) override;
    // The tie-break under way ends at once, every competitor with its number.
    void closeEvent(QCloseEvent *event) override;

private:
    void refresh();
    void selectCurrentRow();
    QList<QWidget *> tieBreakControls() const;
    TieScope chosenScope() const;
    void showNextNumber();
    void finishTieBreak();
    void endTieBreak();

    LocalTable &m_winners;
    const DrawState &m_draw;
    const CardBank &m_bank;
    const ValidationRegister &m_cards;

    LocalTableModel *m_model = nullptr;
    RowGrid *m_grid = nullptr;
    QLabel *m_lineCount = nullptr;
    QLabel *m_columnCount = nullptr;
    QLabel *m_fullCount = nullptr;
    QLabel *m_cardLabel = nullptr;
    CardFaceCells *m_cells = nullptr;
    QPushButton *m_higherBall = nullptr;
    QRadioButton *m_byBallsAndType = nullptr;
    QRadioButton *m_byBalls = nullptr;
    QRadioButton *m_everyone = nullptr;
    // The tie-break under way, its marked row's Pedras, and the second between its numbers.
    std::optional<HigherBallDraw> m_tieBreak;
    QString m_tieBreakPedras;
    StepTimer *m_tieBreakStep = nullptr;
    bool m_orderedByNumbers = false; // after the first tie-break, for the rest of the program run
    bool m_followingTable = false;   // the grid is being moved to the table's row
};
