/*
 * Checks the document rows against the files listed in the store folder and fills the check
 * report's sections with what it finds. classifyDocuments goes first, sorting each row, marking
 * the files that rows name and reading only the copies it must. classifyUnnamedFiles then sorts
 * every file left unmarked, so it depends on those marks. Last, the fingerprints found missing or
 * out of date are recorded, and any that the database cannot keep are listed as unrecorded.
 */
#include "care/copy_findings.h"

#include "care/check_report.h"
#include "care/fingerprint_recording.h"
#include "platform/sha256.h"
#include "platform/unfinished_copy.h"
#include "platform/user_error.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <optional>
#include <sys/stat.h>
#include <unordered_set>

namespace quillox::care {
namespace {

// The page a scan leaves in the store folder for the new document window to file.
const std::string latestScanName = "quillox-latest-scan.bmp";

// Holds references into the report's sections, so the report must outlive it; each section is
// asked of the report once, in the constructor.
struct Sections {
    explicit Sections(CheckReport& report)
        : missing(report.section("Documents whose stored copy is missing",
                                 "Restore the copies from a backup, or delete the documents in "
                                 "Quillox if they are gone for good.")),
          unreadable(report.section("Documents whose stored copy cannot be read",
                                    "Give yourself permission to read them, or put an ordinary "
                                    "file back in their place.")),
          outside(report.section("Documents whose stored copy is outside the store folder",
                                 "A backup leaves them out. File them again to bring a copy "
                                 "into the store.")),
          changed(report.section("Documents whose stored copy changed since filing",
                                 "If the change was not yours, restore the copy from a backup.")),
          homeless(report.section("Documents in a folder that does not exist",
                                  "The browse window cannot show them. Find them in the search "
                                  "window and move them to a folder.")),
          strays(report.section("Files without a row",
                                "No document names them. File them if they are yours, or move "
                                "them out of the store folder.")),
          kept(report.section("Kept copies of deleted documents",
                              "Deleting a document keeps its copy; remove it by hand if you no "
                              "longer need it.",
                              false)),
          unrecorded(report.section("Copies whose fingerprint could not be recorded",
                                    "The database can only be read.", false)) {}

