#pragma once

#include <QString>
#include <functional>
#include <stdexcept>
#include <string_view>

class QIODevice;

namespace tavrino::files {

// A file that could not be written, with its name and the reason: what the system said (no
// permission, no space left, no such folder), or why the writing failed.
class FileError : public std::runtime_error {
public:
    FileError(const QString& path, const QString& reason);

    const QString& Path() const { return path_; }
    const QString& Reason() const { return reason_; }

private:
    QString path_;
    QString reason_;
};

// Writes what `write` puts out to `path`. A regular file, or a new one, is written whole or not
// at all: `write` fills a new file in the same folder, which takes the place of any file of that
// name only once `write` has returned true and all of it is on the disk; until then an existing
// file stays as it was. A device, a pipe or an open stream's name (/dev/stdout) is written
// straight, as the shell's ">" does. `write` returns false or throws WorkStopped to give up, and
// then this returns false. Fails with FileError when a write fails (with the system's reason) or
// `write` throws (with its reason); either way no new file is left.
bool WriteOutputFile(const QString& path, const std::function<bool(QIODevice&)>& write);

// Writes what `write` puts out to the open file descriptor `descriptor` (standard output, say),
// with the same checks; failures name it `name`.
bool WriteOpenStream(int descriptor, const QString& name,
                     const std::function<bool(QIODevice&)>& write);

// Writes all of `bytes` to `out`. Fails with std::runtime_error, saying what the device said.
void WriteBytes(QIODevice& out, std::string_view bytes);

}  // namespace tavrino::files
