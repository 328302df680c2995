#include "file_output.h"

#include <QSaveFile>
#include <exception>

namespace tavrino::print {

FileError::FileError(const QString& path, const QString& reason)
    : std::runtime_error((path + QStringLiteral(": ") + reason).toStdString()),
      path_(path),
      reason_(reason) {}

bool WriteFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& write) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        throw FileError(path, file.errorString());
    }
    bool written = false;
    try {
        written = write(file);
    } catch (const std::exception& failure) {
        file.cancelWriting();
        throw FileError(path, QString::fromStdString(failure.what()));
    }
    if (!written) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        throw FileError(path, file.errorString());
    }
    return true;
}

void WriteBytes(QIODevice& out, std::string_view bytes) {
    if (out.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
        static_cast<qint64>(bytes.size())) {
        throw std::runtime_error(out.errorString().toStdString());
    }
}

}  // namespace tavrino::print
