#pragma once

#include <QFrame>

class ImportJob;
class QLineEdit;
class QProgressBar;
class ValidationRegister;

// The text-file import inside the direct-validation panel: a plain list of card numbers, one per
// line, registered without lot or launch. It shows no log: the direct-validation panel around it
// shows the last card registered and the new count.
class TextImportPanel : public QFrame
{
    Q_OBJECT

public:
    explicit TextImportPanel(ValidationRegister &reg, QWidget *parent = nullptr);

    bool isImporting() const { return m_job != nullptr; }
    // Stops the import under way, keeping the batches already registered, and says so.
    void cancelImport();

signals:
    // After an import that ran to its end (the last card it inserted, 0 for none), or that
    // registered cards before a failure stopped it.
    void imported(int lastInserted);

public slots:
    void ButtonImpOKClick();
    void ButtonImpSaiClick();

private:
    void importEnded();

    ValidationRegister &m_register;
    ImportJob *m_job = nullptr; // the import under way
    QLineEdit *m_editImp = nullptr;
    QProgressBar *m_progress = nullptr;
};
