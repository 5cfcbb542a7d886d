#pragma once

#include "validation/CsvImport.h"
#include "validation/ImportProgress.h"

#include <QFrame>

#include <optional>

class ImportJob;
class LocalTableModel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class ValidationRegister;

// The CSV import panel of the main window: the operator picks a CSV file of card codes, sees its
// start, imports it under lot 0 and sees the cards it added and the log of those that were sold
// before.
class CsvImportPanel : public QFrame
{
    Q_OBJECT

public:
    CsvImportPanel(ValidationRegister &reg, const WorkingFolder &folder, QWidget *parent = nullptr);

    bool isImporting() const { return m_job != nullptr; }
    // Stops the import under way, keeping the batches already registered, and says so.
    void cancelImport();

public slots:
    void MenuTxtClick();
    void ButtonSelImpClick();
    void EditArquivoExit();
    void ButtonImportarClick();
    void ButtonSaiImpClick();

private:
    void report(const QString &error);
    void importEnded();

    WorkingFolder m_folder;
    CsvImport m_import;
    ImportJob *m_job = nullptr; // the import under way
    std::optional<ImportProgress> m_shown;
    LocalTableModel *m_listModel = nullptr;
    QLineEdit *m_editArquivo = nullptr;
    QPlainTextEdit *m_memo = nullptr;
    QProgressBar *m_progress = nullptr;
};
