#pragma once

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

// Reads barcodes the way a scanner at the validation desk would, through zbarimg limited to
// Interleaved 2 of 5. zbarimg comes with the test dependencies (scripts/setup-deps --for-tests):
// a test that needs it fails, rather than skips, when it is missing.
namespace BarcodeReader {

inline QString zbarimg()
{
    return QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
}

// The texts zbarimg reads in the image file, one per barcode found.
inline QStringList readFile(const QString &path)
{
    QProcess process;
    process.start(zbarimg(),
                  {QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("--set"),
                   QStringLiteral("*.enable=0"), QStringLiteral("--set"), QStringLiteral("i25.enable=1"),
                   // zbar ignores I2/5 symbols under six digits unless told otherwise.
                   QStringLiteral("--set"), QStringLiteral("i25.min-length=2"), path});
    if (!process.waitForFinished(30000))
        return {};
    return QString::fromLatin1(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

// Puts the barcode on white paper with a quiet zone around it, as on a printed card, and reads it.
inline QStringList readImage(const QImage &barcode, int quietZone = 20)
{
    QImage paper(barcode.width() + 2 * quietZone, barcode.height() + 2 * quietZone, QImage::Format_RGB32);
    paper.fill(Qt::white);
    QPainter painter(&paper);
    painter.drawImage(quietZone, quietZone, barcode);
    painter.end();

    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("barras.png"));
    if (!paper.save(path, "PNG"))
        return {};
    return readFile(path);
}

// The texts read from a whole printed page, each barcode once however often it is printed.
inline QStringList readPage(const QImage &page)
{
    QTemporaryDir dir;
    // Grey levels are all a scanner sees, and an uncompressed file is quick to write and read.
    const QString path = QDir(dir.path()).filePath(QStringLiteral("folha.pgm"));
    if (!page.convertToFormat(QImage::Format_Grayscale8).save(path, "PGM"))
        return {};
    QStringList read = readFile(path);
    read.removeDuplicates();
    read.sort();
    return read;
}

// What each of the barcodes reads on its own, read in one go: side by side on white paper, each
// with a quiet zone, sorted.
inline QStringList readEach(const QList<QImage> &barcodes, int quietZone = 20)
{
    int width = quietZone, height = 0;
    for (const QImage &barcode : barcodes) {
        width += barcode.width() + quietZone;
        height = std::max(height, barcode.height());
    }
    QImage paper(width, height + 2 * quietZone, QImage::Format_RGB32);
    paper.fill(Qt::white);
    QPainter painter(&paper);
    int x = quietZone;
    for (const QImage &barcode : barcodes) {
        painter.drawImage(x, quietZone, barcode);
        x += barcode.width() + quietZone;
    }
    painter.end();
    return readPage(paper);
}

// What a scanner reads back from the barcode of the digits: an odd count gets its leading zero.
inline QString scannedForm(const QString &digits)
{
    return digits.size() % 2 == 0 ? digits : u'0' + digits;
}

} // namespace BarcodeReader
