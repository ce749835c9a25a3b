#pragma once

#include <QString>

namespace quillox::twain {
class TTwainComponent;
}

namespace quillox::app {

// What to do when the manager loaded lists no scanner. Our own manager lists what SANE finds,
// so "scanimage -L" tells why; any other manager is named, with where its drivers go.
QString noScannerText(const twain::TTwainComponent& twain);

} // namespace quillox::app
