/*
 * Keeps row ids in the narrowest vector that fits them, switching once to 64-bit storage.
 * push_back calls widen() on the first id below zero or above the 32-bit maximum. Every reader
 * checks m_wide to pick the live vector, and find() skips the search for ids a narrow list cannot
 * hold.
 */
#include "platform/RowIdList.h"

#include <algorithm>
#include <limits>

void RowIdList::release()
{
    // Swapping with empty vectors frees the capacity too, which clear() keeps; the list is narrow
    // again afterwards.
    std::vector<std::uint32_t>().swap(m_ids);
    std::vector<qint64>().swap(m_wideIds);
    m_wide = false;
}

void RowIdList::clear()
{
    // Keeps the current width and the reserved room, so a refill of the same table does not
    // reallocate.
    m_ids.clear();
    m_wideIds.clear();
}

void RowIdList::reserve(size_t count)
{
    if (m_wide)
        m_wideIds.reserve(count);
    else
        m_ids.reserve(count);
}

void RowIdList::push_back(qint64 id)
{
    // For example, -1 or 4294967296 turns the list wide before it is stored; 4294967295 still
    // fits.
    if (!m_wide && (id < 0 || id > std::numeric_limits<std::uint32_t>::max()))
        widen();
    if (m_wide)
        m_wideIds.push_back(id);
    else
        m_ids.push_back(std::uint32_t(id));
}

void RowIdList::erase(size_t i)
{
    if (m_wide)
        m_wideIds.erase(m_wideIds.begin() + qsizetype(i));
    else
        m_ids.erase(m_ids.begin() + qsizetype(i));
}

std::optional<size_t> RowIdList::find(qint64 id) const
{
    if (m_wide) {
        const auto it = std::find(m_wideIds.begin(), m_wideIds.end(), id);
        return it == m_wideIds.end() ? std::nullopt : std::optional(size_t(it - m_wideIds.begin()));
    }
    // A narrow list holds no id outside the 32-bit range, so such an id is absent without a
    // search.
    if (id < 0 || id > std::numeric_limits<std::uint32_t>::max())
        return std::nullopt;
    const auto it = std::find(m_ids.begin(), m_ids.end(), std::uint32_t(id));
    return it == m_ids.end() ? std::nullopt : std::optional(size_t(it - m_ids.begin()));
}

// The narrow ids move over once, in the room the walk reserved for them all.
void RowIdList::widen()
{
    // Room for one more than the narrow ids, so the push_back that triggered the widening does not
    // reallocate.
    m_wideIds.reserve(std::max(m_ids.capacity(), m_ids.size() + 1));
    m_wideIds.assign(m_ids.begin(), m_ids.end());
    std::vector<std::uint32_t>().swap(m_ids);
    m_wide = true;
}
