/*
 * Panel that imports cards from a text file whose path the operator types, running
 * TextFileImport::run with a progress bar. The import runs inside the click handler, and the
 * window keeps painting through processEvents. m_importing guards the two buttons during that
 * time. When the import ends, imported is emitted with result.lastInserted whenever anything may
 * have changed, and a failure is reported in a message box.
 */
#include "validation/PanelImp.h"

#include "platform/MessageBox.h"
#include "platform/widgets/PlacedWidgets.h"
#include "validation/TextFileImport.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

using namespace PlacedWidgets;

PanelImp::PanelImp(ValidationRegister &reg, QWidget *parent) : QFrame(parent), m_register(reg)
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
            &QPushButton::clicked, this, &PanelImp::ButtonImpOKClick);
    connect(button(this, "ButtonImpSai", QStringLiteral("Sair"), {220, 140, 100, 30}), &QPushButton::clicked,
            this, &PanelImp::ButtonImpSaiClick);
    m_progress = placed(new QProgressBar(this), "PBImp", {10, 180, 310, 20});
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
}

void PanelImp::ButtonImpOKClick()
{
    // A second click while an import runs is ignored.
    if (m_importing)
        return;
    m_importing = true;
    m_progress->setValue(0);
    const auto progress = [this](qint64 read, qint64 size) {
        // Percentage of the file read: 50 of 200 gives 25. The product is taken in qint64, and a
        // size of 0 shows 100.
        m_progress->setValue(size > 0 ? int(read * 100 / size) : 100);
        // The window keeps painting; the operator's clicks wait until the import ends.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    const TextFileImport::Result result =
        TextFileImport::run(m_register, m_editImp->text().trimmed(), {[](const QString &) {}, progress});
    m_importing = false;
    // An import that failed before registering a card (a missing file, say) changed nothing:
    // "Última validada" keeps what it showed.
    if (result.ok || result.lastInserted > 0)
        emit imported(result.lastInserted);
    // The line saying no card was validated is added only when nothing was inserted.
    if (!result.ok)
        MessageBox::information(this, QStringLiteral("Importar cartelas"),
                                result.lastInserted > 0
                                    ? result.error
                                    : result.error + QStringLiteral("\nNenhuma cartela foi validada."));
}

void PanelImp::ButtonImpSaiClick()
{
    // Closing is refused while an import is running.
    if (!m_importing)
        hide();
}
