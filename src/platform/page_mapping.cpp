#include "platform/page_mapping.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23 // Linux 5.14; older headers lack the name, older kernels refuse it
#endif
#endif

bool MapPagesForWriting(void* room, std::size_t bytes)
{
#if defined(__linux__)
    // Only whole pages: the partial pages at either end are mapped at their first write.
    static const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t begin = (std::uintptr_t(room) + page - 1) & ~(page - 1);
    const std::uintptr_t end = (std::uintptr_t(room) + bytes) & ~(page - 1);
    if (end <= begin)
        return true;
    return madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE) == 0;
#else
    (void)room;
    (void)bytes;
    return false;
#endif
}
