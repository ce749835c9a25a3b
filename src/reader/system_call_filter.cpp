#include "reader/system_call_filter.h"

#include <cerrno>
#include <fcntl.h>
#include <initializer_list>
#include <memory>
#include <seccomp.h>
#include <stdexcept>
#include <unistd.h>

namespace quillox::reader {

namespace {

using Filter = std::unique_ptr<void, decltype(&seccomp_release)>;

void add(const Filter& filter, std::uint32_t action, int call,
         std::initializer_list<scmp_arg_cmp> conditions = {}) {
    if (seccomp_rule_add_array(filter.get(), action, call, unsigned(conditions.size()),
                               conditions.begin()) != 0)
        throw std::runtime_error("cannot build its system call filter");
}

} // namespace

// What is refused, and how. The libraries a preview runs try some of these in passing and go
// on when refused: fontconfig writes its cache and makes its folder, Qt and GLib may open a
// file for writing or look for a socket. Those get EPERM, as a read-only file system or a
// sandbox would answer, so that a real PDF with text still previews (the tests render one
// under the filter). Nothing in a preview runs a program, traces or writes into another
// process; a reader that tries has been taken over by a document, and is killed on the spot.
void installSystemCallFilter() {
    const Filter filter(seccomp_init(SCMP_ACT_ALLOW), &seccomp_release);
    if (!filter || seccomp_attr_set(filter.get(), SCMP_FLTATR_CTL_TSYNC, 1) != 0)
        throw std::runtime_error("cannot build its system call filter");
    const auto refused = SCMP_ACT_ERRNO(EPERM);

    for (const int flag : {O_WRONLY, O_RDWR, O_CREAT, O_TRUNC}) {
        const scmp_datum_t bit = scmp_datum_t(flag);
        add(filter, refused, SCMP_SYS(open), {SCMP_A1(SCMP_CMP_MASKED_EQ, bit, bit)});
        add(filter, refused, SCMP_SYS(openat), {SCMP_A2(SCMP_CMP_MASKED_EQ, bit, bit)});
    }
    // openat2 keeps its flags behind a pointer, which a filter cannot read; ENOSYS sends
    // callers back to openat.
    add(filter, SCMP_ACT_ERRNO(ENOSYS), SCMP_SYS(openat2));
    // io_uring would open and write files without passing through the calls above.
    add(filter, SCMP_ACT_ERRNO(ENOSYS), SCMP_SYS(io_uring_setup));
    for (const int call :
         {SCMP_SYS(creat),       SCMP_SYS(mkdir),       SCMP_SYS(mkdirat),   SCMP_SYS(mknod),
          SCMP_SYS(mknodat),     SCMP_SYS(rename),      SCMP_SYS(renameat),  SCMP_SYS(renameat2),
          SCMP_SYS(unlink),      SCMP_SYS(unlinkat),    SCMP_SYS(rmdir),     SCMP_SYS(link),
          SCMP_SYS(linkat),      SCMP_SYS(symlink),     SCMP_SYS(symlinkat), SCMP_SYS(truncate),
          SCMP_SYS(chmod),       SCMP_SYS(fchmodat),    SCMP_SYS(chown),     SCMP_SYS(lchown),
          SCMP_SYS(fchownat),    SCMP_SYS(utimensat),   SCMP_SYS(setxattr),  SCMP_SYS(lsetxattr),
          SCMP_SYS(removexattr), SCMP_SYS(lremovexattr)})
        add(filter, refused, call);
    // The socket to the program came from the program already connected; it needs no more.
    for (const int call : {SCMP_SYS(socket), SCMP_SYS(socketpair), SCMP_SYS(connect),
                           SCMP_SYS(bind), SCMP_SYS(listen), SCMP_SYS(accept), SCMP_SYS(accept4)})
        add(filter, refused, call);
    // Signals only to itself (abort() raises one): the reader shares the program's process
    // group, which kill(0, …) would reach.
    const scmp_datum_t self = scmp_datum_t(::getpid());
    for (const int call :
         {SCMP_SYS(kill), SCMP_SYS(tgkill), SCMP_SYS(rt_sigqueueinfo), SCMP_SYS(rt_tgsigqueueinfo)})
        add(filter, refused, call, {SCMP_A0(SCMP_CMP_NE, self)});
    add(filter, refused, SCMP_SYS(tkill));
    add(filter, refused, SCMP_SYS(pidfd_send_signal));
    for (const int call : {SCMP_SYS(execve), SCMP_SYS(execveat), SCMP_SYS(ptrace),
                           SCMP_SYS(process_vm_readv), SCMP_SYS(process_vm_writev)})
        add(filter, SCMP_ACT_KILL_PROCESS, call);

    if (seccomp_load(filter.get()) != 0)
        throw std::runtime_error("cannot install its system call filter");
}

} // namespace quillox::reader
