#pragma once

#include <QString>
#include <functional>
#include <stdexcept>
#include <string_view>

class QIODevice;

namespace tavrino::print {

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

// Writes the file at `path` whole or not at all: `write` fills a new file in the same folder,
// which takes the place of any file of that name only once `write` has returned true and all of
// it is on the disk. Until then an existing file stays as it was. `write` returns false to give
// up, and then so does this. Fails with FileError when the file cannot be written, or with the
// reason `write` gave when it throws; either way no new file is left.
bool WriteFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& write);

// Writes all of `bytes` to `out`. Fails with std::runtime_error, saying what the device said.
void WriteBytes(QIODevice& out, std::string_view bytes);

}  // namespace tavrino::print
