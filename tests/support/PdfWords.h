#pragma once

// The words of a PDF page as poppler's pdftotext places them, for tests that check what a report
// printed and where.
#include <QList>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// The tool's standard output, empty when it failed or did not finish within 30 seconds.
inline QString runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

struct PdfWord
{
    QString text;
    QRectF box; // in report pixels (1/96 inch) from the paper's top-left corner
};

// The words of a page, the first unless told (pages count from 1).
inline QList<PdfWord> pdfWords(const QString &path, int page = 1)
{
    const QString number = QString::number(page);
    const QString html =
        runTool(QStringLiteral("pdftotext"), {"-bbox", "-f", number, "-l", number, path, "-"});
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<PdfWord> words;
    const qreal toPixels = 96.0 / 72.0;
    auto it = word.globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QPointF topLeft(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF bottomRight(m.captured(3).toDouble(), m.captured(4).toDouble());
        words.append({m.captured(5), QRectF(topLeft * toPixels, bottomRight * toPixels)});
    }
    return words;
}
