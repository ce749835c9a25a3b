#pragma once

#include "platform/descriptor.h"
#include "platform/reader_wire.h"

#include <QImage>
#include <optional>
#include <string>

namespace quillox::reader {

// A request and the document it came with (not valid when none came).
struct ReceivedRequest {
    platform::reader_wire::Request request;
    platform::Descriptor document;
};

// The reader's end of the socket to the program. A broken or malformed message ends the
// reader: the program that sent it is not one it can talk to.
class RequestChannel {
public:
    explicit RequestChannel(int socket) : socket_(socket) {}

    // The next request, or nothing once the program has closed its end.
    std::optional<ReceivedRequest> receive();
    void answerImage(std::uint64_t jobId, const QImage& image, int pageCount);
    void answerFailure(std::uint64_t jobId, const std::string& reason);
    // Sends bytes as they are, framed or not: for the test switch that sends nonsense.
    void sendRaw(const std::vector<std::uint8_t>& bytes);

private:
    void send(const void* bytes, std::size_t size);

    int socket_;
};

} // namespace quillox::reader
