#pragma once

namespace quillox::reader {

// Loads and initialises what previews use (the image plugins, the MIME database, poppler,
// fontconfig and Qt's fonts) before the system call filter is in place, so that no document
// decides what gets loaded, and none of it first runs under the filter.
void warmUpLibraries();

} // namespace quillox::reader
