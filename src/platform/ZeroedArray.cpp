#include "platform/ZeroedArray.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstring>
#include <new>

namespace {

constexpr size_t kHugePage = size_t(2) << 20;

size_t roundUp(size_t value, size_t unit)
{
    return (value + unit - 1) / unit * unit;
}

} // namespace

ZeroedMemory::ZeroedMemory(size_t bytes) : m_bytes(roundUp(bytes == 0 ? 1 : bytes, kHugePage))
{
    // Anonymous memory comes zeroed. Huge pages need an aligned range: map one page more than
    // needed and give back the slack on both sides.
    const size_t mapped = m_bytes + kHugePage;
    void *raw = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = roundUp(start, kHugePage);
    if (aligned > start)
        munmap(raw, aligned - start);
    const size_t tail = start + mapped - (aligned + m_bytes);
    if (tail > 0)
        munmap(reinterpret_cast<void *>(aligned + m_bytes), tail);
    m_data = reinterpret_cast<void *>(aligned);
    madvise(m_data, m_bytes, MADV_HUGEPAGE); // a wish: without huge pages the memory works the same
}

ZeroedMemory::~ZeroedMemory()
{
    munmap(m_data, m_bytes);
}

void ZeroedMemory::zero()
{
    if (madvise(m_data, m_bytes, MADV_DONTNEED) != 0)
        std::memset(m_data, 0, m_bytes);
}
