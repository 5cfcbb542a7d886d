#include "exports/cartgraf/CartgrafExport.h"

#include "carddata/AuthCode.h"
#include "carddata/CardBank.h"
#include "exports/cartgraf/CartgrafFile.h"
#include "exports/cartgraf/CartgrafRecord.h"
#include "platform/WorkingFolder.h"

#include <QDir>
#include <QHash>

#include <algorithm>
#include <array>
#include <memory>

namespace {

// File names of the working folder are matched without regard to case, so an old cartgraf1.csv is
// replaced rather than kept beside a new CARTGRAF1.CSV. The folder is read once: an export may
// write thousands of files, and looking each name up afresh would read the folder every time.
class OutputNames
{
public:
    explicit OutputNames(const WorkingFolder &folder) : m_dir(folder.path())
    {
        const QStringList entries =
            m_dir.entryList({QStringLiteral("cartgraf*.csv")}, QDir::Files | QDir::Hidden, QDir::NoSort);
        for (const QString &entry : entries) {
            const QString key = entry.toUpper();
            if (!m_existing.contains(key) || entry == key)
                m_existing.insert(key, entry);
        }
    }

    QString pathFor(const QString &name) const
    {
        return m_dir.filePath(m_existing.value(name.toUpper(), name));
    }

private:
    QDir m_dir;
    QHash<QString, QString> m_existing;
};

} // namespace

CartgrafExport::CartgrafExport(const CardBank &bank, const CardAuthenticator &authenticator)
    : m_bank(bank), m_authenticator(authenticator)
{
}

QString CartgrafExport::singleFileName()
{
    return QStringLiteral("CARTGRAF.CSV");
}

QString CartgrafExport::fileNameFrom(qint64 firstCard)
{
    return QStringLiteral("CARTGRAF%1.CSV").arg(firstCard);
}

CartgrafResult CartgrafExport::run(const CartgrafRequest &request, const WorkingFolder &folder,
                                   const Progress &progress) const
{
    const auto report = [&](const QString &line) {
        if (progress)
            progress(line);
    };
    CartgrafResult result;

    const qint64 first = std::min<qint64>(request.firstCard, CardBank::kCardCount);
    const qint64 last = std::min<qint64>(request.firstCard + request.quantity - 1, CardBank::kCardCount);
    const int cardsPerLine = std::clamp(request.cardsPerLine, 1, CartgrafRecord::kMaxCardsPerLine);
    const bool singleFile = request.cardsPerFile >= request.quantity;
    const QByteArray header = CartgrafRecord::headerLine(cardsPerLine);
    const OutputNames names(folder);
    // The password cannot change during the export: its codes are prepared once.
    const AuthCodeWriter codes(m_authenticator);

    // Only the line being filled is held; it goes to the file as soon as it holds its cards.
    std::array<char, CartgrafRecord::kMaxLineBytes> line;
    char *lineEnd = line.data();
    int cardsInLine = 0;
    qint64 cardsInFile = 0;
    std::unique_ptr<CartgrafFile> file;
    QString fileName;

    const auto stop = [&]() {
        result.error = file->failure();
        return result; // the unfinished file is discarded with its temporary
    };

    for (qint64 card = first; first >= 1 && card <= last; ++card) {
        if (!file) {
            fileName = singleFile ? singleFileName() : fileNameFrom(card);
            file = std::make_unique<CartgrafFile>(names.pathFor(fileName));
            if (!file->open() || !file->write(header.constData(), header.size()))
                return stop();
        }
        lineEnd = CartgrafRecord::writeCard(lineEnd, int(card), m_bank, codes);
        ++cardsInLine;
        if (card < last && cardsInLine < cardsPerLine)
            continue;

        *lineEnd++ = '\r';
        *lineEnd++ = '\n';
        if (!file->write(line.data(), lineEnd - line.data()))
            return stop();
        lineEnd = line.data();
        cardsInLine = 0;
        // A short last line counts as a full one, as it always has; it only matters for the last file.
        cardsInFile += cardsPerLine;
        if (cardsInFile >= request.cardsPerFile || card == last) {
            if (!file->commit())
                return stop();
            result.files.append(fileName);
            report(QString::fromUtf8(kCartgrafFileWrittenPrefix) + fileName);
            file.reset();
            cardsInFile = 0;
        }
    }
    report(QString::fromUtf8(kCartgrafFinishedLine));
    return result;
}
