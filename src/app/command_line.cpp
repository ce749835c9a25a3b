/*
 * Parses the arguments into a request, file arguments and the first unknown option, and supplies
 * the help and version texts.
 */
#include "app/command_line.h"

namespace quillox::app {

CommandLine readCommandLine(const QByteArrayList& arguments) {
    CommandLine line;
    // mid(1) skips the program name. --help or --version returns at once and drops anything seen
    // so far, so "quillox a.pdf --help" is a help request.
    for (const QByteArray& argument : arguments.mid(1)) {
        if (argument == "--help")
            return {CommandLine::Request::Help, {}, {}};
        if (argument == "--version")
            return {CommandLine::Request::Version, {}, {}};
        if (!argument.startsWith('-'))
            line.files << argument;
        else if (line.unknownOption.isEmpty())
            line.unknownOption = argument;
    }
    if (!line.unknownOption.isEmpty())
        line.request = CommandLine::Request::UnknownOption;
    return line;
}

QString usageText() {
    return "Usage: quillox [FILE]...\n"
           "File documents and scans into folders, and find them again by tag words and date.\n"
           "\n"
           "  FILE       file each FILE, one after another, as a drop on the main window does;\n"
           "             when Quillox already runs, the running copy files them\n"
           "  --help     show this help and exit\n"
           "  --version  show the version and exit\n"
           "\n"
           "See man quillox for the store's files and the scanner set-up.\n";
}

QString versionText() {
    return QStringLiteral("Quillox " QUILLOX_VERSION "\n");
}

} // namespace quillox::app
