#pragma once

#include "reader/request_channel.h"

#include <QByteArray>

namespace quillox::reader {

// With --test-faults, a document that begins "quillox-test-fault " followed by one of these
// makes its job misbehave, so that tests can watch the program cope and the filter refuse:
//   crash          abort
//   hang           sleep for ever
//   write PATH     create and write the file PATH
//   run PATH       run the program PATH
//   socket         make a socket
//   oversized      answer with an image larger than asked for
// Returns false for any other document; otherwise the job was answered or never will be.
bool runTestFault(const QByteArray& head, const platform::reader_wire::Request& request,
                  RequestChannel& channel);

} // namespace quillox::reader
