#pragma once

#include "carddata/AuthCode.h"
#include "platform/WorkingFolder.h"

#include <QFrame>

class CardBank;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// The main window's panel of the print-shop export: the operator types first card, quantity,
// cards per record line and cards per file, and "Gera" writes the CARTGRAF files into the working
// folder, listing each file in MemoGraf. The panel keeps its fields between openings.
class CartgrafExportPanel : public QFrame
{
    Q_OBJECT

public:
    CartgrafExportPanel(const CardBank &bank, const CardAuthenticator &authenticator,
                        const WorkingFolder &folder, QWidget *parent = nullptr);

    // What the menu item "Gerar arquivo .CSV para Excell/Corel/Word" does: show the panel and put
    // the focus on the first card. The main menu stays as it is.
    void showPanel();

public slots:
    void EditQuantGExit();
    void EditCPAExit();
    void ButtonGeraClick();
    void ButtonSaiGClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void fillEmptyCardsPerFile();

    const CardBank &m_bank;
    CardAuthenticator m_authenticator;
    WorkingFolder m_folder;

    QLineEdit *m_editCIG = nullptr;
    QLineEdit *m_editQuantG = nullptr;
    QLineEdit *m_editCRG = nullptr;
    QLineEdit *m_editCPA = nullptr;
    QLabel *m_labelCPA = nullptr;
    QPlainTextEdit *m_memoGraf = nullptr;
};
