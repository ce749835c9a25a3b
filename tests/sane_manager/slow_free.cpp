// Loaded into the SANE helper with LD_PRELOAD: memory is freed under a lock held for a while,
// as a busy allocator holds its own. The lock is taken and given back by hand, with no cleanup
// on the way out, like the C library's: a thread cancelled in the middle leaves it held, as it
// would leave the allocator's.
#include <chrono>
#include <pthread.h>

extern "C" void __libc_free(void* pointer);

namespace {
pthread_mutex_t freeing = PTHREAD_MUTEX_INITIALIZER;
}

extern "C" void free(void* pointer) {
    if (!pointer)
        return;
    ::pthread_mutex_lock(&freeing);
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(300);
    while (std::chrono::steady_clock::now() < until) {
    }
    __libc_free(pointer);
    ::pthread_mutex_unlock(&freeing);
}
