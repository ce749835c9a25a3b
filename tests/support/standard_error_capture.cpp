/*
 * Swaps standard error's descriptor for a temporary file's until written() or the destructor swaps
 * it back, and written() then returns the file's contents.
 */
#include "standard_error_capture.h"

#include <QFile>
#include <cstdio>
#include <unistd.h>

namespace quillox::testing {

StandardErrorCapture::StandardErrorCapture() {
    file_.open();
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    ::dup2(file_.handle(), STDERR_FILENO);
}

StandardErrorCapture::~StandardErrorCapture() {
    restore();
}

QByteArray StandardErrorCapture::written() {
    restore();
    QFile read(file_.fileName());
    read.open(QIODevice::ReadOnly);
    return read.readAll();
}

void StandardErrorCapture::restore() {
    if (saved_ < 0)
        return;
    // Flushing first puts stdio's buffered text into the file rather than into the restored
    // stream.
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    saved_ = -1;
}

} // namespace quillox::testing
