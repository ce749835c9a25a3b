/*
 * Chooses the hint for what the filing dialog still lacks: first a file, then name and folder
 * together, then either one alone.
 */
#include "filing/missing_input.h"

namespace quillox::filing {

QString missingForDocument(bool hasFile, bool hasName, bool hasFolder) {
    if (!hasFile)
        return "There is no file to file";
    if (!hasName && !hasFolder)
        return "Type a document name and choose a folder to file the document";
    if (!hasName)
        return "Type a document name to file the document";
    if (!hasFolder)
        return "Choose a folder to file the document";
    return {};
}

QString missingForFolder(bool hasName) {
    return hasName ? QString() : QString("Type a folder name to create the folder");
}

} // namespace quillox::filing
