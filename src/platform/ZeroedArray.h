#pragma once

#include <cstddef>
#include <type_traits>

// A fixed number of plain values, all zero at first, in memory that the kernel may back with huge
// pages. Big tables filled once (the card bank, the register's index) would otherwise take one
// page fault per 4 KB touched, and on a virtual machine those faults cost more than the filling
// itself. Untouched parts take no memory.
class ZeroedMemory
{
public:
    explicit ZeroedMemory(size_t bytes);
    ~ZeroedMemory();
    ZeroedMemory(const ZeroedMemory &) = delete;
    ZeroedMemory &operator=(const ZeroedMemory &) = delete;

    void *data() const { return m_data; }
    // Zero again, handing the pages back until they are next touched.
    void zero();

private:
    void *m_data = nullptr;
    size_t m_bytes = 0;
};

template <class T> class ZeroedArray
{
    static_assert(std::is_trivially_copyable_v<T>, "the values start as zero bytes");

public:
    explicit ZeroedArray(size_t count) : m_memory(count * sizeof(T)), m_count(count) {}

    T &operator[](size_t index) { return data()[index]; }
    const T &operator[](size_t index) const { return data()[index]; }
    size_t size() const { return m_count; }
    T *begin() { return data(); }
    T *end() { return data() + m_count; }
    void zero() { m_memory.zero(); }

private:
    T *data() const { return static_cast<T *>(m_memory.data()); }

    ZeroedMemory m_memory;
    size_t m_count;
};
