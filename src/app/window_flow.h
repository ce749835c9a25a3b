#pragma once

#include <QString>

namespace quillox::app {
struct ArrivingFiles;
}

namespace quillox::app {

// Connects what the windows ask for to the windows that answer: the whole table of which
// window follows which. Called once, when the single instances are made.
void connectWindowFlow();

// Files to file, dropped on the main window, chosen through it or handed over by the desktop:
// the new document window takes them one after another in place of the main window. Each file
// is checked as it arrives; those that cannot be filed are refused with the reason before the
// window opens, and the others go on. Throws when none can be filed, and, with the new document
// window brought to the front, while that window holds another file half described.
void handOverFiles(const ArrivingFiles& files);
// One file, handed over as handOverFiles does.
void handOverFile(const QString& path);

// Another start of the program asks for this run: its visible windows come to the front as
// they are, or the main window shows when none is visible.
void bringRunToFront();

} // namespace quillox::app
