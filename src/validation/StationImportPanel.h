#pragma once

#include "validation/ImportProgress.h"

#include <QFrame>

#include <memory>
#include <optional>

struct CardAuthenticator;
class ImportJob;
class LocalTable;
class LocalTableModel;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableView;
class ValidationRegister;

// The main window's panel "Importação de validações": a validation station's file (Vali99.cds)
// is chosen, shown in the grid and imported into the register. Hidden until the menu shows it;
// the main window gives it its place.
class StationImportPanel : public QFrame
{
    Q_OBJECT

public:
    StationImportPanel(ValidationRegister &reg, const CardAuthenticator &authenticator,
                       QWidget *parent = nullptr);
    ~StationImportPanel() override;

    bool isImporting() const { return m_job != nullptr; }
    // Stops the import under way, keeping the batches already registered, and says so.
    void cancelImport();

public slots:
    void MenuSentrixClick();
    void ButtonImpSelSelClick();
    void ButtonImpValClick();
    void ButtonSaiSentrixClick();

private:
    void openStationTable();
    void closeStationTable();
    void setImporting(bool importing);
    void importEnded();

    ValidationRegister &m_register;
    const CardAuthenticator &m_authenticator;
    QString m_path;             // the chosen station file, until the next choice
    ImportJob *m_job = nullptr; // the import under way
    std::optional<ImportProgress> m_shown;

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
