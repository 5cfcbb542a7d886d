/*
 * The screen for a CSV import. Choosing a file, or leaving the file field, shows a preview in the
 * log box. The import itself runs as an ImportJob, whose log lines and progress go through
 * m_shown, and the grid shows the import list of CsvImport. Each entry point first checks
 * isImporting, so during an import the screen takes no new import, no preview and no leaving.
 */
#include "validation/CsvImportPanel.h"

#include "platform/LocalTableModel.h"
#include "platform/MessageBox.h"
#include "platform/dialogs/FileDialog.h"
#include "platform/widgets/PlacedWidgets.h"
#include "validation/ImportLoop.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>

using namespace PlacedWidgets;

namespace {

const QString kTitle = QStringLiteral("Importação de arquivo .CSV");

} // namespace

CsvImportPanel::CsvImportPanel(ValidationRegister &reg, const WorkingFolder &folder, QWidget *parent)
    : QFrame(parent), m_folder(folder), m_import(reg, folder)
{
    asPanel(this, "PanelImpTxt");
    QLabel *title = label(this, "PanelIPT", kTitle, {8, 8, 629, 32});
    title->setFrameShape(QFrame::Panel);
    title->setFrameShadow(QFrame::Raised);
    title->setAlignment(Qt::AlignCenter);
    setBold(title, 2);
    title->setEnabled(false);

    connect(button(this, "ButtonSelImp", QStringLiteral("Selecionar arquivo"), {8, 48, 160, 28}),
            &QPushButton::clicked, this, &CsvImportPanel::ButtonSelImpClick);
    connect(button(this, "ButtonSaiImp", QStringLiteral("Sai"), {557, 48, 80, 28}), &QPushButton::clicked,
            this, &CsvImportPanel::ButtonSaiImpClick);
    label(this, "Label1", QStringLiteral("Arquivo selecionado "), {8, 84, 200, 20});
    m_editArquivo = edit(this, "EditArquivo", {8, 104, 540, 26});
    connect(m_editArquivo, &QLineEdit::editingFinished, this, &CsvImportPanel::EditArquivoExit);
    connect(button(this, "ButtonImportar", QStringLiteral("Importar"), {557, 102, 80, 28}),
            &QPushButton::clicked, this, &CsvImportPanel::ButtonImportarClick);

    label(this, "Label3", QStringLiteral("Validações importadas"), {8, 138, 240, 20});
    QTableView *grid = PlacedWidgets::grid(this, "DBGrid3", {8, 158, 240, 322});
    // The model is bound once to the import list; the grid shows changes only when refresh is
    // called.
    m_listModel = new LocalTableModel(m_import.importList(),
                                      {{"Numero", "Numero"}, {"Lote", "Lote"}, {"Lan", "Lan"}}, this);
    grid->setModel(m_listModel);
    label(this, "Label2", QStringLiteral("LOG da importação"), {256, 138, 381, 20});
    m_memo = placed(new QPlainTextEdit(this), "MemoTxt", {256, 158, 381, 322});
    m_memo->setReadOnly(true);
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_progress = placed(new QProgressBar(this), "PBImpTxt", {8, 488, 629, 20});
    // The bar runs from 0 to 100 and is set back to 0 each time the screen is shown.
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
}

void CsvImportPanel::report(const QString &error)
{
    MessageBox::information(this, kTitle, error);
}

void CsvImportPanel::MenuTxtClick()
{
    // Ignored during an import, so the log and the progress of the one under way are not wiped.
    if (isImporting())
        return;
    show();
    raise();
    m_editArquivo->clear();
    m_memo->clear();
    m_progress->setValue(0);
    // The list of the last import is on disk batch by batch; the grid shows nothing until the next.
    if (!m_import.closeList())
        report(m_import.listError());
    m_listModel->refresh();
}

void CsvImportPanel::ButtonSelImpClick()
{
    QString chosen = FileDialog::openFileName(this, QStringLiteral("Abrir"), m_folder.path(),
                                              QStringLiteral("Arquivos CSV (*.CSV *.csv)"));
    // A name typed without extension means the CSV file of that name, in either case.
    if (!chosen.isEmpty() && QFileInfo(chosen).suffix().isEmpty() && !QFileInfo::exists(chosen))
        chosen += QFileInfo::exists(chosen + QStringLiteral(".csv")) ? QStringLiteral(".csv")
                                                                     : QStringLiteral(".CSV");
    if (!chosen.isEmpty())
        m_editArquivo->setText(chosen);
    // Runs even when the dialog was cancelled, previewing whatever the field already holds.
    EditArquivoExit();
}

void CsvImportPanel::EditArquivoExit()
{
    if (isImporting())
        return;
    QString error;
    if (!ImportProgress::showPreview(m_memo, m_editArquivo->text(), &error))
        report(error);
}

// The file is read on a worker thread and its cards registered between the window's events; the
// panel takes no second import and cannot be left meanwhile.
void CsvImportPanel::ButtonImportarClick()
{
    if (isImporting())
        return;
    m_memo->clear();
    // Built before the job so that its log and progress callbacks find it; importEnded resets it.
    m_shown.emplace(m_memo, m_progress);
    const QString path = m_editArquivo->text();
    // The writer uses m_import's list, which is why only one job may exist at a time.
    m_job = new ImportJob(
        [path](const std::function<bool()> &canceled) { return CsvImport::read(path, canceled); },
        m_import.writer({[this](const QString &line) { m_shown->log(line); }}), this);
    connect(m_job, &ImportJob::progress, this,
            [this](qint64 done, qint64 rows) { m_shown->progress(done, rows); });
    connect(m_job, &ImportJob::finished, this, &CsvImportPanel::importEnded);
    m_job->start();
}

void CsvImportPanel::cancelImport()
{
    // Does nothing when no import is under way; the job ends through its finished signal as usual.
    if (m_job)
        m_job->cancel();
}

void CsvImportPanel::importEnded()
{
    // The result is copied before the job is released, because the writer belongs to the job.
    // deleteLater is used because this slot runs from the job's own signal.
    const CsvImport::Result result = CsvImport::resultOf(m_job->writer());
    m_job->deleteLater();
    m_job = nullptr;
    m_shown->finish();
    m_shown.reset();
    // Shows the cards listed by this import, including those from the batches committed before a
    // failure.
    m_listModel->refresh();
    if (!result.ok)
        report(result.error);
}

void CsvImportPanel::ButtonSaiImpClick()
{
    // Leaving is refused while an import is under way.
    if (!isImporting())
        hide();
}
