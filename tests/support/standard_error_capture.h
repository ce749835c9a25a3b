#pragma once

#include <QByteArray>
#include <QTemporaryFile>

namespace quillox::testing {

// What the process writes to standard error while the object lives.
class StandardErrorCapture {
public:
    StandardErrorCapture();
    ~StandardErrorCapture();
    StandardErrorCapture(const StandardErrorCapture&) = delete;
    StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;

    // Ends the capture and returns what was written.
    QByteArray written();

private:
    void restore();

    QTemporaryFile file_;
    int saved_ = -1;
};

} // namespace quillox::testing