    ReportSection& missing;
    ReportSection& unreadable;
    ReportSection& outside;
    ReportSection& changed;
    ReportSection& homeless;
    ReportSection& strays;
    ReportSection& kept;
    ReportSection& unrecorded;
};

// Every line about a row starts the same way: row 7 naming "x.pdf" reads "document 7: x.pdf".
QString label(const DocumentRow& row, const QString& what) {
    return QString("document %1: %2").arg(row.id).arg(what);
}

QString shownPath(const DocumentRow& row) {
    return QString::fromStdString(row.path);
}

// The path's name relative to the store folder (the prefix, ending with "/"), or nothing when it
// lies outside. Paths as filing writes them are taken as they are; any other is made plain
// first, so that "..", "." and doubled separators cannot lead out of the folder.
std::optional<std::string> nameInStore(const std::string& path, const std::string& prefix) {
    // Quick path: a rest with no leading dot and no "/.", "//" or final "/" has nothing that
    // cleaning would change, so it is used as it is.
    if (path.starts_with(prefix)) {
        const std::string rest = path.substr(prefix.size());
        if (!rest.empty() && !rest.starts_with('.') && rest.find("/.") == std::string::npos &&
            rest.find("//") == std::string::npos && !rest.ends_with('/'))
            return rest;
    }
    // Otherwise the path is cleaned in decoded form and encoded back: "/store/a/../b.pdf" with
    // prefix "/store/" becomes "/store/b.pdf" and yields "b.pdf", while "/store/../etc/x" becomes
    // "/etc/x" and yields nothing.
    const std::string plain =
        QFile::encodeName(QDir::cleanPath(QFile::decodeName(QByteArray::fromStdString(path))))
            .toStdString();
    // Longer than the prefix, so the name is never empty; "/store/" cleans to "/store", which
    // lacks the prefix and yields nothing.
    if (plain.size() > prefix.size() && plain.starts_with(prefix))
        return plain.substr(prefix.size());
    return std::nullopt;
}

// Everything a check needs to know of the document rows once they are sorted into the sections.
struct ClassifiedDocuments {
    // Every document id, for telling kept copies from the files of live documents.
    std::unordered_set<std::int64_t> ids;
    NewFingerprints toRecord; // fingerprints missing or out of date
};

// Sorts each document by its folder and its stored copy into the sections, marking the files
// that rows name; the copies that need it are read.
ClassifiedDocuments classifyDocuments(const std::vector<DocumentRow>& documents,
                                      const db::ContentFingerprints& fingerprints,
                                      StoreFiles& files, const std::vector<FolderRow>& folders,
                                      bool foldersKnown, bool readEveryCopy,
                                      const std::string& encodedPrefix, Sections& sections) {
    std::unordered_set<std::string> folderNames;
    for (const FolderRow& folder : folders)
        folderNames.insert(folder.name.toStdString());
    ClassifiedDocuments classified;
    for (const DocumentRow& row : documents) {
        classified.ids.insert(row.id);
        // Only when the folders could be read; otherwise no row is called homeless.
        if (foldersKnown && !folderNames.contains(row.folder))
            sections.homeless.lines
                << label(row, "in \"" + QString::fromStdString(row.folder) + "\"");
        const std::optional<std::string> name = nameInStore(row.path, encodedPrefix);
        if (!name) {
            // lstat does not follow links, so a dangling link still counts as existing; the row
            // goes to the outside section either way.
            struct stat status {};
            const bool exists = ::lstat(row.path.c_str(), &status) == 0;
            sections.outside.lines
                << label(row, shownPath(row) + (exists ? "" : ", which is missing"));
            continue;
        }
        const auto file = files.find(*name);
        if (file == files.end()) {
            sections.missing.lines << label(row, shownPath(row));
            continue;
        }
        // Marked before any further check, so even an unreadable copy is not later taken for a
        // stray.
        file->second.named = true;
        if (!S_ISREG(file->second.mode) || !readableByUs(file->second)) {
            sections.unreadable.lines << label(
                row, shownPath(row) + (S_ISREG(file->second.mode) ? ": no permission to read it"
                                                                  : ": not an ordinary file"));
            continue;
        }
        // Quick check: when a fingerprint has the same size and modification time, the copy is
        // taken as unchanged without reading it.
        const auto known = fingerprints.find(*name);
        if (!readEveryCopy && known != fingerprints.end() &&
            known->second.size == file->second.size &&
            known->second.modifiedNs == file->second.modifiedNs)
            continue;
        platform::FileDigest digest;
        // A read that fails puts the row among the unreadable, with the error's own text.
        try {
            digest = platform::digestFile(
                QFile::decodeName(QByteArray::fromStdString(encodedPrefix + *name)));
        } catch (const platform::UserError& error) {
            sections.unreadable.lines << label(row, error.what());
            continue;
        }
        // A changed copy is reported and never recorded, so its old fingerprint stays and later
        // checks keep reporting it while its bytes differ.
        if (known != fingerprints.end() && known->second.sha256 != digest.sha256) {
            sections.changed.lines << label(row, shownPath(row));
            continue;
        }
        // Same bytes, size and time: nothing to record. Same bytes under a new time, as after the
        // file was touched, records the new size and time so that the next quick check skips the
        // read; a copy with no fingerprint gets one.
        if (known != fingerprints.end() && known->second.size == digest.size &&
            known->second.modifiedNs == digest.modifiedNs)
            continue;
        // The size and time come from the digest rather than from the folder's listing.
        classified.toRecord.emplace_back(*name, db::ContentFingerprint{row.id, digest.size,
                                                                       digest.modifiedNs,
                                                                       std::move(digest.sha256)});
    }
    return classified;
}

// Sorts the files that no row names: the hidden files of interrupted filings, the kept copies of
// deleted documents (known by their fingerprint) and the rest, each list sorted, since the
// folder's listing comes in no particular order.
CopyFindings classifyUnnamedFiles(const StoreFiles& files,
                                  const db::ContentFingerprints& fingerprints,
                                  const std::unordered_set<std::int64_t>& documentIds,
                                  const QString& prefix, Sections& sections) {
    CopyFindings findings;
    for (const auto& [name, file] : files) {
        // Files that rows name were sorted already, and the waiting scan page is never reported.
        if (file.named || name == latestScanName)
            continue;
        const QString path = prefix + QFile::decodeName(QByteArray::fromStdString(name));
        // Hidden names of unfinished copies count only at the folder's top level; an ordinary file
        // with such a name is an interrupted filing, and anything else goes to the list left to
        // the user.
        if (name.find('/') == std::string::npos &&
            platform::isUnfinishedCopyName(QByteArray::fromStdString(name)))
            (S_ISREG(file.mode) ? findings.unfinishedCopies : findings.namedLikeUnfinishedCopies)
                << path;
        else if (const auto known = fingerprints.find(name);
                 known != fingerprints.end() && !documentIds.contains(known->second.documentId))
            sections.kept.lines << path;
        else
            sections.strays.lines << path;
    }
    for (ReportSection* section : {&sections.strays, &sections.kept})
        section->lines.sort();
    findings.unfinishedCopies.sort();
    findings.namedLikeUnfinishedCopies.sort();
    return findings;
}

} // namespace

CopyFindings reportCopies(db::TDbDatabase& database, const QString& storeFolder,
                          const std::vector<DocumentRow>& documents,
                          const db::ContentFingerprints& fingerprints, StoreFiles& files,
                          const std::vector<FolderRow>& folders, bool foldersKnown,
                          bool readEveryCopy, CheckReport& report) {
    Sections sections(report);
    const QString prefix = storeFolder + "/";
    // Must run before classifyUnnamedFiles, which relies on the named marks that this sets on
    // files.
    const ClassifiedDocuments classified =
        classifyDocuments(documents, fingerprints, files, folders, foldersKnown, readEveryCopy,
                          QFile::encodeName(prefix).toStdString(), sections);
    CopyFindings findings =
        classifyUnnamedFiles(files, fingerprints, classified.ids, prefix, sections);
    // Recording comes after every read; a database that can only be read returns every name, and
    // each is listed as unrecorded by its full path.
    for (const std::string& name : recordFingerprints(database, classified.toRecord))
        sections.unrecorded.lines << prefix + QFile::decodeName(QByteArray::fromStdString(name));
    return findings;
}

} // namespace quillox::care
