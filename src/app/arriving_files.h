#pragma once

#include <QByteArrayList>
#include <QList>
#include <QStringList>
#include <QUrl>

namespace quillox::app {

// Files given to the program to file, as they arrive: the paths of those that can be taken, in
// their order, and for each of the others the message that says why not.
struct ArrivingFiles {
    QStringList paths;
    QStringList refusals;
};

// Files named on the command line, each a path (relative to the current folder or absolute) or a
// file URL. A name that is not text is refused, as from a drop.
ArrivingFiles filesFromArguments(const QByteArrayList& arguments);
// Files dropped, chosen or handed over by another copy, as URLs. An address that is not a local
// file, or whose name is not text, is refused.
ArrivingFiles filesFromUrls(const QList<QUrl>& urls);
// Keeps of the paths only the files that filing can copy, and adds why each other one cannot be
// filed to the refusals.
ArrivingFiles onlyFilesToFile(const ArrivingFiles& files);

// The refusals as one message, a sentence a line.
QString refusalMessage(const QStringList& refusals);

} // namespace quillox::app
