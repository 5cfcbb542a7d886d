#pragma once

#include <QAbstractScrollArea>

class ScoringMemoModel;
class ScoringPass;

// The draw panel's follow-up memo `Memo1`: the memo's rows in the font the panel gives it, read
// only. Only the rows on the screen are ever looked at, so a memo of a million winner lines costs
// a ball no more than one of ten (a list view would lay out every row again after every ball).
class ScoringMemoView : public QAbstractScrollArea
{
    Q_OBJECT

public:
    ScoringMemoView(const ScoringPass &pass, QWidget *parent = nullptr);

    // Lines shown in place of the memo until the next pass writes it (an empty list clears it).
    void showNotice(const QStringList &lines);
    const ScoringMemoModel &rows() const { return *m_model; }
    // The rows the view shows now, top to bottom.
    QStringList shownRows() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void layOutRows();
    void updateScrollBars();
    int rowsOnScreen() const;

    ScoringMemoModel *m_model;
    int m_rowHeight = 1;
    int m_contentWidth = 0;
};
