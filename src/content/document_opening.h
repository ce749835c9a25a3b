#pragma once

#include "content/file_identity.h"
#include "platform/descriptor.h"

#include <QString>
#include <variant>

namespace quillox::content {

struct OpenedDocument {
    platform::Descriptor descriptor;
    FileIdentity identity;
};

// Opens a document for the reader, read-only and never through a link, and checks that it is
// a regular file with something in it. Otherwise says why not, in words for the user ("the
// file is empty"), without touching its contents.
std::variant<OpenedDocument, QString> openDocument(const QString& path);

} // namespace quillox::content
