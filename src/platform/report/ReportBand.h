#pragma once

#include "platform/report/ReportElement.h"

#include <QHash>

#include <deque>

// A horizontal strip of a form printed as a whole: once (title, summary), at the top of every
// page (page header), per row (detail) or around the rows sharing a field's value (group header
// and footer). Its elements are drawn in the order they were added, later ones over earlier ones.
class ReportBand
{
public:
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
    qreal height = 0; // ReportPixel
    // Elements without a font of their own print in this one, colour included.
    ReportFont font;
    std::optional<QColor> background; // none: transparent
    ReportFrame frame;
    QString groupField; // GroupHeader: a new group starts where this field's value changes

    // References stay valid as elements are added.
    ReportElement &add(ReportElement element);
    const std::deque<ReportElement> &elements() const { return m_elements; }

    // The first element added under that name, matched without regard to case. The band hook looks
    // elements up for every band it prints, so names are indexed as elements are added; an element
    // keeps the name it was added with.
    ReportElement *element(const QString &name);
    const ReportElement *element(const QString &name) const;

    // Title, page header and summary span the page's whole printable width; the other bands are
    // as wide as one page column and fill the columns.
    bool spansColumns() const
    {
        return kind == Kind::Title || kind == Kind::PageHeader || kind == Kind::Summary;
    }

private:
    std::deque<ReportElement> m_elements;
    QHash<QString, qsizetype> m_index; // case-folded name: place in m_elements
};
