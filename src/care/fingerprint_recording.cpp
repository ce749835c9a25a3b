#include "care/fingerprint_recording.h"

#include "db/sqlite_connection.h"

namespace quillox::care {

std::vector<std::string> recordFingerprints(db::SqliteConnection& connection,
                                            const NewFingerprints& fingerprints) {
    if (fingerprints.empty())
        return {};
    if (connection.readOnly()) {
        std::vector<std::string> names;
        for (const auto& [name, fingerprint] : fingerprints)
            names.push_back(name);
        return names;
    }
    db::addFingerprintTable(connection);
    connection.execute("BEGIN IMMEDIATE");
    try {
        for (const auto& [name, fingerprint] : fingerprints)
            db::recordFingerprint(connection, name, fingerprint);
        connection.execute("COMMIT");
    } catch (...) {
        connection.rollbackIfOpen();
        throw;
    }
    return {};
}

} // namespace quillox::care
