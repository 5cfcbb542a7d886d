#pragma once

#include "validation/LotValidation.h"

#include <QWidget>

struct CardAuthenticator;
class LotViewModel;
class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTableView;
class ValidationRegister;
class WorkingFolder;

// "Validação por lote": registers sold cards lot by lot, each entry one launch of the lot. A
// window of its own beside the main window, which stays usable; created hidden at start-up and
// kept for the program's run, so the current lot and the launch counter last as long.
class LotValidationWindow : public QWidget
{
    Q_OBJECT

public:
    LotValidationWindow(ValidationRegister &reg, const CardAuthenticator &authenticator,
                        const WorkingFolder &folder, QWidget *parent = nullptr);

    // MenuLoteClick: shows the window at the front, choosing a lot, with the focus in EditLote.
    void showForLotChoice();
    const LotValidation &lotValidation() const { return m_lot; }

public slots:
    void FormActivate();
    void FormClose();
    void EditLoteExit();
    void SaiEnterV();
    void EditDelExit();
    void RBSalvaClick();
    void RBExcluiClick();
    void EditDelLoteExit();

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLotArea();
    void buildReportPanel();
    void buildLotDeletionPanel();
    void SaiEnter(QLineEdit *edit);
    void runExitHandler(QObject *edit);
    void showNotice(const Notice &notice);
    void showCount();
    void showView();
    void enterLotChoice();
    void enterOpenLot();
    void closeFullLot();

    ValidationRegister &m_register;
    LotValidation m_lot;
    QString m_soundPath;
    LotViewModel *m_model = nullptr;
    // Set when the window lost the focus to one of its own message boxes: coming back from one
    // is not coming back from another window.
    bool m_leftForDialog = false;

    QLineEdit *m_editLote = nullptr;
    QFrame *m_panelSalva = nullptr;
    QRadioButton *m_rbSalva = nullptr;
    QRadioButton *m_rbExclui = nullptr;
    QLineEdit *m_editVal = nullptr;
    QTableView *m_grid = nullptr;
    QLabel *m_labelValidadas = nullptr;

    QFrame *m_panelDel = nullptr;
    QLabel *m_labelLote = nullptr;
    QLabel *m_labelLan = nullptr;
    QLineEdit *m_editDel = nullptr;

    QFrame *m_panelDelLote = nullptr;
    QLineEdit *m_editNumLote = nullptr;
    QLineEdit *m_editNumLan = nullptr;
    QLineEdit *m_editDelLote = nullptr;
};
