#pragma once

#include <QtGlobal>

#include <cstdint>
#include <optional>
#include <vector>

// The row ids of a table in the order it is walked. A winners table can hold ten million rows
// and the ids of the tables this program writes stay far below four thousand million, so each id
// takes four bytes; a file from elsewhere holding a larger or a negative id takes eight for all.
class RowIdList
{
public:
    size_t size() const { return m_wide ? m_wideIds.size() : m_ids.size(); }
    bool empty() const { return size() == 0; }
    qint64 operator[](size_t i) const { return m_wide ? m_wideIds[i] : qint64(m_ids[i]); }

    // Emptied, and its memory given back.
    void release();
    void clear();
    void reserve(size_t count);
    void push_back(qint64 id);
    void erase(size_t i);
    std::optional<size_t> find(qint64 id) const;

private:
    void widen();

    std::vector<std::uint32_t> m_ids;
    std::vector<qint64> m_wideIds;
    bool m_wide = false;
};
