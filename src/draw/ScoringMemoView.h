#pragma once

#include <QListView>

class ScoringMemoModel;
class ScoringPass;

// The draw panel's follow-up memo `Memo1`: a read-only list of the memo's lines in the font the
// panel gives it, each row as wide as the longest winner line or the view, whichever is wider.
class ScoringMemoView : public QListView
{
    Q_OBJECT

public:
    ScoringMemoView(const ScoringPass &pass, QWidget *parent = nullptr);

    // Lines shown in place of the memo until the next pass writes it (an empty list clears it).
    void showNotice(const QStringList &lines);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void layOutRows();

    ScoringMemoModel *m_model;
};
