#pragma once

#include "draw/CardCheck.h"

#include <QStringList>
#include <QWidget>

class CardFaceCells;
class DrawState;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class ValidationRegister;

// "Confere cartela": during a draw the operator types any card's number and sees at once whether
// it was sold, its numbers with those drawn so far in red, its authentication code and its kit,
// and may print the card as a check sheet. A window of its own beside the main window, which stays
// usable; created hidden at start-up and opened from the draw panel.
class CardCheckWindow : public QWidget
{
    Q_OBJECT

public:
    CardCheckWindow(const CardBank &bank, const ValidationRegister &sold,
                    const CardAuthenticator &authenticator, const DrawState &draw, QWidget *parent = nullptr);

public slots:
    // The draw panel's "Confere cartela": the window at the front, ready for a number.
    void ButtonConfClick();
    void FormActivate();
    // Every key typed in EditConf; Enter checks the card typed.
    void EditConfKeyPress(int key);
    // Opens the preview of the check sheet of the last card checked.
    void BitBtn1Click();
    // The letters over the columns, here and on the check sheet.
    void setColumnTitles(const QStringList &titles);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showCheck(const CardCheck::Result &result);
    void showCountedCells();

    CardCheck m_check;
    const DrawState &m_draw;
    // What the sheet prints: the card as it was checked, balls drawn since not marked.
    CardCheck::Result m_lastCheck;
    QStringList m_columnTitles{"B", "I", "N", "G", "O"};

    QFrame *m_panelConf = nullptr;
    QLineEdit *m_editConf = nullptr;
    QLabel *m_labelKit = nullptr;
    QLabel *m_labelVal = nullptr;
    CardFaceCells *m_cells = nullptr;
    QLabel *m_labelSenha = nullptr;
    QPushButton *m_bitBtn1 = nullptr;
};
