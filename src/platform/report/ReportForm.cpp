/*
 * Holds a form's bands in a deque and finds bands and elements by kind or name, searching the
 * bands in the order they were first added.
 */
#include "platform/report/ReportForm.h"

ReportForm::ReportForm(QString name) : m_name(std::move(name)) {}

ReportBand &ReportForm::addBand(ReportBand::Kind kind, const QString &name, qreal height)
{
    ReportBand fresh;
    fresh.kind = kind;
    fresh.name = name;
    fresh.height = height;
    // A kind already present is overwritten in place: it keeps its position among the bands and
    // loses its old elements.
    if (ReportBand *existing = band(kind)) {
        *existing = std::move(fresh);
        return *existing;
    }
    // push_back on a deque keeps references to the earlier bands valid.
    m_bands.push_back(std::move(fresh));
    return m_bands.back();
}

ReportBand *ReportForm::band(ReportBand::Kind kind)
{
    for (ReportBand &b : m_bands) {
        if (b.kind == kind)
            return &b;
    }
    return nullptr;
}

const ReportBand *ReportForm::band(ReportBand::Kind kind) const
{
    // The const overloads reuse the mutable search; nothing is changed through the cast.
    return const_cast<ReportForm *>(this)->band(kind);
}

ReportBand *ReportForm::band(const QString &name)
{
    for (ReportBand &b : m_bands) {
        if (b.name.compare(name, Qt::CaseInsensitive) == 0)
            return &b;
    }
    return nullptr;
}

ReportElement *ReportForm::element(const QString &name)
{
    for (ReportBand &b : m_bands) {
        if (ReportElement *found = b.element(name))
            return found;
    }
    return nullptr;
}

const ReportElement *ReportForm::element(const QString &name) const
{
    return const_cast<ReportForm *>(this)->element(name);
}

void ReportForm::runBandHook(const BandPrint &print)
{
    if (m_hook)
        m_hook(*this, print);
}
