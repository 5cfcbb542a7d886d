#pragma once

#include "platform/report/ReportElement.h"

#include <deque>

// A horizontal strip of a form printed as a whole: once (title, summary), at the top of every
// page (page header), per row (detail) or around the rows sharing a field's value (group header
// and footer). Its elements are drawn in the order they were added, later ones over earlier ones.
struct ReportBand
{
    enum class Kind
    {
        Title,
        PageHeader,
        GroupHeader,
        Detail,
        GroupFooter,
        Summary
    };

    Kind kind = Kind::Detail;
    QString name;
    qreal height = 0;  // ReportPixel
    // Elements without a font of their own print in this one, colour included.
    ReportFont font;
    std::optional<QColor> background;  // none: transparent
    ReportFrame frame;
    QString groupField;  // GroupHeader: a new group starts where this field's value changes

    // References stay valid as elements are added.
    std::deque<ReportElement> elements;

    ReportElement &add(ReportElement element);
    ReportElement *element(const QString &name);
    const ReportElement *element(const QString &name) const;

    // Title, page header and summary span the page's whole printable width; the other bands are
    // as wide as one page column and fill the columns.
    bool spansColumns() const
    {
        return kind == Kind::Title || kind == Kind::PageHeader || kind == Kind::Summary;
    }
};
