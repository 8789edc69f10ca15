#include "platform/long_path.h"

#ifdef Q_OS_UNIX

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

// The folders on the way need only be searched, not read: a folder its user may pass through but
// not list still leads to what lies below it, as it does for a path taken in one call.
#if defined(O_PATH)
constexpr int kOnTheWay = O_PATH | O_DIRECTORY | O_CLOEXEC;
#elif defined(O_SEARCH)
constexpr int kOnTheWay = O_SEARCH | O_DIRECTORY | O_CLOEXEC;
#else
constexpr int kOnTheWay = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif

int OpenInStretches(const char* native, int flags)
{
    int at = AT_FDCWD;
    const auto leave = [&](int result) {
        const int error = errno;
        if (at != AT_FDCWD)
            ::close(at);
        errno = error;
        return result;
    };
    std::string rest(native);
    while (rest.size() >= size_t(PATH_MAX)) {
        // The longest stretch of whole names the system takes in one call.
        const size_t cut = rest.rfind('/', size_t(PATH_MAX) - 2);
        if (cut == std::string::npos) {
            errno = ENAMETOOLONG;
            return leave(-1);
        }
        const std::string stretch = cut == 0 ? std::string("/") : rest.substr(0, cut);
        const int next = ::openat(at, stretch.c_str(), kOnTheWay);
        if (next < 0)
            return leave(-1);
        if (at != AT_FDCWD)
            ::close(at);
        at = next;
        rest.erase(0, cut + 1);
    }
    return leave(::openat(at, rest.empty() ? "." : rest.c_str(), flags));
}

} // namespace

int OpenNativePath(const char* native, int flags)
{
    const int fd = ::open(native, flags);
    if (fd >= 0 || errno != ENAMETOOLONG)
        return fd;
    return OpenInStretches(native, flags);
}

#endif
