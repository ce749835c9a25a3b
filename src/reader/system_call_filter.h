#pragma once

namespace quillox::reader {

// Installs the reader's seccomp filter on every thread of the process: from then on it may
// read, draw and answer, but not write or make files, make sockets, run programs or reach
// other processes. Throws std::runtime_error when the filter cannot be installed.
void installSystemCallFilter();

} // namespace quillox::reader
