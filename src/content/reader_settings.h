#pragma once

#include <QString>
#include <chrono>

namespace quillox::content {

struct ReaderSettings {
    // The reader program; empty finds quillox-reader beside the running program, or in
    // ../lib/quillox from its folder, where an installed program has it.
    QString program;
    // A job that takes longer ends its reader and is answered "it took too long".
    std::chrono::milliseconds timeLimit{10'000};
    // An idle reader ends after this long; the next job starts a new one.
    std::chrono::milliseconds idleTime{30'000};
    // Lets test documents make the reader misbehave (see the reader's test_faults.h).
    bool testFaults = false;
};

// The reader program the settings name or, when they name none, the one found as above.
QString readerProgram(const ReaderSettings& settings);

} // namespace quillox::content
