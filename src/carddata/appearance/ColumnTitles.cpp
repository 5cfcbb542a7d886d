/*
 * Stores the titles, then hands them to every joined receiver.
 */
#include "carddata/appearance/ColumnTitles.h"

void ColumnTitles::announce(const QStringList &titles)
{
    m_titles = titles;
    emit announced(m_titles);
}
