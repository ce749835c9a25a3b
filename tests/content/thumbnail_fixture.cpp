/*
 * Sets up thumbnail tests around a temporary home: documents are written there with POSIX calls,
 * their modification times are set with utimensat, and the expected thumbnail paths are worked out
 * on their own from GLib's URI and its MD5. The cache reports notices through a callback that
 * appends them to a list, which tests compare afterwards. Helpers draw a four-colour image and
 * write PNGs tagged as another program would tag them.
 */
#include "thumbnail_fixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <fcntl.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillox::testing {

ThumbnailTest::ThumbnailTest()
    : cache([this](const QString& message) { notices.append(message); }) {
    QDir(home.path()).mkpath("documents");
}

QByteArray ThumbnailTest::document(const QByteArray& name, const QByteArray& contents) {
    const QByteArray path = QFile::encodeName(home.path()) + "/documents/" + name;
    // O_TRUNC lets a test write the same name again with new bytes.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    EXPECT_GE(fd, 0) << path.toStdString();
    // EXPECT rather than ASSERT lets the test go on, and the path is still returned.
    EXPECT_EQ(::write(fd, contents.constData(), contents.size()), contents.size());
    ::close(fd);
    return path;
}

content::ThumbnailSubject ThumbnailTest::subjectOf(const QByteArray& path) {
    const auto subject = content::thumbnailSubject(path);
    EXPECT_TRUE(subject.has_value()) << path.toStdString();
    // A default subject keeps the test running after the failed expectation.
    return subject.value_or(content::ThumbnailSubject{});
}

void ThumbnailTest::setModified(const QByteArray& path, qint64 seconds) {
    // Access and modification times are both set to whole seconds, with no nanoseconds.
    const struct timespec times[] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.constData(), times, 0), 0);
}

QByteArray ThumbnailTest::thumbnailsFolder() const {
    return QFile::encodeName(home.path()) + "/cache/thumbnails";
}

QByteArray ThumbnailTest::thumbnailPath(const QByteArray& folder, const QByteArray& file) const {
    // For folder "normal" this gives thumbnails/normal/ followed by 32 hex digits and .png.
    return thumbnailsFolder() + '/' + folder + '/' +
           QCryptographicHash::hash(glibUri(file), QCryptographicHash::Md5).toHex() + ".png";
}

QByteArray glibUri(const QByteArray& path) {
    gchar* uri = g_filename_to_uri(path.constData(), nullptr, nullptr);
    EXPECT_NE(uri, nullptr) << path.toStdString();
    const QByteArray result(uri);
    g_free(uri);
    return result;
}

QImage quarteredImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height / 2, Qt::red);
    // The right and bottom quarters take width - width / 2, so an odd width of 5 splits into 2 and
    // 3 columns.
    painter.fillRect(width / 2, 0, width - width / 2, height / 2, Qt::green);
    painter.fillRect(0, height / 2, width / 2, height - height / 2, Qt::blue);
    painter.fillRect(width / 2, height / 2, width - width / 2, height - height / 2, Qt::yellow);
    return image;
}

void writeForeignThumbnail(const QByteArray& path, const QImage& image, const QByteArray& uri,
                           qint64 modified) {
    // As file managers make them, closed to other users.
    const QByteArray folder = path.left(path.lastIndexOf('/'));
    // Starting at index 1 skips the leading slash, so each ancestor such as /a and then /a/b is
    // made before the folder itself.
    for (qsizetype end = folder.indexOf('/', 1); end != -1; end = folder.indexOf('/', end + 1))
        ::mkdir(folder.left(end).constData(), 0700);
    ::mkdir(folder.constData(), 0700);
    // Works on a copy, so the caller's image gains no text.
    QImage tagged = image;
    tagged.setText("Thumb::URI", QString::fromLatin1(uri));
    tagged.setText("Thumb::MTime", QString::number(modified));
    ASSERT_TRUE(tagged.save(QFile::decodeName(path), "PNG"));
}

} // namespace quillox::testing
