/*
 * A panel for importing a station's file: the user picks the file, StationImport::checkFile vets
 * it, its rows appear in the grid through a read-only LocalTable, and an ImportJob imports it. The
 * job reads on a worker thread and writes through StationImport's writer. While m_job is set the
 * panel counts as importing: every command returns early and setImporting disables the three
 * buttons. The grid's table is closed before the job starts and reopened in importEnded when the
 * file still exists, because the import opens the file itself to delete the rows it imported.
 * m_shown lives only while a job runs and routes its log lines and progress to the memo and the
 * bar.
 */
#include "validation/StationImportPanel.h"

#include "platform/LocalTable.h"
#include "platform/LocalTableModel.h"
#include "platform/MessageBox.h"
#include "platform/dialogs/FileDialog.h"
#include "platform/widgets/PlacedWidgets.h"
#include "validation/ImportLoop.h"
#include "validation/StationImport.h"

#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>

using namespace PlacedWidgets;

namespace {

const QString kStationsHint =
    QStringLiteral("Serão gerados arquivos Vali99.cds das validações feitas que devem ser "
                   "importados aqui. 99  varia e é o prefixo de cada máquina.");

} // namespace

StationImportPanel::StationImportPanel(ValidationRegister &reg, const CardAuthenticator &authenticator,
                                       QWidget *parent)
    : QFrame(parent), m_register(reg), m_authenticator(authenticator)
{
    asPanel(this, "PanelSentrix");
    setBold(label(this, "Label5", QStringLiteral("Importação de validações"), {16, 10, 300, 26}), 3);
    m_buttonImpSelSel = button(this, "ButtonImpSelSel", QStringLiteral("Selecionar arquivo para importação"),
                               {16, 46, 280, 32});
    connect(m_buttonImpSelSel, &QPushButton::clicked, this, &StationImportPanel::ButtonImpSelSelClick);
    m_labelArq = label(this, "LabelArq", QString(), {16, 84, 280, 64});
    m_labelArq->setWordWrap(true);
    m_labelArq->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_buttonImpVal = button(this, "ButtonImpVal", QStringLiteral("Importa"), {16, 154, 110, 32});
    m_buttonImpVal->hide();
    connect(m_buttonImpVal, &QPushButton::clicked, this, &StationImportPanel::ButtonImpValClick);
    m_pbImporta = placed(new QProgressBar(this), "PBImporta", {136, 158, 160, 24});
    m_pbImporta->setRange(0, 100);
    m_pbImporta->setValue(0);
    QLabel *hint = label(this, "Label77", kStationsHint, {16, 196, 280, 80});
    hint->setWordWrap(true);
    hint->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_dbGrid4 = grid(this, "DBGrid4", {308, 10, 270, 356});
    label(this, "Label7", QStringLiteral("Log da importação"), {590, 10, 230, 20});
    m_memoImp = placed(new QPlainTextEdit(this), "MemoImp", {590, 32, 234, 290});
    m_memoImp->setReadOnly(true);
    m_memoImp->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_buttonSaiSentrix = button(this, "ButtonSaiSentrix", QStringLiteral("Sai"), {724, 332, 100, 32});
    connect(m_buttonSaiSentrix, &QPushButton::clicked, this, &StationImportPanel::ButtonSaiSentrixClick);
}

StationImportPanel::~StationImportPanel() = default;

// Resets the panel to a blank state each time the menu shows it. It is ignored during an import,
// so the log and progress of the running job are not wiped.
void StationImportPanel::MenuSentrixClick()
{
    if (isImporting())
        return;
    m_memoImp->clear();
    m_labelArq->clear();
    m_pbImporta->setValue(0);
    m_buttonImpVal->hide();
    closeStationTable();
    show();
    raise();
}

void StationImportPanel::ButtonSaiSentrixClick()
{
    if (!isImporting())
        hide();
}

