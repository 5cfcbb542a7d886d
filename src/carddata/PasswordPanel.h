#pragma once

#include <QFrame>

class CardPassword;
class QLineEdit;

// The panel on which the operator types the card password after each start of the program,
// twice. It is the only writer of the password: "OK" clears it, then accepts five characters,
// or no password at all, and refuses the rest with a notice.
class PasswordPanel : public QFrame
{
    Q_OBJECT

public:
    PasswordPanel(CardPassword &password, QWidget *parent);

public slots:
    // Brings the panel up with empty boxes, ready for typing (the menu item's action).
    void showPanel();

private slots:
    void ButtonOkSenhaClick();

private:
    void clearBoxes();

    CardPassword &m_password;
    QLineEdit *m_editS1;
    QLineEdit *m_editS2;
};
