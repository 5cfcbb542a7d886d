#pragma once

#include <QFrame>

#include <memory>

class LocalTable;
class LocalTableModel;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableView;
class ValidationRegister;
struct CardAuthenticator;

// The main window's panel "Importação de validações": a validation station's file (Vali99.cds)
// is chosen, shown in the grid and imported into the register. Hidden until the menu shows it;
// the main window gives it its place.
class PanelSentrix : public QFrame
{
    Q_OBJECT

public:
    PanelSentrix(ValidationRegister &reg, const CardAuthenticator &authenticator, QWidget *parent = nullptr);
    ~PanelSentrix() override;

public slots:
    void MenuSentrixClick();
    void ButtonImpSelSelClick();
    void ButtonImpValClick();
    void ButtonSaiSentrixClick();

private:
    void openStationTable();
    void closeStationTable();
    void setImporting(bool importing);

    ValidationRegister &m_register;
    const CardAuthenticator &m_authenticator;
    QString m_path; // the chosen station file, until the next choice
    bool m_importing = false;

    std::unique_ptr<LocalTable> m_tableArq;
    LocalTableModel *m_dataArq = nullptr;

    QPushButton *m_buttonImpSelSel = nullptr;
    QLabel *m_labelArq = nullptr;
    QPushButton *m_buttonImpVal = nullptr;
    QProgressBar *m_pbImporta = nullptr;
    QTableView *m_dbGrid4 = nullptr;
    QPlainTextEdit *m_memoImp = nullptr;
    QPushButton *m_buttonSaiSentrix = nullptr;
};
