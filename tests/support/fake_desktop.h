#pragma once

#include <QByteArray>
#include <QString>
#include <map>
#include <optional>

namespace quillox::testing {

// A desktop of the test's own for "which program opens this type": its programs' entries and
// the user's choices in temporary folders, emptied for each desktop, asked through xdg-mime's
// generic route, whatever desktop the tests run in; the MIME database stays the system's. Set back
// when it goes.
class FakeDesktop {
public:
    FakeDesktop();
    ~FakeDesktop();
    FakeDesktop(const FakeDesktop&) = delete;
    FakeDesktop& operator=(const FakeDesktop&) = delete;

    // A program's desktop entry ("viewer.desktop") that says it opens these types.
    void addProgram(const QString& entry, const QString& mimeTypes);
    // The user's default program for the type, as a file manager's "Open With" sets it.
    void setDefault(const QString& mimeType, const QString& entry);

private:
    std::map<QByteArray, std::optional<QByteArray>> saved_;
};

} // namespace quillox::testing
