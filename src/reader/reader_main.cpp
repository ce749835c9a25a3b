#include "platform/reader_wire.h"
#include "reader/document_kind.h"
#include "reader/library_warm_up.h"
#include "reader/preview_failure.h"
#include "reader/preview_job.h"
#include "reader/process_limits.h"
#include "reader/request_channel.h"
#include "reader/system_call_filter.h"
#include "reader/test_faults.h"
#include "reader/text_preview.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstring>
#include <new>
#include <poppler-qt6.h>
#include <sys/stat.h>

using namespace quillox;

namespace {

void answer(reader::RequestChannel& channel, reader::ReceivedRequest& received, bool testFaults) {
    const auto& request = received.request;
    try {
        if (!received.document.valid())
            throw reader::PreviewFailure("no document came with the request");
        const QByteArray head =
            reader::documentHead(received.document.get(), reader::textPreviewBytes);
        if (head.isEmpty())
            throw reader::PreviewFailure("the file is empty");
        if (testFaults && reader::runTestFault(head, request, channel))
            return;
        const reader::RenderedPage page = reader::previewDocument(
            received.document.get(), head, int(request.pageIndex), int(request.wantedSize));
        channel.answerImage(request.jobId, page.image, page.pageCount);
    } catch (const reader::PreviewFailure& failure) {
        channel.answerFailure(request.jobId, failure.what());
    } catch (const std::bad_alloc&) {
        channel.answerFailure(request.jobId, "it needs more memory than a preview may take");
    }
}

// Decoders complain about every damaged file on Qt's warning channel; the job's answer already
// says what went wrong, so only what concerns the reader itself reaches standard error.
void writeReaderMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "quillox-reader: %s\n", message.toLocal8Bit().constData());
}

} // namespace

// quillox-reader: reads documents' contents for Quillox, which starts it with its end of a
// socket on descriptor 3 and sends it one job at a time. --test-faults lets a test document
// make a job misbehave; nothing else ever passes it.
int main(int argc, char** argv) {
    bool testFaults = false;
    bool understood = true;
    for (int at = 1; at < argc; ++at) {
        if (std::strcmp(argv[at], "--test-faults") == 0)
            testFaults = true;
        else
            understood = false;
    }
    struct stat channel {};
    if (!understood || ::fstat(platform::reader_wire::readerChannel, &channel) != 0 ||
        !S_ISSOCK(channel.st_mode)) {
        std::fprintf(stderr, "usage: quillox-reader [--test-faults]\n"
                             "Reads documents for Quillox, which starts it.\n");
        return 2;
    }
    qInstallMessageHandler(writeReaderMessage);
    try {
        reader::limitProcess();
        // The reader is never shown: the offscreen platform gives it Qt's fonts for drawing
        // texts without a display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication application(argc, argv);
        // Poppler's notes on a damaged document would fill the program's standard error; the
        // job's answer says what went wrong.
        Poppler::setDebugErrorFunction([](const QString&, const QVariant&) {}, QVariant());
        reader::warmUpLibraries();
        reader::installSystemCallFilter();
        reader::RequestChannel requests(platform::reader_wire::readerChannel);
        while (auto received = requests.receive())
            answer(requests, *received, testFaults);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "quillox-reader: %s\n", error.what());
        return 1;
    }
}
