#pragma once

#include <QString>
#include <QTemporaryDir>

namespace tavrino::print {

// A temporary folder that nobody may write into (mode 0555) while the object lives. Root may
// write anywhere, so a test run as root also takes the identity of the user nobody (as its
// effective user) for as long as it holds a ClosedFolder; what it starts meanwhile runs as nobody
// too. One at a time.
class ClosedFolder {
public:
    ClosedFolder();
    ~ClosedFolder();
    ClosedFolder(const ClosedFolder&) = delete;
    ClosedFolder& operator=(const ClosedFolder&) = delete;

    QString Path() const { return dir_.path(); }
    QString FilePath(const QString& name) const { return dir_.filePath(name); }
    // The names of the files in it.
    QStringList Files() const;

private:
    QTemporaryDir dir_;
    bool wasRoot_;
};

// A copy of the program at `path` that the user nobody may start, for the whole test run: the
// checkout may lie in a folder that only its owner may enter (root's home, a folder made by
// mktemp -d). Fails the test run when it cannot be made.
QString ProgramNobodyCanStart(const QString& path);

}  // namespace tavrino::print
