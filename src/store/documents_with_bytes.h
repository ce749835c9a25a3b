#pragma once

#include <QDate>
#include <QString>
#include <string>
#include <vector>

namespace quillox::store {

class TdmData;

// A filed document as the question before filing the same bytes again names it.
struct DocumentWithBytes {
    int documentId = 0;
    QString name;
    QString folder;     // the Name of its folder
    QString folderPath; // the folder as the browse window shows it
    int folderId = 0;   // 0 when no folder row holds the name
    QDate filedOn;      // the document's date
};

// The documents whose stored copy was filed with the bytes of that SHA-256 (64 lowercase
// hexadecimal digits), the most recently filed first. Only documents that still have their
// row and whose copy has a recorded fingerprint count. Throws DbError.
std::vector<DocumentWithBytes> documentsWithBytes(TdmData& data, const std::string& sha256);

} // namespace quillox::store
