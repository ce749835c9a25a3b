// The two parts of the question before filing the same bytes again: the look-up of a SHA-256
// among the fingerprints of a generated store (1,000,000 documents unless "--documents N"), and
// the SHA-256 of a 1 GiB file as the new document window reads it, against sha256sum of the
// same file. Arguments: "lookup" or "hash" runs one part only.

#include "engine_session.h"
#include "plain_sqlite.h"
#include "platform/file_digest_reading.h"
#include "report_errors.h"
#include "run_command.h"
#include "store/documents_with_bytes.h"
#include "store_generator.h"
#include "store_size.h"
#include "timing.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <unistd.h>

namespace {

constexpr double lookupTargetMs = 1.0;
constexpr double hashTarget = 1.1;
constexpr int lookupRepetitions = 1001;
constexpr int hashRepetitions = 5;
constexpr qint64 hashedBytes = qint64(1) << 30;

// The hash of one document's copy; every other document has bytes of its own.
const std::string filedSha256(64, 'a');

// A fingerprint for every document, each of random bytes, as the check records them; the one
// document with the bytes looked up has its copy's real name, so that the look-up finds it.
void recordFingerprints(const QString& engineFile, int documents) {
    PlainDb db(engineFile);
    db.exec("BEGIN");
    db.exec("INSERT INTO \"Documents.fingerprints\" (Name, ID, Size, Modified, Sha256) "
            "SELECT 'bench-' || ID, ID, 4096, 0, lower(hex(randomblob(32))) FROM Documents");
    const std::string middle = std::to_string(documents / 2);
    db.exec("UPDATE \"Documents.fingerprints\" SET Sha256 = '" + filedSha256 +
            "', Name = (SELECT replace(Path, rtrim(Path, replace(Path, '/', '')), '') FROM "
            "Documents WHERE ID = " +
            middle + ") WHERE ID = " + middle);
    db.exec("COMMIT");
}

void reportLookup(const QString& folder, int documents) {
    const BenchStore store = generateStore(folder, documents);
    recordFingerprints(store.engineFile, documents);
    EngineSession session;
    const std::string missing(64, 'f');
    if (quillox::store::documentsWithBytes(session.data, filedSha256).size() != 1 ||
        !quillox::store::documentsWithBytes(session.data, missing).empty())
        throw std::runtime_error("the look-up does not find the one filed copy");
    std::vector<double> found, notFound;
    for (int i = 0; i < lookupRepetitions; ++i) {
        found.push_back(
            secondsOf([&] { quillox::store::documentsWithBytes(session.data, filedSha256); }));
        notFound.push_back(
            secondsOf([&] { quillox::store::documentsWithBytes(session.data, missing); }));
    }
    std::printf("The look-up among %d fingerprints, median of %d:\n", documents, lookupRepetitions);
    const double foundMs = median(found) * 1000, notFoundMs = median(notFound) * 1000;
    std::printf("  bytes filed once       %8.3f ms\n", foundMs);
    std::printf("  bytes never filed      %8.3f ms   (target < %.1f ms: %s)\n\n", notFoundMs,
                lookupTargetMs, std::max(foundMs, notFoundMs) < lookupTargetMs ? "met" : "MISSED");
}

QString makeFile(const QString& folder) {
    const QString path = folder + "/hashed-1GiB.bin";
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot make " + path.toStdString());
    constexpr qint64 chunk = qint64(8) << 20;
    QByteArray bytes(chunk, Qt::Uninitialized);
    for (qint64 written = 0; written < hashedBytes; written += chunk) {
        for (qint64 i = 0; i < chunk; i += 8) {
            const qint64 offset = written + i;
            std::memcpy(bytes.data() + i, &offset, sizeof offset);
        }
        if (file.write(bytes) != chunk)
            throw std::runtime_error("cannot write " + path.toStdString());
    }
    return path;
}

void reportHash(const QString& folder) {
    const QString path = makeFile(folder);
    const std::string command = "sha256sum '" + path.toStdString() + "' >/dev/null";
    std::vector<double> quillox, sha256sum;
    // The first round reads the file into the page cache for both; its figures are left out.
    for (int i = 0; i <= hashRepetitions; ++i) {
        const double ours = secondsOf([&] {
            quillox::platform::FileDigestReading reading(path);
            reading.digest();
        });
        const double theirs = secondsOf([&] { runCommand({"sh", "-c", command}); });
        if (i == 0)
            continue;
        quillox.push_back(ours);
        sha256sum.push_back(theirs);
    }
    std::printf("The SHA-256 of a 1 GiB file in the page cache, median of %d, order "
                "alternating:\n",
                hashRepetitions);
    std::printf("  FileDigestReading      %8.3f s\n", median(quillox));
    std::printf("  sha256sum              %8.3f s\n", median(sha256sum));
    const double ratio = median(quillox) / median(sha256sum);
    std::printf("  ratio                  %8.2f   (target <= %.2f: %s)\n\n", ratio, hashTarget,
                ratio <= hashTarget ? "met" : "MISSED");
}

int run(int argc, char** argv) {
    bool countGiven = false;
    for (int i = 1; i < argc; ++i)
        countGiven = countGiven || std::strcmp(argv[i], "--documents") == 0;
    const int told = takeDocumentCount(argc, argv);
    const int documents = countGiven ? told : 1'000'000;
    const char* part = argc > 1 ? argv[1] : "";
    if (argc > 2 || (*part && std::strcmp(part, "lookup") != 0 && std::strcmp(part, "hash") != 0)) {
        std::fprintf(stderr, "usage: %s [--documents N] [lookup | hash]\n", argv[0]);
        return 2;
    }
    QTemporaryDir folder(QDir::tempPath() + "/quillox-duplicates-bench-XXXXXX");
    if (!folder.isValid())
        throw std::runtime_error("cannot make a temporary folder");
    if (std::strcmp(part, "hash") != 0)
        reportLookup(folder.path(), documents);
    if (std::strcmp(part, "lookup") != 0)
        reportHash(folder.path());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    return runReportingErrors("quillox_duplicates_bench", run, argc, argv);
}
