#include "reader/process_limits.h"

#include <algorithm>
#include <cerrno>
#include <malloc.h>
#include <stdexcept>
#include <sys/resource.h>

namespace quillox::reader {

namespace {

constexpr int readerNiceness = 10;
constexpr rlim_t addressSpaceLimit = rlim_t(1) << 30;
constexpr int keptFreeMemory = 256 << 20;

// The sanitizers reserve terabytes of address space for their shadow memory, which any such
// limit would refuse.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif
#else
constexpr bool sanitized = false;
#endif

} // namespace

void limitProcess() {
    errno = 0;
    const int niceness = ::getpriority(PRIO_PROCESS, 0);
    if (errno != 0 ||
        (niceness < readerNiceness && ::setpriority(PRIO_PROCESS, 0, readerNiceness) != 0))
        throw std::runtime_error("cannot lower its priority");
    if (sanitized)
        return;
    // A tighter limit the user set already stays; the hard limit too, so that nothing in the
    // reader can raise it again.
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) != 0)
        throw std::runtime_error("cannot read its address space limit");
    limit.rlim_cur = limit.rlim_max = std::min(limit.rlim_max, addressSpaceLimit);
    if (::setrlimit(RLIMIT_AS, &limit) != 0)
        throw std::runtime_error("cannot limit its address space");
    // A scanned page's pixels are tens of megabytes, allocated anew by every job. Given back to
    // the system when freed, they come back as fresh pages, which cost more than decoding the
    // picture; kept, the next job reuses them. An idle reader ends, which returns them all.
    if (::mallopt(M_MMAP_MAX, 0) != 1 || ::mallopt(M_TRIM_THRESHOLD, keptFreeMemory) != 1)
        throw std::runtime_error("cannot keep freed memory for the next job");
}

} // namespace quillox::reader
