/*
 * Turns the results of a backup's copying into the lists its report prints, and prints that
 * report. sortOutcomes walks the selection and the taken results side by side. It adds each copy
 * taken to the manifest's files and sends the rest to the left-out or changed lists.
 * printBackupReport then prints those lists, the unknown files and a summary line built from the
 * manifest.
 */
#include "care/backup_outcomes.h"

#include "care/listing.h"
#include "platform/sha256_bytes.h"

#include <QFile>
#include <QLocale>

namespace quillox::care {
namespace {

// C locale, so the decimal point is always a period, with IEC units and one decimal: 1536 bytes
// prints as 1.5 KiB.
QString sizeText(std::int64_t bytes) {
    return QLocale::c().formattedDataSize(bytes, 1, QLocale::DataSizeIecFormat);
}

} // namespace

BackupOutcomes sortOutcomes(const BackupSelection& selection, const std::vector<TakenCopy>& taken,
                            const QString& storeFolder, ManifestFiles& files) {
    BackupOutcomes outcomes;
    for (const QString& row : selection.outside)
        outcomes.leftOut << row + " (outside the store folder)";
    // taken is read in step with selection.copies: entry i holds what became of copy i, so both
    // need the same order and length.
    for (std::size_t i = 0; i < taken.size(); ++i) {
        const CopyToTake& copy = selection.copies[i];
        outcomes.selectedNames.insert(copy.name);
        switch (taken[i].outcome) {
        case TakenCopy::Outcome::Taken:
            files.add({QByteArray(backupDocumentsFolder) + "/" + copy.name, taken[i].size,
                       platform::sha256FromText(taken[i].sha256).value()});
            outcomes.copiedBytes += taken[i].size;
            // A copy with no rows is the kept copy of a deleted document, so it is named by its
            // path in the store folder instead.
            if (taken[i].changedSinceFiling && copy.rows.isEmpty())
                outcomes.changed << "kept copy " + storeFolder + "/" + QFile::decodeName(copy.name);
            if (taken[i].changedSinceFiling)
                outcomes.changed << copy.rows;
            break;
        // A gone copy that has no rows adds nothing to either list.
        case TakenCopy::Outcome::Gone:
            for (const QString& row : copy.rows)
                outcomes.leftOut << row + " (missing)";
            break;
        case TakenCopy::Outcome::Refused:
            if (copy.rows.isEmpty())
                outcomes.leftOut << "kept copy " + taken[i].problem;
            for (const QString& row : copy.rows)
                outcomes.leftOut << row + " (" + taken[i].problem + ")";
            break;
        }
    }
    return outcomes;
}

void printBackupReport(std::ostream& out, const BackupOutcomes& outcomes,
                       const QStringList& unknown, qsizetype documents,
                       const BackupManifest& manifest, const QString& backupPath) {
    printListing(out, "Documents whose stored copy is left out", outcomes.leftOut,
                 "File them again, or restore their copies from an older backup. The backup "
                 "holds everything else.");
    printListing(out, "Documents whose stored copy changed since filing, backed up as it is now",
                 outcomes.changed,
                 "Its bytes differ from those filed. If the change was not yours, restore the "
                 "copy from an older backup.");
    printListing(out, "Files in the store folder that the database does not know, left out",
                 unknown,
                 "A document filed while the backup was made goes into the next one; other "
                 "files are not Quillox's.");
    // The manifest's first file is the database copy, so the count leaves it out and the size adds
    // it to the copied bytes: a 2 MiB database and 1.5 MiB of copies print as 3.5 MiB.
    out << QString("Backed up %1 documents: the database and %2 stored copies (%3) into %4.")
               .arg(documents)
               .arg(manifest.files.size() - 1)
               .arg(sizeText(manifest.files[0].size + outcomes.copiedBytes), backupPath)
               .toStdString()
        << '\n';
}

} // namespace quillox::care
