/*
 * Ends the process at once, except in builds with the address sanitizer.
 */
#include "platform/process_end.h"

#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#define MARROWQUILL_LEAKS_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MARROWQUILL_LEAKS_CHECKED 1
#endif
#endif

void ExitWithoutTeardown(int status)
{
#if !defined(MARROWQUILL_LEAKS_CHECKED)
    // _Exit need not flush stdio buffers, so this comes first.
    std::fflush(nullptr);
    std::_Exit(status);
#else
    (void)status;
#endif
}
