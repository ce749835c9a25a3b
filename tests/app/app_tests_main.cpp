/*
 * Runs every window test class in one process, under a QuilloxApplication built from the process's
 * own arguments. The application is constructed before any test object. The test objects stay on
 * the stack until runTestClasses returns, and its result becomes the process's exit code.
 */
#include "app/quillox_application.h"
#include "browse_window_test.h"
#include "command_line_test.h"
#include "edit_document_test.h"
#include "end_to_end_test.h"
#include "file_arrival_test.h"
#include "filing_dialogs_test.h"
#include "hand_over_test.h"
#include "main_window_test.h"
#include "same_bytes_test.h"
#include "scaled_screen_test.h"
#include "scan_workflow_test.h"
#include "search_window_test.h"
#include "startup_test.h"
#include "test_classes.h"
#include "window_manager_test.h"

int main(int argc, char** argv) {
    quillox::app::QuilloxApplication application(argc, argv);
    StartupTest startup;
    HandOverTest handOver;
    CommandLineTest commandLine;
    FilingDialogsTest filingDialogs;
    MainWindowTest mainWindow;
    BrowseWindowTest browseWindow;
    SearchWindowTest searchWindow;
    EditDocumentTest editDocument;
    EndToEndTest endToEnd;
    ScanWorkflowTest scanWorkflow;
    WindowManagerTest windowManager;
    FileArrivalTest fileArrival;
    ScaledScreenTest scaledScreen;
    SameBytesTest sameBytes;
    // The classes are handed over in this listed order, together with the original arguments.
    return runTestClasses(argc, argv,
                          {&startup, &handOver, &commandLine, &filingDialogs, &mainWindow,
                           &browseWindow, &searchWindow, &editDocument, &endToEnd, &scanWorkflow,
                           &windowManager, &fileArrival, &scaledScreen, &sameBytes});
}
