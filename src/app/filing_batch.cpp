/*
 * Keeps a batch's paths and a 1-based position, so the window's file is paths_[position_ - 1].
 */
#include "app/filing_batch.h"

namespace quillox::app {

void FilingBatch::start(const QStringList& paths) {
    paths_ = paths;
    position_ = paths_.isEmpty() ? 0 : 1;
}

std::optional<QString> FilingBatch::next() {
    if (position_ >= total()) {
        paths_.clear();
        position_ = 0;
        return std::nullopt;
    }
    return paths_[position_++];
}

void FilingBatch::skipRest() {
    // Cutting to position_ makes total() equal position(), so next() ends the batch.
    paths_ = paths_.mid(0, position_);
}

} // namespace quillox::app
