#pragma once

#include "spin/LuckySpin.h"

#include <QFrame>

#include <array>

class LocalTable;
class LocalTableModel;
class QLabel;
class QPushButton;
class QTableView;
class ValidationRegister;
class WorkingFolder;

// The lucky spin's screen: minor prizes drawn among the sold cards, each card revealed digit by
// digit on the big display while a sound plays, and the list of the cards drawn, to browse, print
// or clear. While the digits roll the screen takes no command at all.
class PanelGirar : public QFrame
{
    Q_OBJECT

public:
    PanelGirar(const ValidationRegister &cards, LocalTable &list, const WorkingFolder &folder,
               QWidget *parent = nullptr);

    // The digits are rolling: nothing may start, stop or leave meanwhile.
    bool isRolling() const { return m_rolling; }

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
    void showCard(const SpinCard &card);
    void clearDisplay();

    LuckySpin m_spin;
    LocalTable &m_list;
    const WorkingFolder &m_folder;
    LocalTableModel *m_model = nullptr;
    QTableView *m_grid = nullptr;
    QPushButton *m_ordinal = nullptr;
    std::array<QLabel *, 8> m_boxes{};
    bool m_rolling = false;
};
