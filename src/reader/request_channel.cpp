/*
 * Reads framed requests, each with a document descriptor, from the program's socket and writes
 * framed image or failure answers back. Any read or write error, cut frame or undecodable body
 * exits the process with status 3 instead of returning, so callers only ever see whole requests or
 * the program's orderly close.
 */
#include "reader/request_channel.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

namespace quillox::reader {

namespace wire = platform::reader_wire;

namespace {

// _Exit skips destructors and atexit handlers, ending the reader at once with status 3.
[[noreturn]] void brokenChannel() {
    std::_Exit(3);
}

// Reads exactly size bytes; false at the end of the stream before the first.
bool readAll(int socket, std::uint8_t* into, std::size_t size) {
    std::size_t got = 0;
    while (got < size) {
        const ssize_t read = ::read(socket, into + got, size - got);
        // An end of stream after some bytes have arrived is a cut message and exits like any other
        // error; EINTR only retries.
        if (read > 0)
            got += std::size_t(read);
        else if (read == 0 && got == 0)
            return false;
        else if (!(read < 0 && errno == EINTR))
            brokenChannel();
    }
    return true;
}

} // namespace

std::optional<ReceivedRequest> RequestChannel::receive() {
    // The descriptor rides on the first byte of the message, so the prefix is read with it.
    std::uint8_t prefix[4];
    // Room for exactly one int descriptor; a message carrying more sets MSG_CTRUNC and is refused
    // below.
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))];
    iovec part{prefix, 1};
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    ssize_t got;
    // MSG_CMSG_CLOEXEC marks the received descriptor close-on-exec as it arrives.
    do
        got = ::recvmsg(socket_, &message, MSG_CMSG_CLOEXEC);
    while (got < 0 && errno == EINTR);
    // Zero bytes means the program closed its end, which ends the request loop normally.
    if (got == 0)
        return std::nullopt;
    if (got < 0)
        brokenChannel();
    ReceivedRequest received;
    const cmsghdr* header = CMSG_FIRSTHDR(&message);
    // A request without exactly one well-formed descriptor is still returned, with document left
    // invalid; the caller answers it with a failure.
    if (header && header->cmsg_level == SOL_SOCKET && header->cmsg_type == SCM_RIGHTS &&
        header->cmsg_len == CMSG_LEN(sizeof(int))) {
        int descriptor;
        std::memcpy(&descriptor, CMSG_DATA(header), sizeof descriptor);
        received.document = platform::Descriptor(descriptor);
    }
    // The remaining three length bytes must follow; a stream that ends before them exits too.
    if ((message.msg_flags & MSG_CTRUNC) || !readAll(socket_, prefix + 1, sizeof prefix - 1))
        brokenChannel();
    const std::uint32_t length = wire::frameLength(prefix);
    // Every request has the same fixed size, so any other length means a sender speaking another
    // protocol.
    if (length != wire::requestSize)
        brokenChannel();
    std::uint8_t body[wire::requestSize];
    if (!readAll(socket_, body, sizeof body))
        brokenChannel();
    try {
        received.request = wire::readRequest(body, sizeof body);
    } catch (const wire::BadMessage&) {
        brokenChannel();
    }
    return received;
}

void RequestChannel::answerImage(std::uint64_t jobId, const QImage& image, int pageCount) {
    // The header carries width, height and page count; the pixels follow row by row at width × 4
    // bytes, matching the four-byte pixels of the premultiplied ARGB images passed in.
    const auto header =
        wire::framedImageHeader(jobId, std::uint32_t(image.width()), std::uint32_t(image.height()),
                                std::uint32_t(pageCount));
    send(header.data(), header.size());
    for (int row = 0; row < image.height(); ++row)
        send(image.constScanLine(row), std::size_t(image.width()) * 4);
}

void RequestChannel::answerFailure(std::uint64_t jobId, const std::string& reason) {
    sendRaw(wire::framedFailure(jobId, reason));
}

void RequestChannel::sendRaw(const std::vector<std::uint8_t>& bytes) {
    send(bytes.data(), bytes.size());
}

void RequestChannel::send(const void* bytes, std::size_t size) {
    const auto* from = static_cast<const std::uint8_t*>(bytes);
    while (size > 0) {
        // MSG_NOSIGNAL turns a closed peer into an EPIPE error, which exits here, instead of a
        // SIGPIPE.
        const ssize_t put = ::send(socket_, from, size, MSG_NOSIGNAL);
        if (put > 0) {
            from += put;
            size -= std::size_t(put);
        } else if (!(put < 0 && errno == EINTR)) {
            brokenChannel();
        }
    }
}

} // namespace quillox::reader
