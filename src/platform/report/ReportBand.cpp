#include "platform/report/ReportBand.h"

ReportElement &ReportBand::add(ReportElement element)
{
    elements.push_back(std::move(element));
    return elements.back();
}

ReportElement *ReportBand::element(const QString &name)
{
    for (ReportElement &e : elements) {
        if (e.name.compare(name, Qt::CaseInsensitive) == 0)
            return &e;
    }
    return nullptr;
}

const ReportElement *ReportBand::element(const QString &name) const
{
    return const_cast<ReportBand *>(this)->element(name);
}
