#include "platform/report/ReportBand.h"

ReportElement &ReportBand::add(ReportElement element)
{
    // The first element of a name keeps it, as a search in drawing order would find it.
    const QString key = element.name.toCaseFolded();
    if (!m_index.contains(key))
        m_index.insert(key, qsizetype(m_elements.size()));
    m_elements.push_back(std::move(element));
    return m_elements.back();
}

ReportElement *ReportBand::element(const QString &name)
{
    const auto found = m_index.constFind(name.toCaseFolded());
    return found == m_index.cend() ? nullptr : &m_elements[size_t(*found)];
}

const ReportElement *ReportBand::element(const QString &name) const
{
    return const_cast<ReportBand *>(this)->element(name);
}
