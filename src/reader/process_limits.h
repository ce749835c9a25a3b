#pragma once

namespace quillox::reader {

// Lowers the reader's priority below the program's and caps its address space, so that a
// document that makes a parser run away costs the desktop little and cannot exhaust memory;
// memory freed within that limit is kept for the next job.
// Throws std::runtime_error saying what it could not do.
void limitProcess();

} // namespace quillox::reader
