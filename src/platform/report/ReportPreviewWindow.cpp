/*
 * A modal dialog that shows a report one rendered page at a time. Toolbar buttons and keyboard
 * shortcuts all go through showPage, zoomIn and zoomOut. These change the current page or zoom
 * step and call refresh, which alone renders the page and updates the labels and button states.
 * The page count is read once, when the window is built. Printing and saving as PDF pass the same
 * document to the report output functions.
 */
#include "platform/report/ReportPreviewWindow.h"

#include "platform/MessageBox.h"
#include "platform/WorkingFolder.h"
#include "platform/dialogs/FileDialog.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportPreview.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace {

// Zoom factors the window steps through; m_zoomStep indexes this array.
constexpr std::array kZoomSteps = {0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0};
// Index 2 is 1.0, so the window opens at 100%.
constexpr int kNormalZoomStep = 2;

} // namespace

ReportPreviewWindow::ReportPreviewWindow(ReportDocument &document, QWidget *parent)
    : QDialog(parent), m_document(document), m_pageCount(document.pageCount()), m_zoomStep(kNormalZoomStep)
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(QStringLiteral("Visualização da impressão"));
    setModal(true);

    m_toolBar = new QWidget(this);
    auto *tools = new QHBoxLayout(m_toolBar);
    tools->setContentsMargins(0, 0, 0, 0);
    m_firstPage = addButton("ButtonPrimeira", "Primeira");
    connect(m_firstPage, &QPushButton::clicked, this, [this] { showPage(0); });
    m_previousPage = addButton("ButtonAnterior", "Anterior");
    // m_page - 1 may be -1 and m_page + 1 may pass the last page; showPage clamps both.
    connect(m_previousPage, &QPushButton::clicked, this, [this] { showPage(m_page - 1); });
    m_pageNumber = new QLabel(m_toolBar);
    m_pageNumber->setObjectName(QStringLiteral("LabelPagina"));
    tools->addWidget(m_pageNumber);
    m_nextPage = addButton("ButtonProxima", "Próxima");
    connect(m_nextPage, &QPushButton::clicked, this, [this] { showPage(m_page + 1); });
    m_lastPage = addButton("ButtonUltima", "Última");
    connect(m_lastPage, &QPushButton::clicked, this, [this] { showPage(m_pageCount - 1); });
    tools->addSpacing(16);
    connect(addButton("ButtonDiminui", "Diminui"), &QPushButton::clicked, this,
            &ReportPreviewWindow::zoomOut);
    m_zoomText = new QLabel(m_toolBar);
    m_zoomText->setObjectName(QStringLiteral("LabelZoom"));
    tools->addWidget(m_zoomText);
    connect(addButton("ButtonAmplia", "Amplia"), &QPushButton::clicked, this, &ReportPreviewWindow::zoomIn);
    tools->addSpacing(16);
    connect(addButton("ButtonImprime", "Imprime"), &QPushButton::clicked, this,
            &ReportPreviewWindow::printPages);
    connect(addButton("ButtonSalvaPdf", "Salva PDF"), &QPushButton::clicked, this,
            &ReportPreviewWindow::savePdf);
    tools->addStretch();
    connect(addButton("ButtonFecha", "Fecha"), &QPushButton::clicked, this, &QDialog::accept);

    // Created without a parent; setWidget() makes the scroll area its owner.
    m_pageView = new QLabel;
    m_pageView->setObjectName(QStringLiteral("PageView"));
    m_scroll = new QScrollArea(this);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->setWidget(m_pageView);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_scroll, 1);

    // The shortcuts call the same slots as the buttons, so the same page and zoom limits hold.
    new QShortcut(QKeySequence::MoveToNextPage, this, [this] { showPage(m_page + 1); });
    new QShortcut(QKeySequence::MoveToPreviousPage, this, [this] { showPage(m_page - 1); });
    new QShortcut(QKeySequence::ZoomIn, this, [this] { zoomIn(); });
    new QShortcut(QKeySequence::ZoomOut, this, [this] { zoomOut(); });

    resize(960, 760);
    // Paints page 0 at once; showPage(0) would not, since m_page already starts at 0 and showPage
    // returns early.
    refresh();
}

QPushButton *ReportPreviewWindow::addButton(const QString &name, const QString &caption)
{
    auto *button = new QPushButton(caption, m_toolBar);
    button->setObjectName(name);
    // Without this, a push button in a dialog can become the default, and Enter would press a
    // toolbar button.
    button->setAutoDefault(false);
    m_toolBar->layout()->addWidget(button);
    return button;
}

qreal ReportPreviewWindow::zoom() const
{
    // zoomIn() and zoomOut() keep m_zoomStep within the array's bounds.
    return kZoomSteps[size_t(m_zoomStep)];
}

void ReportPreviewWindow::showPage(int page)
{
    // With 5 pages, showPage(7) shows page 4 and showPage(-1) shows page 0. Asking for the page
    // already shown paints nothing.
    page = std::clamp(page, 0, m_pageCount - 1);
    if (page == m_page)
        return;
    m_page = page;
    refresh();
}

void ReportPreviewWindow::zoomIn()
{
    // Stops at the last step, 3.0; zoomOut stops at 0.5.
    if (m_zoomStep + 1 < int(kZoomSteps.size())) {
        ++m_zoomStep;
        refresh();
    }
}

void ReportPreviewWindow::zoomOut()
{
    if (m_zoomStep > 0) {
        --m_zoomStep;
        refresh();
    }
}

// Only the page on screen is painted; the others are laid out when they are turned to.
void ReportPreviewWindow::refresh()
{
    // The page is rendered at zoom times the screen's pixel ratio. At 150% on a screen of ratio 2,
    // that is 3 device pixels per ReportPixel, shown at 1.5 logical pixels, so the page stays
    // sharp.
    const qreal ratio = devicePixelRatioF();
    QPixmap pixmap = QPixmap::fromImage(m_document.renderPage(m_page, zoom() * ratio));
    pixmap.setDevicePixelRatio(ratio);
    m_pageView->setPixmap(pixmap);
    // The label takes the pixmap's logical size, which is what the scroll area scrolls over.
    m_pageView->resize(pixmap.deviceIndependentSize().toSize());
    // Pages are shown counting from 1.
    m_pageNumber->setText(QStringLiteral("Página %1 de %2").arg(m_page + 1).arg(m_pageCount));
    m_zoomText->setText(QStringLiteral("%1%").arg(qRound(zoom() * 100)));
    // At the first or last page, the buttons that lead past it are disabled.
    m_firstPage->setEnabled(m_page > 0);
    m_previousPage->setEnabled(m_page > 0);
    m_nextPage->setEnabled(m_page + 1 < m_pageCount);
    m_lastPage->setEnabled(m_page + 1 < m_pageCount);
}

void ReportPreviewWindow::printPages()
{
    // The result is not needed here: printWithPrinterSetup already tells the operator about a
    // printer that cannot start.
    printWithPrinterSetup(m_document, this);
}

void ReportPreviewWindow::savePdf()
{
    const QString caption = QStringLiteral("Salvar como PDF");
    QString path = FileDialog::saveFileName(this, caption, WorkingFolder().path(),
                                            QStringLiteral("Arquivos PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    // The extension is compared without case, so "report.PDF" is kept as it is, and "report"
    // becomes "report.pdf".
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        path += QLatin1String(".pdf");
    QString error;
    // On failure the reason is shown, and any file already at the path is left as it was.
    if (!writeReportPdf(m_document, path, &error))
        MessageBox::information(this, caption, error);
}
