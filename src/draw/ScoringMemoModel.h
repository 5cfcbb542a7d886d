#pragma once

#include <QAbstractListModel>
#include <QStringList>

#include <cstdint>
#include <vector>

class ScoringPass;

// The rows of the draw panel's follow-up memo: the memo of the last pass, or a notice shown while
// a draw is made ready. The winner lines are read from the pass one row at a time, as the view
// paints them, so a memo of a million winners costs no more than one of ten. Lines other than the
// winner lines (the summary can name a great many cards) are wrapped at blanks to the width the
// view shows, as a text box would wrap them.
class ScoringMemoModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit ScoringMemoModel(const ScoringPass &pass, QObject *parent = nullptr);

    // Lines shown in place of the memo until the next pass writes it.
    void showNotice(const QStringList &lines);
    // Wraps at that many characters (0: never).
    void setWrapColumns(int columns);
    // No winner line is longer than this, so no row need be wider.
    int widestWinnerLine() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    // A stretch of one of the memo's lines above or below the winner lines.
    struct Piece
    {
        std::int32_t line;
        std::int32_t from;
        std::int32_t length;
    };
    // Where a row of the summary starts: at that character of that piece (ScoringMemo). A summary
    // naming a million cards wraps into hundreds of thousands of rows, so a row ends where the next
    // one starts and holds no more than its start.
    struct SummaryRow
    {
        std::int32_t piece;
        std::int32_t from;
    };
    void takeMemo();
    void wrapMemo();
    std::vector<Piece> wrapped(const QStringList &lines) const;
    QString summaryRowText(size_t row) const;
    QString rowText(int row) const;

    const ScoringPass &m_pass;
    bool m_showingNotice = false;
    QStringList m_notice;
    std::vector<Piece> m_head;
    std::vector<Piece> m_tail;
    std::vector<SummaryRow> m_summary;
    int m_columns = 0;
};
