#pragma once

#include <QString>

namespace quillox::filing {

// What an OK picture's hint says while the dialog lacks something it needs; empty when
// nothing is missing.
QString missingForDocument(bool hasFile, bool hasName, bool hasFolder);
QString missingForFolder(bool hasName);

} // namespace quillox::filing
