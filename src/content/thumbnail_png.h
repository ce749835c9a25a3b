#pragma once

#include "content/png_text_chunks.h"
#include "content/thumbnail_subject.h"

#include <QByteArray>
#include <QImage>
#include <optional>

namespace quillox::content {

// The thumbnail of the name in the open folder, with its text, when it is a PNG of at most edge
// pixels a side whose text names the subject's URI and modification time, and its size when it
// gives one. The file may come from any program: a link, a file larger than such a PNG can be,
// a broken or stale one are all none.
std::optional<QImage> readThumbnail(int folder, const QByteArray& name,
                                    const ThumbnailSubject& subject, int edge);

// Writes the image as a PNG with the texts to a new file of mode 0600 in the open folder and
// renames it to the name, so that a reader never sees half a thumbnail: 0, or the errno value.
int writeThumbnail(int folder, const QByteArray& name, const QImage& image, const PngTexts& texts);

} // namespace quillox::content
