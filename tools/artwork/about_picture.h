#pragma once

#include <QImage>

namespace quillox::artwork {

// The about window's picture: the application icon on a blue panel beside the product's name
// and its tagline. 886 x 663 times the density each way, true colour without alpha. The window
// letters the program's version under the tagline, so that place stays empty, and it lays its
// help button over the bottom-right corner, which stays plain.
QImage aboutPicture(int density = 1);

} // namespace quillox::artwork
