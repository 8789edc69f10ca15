#include "platform/process_end.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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

bool StandardOutputWritten(QString* error)
{
    errno = 0;
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return true;
    // A write that failed before left no reason behind: one more byte of the already broken output
    // asks the system again.
    if (errno == 0) {
        std::clearerr(stdout);
        if (std::fputc('\n', stdout) != EOF && std::fflush(stdout) == 0)
            errno = EIO;
    }
    const int reason = errno == 0 ? EIO : errno;
    if (error)
        *error = QString::fromLocal8Bit(std::strerror(reason));
    return false;
}
