// Measures the program's memory with the search window's preview pane shown while its grid of
// every document is scrolled through, resting at evenly spaced stops until each preview comes,
// against the same scrolling with the pane hidden; each in a fresh process, on a generated
// store whose documents point at real files. Arguments: "--documents N" (100,000 unless told)
// and the number of stops (500).

#include "bench_home.h"
#include "preview_memory.h"
#include "report_errors.h"
#include "store_generator.h"
#include "store_size.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace {

constexpr double targetMb = 50;

void printRun(const char* name, const PreviewMemory& memory) {
    std::printf("  %-12s first screen %7.1f MB  peak %7.1f MB  at the end %7.1f MB  previews %d\n",
                name, memory.beforeKb / 1024.0, memory.peakKb / 1024.0, memory.afterKb / 1024.0,
                memory.previewsShown);
}

int run(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 6 && std::strcmp(argv[1], "--preview-memory") == 0)
        return printPreviewMemory(argc, argv, std::strcmp(argv[2], "shown") == 0,
                                  QString::fromLocal8Bit(argv[3]), std::atoi(argv[4]),
                                  std::atoi(argv[5]));
    // For drawing the documents the rows point at.
    QGuiApplication application(argc, argv);
    const int documents = takeDocumentCount(argc, argv);
    const int stops = argc == 2 ? std::atoi(argv[1]) : 500;
    if (argc > 2 || stops < 1) {
        std::fprintf(stderr, "usage: %s [--documents N] [stops]\n", argv[0]);
        return 2;
    }
    QTemporaryDir folder(QDir::tempPath() + "/quillox-preview-memory-XXXXXX");
    if (!folder.isValid())
        throw std::runtime_error("cannot make a temporary folder");
    useRuntimeFolder(folder.path() + "/runtime");
    QElapsedTimer timer;
    timer.start();
    const BenchStore store = generateStore(folder.path(), documents);
    qputenv("XDG_CACHE_HOME", QFile::encodeName(folder.path() + "/cache"));
    QDir().mkpath(folder.path() + "/files");
    pointDocumentsAtFiles(store.engineFile, folder.path() + "/files");
    std::printf("Store of %d documents generated in %.1f s\n", documents, timer.elapsed() / 1e3);
    std::fflush(stdout);

    const PreviewMemory hidden = measurePreviewMemory(false, store.engineFile, documents, stops);
    const PreviewMemory shown = measurePreviewMemory(true, store.engineFile, documents, stops);
    const double addedMb = (shown.peakKb - hidden.peakKb) / 1024.0;
    std::printf("The search window's grid of %d documents scrolled through a page at a time, "
                "resting at %d stops, each in a fresh process:\n",
                documents, stops);
    printRun("pane hidden", hidden);
    printRun("pane shown", shown);
    std::printf("  the pane's cost at the peak %+.1f MB (target <= +%.0f MB: %s)\n", addedMb,
                targetMb, addedMb <= targetMb ? "met" : "MISSED");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    return runReportingErrors("quillox_preview_memory_bench", run, argc, argv);
}
