/*
 * Shows an import's log and progress in a memo and a bar. log appends the first kLinesShown lines,
 * then keeps only the latest kTailLines and counts those dropped; finish appends that count and
 * the kept lines. showPreview stands apart: it fills a memo with the start of a text file.
 */
#include "validation/ImportProgress.h"

#include "validation/TextFileLines.h"

#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollBar>

namespace {

// Enough for the closing lines of any import.
constexpr int kTailLines = 4;
constexpr int kPreviewLines = 1000;
constexpr qsizetype kPreviewCharacters = 100'000;

} // namespace

ImportProgress::ImportProgress(QPlainTextEdit *memo, QProgressBar *bar) : m_memo(memo), m_bar(bar)
{
    m_bar->setValue(0);
}

void ImportProgress::log(const QString &line)
{
    // With 5010 lines, 5000 are shown, the next 10 go to the tail, 6 of them are dropped, and
    // finish writes "mais 6" and the last 4.
    if (m_shown < kLinesShown) {
        m_memo->appendPlainText(line);
        ++m_shown;
        return;
    }
    m_tail << line;
    if (m_tail.size() > kTailLines) {
        m_tail.removeFirst();
        ++m_leftOut;
    }
}

void ImportProgress::progress(qint64 done, qint64 rows)
{
    // While the file is read rows is 0 and the bar shows 0, unlike percentOf, which gives 100 for
    // no rows.
    m_bar->setValue(rows > 0 ? int(done * 100 / rows) : 0);
}

void ImportProgress::finish()
{
    if (m_leftOut > 0)
        m_memo->appendPlainText(
            QStringLiteral("(... mais %1 linhas do log não mostradas ...)").arg(m_leftOut));
    for (const QString &line : m_tail)
        m_memo->appendPlainText(line);
    // Reset, so a second finish adds nothing; m_shown stays, so lines logged later still go to the
    // tail.
    m_tail.clear();
    m_leftOut = 0;
}

bool ImportProgress::showPreview(QPlainTextEdit *memo, const QString &path, QString *error)
{
    memo->clear();
    TextFileLines lines(path);
    if (!lines.open()) {
        *error = lines.errorString();
        return false;
    }
    QStringList shown;
    qsizetype characters = 0;
    QString line;
    bool cut = false;
    while (lines.next(&line)) {
        // Reading stops at 1000 lines, or when the next line would pass 100,000 characters; that
        // line is then cut to fill the character budget exactly, unless the line limit was reached
        // first. Line breaks are not counted.
        if (shown.size() == kPreviewLines || characters + line.size() > kPreviewCharacters) {
            if (shown.size() < kPreviewLines)
                shown << line.left(kPreviewCharacters - characters);
            cut = true;
            break;
        }
        characters += line.size();
        shown << line;
    }
    memo->setPlainText(shown.join(QLatin1Char('\n')));
    if (cut)
        memo->appendPlainText(QStringLiteral("(... arquivo longo: mostrado só o começo; a importação lê o "
                                             "arquivo inteiro ...)"));
    memo->verticalScrollBar()->setValue(0);
    memo->moveCursor(QTextCursor::Start);
    *error = lines.errorString();
    return error->isEmpty();
}