// Clears the previous choice before asking for a new one. Nothing from the old file stays on
// screen if the new one is refused.
void StationImportPanel::ButtonImpSelSelClick()
{
    if (isImporting())
        return;
    m_pbImporta->setValue(0);
    m_memoImp->clear();
    m_labelArq->clear();
    m_buttonImpVal->hide();
    closeStationTable();

    // The stations' files only (Vali99.cds and the like), in the spellings a Linux dialog, which
    // tells capitals apart, may meet.
    const QString chosen =
        FileDialog::openFileName(this, QStringLiteral("Arquivo para anexação"),
                                 m_path.isEmpty() ? QString() : QFileInfo(m_path).absolutePath(),
                                 QStringLiteral("Arquivos CDS (vali*.cds Vali*.cds VALI*.CDS)"));
    // A canceled dialog returns an empty name; m_path then keeps the earlier choice, which is
    // checked and shown again.
    if (!chosen.isEmpty())
        m_path = chosen;
    m_labelArq->setText(QStringLiteral("Arquivo: ") + m_path);

    // On a refusal the import button stays hidden and the grid empty, so a file that failed the
    // check cannot be imported.
    const StationImport::FileCheck check = StationImport::checkFile(m_path);
    if (!check.ok()) {
        MessageBox::information(this, check.refusal->caption, check.refusal->text);
        return;
    }
    openStationTable();
    m_labelArq->setText(m_labelArq->text() + QStringLiteral(" Cartelas a importar: ") +
                        QString::number(check.rows));
    m_buttonImpVal->show();
}

// The file is read on a worker thread and its cards registered between the window's events; the
// panel takes no other command meanwhile.
void StationImportPanel::ButtonImpValClick()
{
    if (isImporting())
        return;
    m_memoImp->clear();
    // The buttons are disabled before the job exists, so no click can arrive between here and
    // start().
    setImporting(true);
    // The import writes to the file through a connection of its own; the grid reads it again after.
    closeStationTable();
    // Created before the job, because the log and progress lambdas dereference m_shown from the
    // first signal until importEnded resets it.
    m_shown.emplace(m_memoImp, m_pbImporta);
    // The reader runs on the worker thread, so the lambda holds its own copy of the path rather
    // than reading the panel's member.
    const QString path = m_path;
    // The observer sets only the log line; progress reaches the bar through the job's progress
    // signal instead.
    m_job = new ImportJob(
        [path](const std::function<bool()> &canceled) { return StationImport::read(path, canceled); },
        StationImport::writer(
            m_path, m_register, m_authenticator, {[this](const QString &line) { m_shown->log(line); }},
            [this](const Notice &notice) { MessageBox::information(this, notice.caption, notice.text); }),
        this);
    connect(m_job, &ImportJob::progress, this,
            [this](qint64 done, qint64 rows) { m_shown->progress(done, rows); });
    connect(m_job, &ImportJob::finished, this, &StationImportPanel::importEnded);
    m_job->start();
}

// Only asks the job to stop. The panel's own cleanup happens in importEnded, on finished.
void StationImportPanel::cancelImport()
{
    if (m_job)
        m_job->cancel();
}

void StationImportPanel::importEnded()
{
    // The result is copied out while the job still exists. deleteLater then defers the job's
    // deletion to the event loop, so it is not destroyed inside its own finished signal.
    const StationImport::Result result = StationImport::resultOf(m_job->writer());
    m_job->deleteLater();
    m_job = nullptr;
    // finish is called before reset, while the progress display still exists.
    m_shown->finish();
    m_shown.reset();
    setImporting(false);
    // The failure is shown after the buttons are enabled again. The batches registered before it
    // stay registered.
    if (result.failure)
        MessageBox::information(this, result.failure->caption, result.failure->text);
    // The grid is reopened only if the file is still there, and then shows only the rows the
    // import left in it.
    if (QFileInfo::exists(m_path))
        openStationTable();
    // A new import needs a new choice through ButtonImpSelSelClick, which checks the file again.
    m_buttonImpVal->hide();
}

void StationImportPanel::setImporting(bool importing)
{
    for (QPushButton *button : {m_buttonImpSelSel, m_buttonImpVal, m_buttonSaiSentrix})
        button->setEnabled(!importing);
}

// Closes any previous table first, so only one table and one model exist at a time. If the open
// fails, the grid stays empty and nothing is shown.
void StationImportPanel::openStationTable()
{
    closeStationTable();
    const QFileInfo file(m_path);
    m_tableArq = std::make_unique<LocalTable>(WorkingFolder(file.absolutePath()), file.absoluteFilePath());
    if (!m_tableArq->open(LocalTable::Access::ReadOnly)) {
        m_tableArq.reset();
        return;
    }
    QList<LocalTableModel::Column> columns;
    // Each field becomes a column headed by its own name.
    for (const FieldDef &field : m_tableArq->fields())
        columns.append({field.name, field.name});
    m_dataArq = new LocalTableModel(*m_tableArq, columns, this);
    m_dbGrid4->setModel(m_dataArq);
}

// The grid drops the model before the model is deleted, and the model is deleted before the table
// it reads, so neither the view nor the model is left pointing at a freed object.
void StationImportPanel::closeStationTable()
{
    m_dbGrid4->setModel(nullptr);
    delete m_dataArq;
    m_dataArq = nullptr;
    m_tableArq.reset();
}
