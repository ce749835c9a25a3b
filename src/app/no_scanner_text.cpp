/*
 * Builds the text for a scanner search that found nothing, chosen by whether the program's own
 * TWAIN manager is loaded.
 */
#include "app/no_scanner_text.h"

#include "scan/twain/twain_component.h"

#include <QDir>

namespace quillox::app {
namespace {

// The folder the public TWAIN manager loads its drivers from.
const QString publicDriverFolder = "/usr/local/lib/twain";

} // namespace

QString noScannerText(const twain::TTwainComponent& twain) {
    // With its own manager the advice points to scanimage. Otherwise the loaded manager's path is
    // shown with native separators, beside publicDriverFolder.
    if (twain.OwnManagerLoaded())
        return "No scanner was found. Check that it is on and connected, and that \"scanimage "
               "-L\" lists it; the section \"Scanning\" of Quillox's README says how a scanner is "
               "added.";
    return "No scanner was found. The TWAIN manager in use is \"" +
           QDir::toNativeSeparators(twain.ManagerPath()) +
           "\", and it lists no driver. Check that the scanner is on and connected, and that its "
           "TWAIN driver is installed where that manager looks for drivers: \"" +
           publicDriverFolder + "\" for the public TWAIN manager.";
}

} // namespace quillox::app
