/*
 * Shows the scoring pass's memo in a list view, wrapped to a column width, without holding the
 * memo's text. Head and tail lines are wrapped once into (line, start, length) pieces, and the
 * summary into (piece, offset) row starts. Winner lines are read from the memo one row each and
 * are not wrapped. Each memoChanged from the pass, and each width change, rewraps inside a model
 * reset. showNotice() replaces every row with fixed lines until the next memoChanged.
 */
#include "draw/ScoringMemoModel.h"

#include "draw/ScoringPass.h"

#include <deque>

namespace {

// Cuts a line given as a run of pieces into rows of at most that many characters (0: one row),
// each after its last blank that fits, or at the width when a word is longer than it, and gives
// each row's first piece, its place in that piece and its length. The pieces are read once, in
// order, and only those of the row being cut are held.
template <typename TextOf, typename TakeRow>
void wrapPieces(int pieces, int columns, const TextOf &textOf, const TakeRow &takeRow)
{
    // With no width, the whole length is one row starting at piece 0.
    if (columns <= 0) {
        qsizetype length = 0;
        for (int piece = 0; piece < pieces; ++piece)
            length += textOf(piece).size();
        takeRow(0, 0, length);
        return;
    }
    QString pending;               // the text not yet cut into rows
    std::deque<qsizetype> lengths; // of the pieces pending holds, the first one from startFrom
    int startPiece = 0, next = 0;
    qsizetype startFrom = 0;
    // Keeps reading pieces until pending is longer than the width or none are left. A row can then
    // always be cut from the first columns characters.
    const auto fill = [&] {
        while (next < pieces && pending.size() <= columns) {
            const QString text = textOf(next++);
            pending += text;
            lengths.push_back(text.size());
        }
    };
    for (fill(); pending.size() > columns; fill()) {
        // Looks for the last blank among the first columns characters, and the row ends just after
        // it. With width 10 and pending "CAR 12 LINHA 1", the blank at 6 gives cut 7 and the row
        // "CAR 12 ".
        const qsizetype blank = pending.lastIndexOf(QLatin1Char(' '), columns - 1);
        const qsizetype cut = blank >= 0 ? blank + 1 : columns;
        takeRow(startPiece, startFrom, cut);
        pending.remove(0, cut);
        // Moves the start forward by cut characters across the held piece lengths, dropping each
        // piece that is used up. startPiece and startFrom then name where the next row begins.
        for (qsizetype left = cut; left > 0;) {
            const qsizetype rest = lengths.front() - startFrom;
            if (left < rest) {
                startFrom += left;
                break;
            }
            left -= rest;
            lengths.pop_front();
            ++startPiece;
            startFrom = 0;
        }
    }
    // The rest, at most columns long, is the last row. It is empty when the text was empty.
    takeRow(startPiece, startFrom, pending.size());
}

} // namespace

ScoringMemoModel::ScoringMemoModel(const ScoringPass &pass, QObject *parent)
    : QAbstractListModel(parent), m_pass(pass)
{
    connect(&pass, &ScoringPass::memoChanged, this, &ScoringMemoModel::takeMemo);
    // Wraps the memo the pass already holds, since only later changes reach takeMemo through the
    // signal.
    takeMemo();
}

void ScoringMemoModel::showNotice(const QStringList &lines)
{
    beginResetModel();
    m_showingNotice = true;
    m_notice = lines;
    endResetModel();
}

void ScoringMemoModel::setWrapColumns(int columns)
{
    // The same width leaves the rows as they are and makes no reset.
    if (columns == m_columns)
        return;
    beginResetModel();
    m_columns = columns;
    wrapMemo();
    endResetModel();
}

int ScoringMemoModel::widestWinnerLine() const
{
    return m_pass.memo().widestWinnerLine();
}

void ScoringMemoModel::takeMemo()
{
    beginResetModel();
    m_showingNotice = false;
    m_notice.clear();
    wrapMemo();
    endResetModel();
}

void ScoringMemoModel::wrapMemo()
{
    const ScoringMemo &memo = m_pass.memo();
    m_head = wrapped(memo.head());
    m_tail = wrapped(memo.tail());
    m_summary.clear();
    if (memo.hasSummary()) {
        wrapPieces(
            memo.summaryPieceCount(), m_columns, [&memo](int piece) { return memo.summaryPiece(piece); },
            [this](int piece, qsizetype from, qsizetype) {
                // Only each summary row's start is kept; its end is the next row's start.
                m_summary.push_back({piece, std::int32_t(from)});
            });
    }
    m_summary.shrink_to_fit();
}

std::vector<ScoringMemoModel::Piece> ScoringMemoModel::wrapped(const QStringList &lines) const
{
    std::vector<Piece> pieces;
    for (qsizetype line = 0; line < lines.size(); ++line) {
        wrapPieces(
            1, m_columns, [&](int) { return lines[line]; },
            [&](int, qsizetype from, qsizetype length) {
                // An empty line still gives one piece, of length 0, so it keeps its row.
                pieces.push_back({std::int32_t(line), std::int32_t(from), std::int32_t(length)});
            });
    }
    return pieces;
}

QString ScoringMemoModel::summaryRowText(size_t row) const
{
    const ScoringMemo &memo = m_pass.memo();
    const SummaryRow start = m_summary[row];
    // The last row ends at a start just past the last piece, which is the end of the summary.
    const SummaryRow end =
        row + 1 < m_summary.size() ? m_summary[row + 1] : SummaryRow{memo.summaryPieceCount(), 0};
    QString text;
    // Joins the pieces from start to end, cutting the first at start.from and the last at
    // end.from. With start (2, 5) and end (3, 4), this takes piece 2 from its sixth character and
    // the first 4 characters of piece 3.
    for (int piece = start.piece; piece <= end.piece && piece < memo.summaryPieceCount(); ++piece) {
        const QString whole = memo.summaryPiece(piece);
        const qsizetype from = piece == start.piece ? start.from : 0;
        text += QStringView(whole).mid(from, piece == end.piece ? end.from - from : whole.size() - from);
    }
    return text;
}

int ScoringMemoModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    // While a notice shows, its lines are the only rows.
    if (m_showingNotice)
        return int(m_notice.size());
    return int(m_head.size() + m_pass.memo().winnerLineCount() + m_tail.size() + m_summary.size());
}

QString ScoringMemoModel::rowText(int row) const
{
    if (m_showingNotice)
        return m_notice.value(row);
    const ScoringMemo &memo = m_pass.memo();
    const auto pieceText = [](const QStringList &lines, const Piece &piece) {
        return lines[piece.line].mid(piece.from, piece.length);
    };
    if (size_t(row) < m_head.size())
        return pieceText(memo.head(), m_head[size_t(row)]);
    const long long winnerRow = row - (long long)m_head.size();
    // The memo's own index counts its unwrapped head lines, not the wrapped rows.
    if (winnerRow < memo.winnerLineCount())
        return memo.line(memo.head().size() + winnerRow);
    const size_t tailRow = size_t(winnerRow - memo.winnerLineCount());
    if (tailRow < m_tail.size())
        return pieceText(memo.tail(), m_tail[tailRow]);
    const size_t summaryRow = tailRow - m_tail.size();
    return summaryRow < m_summary.size() ? summaryRowText(summaryRow) : QString();
}

QVariant ScoringMemoModel::data(const QModelIndex &index, int role) const
{
    // Rows out of range, and every role but display, give an empty variant.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role == Qt::DisplayRole)
        return rowText(index.row());
    return {};
}
