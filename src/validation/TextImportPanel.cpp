/*
 * A panel that imports a typed path's text file of card numbers through an ImportJob, using
 * TextFileImport's reader and writer. A progress bar shows the job's progress as a percent. When
 * the job finishes, the panel emits imported with the last card registered and shows the error, if
 * there was one. While m_job is set, a second import and leaving the panel are both ignored.
 */
#include "validation/TextImportPanel.h"

#include "platform/MessageBox.h"
#include "platform/widgets/PlacedWidgets.h"
#include "validation/ImportLoop.h"
#include "validation/TextFileImport.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

using namespace PlacedWidgets;

TextImportPanel::TextImportPanel(ValidationRegister &reg, QWidget *parent) : QFrame(parent), m_register(reg)
{
    asPanel(this, "PanelImp");
    QLabel *what = label(this, "Label27", QStringLiteral("Importar cartelas de arquivo texto(sem digito)"),
                         {10, 10, 310, 40});
    what->setWordWrap(true);
    setBold(what);
    QLabel *example =
        label(this, "Label28", QStringLiteral("Caminho e nome do arquivo(Ex:C:\\Bingo\\Cart.txt)"),
              {10, 60, 310, 40});
    example->setWordWrap(true);
    m_editImp = edit(this, "EditImp", {10, 104, 310, 26});
    connect(button(this, "ButtonImpOK", QStringLiteral("Importar"), {10, 140, 100, 30}),
            &QPushButton::clicked, this, &TextImportPanel::ButtonImpOKClick);
    connect(button(this, "ButtonImpSai", QStringLiteral("Sair"), {220, 140, 100, 30}), &QPushButton::clicked,
            this, &TextImportPanel::ButtonImpSaiClick);
    m_progress = placed(new QProgressBar(this), "PBImp", {10, 180, 310, 20});
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
}

// The file is read on a worker thread and its cards registered between the window's events; the
// panel takes no second import and cannot be left meanwhile.
void TextImportPanel::ButtonImpOKClick()
{
    if (isImporting())
        return;
    m_progress->setValue(0);
    // Blanks around the typed path are dropped before it reaches the reader.
    const QString path = m_editImp->text().trimmed();
    m_job = new ImportJob(
        [path](const std::function<bool()> &canceled) { return TextFileImport::read(path, canceled); },
        TextFileImport::writer(m_register, {[](const QString &) {}}), this);
    connect(m_job, &ImportJob::progress, this, [this](qint64 done, qint64 rows) {
        // The product is taken in qint64 before dividing: 250 of 1000 rows gives 25. With no rows
        // the bar shows 0 instead of dividing by zero.
        m_progress->setValue(rows > 0 ? int(done * 100 / rows) : 0);
    });
    connect(m_job, &ImportJob::finished, this, &TextImportPanel::importEnded);
    m_job->start();
}

void TextImportPanel::cancelImport()
{
    if (m_job)
        m_job->cancel();
}

void TextImportPanel::importEnded()
{
    // The result is copied out before the job is handed to deleteLater.
    const TextFileImport::Result result = TextFileImport::resultOf(m_job->writer());
    m_job->deleteLater();
    m_job = nullptr;
    // An import that failed before registering a card (a missing file, say) changed nothing:
    // "Última validada" keeps what it showed.
    if (result.ok || result.lastInserted > 0)
        emit imported(result.lastInserted);
    // When no card was registered, the message adds that none was validated.
    if (!result.ok)
        MessageBox::information(this, QStringLiteral("Importar cartelas"),
                                result.lastInserted > 0
                                    ? result.error
                                    : result.error + QStringLiteral("\nNenhuma cartela foi validada."));
}

// Hides the panel only when no import is running.
void TextImportPanel::ButtonImpSaiClick()
{
    if (!isImporting())
        hide();
}
