#pragma once

#include "platform/reader_wire.h"

#include <QString>
#include <chrono>
#include <stdexcept>
#include <string>
#include <sys/types.h>

namespace quillox::content {

// The job could not be done by this reader, which has been ended and reaped; the text says
// why ("it took too long", "the reader stopped: Segmentation fault").
class ReaderFailed : public std::runtime_error {
public:
    explicit ReaderFailed(const QString& reason) : std::runtime_error(reason.toStdString()) {}
};

// Asked to stop while it waited: the reader has been ended.
class ReaderInterrupted : public std::runtime_error {
public:
    ReaderInterrupted() : std::runtime_error("interrupted") {}
};

// One running quillox-reader and our end of its socket. Used by one thread.
class ReaderProcess {
public:
    // Throws ReaderFailed when the program cannot be started.
    ReaderProcess(const QString& program, bool testFaults);
    // Closes the socket, which ends an idle reader; a reader that does not end is killed.
    ~ReaderProcess();
    ReaderProcess(const ReaderProcess&) = delete;
    ReaderProcess& operator=(const ReaderProcess&) = delete;

    // Sends the request with the document's descriptor and returns the reader's answer, every
    // field checked against the request. A reader that takes longer than the deadline, stops,
    // or answers nonsense is ended and ReaderFailed thrown; readable stopSignal ends it too,
    // with ReaderInterrupted.
    platform::reader_wire::Answer run(const platform::reader_wire::Request& request, int document,
                                      std::chrono::steady_clock::time_point deadline,
                                      int stopSignal);

private:
    void send(const platform::reader_wire::Request& request, int document);
    void receive(std::uint8_t* into, std::size_t size);
    void await(short events);
    [[noreturn]] void fail(const QString& reason);
    // Kills the reader unless it has ended, reaps it, and says how it ended.
    int reap();

    pid_t pid_ = -1;
    int socket_ = -1;
    std::chrono::steady_clock::time_point deadline_;
    int stopSignal_ = -1;
};

} // namespace quillox::content
