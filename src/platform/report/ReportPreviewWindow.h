#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QScrollArea;
class ReportDocument;

// The preview window: one page at a time, drawn when it is shown, with page navigation, zoom,
// printing through the printer set-up dialog and saving as PDF.
class ReportPreviewWindow : public QDialog
{
    Q_OBJECT

public:
    ReportPreviewWindow(ReportDocument &document, QWidget *parent = nullptr);

    int currentPage() const { return m_page; }
    qreal zoom() const;

public slots:
    void showPage(int page);
    void zoomIn();
    void zoomOut();
    void printPages();
    void savePdf();

private:
    QPushButton *addButton(const QString &name, const QString &caption);
    void refresh();

    ReportDocument &m_document;
    int m_pageCount;
    int m_page = 0;
    int m_zoomStep;
    QLabel *m_pageView;
    QLabel *m_pageNumber;
    QLabel *m_zoomText;
    QScrollArea *m_scroll;
    QWidget *m_toolBar;
    QPushButton *m_firstPage;
    QPushButton *m_previousPage;
    QPushButton *m_nextPage;
    QPushButton *m_lastPage;
};
