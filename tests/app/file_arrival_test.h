#pragma once

#include <QObject>

// Files arriving to be filed: several at once, one after another in the new document window;
// each checked as it comes; and chosen in a file chooser from the main window.
class FileArrivalTest : public QObject {
    Q_OBJECT

private slots:
    void severalFilesAreFiledOneAfterAnother();
    void cancelCanSkipTheRest();
    void aFileThatCannotBeFiledIsRefusedBeforeTheFormOpens_data();
    void aFileThatCannotBeFiledIsRefusedBeforeTheFormOpens();
    void theDropPictureAndCtrlOChooseFilesToFile_data();
    void theDropPictureAndCtrlOChooseFilesToFile();
};
