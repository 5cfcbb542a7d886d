/*
 * Makes ReportFont values, works out their height in ReportPixel and turns them into QFonts for a
 * given paint device. A family missing on this machine is swapped for an installed
 * metric-compatible one.
 */
#include "platform/report/ReportFont.h"

#include "platform/report/ReportUnits.h"

#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QPaintDevice>

ReportFont ReportFont::points(const QString &family, qreal size, bool bold)
{
    ReportFont font;
    font.family = family;
    font.size = size;
    font.bold = bold;
    return font;
}

ReportFont ReportFont::pixels(const QString &family, qreal size, bool bold)
{
    // Built through points() so family, size and boldness are set the same way; only the unit
    // differs.
    ReportFont font = points(family, size, bold);
    font.unit = Unit::Pixel;
    return font;
}

qreal ReportFont::pixelSize() const
{
    // Points are 1/72 inch: at 96 ReportPixel per inch, 12 pt comes to 12 * 96 / 72 = 16.
    return unit == Unit::Pixel ? size : size * kReportPixelsPerInch / 72.0;
}

QString installedFamily(const QString &family)
{
    static const QHash<QString, QString> standIns = {
        {QStringLiteral("arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("courier new"), QStringLiteral("Liberation Mono")},
        {QStringLiteral("consolas"), QStringLiteral("Liberation Mono")},
        {QStringLiteral("lucida console"), QStringLiteral("Liberation Mono")},
    };
    // Answers are kept for the life of the process, keyed by the exact spelling asked for, so the
    // font database is asked once per spelling.
    static QHash<QString, QString> resolved;
    const auto known = resolved.constFind(family);
    if (known != resolved.cend())
        return *known;

    QString result = family;
    const QString standIn = standIns.value(family.toLower());
    // The replacement is looked up case-insensitively and used only when the named family is
    // absent and the replacement is present; otherwise the name comes back as given.
    if (!standIn.isEmpty() && !QFontDatabase::hasFamily(family) && QFontDatabase::hasFamily(standIn))
        result = standIn;
    resolved.insert(family, result);
    return result;
}

QFont toQFont(const ReportFont &font, const QPaintDevice *device)
{
    QFont result(installedFamily(font.family));
    const int dpi = device ? device->logicalDpiY() : int(kReportPixelsPerInch);
    // On a 96 dpi device a 16 ReportPixel font gets 12 pt, on a 300 dpi device 3.84 pt; a null
    // device is taken at kReportPixelsPerInch.
    result.setPointSizeF(font.pixelSize() * 72.0 / dpi);
    result.setBold(font.bold);
    result.setItalic(font.italic);
    result.setUnderline(font.underline);
    // Unhinted outlines scale linearly, so a text takes the same share of its box in the preview at
    // any zoom, in the PDF and on paper.
    result.setHintingPreference(QFont::PreferNoHinting);
    return result;
}
