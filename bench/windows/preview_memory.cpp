/*
 * Prepares and runs the preview memory measurement. pointDocumentsAtFiles writes one PDF letter
 * and one JPEG photo, copies them to 601 numbered files, and points every Documents row at one of
 * them. printPreviewMemory runs in a child process. It searches all documents, scrolls the grid a
 * page at a time and selects a row at spaced stops. It then prints resident memory before, at the
 * peak and after, plus the count of preview answers. measurePreviewMemory starts that child and
 * reads the four numbers back.
 */
#include "preview_memory.h"

#include "app/instances.h"
#include "app/quillox_application.h"
#include "app/tf_main.h"
#include "content/document_previews.h"
#include "first_screen.h"
#include "plain_sqlite.h"
#include "process_memory.h"
#include "retrieval/tf_browse.h"
#include "retrieval/tf_search.h"
#include "search_choice.h"
#include "self_run.h"
#include "store/table_names.h"
#include "widgets/dataset_grid.h"
#include "window_controls.h"
#include "windows_session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QScrollBar>
#include <QTimer>
#include <cstdio>
#include <stdexcept>

namespace {

using quillox::content::DocumentPreviews;

// Odd, so that rows an even number apart still reach both kinds.
constexpr int distinctFiles = 601;
constexpr int answerLimitMs = 20'000;

// Draws 28 lines of text, at y 600 to 8700 in steps of 300, on one A4 page. end() finishes the
// PDF, so its failure is the write failure.
void writeLetter(const QString& path) {
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&writer);
    for (int y = 600; y < 9000; y += 300)
        painter.drawText(800, y, "Dear customer, your account was charged as agreed.");
    if (!painter.end())
        throw std::runtime_error("cannot write " + path.toStdString());
}

void writePhoto(const QString& path) {
    // Held as RGB32, this image is 1600 × 1200 × 4 bytes, about 7.3 MiB, before it is saved as
    // JPEG.
    QImage photo(1600, 1200, QImage::Format_RGB32);
    QPainter painter(&photo);
    QLinearGradient light(0, 0, 1600, 1200);
    light.setColorAt(0, QColor(200, 160, 90));
    light.setColorAt(1, QColor(30, 70, 120));
    painter.fillRect(photo.rect(), light);
    painter.end();
    if (!photo.save(path, "JPEG"))
        throw std::runtime_error("cannot write " + path.toStdString());
}

// Waits until the previews have answered that many times in all, or throws.
void waitForAnswers(const int& answers, int wanted) {
    // answers is read by reference because the handlers connected in printPreviewMemory increment
    // it while the loop runs. The 5 ms timer polls it, since nothing quits the loop when it
    // changes.
    QEventLoop loop;
    QTimer check;
    check.setInterval(5);
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (answers >= wanted)
            loop.quit();
    });
    // After 20 s the loop exits with 1, which becomes the throw; a quit from the check returns 0.
    QTimer::singleShot(answerLimitMs, &loop, [&] { loop.exit(1); });
    check.start();
    if (answers < wanted && loop.exec() != 0)
        throw std::runtime_error("a preview did not come");
}

void searchEveryDocument(const QString& engineFile) {
    const SearchChoice every = chooseSearches(engineFile).allDocuments;
    control<QComboBox>(fSearch, "cbSearchTerm")->setEditText(QString());
    control<QDateEdit>(fSearch, "dtpFrom")->setDate(every.from);
    control<QDateEdit>(fSearch, "dtpTo")->setDate(every.to);
    fSearch->iSearchButtonClick();
}

} // namespace

