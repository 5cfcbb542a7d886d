#include "manual/Manual.h"

namespace {

// Text as roff prints it: a backslash is roff's escape and a hyphen would be set as a typographic
// hyphen that cannot be copied back into a command line; a line that opens with a dot or an
// apostrophe would be read as a request.
QString roffText(const QString &text)
{
    QString escaped;
    for (const QString &line : text.split(u'\n')) {
        if (!escaped.isEmpty())
            escaped += u'\n';
        QString out = line;
        out.replace(u'\\', QLatin1String("\\e"));
        out.replace(u'-', QLatin1String("\\-"));
        if (out.startsWith(u'.') || out.startsWith(u'\''))
            out.prepend(QLatin1String("\\&"));
        escaped += out;
    }
    return escaped;
}

QString itemHeading(const ManualItem &item)
{
    QString heading = QLatin1String("\\fB") + roffText(item.term) + QLatin1String("\\fR");
    if (!item.arguments.isEmpty())
        heading += u' ' + roffText(item.arguments);
    return heading;
}

} // namespace

QString helpText(const Manual &manual)
{
    QString text;
    for (qsizetype i = 0; i < manual.usages.size(); ++i)
        text += (i == 0 ? QLatin1String("uso: ") : QLatin1String("     ")) + manual.program + u' ' +
                manual.usages[i] + u'\n';
    for (const ManualSection &section : manual.sections) {
        text += u'\n' + section.title + QLatin1String(":\n");
        for (const QString &paragraph : section.paragraphs)
            text += QLatin1String("  ") + paragraph + u'\n';
        for (const ManualItem &item : section.items) {
            text += QLatin1String("  ") + (item.term + u' ' + item.arguments).trimmed() +
                    QLatin1String("\n      ") + item.text + u'\n';
        }
    }
    return text;
}

QString manualPage(const Manual &manual, const QString &version)
{
    // The first line tells man(1) the page is UTF-8, for the accents of Portuguese.
    QString page = QLatin1String(".\\\" -*- coding: UTF-8 -*-\n");
    page += QStringLiteral(".TH %1 1 \"\" \"Quinara Pro %2\" \"Manual do Quinara Pro\"\n")
                .arg(roffText(manual.program.toUpper()), roffText(version));
    page += QLatin1String(".SH NOME\n") + roffText(manual.program) + QLatin1String(" \\- ") +
            roffText(manual.purpose) + u'\n';
    page += QLatin1String(".SH SINOPSE\n");
    for (qsizetype i = 0; i < manual.usages.size(); ++i) {
        if (i > 0)
            page += QLatin1String(".br\n");
        page += QLatin1String(".B ") + roffText(manual.program) + u'\n' + roffText(manual.usages[i]) + u'\n';
    }
    for (const ManualSection &section : manual.sections) {
        page += QLatin1String(".SH \"") + roffText(section.title.toUpper()) + QLatin1String("\"\n");
        for (const QString &paragraph : section.paragraphs)
            page += QLatin1String(".PP\n") + roffText(paragraph) + u'\n';
        for (const ManualItem &item : section.items)
            page += QLatin1String(".TP\n") + itemHeading(item) + u'\n' + roffText(item.text) + u'\n';
    }
    return page;
}
