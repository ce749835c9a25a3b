/*
 * Stores the new fingerprints in the database, or hands their names back when it can only be read.
 */
#include "care/fingerprint_recording.h"

#include "db/direct_statement.h"
#include "db/tdb_database.h"

namespace quillox::care {

std::vector<std::string> recordFingerprints(db::TDbDatabase& database,
                                            const NewFingerprints& fingerprints) {
    // With nothing to record, the table is not added either.
    if (fingerprints.empty())
        return {};
    if (database.ReadOnly()) {
        std::vector<std::string> names;
        for (const auto& [name, fingerprint] : fingerprints)
            names.push_back(name);
        return names;
    }
    db::addFingerprintTable(database.Connection());
    // The commit comes only after every fingerprint is written.
    db::WriteTransaction transaction(database.Connection());
    for (const auto& [name, fingerprint] : fingerprints)
        db::recordFingerprint(database.Connection(), name, fingerprint);
    transaction.commit();
    return {};
}

} // namespace quillox::care
