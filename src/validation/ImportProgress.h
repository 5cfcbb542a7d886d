#pragma once

#include <QString>
#include <QStringList>

class QPlainTextEdit;
class QProgressBar;

// What the import panels share while an import runs: the log in a text list that stays quick
// however many cards are logged (the first lines and the closing ones are shown, the count of the
// others said between them), and a progress bar of the rows registered (0 while the file is read).
class ImportProgress
{
public:
    static constexpr int kLinesShown = 5000;

    ImportProgress(QPlainTextEdit *memo, QProgressBar *bar);

    void log(const QString &line);
    void progress(qint64 done, qint64 rows);
    // Shows the closing lines kept back and the count of the lines left out.
    void finish();

    // The first part of a text file in the memo, saying so when the file goes on.
    static bool showPreview(QPlainTextEdit *memo, const QString &path, QString *error);

private:
    QPlainTextEdit *m_memo;
    QProgressBar *m_bar;
    int m_shown = 0;
    int m_leftOut = 0;
    QStringList m_tail; // the latest lines beyond the limit: the closing ones, at the end
};
