#pragma once

#include <QStringList>
#include <optional>

namespace quillox::app {

// Files handed over together, filed one after another in the new document window: which of
// them the window holds, and how many there are.
class FilingBatch {
public:
    // The batch of these files, the first of which the window takes now.
    void start(const QStringList& paths);
    // The file after the one the window held, which the window takes now; none at the batch's
    // end, which leaves it empty.
    std::optional<QString> next();
    // The rest is not filed: the batch ends with the file the window holds.
    void skipRest();

    // The window's file counted from 1, and the batch's size; 0 of 0 without a batch.
    int position() const { return position_; }
    int total() const { return int(paths_.size()); }

private:
    QStringList paths_;
    int position_ = 0;
};

} // namespace quillox::app
