#include "draw/ScoringMemoModel.h"

#include "draw/ScoringPass.h"

ScoringMemoModel::ScoringMemoModel(const ScoringPass &pass, QObject *parent)
    : QAbstractListModel(parent), m_pass(pass)
{
    connect(&pass, &ScoringPass::memoChanged, this, &ScoringMemoModel::takeMemo);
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
    if (columns == m_columns)
        return;
    beginResetModel();
    m_columns = columns;
    m_head = wrapped(m_pass.memo().head());
    m_tail = wrapped(m_pass.memo().tail());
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
    m_head = wrapped(m_pass.memo().head());
    m_tail = wrapped(m_pass.memo().tail());
    endResetModel();
}

// Each line cut after its last blank that fits, or at the width when a word is longer than it.
std::vector<ScoringMemoModel::Piece> ScoringMemoModel::wrapped(const QStringList &lines) const
{
    std::vector<Piece> pieces;
    for (qsizetype line = 0; line < lines.size(); ++line) {
        const QString &text = lines[line];
        qsizetype from = 0;
        while (m_columns > 0 && text.size() - from > m_columns) {
            const qsizetype blank = text.lastIndexOf(QLatin1Char(' '), from + m_columns - 1);
            const qsizetype cut = blank >= from ? blank + 1 : from + m_columns;
            pieces.push_back({std::int32_t(line), std::int32_t(from), std::int32_t(cut - from)});
            from = cut;
        }
        pieces.push_back({std::int32_t(line), std::int32_t(from), std::int32_t(text.size() - from)});
    }
    return pieces;
}

int ScoringMemoModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    if (m_showingNotice)
        return int(m_notice.size());
    return int(m_head.size() + m_pass.memo().winnerLineCount() + m_tail.size());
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
    if (winnerRow < memo.winnerLineCount())
        return memo.line(memo.head().size() + winnerRow);
    const size_t tailRow = size_t(winnerRow - memo.winnerLineCount());
    return tailRow < m_tail.size() ? pieceText(memo.tail(), m_tail[tailRow]) : QString();
}

QVariant ScoringMemoModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role == Qt::DisplayRole)
        return rowText(index.row());
    return {};
}
