#include "content/thumbnail_png.h"

#include "platform/descriptor.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QRandomGenerator>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace quillox::content {
namespace {

// Far above what a PNG of 1024 x 1024 pixels takes, even of noise, and little to read.
constexpr qint64 largestThumbnailFile = 16 << 20;
constexpr int decodingLimitMegabytes = 16;

QByteArray readWhole(int fd, qint64 size) {
    QByteArray bytes(size, Qt::Uninitialized);
    qint64 done = 0;
    while (done < size) {
        const ssize_t got = ::read(fd, bytes.data() + done, static_cast<size_t>(size - done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return {};
        done += got;
    }
    return bytes;
}

bool isWholeNumber(const QString& text, qint64 expected) {
    bool ok = false;
    return text.toLongLong(&ok) == expected && ok;
}

bool describes(const QImage& image, const ThumbnailSubject& subject) {
    const QString size = image.text("Thumb::Size");
    return image.text("Thumb::URI") == QLatin1StringView(subject.uri) &&
           isWholeNumber(image.text("Thumb::MTime"), subject.modified) &&
           (size.isEmpty() || isWholeNumber(size, subject.size));
}

QByteArray encodedPng(const QImage& image) {
    // A view of the pixels alone: text the image carries must not repeat or contradict ours.
    QImage pixels(image.constBits(), image.width(), image.height(), image.bytesPerLine(),
                  image.format());
    pixels.setColorTable(image.colorTable());
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // zlib's fastest level: thumbnails are small, and made in the window thread as the previews
    // arrive, where the default level took four times as long on a scanned page.
    writer.setQuality(80);
    return writer.write(pixels) ? bytes : QByteArray();
}

int writeAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t put =
            ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            return errno;
        done += put;
    }
    return 0;
}

} // namespace

std::optional<QImage> readThumbnail(int folder, const QByteArray& name,
                                    const ThumbnailSubject& subject, int edge) {
    // Not blocking: a FIFO planted under the name must not stop the reading.
    const platform::Descriptor file(
        ::openat(folder, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    if (!file.valid() || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_size > largestThumbnailFile)
        return std::nullopt;
    QByteArray bytes = readWhole(file.get(), status.st_size);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    reader.setAllocationLimit(decodingLimitMegabytes);
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > edge || size.height() > edge)
        return std::nullopt;
    QImage image = reader.read();
    if (image.isNull() || !describes(image, subject))
        return std::nullopt;
    return image;
}

int writeThumbnail(int folder, const QByteArray& name, const QImage& image, const PngTexts& texts) {
    const QByteArray png = withTextChunks(encodedPng(image), texts);
    if (png.isEmpty())
        return EIO;
    const QByteArray temporary =
        name + '.' + QByteArray::number(QRandomGenerator::system()->generate64(), 36);
    platform::Descriptor file(::openat(folder, temporary.constData(),
                                       O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!file.valid())
        return errno;
    int error = writeAll(file.get(), png);
    const int closing = file.close();
    if (error == 0)
        error = closing;
    if (error == 0 && ::renameat(folder, temporary.constData(), folder, name.constData()) != 0)
        error = errno;
    if (error != 0)
        ::unlinkat(folder, temporary.constData(), 0);
    return error;
}

} // namespace quillox::content
