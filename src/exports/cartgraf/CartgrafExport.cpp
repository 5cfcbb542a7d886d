#include "exports/cartgraf/CartgrafExport.h"

#include "carddata/CardBank.h"
#include "exports/cartgraf/CartgrafRecord.h"
#include "platform/WorkingFolder.h"

#include <QDir>
#include <QHash>
#include <QSaveFile>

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
        const QStringList entries = m_dir.entryList({QStringLiteral("cartgraf*.csv")}, QDir::Files | QDir::Hidden,
                                                    QDir::NoSort);
        for (const QString &entry : entries) {
            const QString key = entry.toUpper();
            if (!m_existing.contains(key) || entry == key)
                m_existing.insert(key, entry);
        }
    }

    QString pathFor(const QString &name) const { return m_dir.filePath(m_existing.value(name.toUpper(), name)); }

private:
    QDir m_dir;
    QHash<QString, QString> m_existing;
};

// One CARTGRAF file on its way to the disk. QSaveFile writes a temporary file beside it and puts it
// in place only on commit, so a file that fails is never seen half-written.
class OutputFile
{
public:
    OutputFile(QString name, const QString &path) : m_name(std::move(name)), m_file(path) {}

    const QString &name() const { return m_name; }
    bool open() { return m_file.open(QIODevice::WriteOnly) || fail(); }
    bool write(const char *data, qint64 size) { return m_file.write(data, size) == size || fail(); }

    bool commit()
    {
        // QSaveFile::commit() overlooks a failure of its own last flush (the disk filling up on the
        // final block) and would put the truncated file in place; so flush here and give up on the
        // file when that fails.
        if (!m_file.flush()) {
            fail();
            m_file.cancelWriting();
            return false;
        }
        return m_file.commit() || fail();
    }

    QString failure() const
    {
        return QStringLiteral("Não foi possível gravar o arquivo %1: %2")
            .arg(QDir::toNativeSeparators(m_file.fileName()), m_reason);
    }

private:
    bool fail()
    {
        m_reason = m_file.errorString();
        return false;
    }

    QString m_name;
    QSaveFile m_file;
    QString m_reason;
};

}  // namespace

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

    // Only the line being filled is held; it goes to the file as soon as it holds its cards.
    std::array<char, CartgrafRecord::kMaxLineBytes> line;
    char *lineEnd = line.data();
    int cardsInLine = 0;
    qint64 cardsInFile = 0;
    std::unique_ptr<OutputFile> file;

    const auto stop = [&]() {
        result.error = file->failure();
        return result;  // the unfinished file is discarded with its temporary
    };

    for (qint64 card = first; first >= 1 && card <= last; ++card) {
        if (!file) {
            const QString name = singleFile ? singleFileName() : fileNameFrom(card);
            file = std::make_unique<OutputFile>(name, names.pathFor(name));
            if (!file->open() || !file->write(header.constData(), header.size()))
                return stop();
        }
        lineEnd = CartgrafRecord::writeCard(lineEnd, int(card), m_bank, m_authenticator);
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
            result.files.append(file->name());
            report(QString::fromUtf8(kCartgrafFileWrittenPrefix) + file->name());
            file.reset();
            cardsInFile = 0;
        }
    }
    report(QString::fromUtf8(kCartgrafFinishedLine));
    return result;
}
