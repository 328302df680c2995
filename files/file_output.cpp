#include "file_output.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <exception>

#include "work_control.h"

namespace tavrino::files {

namespace {

// Gathers writes and passes them on to an unbuffered file in large pieces, keeping the reason of
// the first that fails and refusing the rest: a file clears its error on its next write and when
// closed, says nothing of a write the system took only part of, and a PDF writer does not look at
// what its writes return.
class CheckedOutput : public QIODevice {
public:
    explicit CheckedOutput(QFileDevice& file) : file_(file) {
        buffer_.reserve(kPiece);
        open(WriteOnly);
    }

    const QString& Failure() const { return failure_; }
    void Fail(const QString& reason) {
        if (failure_.isEmpty()) {
            failure_ = reason;
            setErrorString(reason);
        }
    }
    bool isSequential() const override { return true; }

    // Passes on what is gathered; afterwards Failure() says whether all of it went out.
    void Drain() {
        Pass(buffer_.constData(), buffer_.size());
        buffer_.resize(0);  // keeps its room
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        if (buffer_.isEmpty() && size >= kPiece) {
            Pass(data, size);
        } else if (failure_.isEmpty()) {
            buffer_.append(data, size);
            if (buffer_.size() >= kPiece) {
                Drain();
            }
        }
        return failure_.isEmpty() ? size : -1;
    }

private:
    static constexpr qsizetype kPiece = 1 << 16;

    void Pass(const char* data, qint64 size) {
        qint64 done = 0;
        while (failure_.isEmpty() && done < size) {
            // Part of a piece is taken when the disk fills up; the next write says why it stops.
            const qint64 written = file_.write(data + done, size - done);
            if (written <= 0) {
                Fail(file_.errorString());
            } else {
                done += written;
            }
        }
    }

    QFileDevice& file_;
    QByteArray buffer_;
    QString failure_;
};

QString SystemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Runs `write` on `file` and pushes all of it out of the program's buffers. Returns false when
// `write` gave up.
bool WriteAll(QFileDevice& file, const QString& name,
              const std::function<bool(QIODevice&)>& write) {
    CheckedOutput out(file);
    bool written = false;
    try {
        written = write(out);
    } catch (const WorkStopped&) {
        // Stopped by the user: given up, as when `write` returns false.
    } catch (const std::exception& failure) {
        // A writer that stops at a failed write says so in its own words; the file's are kept.
        out.Fail(QString::fromStdString(failure.what()));
    }
    if (written) {
        out.Drain();
    }
    if (!out.Failure().isEmpty()) {
        throw FileError(name, out.Failure());
    }
    return written;
}

// Paths that name a stream the program already has open, rather than a file.
bool NamesOpenStream(const QString& path) {
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    for (const char* stream : {"/dev/stdout", "/dev/stderr", "/dev/fd/", "/proc/self/fd/"}) {
        if (clean == QLatin1String(stream) || clean.startsWith(QLatin1String(stream))) {
            return true;
        }
    }
    return false;
}

// A device, a pipe or a socket (a file that exists and is not a regular one), or an open stream:
// written in place, since putting a file in its place would not write to it.
bool WritesInPlace(const QString& path) {
    struct stat info {};
    const bool special =
        ::stat(QFile::encodeName(path).constData(), &info) == 0 && !S_ISREG(info.st_mode);
    return special || NamesOpenStream(path);
}

bool WriteInPlace(const QString& path, const std::function<bool(QIODevice&)>& write) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        throw FileError(path, file.errorString());
    }
    return WriteAll(file, path, write);
}

bool WriteWhole(const QString& path, const std::function<bool(QIODevice&)>& write) {
    // In the system's words (permission denied, a read-only file system) rather than Qt's.
    const QByteArray name = QFile::encodeName(path);
    if (::access(name.constData(), F_OK) == 0 && ::access(name.constData(), W_OK) != 0) {
        throw FileError(path, SystemReason(errno));
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        throw FileError(path, file.errorString());
    }
    try {
        if (!WriteAll(file, path, write)) {
            file.cancelWriting();
            return false;
        }
        // The file takes the old one's place only once it is on the disk: a disk that fills
        // up while the system writes it out says so here (not every file system can sync).
        if (::fsync(file.handle()) != 0 && errno != EINVAL) {
            throw FileError(path, SystemReason(errno));
        }
    } catch (const FileError&) {
        file.cancelWriting();
        throw;
    }
    if (!file.commit()) {
        throw FileError(path, file.errorString());
    }
    return true;
}

}  // namespace

FileError::FileError(const QString& path, const QString& reason)
    : std::runtime_error((path + QStringLiteral(": ") + reason).toStdString()),
      path_(path),
      reason_(reason) {}

bool WriteOutputFile(const QString& path, const std::function<bool(QIODevice&)>& write) {
    return WritesInPlace(path) ? WriteInPlace(path, write) : WriteWhole(path, write);
}

bool WriteOpenStream(int descriptor, const QString& name,
                     const std::function<bool(QIODevice&)>& write) {
    QFile file;
    if (!file.open(descriptor, QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        throw FileError(name, file.errorString());
    }
    return WriteAll(file, name, write);
}

void WriteBytes(QIODevice& out, std::string_view bytes) {
    if (out.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
        static_cast<qint64>(bytes.size())) {
        throw std::runtime_error(out.errorString().toStdString());
    }
}

}  // namespace tavrino::files
