#pragma once

#include "spin/LuckySpin.h"

#include <QFrame>

#include <array>

class LocalTable;
class LocalTableModel;
class QLabel;
class QPushButton;
class QTableView;
class StepTimer;
class ValidationRegister;
class WorkingFolder;

// The lucky spin's screen: minor prizes drawn among the sold cards, each card revealed digit by
// digit on the big display while a sound plays, and the list of the cards drawn, to browse, print
// or clear. While the digits roll the screen takes no command at all.
class LuckySpinPanel : public QFrame
{
    Q_OBJECT

public:
    LuckySpinPanel(const ValidationRegister &cards, LocalTable &list, const WorkingFolder &folder,
                   QWidget *parent = nullptr);

    // The digits are rolling: nothing may start, stop or leave meanwhile.
    bool isRolling() const;
    // Shows the rolling card at once and lists it, as when the digits stop: the program is closing
    // and the card drawn must not be lost. Nothing when no spin is under way.
    void finishSpin();

public slots:
    void MenuPremiosClick();
    void ButtonGSClick();
    void DBGrid2CellClick();
    void ButtonLimpaGSClick();
    void ButtonImpGSClick();
    void ButtonSaiGirarClick();

signals:
    void mainMenuVisible(bool visible);

private:
    void buildDisplay();
    void RollDigits(const SpinCard &card);
    void rollStep();
    void endSpin();
    void showCard(const SpinCard &card);
    void clearDisplay();

    LuckySpin m_spin;
    LocalTable &m_list;
    const WorkingFolder &m_folder;
    LocalTableModel *m_model = nullptr;
    QTableView *m_grid = nullptr;
    QPushButton *m_ordinal = nullptr;
    std::array<QLabel *, 8> m_boxes{};
    // The spin under way: its card, the box rolling (from the right) and the rolls it has shown.
    StepTimer *m_rollTimer = nullptr;
    SpinCard m_rollingCard;
    int m_rollingBox = 0;
    int m_rollsShown = 0;
};