void pointDocumentsAtFiles(const QString& engineFile, const QString& folder) {
    const QString letter = folder + "/letter.pdf";
    const QString photo = folder + "/photo.jpg";
    writeLetter(letter);
    writePhoto(photo);
    for (int i = 0; i < distinctFiles; ++i) {
        const QString& original = i % 2 ? photo : letter;
        const QString copy =
            folder + QStringLiteral("/document %1.%2").arg(i).arg(i % 2 ? "jpg" : "pdf");
        if (!QFile::copy(original, copy))
            throw std::runtime_error("cannot copy to " + copy.toStdString());
    }
    PlainDb db(engineFile);
    // With no WHERE clause every row is rewritten, by the same parity rule as the loop. For
    // example, ID 602 gives 602 % 601 = 1, which is document 1.jpg, and ID 1204 gives 2, which is
    // document 2.pdf.
    PlainStatement update(db, "UPDATE Documents SET Path = ?1 || '/document ' || (ID % ?2) || "
                              "CASE WHEN ID % ?2 % 2 = 1 THEN '.jpg' ELSE '.pdf' END");
    update.bind(1, folder.toStdString());
    update.bind(2, std::int64_t{distinctFiles});
    update.step();
}

int printPreviewMemory(int& argc, char** argv, bool paneShown, const QString& engineFile,
                       int documents, int stops) {
    quillox::app::QuilloxApplication application(argc, argv);
    WindowsSession session(application);
    fMain->iBrowseBotButtonClick();
    QCoreApplication::processEvents();
    fBrowse->iSearchButtonClick();
    QCoreApplication::processEvents();
    auto* pane = control<QCheckBox>(fSearch, "cbPreview");
    // Clicked only when the state differs, so the pane ends at paneShown whatever state the window
    // opened with.
    if (pane->isChecked() != paneShown)
        pane->click();
    auto& grid = *control<quillox::widgets::DatasetGrid>(fSearch, "dbgFiles");
    searchEveryDocument(engineFile);
    waitForFirstScreen(grid, documents);
    session.throwIfReported();

    int answers = 0;
    auto* previews = fMain->findChild<DocumentPreviews*>();
    if (!previews)
        throw std::runtime_error("the program makes no previews");
    // Ready and unavailable both count, so a file that gives no preview still ends its stop's
    // wait.
    QObject::connect(previews, &DocumentPreviews::previewReady, [&] { ++answers; });
    QObject::connect(previews, &DocumentPreviews::previewUnavailable, [&] { ++answers; });

    const long beforeKb = residentKb();
    QScrollBar* bar = grid.verticalScrollBar();
    const int rowsPerPage = std::max(1, bar->pageStep());
    // The grid fetches its rows as it is scrolled: the stops are spread over the whole result.
    const int pages = documents / rowsPerPage;
    // Example: 100,000 documents at 30 rows a page give 3,333 pages. With 500 stops pagesPerStop
    // is 6, so pages 0, 6, 12 and so on are stops. With more stops than pages it stays 1.
    const int pagesPerStop = std::max(1, pages / stops);
    // The loop is bounded by the bar's maximum, read anew on each pass, rather than by pages.
    for (int page = 0; bar->value() < bar->maximum(); ++page) {
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QCoreApplication::processEvents();
        if (page % pagesPerStop != 0)
            continue;
        const QString before = grid.currentText(quillox::store::pathColumn).value_or(QString());
        // The row at the top left of the viewport after the page step becomes current.
        grid.setCurrentIndex(grid.indexAt(QPoint(1, 1)));
        // A row of the same file as the last stop's keeps its picture and asks for none.
        if (paneShown && grid.currentText(quillox::store::pathColumn) != before)
            waitForAnswers(answers, answers + 1);
    }
    session.throwIfReported();
    // Printed in the order measurePreviewMemory reads them back: before, peak, at the end,
    // answers.
    std::printf("%ld %ld %ld %d\n", beforeKb, peakResidentKb(), residentKb(), answers);
    return 0;
}

PreviewMemory measurePreviewMemory(bool paneShown, const QString& engineFile, int documents,
                                   int stops) {
    // Runs this program again with the arguments that run() hands to printPreviewMemory, and
    // expects 4 numbers.
    const std::vector<double> kb = numbersFromSelf(
        {"--preview-memory", paneShown ? "shown" : "hidden", engineFile.toStdString(),
         std::to_string(documents), std::to_string(stops)},
        4);
    return {static_cast<long>(kb[0]), static_cast<long>(kb[1]), static_cast<long>(kb[2]),
            static_cast<int>(kb[3])};
}
