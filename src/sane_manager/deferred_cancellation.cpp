// Many SANE drivers read the device on a thread of their own, make that thread cancellable at
// any instruction and cancel it when a frame ends or is cancelled. A thread cancelled inside
// the allocator leaves the allocator's lock held, and the helper's next allocation waits
// forever. The helper's own definition of pthread_setcanceltype, which the drivers' calls bind
// to, makes every such cancellation deferred: the thread still ends at its next read, write or
// wait, never in the middle of another call.
#include <dlfcn.h>
#include <pthread.h>

extern "C" int pthread_setcanceltype(int, int* previous) {
    using SetCancelType = int (*)(int, int*);
    static const auto systems =
        reinterpret_cast<SetCancelType>(::dlsym(RTLD_NEXT, "pthread_setcanceltype"));
    return systems(PTHREAD_CANCEL_DEFERRED, previous);
}
