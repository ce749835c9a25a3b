#pragma once

#include "care/backup_copy.h"
#include "care/backup_manifest.h"
#include "care/backup_selection.h"

#include <QSet>
#include <QStringList>
#include <cstdint>
#include <ostream>
#include <vector>

namespace quillox::care {

// What became of the selected copies.
struct BackupOutcomes {
    QStringList leftOut; // rows whose copy the backup lacks, each with why
    QStringList changed; // rows, or kept copies, taken with other bytes than were filed
    QSet<QByteArray> selectedNames;
    std::int64_t copiedBytes = 0;
};

// Adds every copy taken to the manifest's files and sorts out the rest.
BackupOutcomes sortOutcomes(const BackupSelection& selection, const std::vector<TakenCopy>& taken,
                            const QString& storeFolder, ManifestFiles& files);

// The report of a finished backup: what it left out or took changed, the files it did not know,
// and the summary line.
void printBackupReport(std::ostream& out, const BackupOutcomes& outcomes,
                       const QStringList& unknown, qsizetype documents,
                       const BackupManifest& manifest, const QString& backupPath);

} // namespace quillox::care
