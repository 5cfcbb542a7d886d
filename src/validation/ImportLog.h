#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Who follows an import: the panel that shows it, or the command-line tool that prints it.
struct ImportObserver
{
    std::function<void(const QString &line)> log;
    // Now and then while the rows read are registered: the rows done and the file's rows.
    std::function<void(qint64 done, qint64 rows)> progress = {};
    // After each batch reached the disk: the cards inserted so far.
    std::function<void(int inserted)> committed = {};
};

// The lines the imports of sold cards write to their logs, in the program's own words.
namespace ImportLog {

// The closing lines: "OPERAÇÃO CONCLUIDA." and the two counts.
QStringList summary(int inserted, int repeated);
// A number that names no card of the bank (0, negative, above 1,000,000), as read from the file.
QString outsideBank(QStringView number);
// Closes the summary when such numbers were skipped.
QString outsideBankCount(int skipped);
// Why an import stopped when the operator cancelled it, or the program closed under it.
QString cancelled(int inserted);

} // namespace ImportLog
