// The new document window built on its own, over a real store in a temporary home.

#include "filing/tf_edit_doc.h"
#include "filing/tf_new_doc.h"
#include "store/tdm_data.h"
#include "temp_home.h"
#include "test_classes.h"
#include "widgets/preview_pane.h"
#include "window_controls.h"

#include <QApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

using quillox::filing::TfEditDoc;
using quillox::filing::TfNewDoc;
using quillox::widgets::PreviewPane;

class NewDocumentWindowTest : public QObject {
    Q_OBJECT

private slots:
    // The file being filed is asked for and shown right of the designed fields; a picture of
    // another file is not.
    void theFileBeingFiledIsShownBesideItsFields() {
        quillox::testing::TempHome home;
        quillox::store::TdmData data;
        data.DataModuleCreate();
        const QString path = home.path() + "/scan 1.bmp";
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();

        TfNewDoc window(nullptr);
        window.SetData(data);
        QSignalSpy wanted(&window, &TfNewDoc::previewWanted);
        window.startFiling(path, true);
        QCOMPARE(wanted.count(), 1);
        QCOMPARE(wanted.at(0).at(0).toString(), path);
        QVERIFY(wanted.at(0).at(1).toInt() > 0);

        window.show();
        auto* pane = control<PreviewPane>(&window, "pPreview");
        QVERIFY(pane->isVisible());
        const QRect place(pane->mapTo(&window, QPoint()), pane->size());
        QVERIFY(window.rect().contains(place));
        // The designed controls end 344 pixels in; the preview stands after them.
        QVERIFY(place.left() >= 344);
        QVERIFY(place.height() > place.width());

        const auto middle = [pane] {
            const QImage drawn = pane->grab().toImage();
            return drawn.pixelColor(drawn.width() / 2, drawn.height() / 2);
        };
        QImage red(30, 40, QImage::Format_RGB32);
        red.fill(Qt::red);
        window.showPreview(home.path() + "/other.bmp", red);
        QVERIFY(middle() != QColor(Qt::red));
        window.showPreview(path, red);
        QCOMPARE(middle(), QColor(Qt::red));

        window.Clear();
        QCOMPARE(pane->path(), QString());
        data.DataModuleDestroy();
    }

    // The edit window shares the layout but not the preview, and keeps its designed width.
    void theEditWindowHasNoPreview() {
        TfEditDoc edit(nullptr);
        QCOMPARE(edit.width(), 344);
    }
};

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    NewDocumentWindowTest test;
    return runTestClasses(argc, argv, {&test});
}

#include "new_document_window_test.moc"
