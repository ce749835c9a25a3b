#pragma once

#include <QString>

namespace quillox::platform {

// Refuses, as soon as it is handed over, a file that filing could not copy, with UserError:
// "The file "<path>" cannot be filed: " and why (it does not exist, it is a folder, it is not an
// ordinary file, or it cannot be read and the system's reason). The user learns it before
// describing the document, not after.
void checkFileToFile(const QString& path);

} // namespace quillox::platform
