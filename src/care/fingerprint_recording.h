#pragma once

#include "db/content_fingerprints.h"

#include <string>
#include <utility>
#include <vector>

namespace quillox::db {
class TDbDatabase;
}

namespace quillox::care {

// Fingerprints a check found missing or out of date, by the copy's name in the store folder.
using NewFingerprints = std::vector<std::pair<std::string, db::ContentFingerprint>>;

// Records the fingerprints in one transaction, adding the table when the store lacks it. A
// database that can only be read keeps none of them: their names are returned, so that the
// check can tell which were left. Throws DbError.
std::vector<std::string> recordFingerprints(db::TDbDatabase& database,
                                            const NewFingerprints& fingerprints);

} // namespace quillox::care
