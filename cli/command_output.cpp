#include "command_output.h"

#include <stdio.h>

#include <QFile>
#include <stdexcept>

#include "file_output.h"

namespace tavrino::cli {

void WriteCommandOutput(const QString& path, const std::function<bool(QIODevice&)>& write) {
    if (path != kStandardOutput) {
        print::WriteFileAtomically(path, write);
        return;
    }
    QFile out;
    try {
        if (!out.open(fileno(stdout), QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            throw std::runtime_error(out.errorString().toStdString());
        }
        write(out);
    } catch (const std::runtime_error& failure) {
        throw print::FileError(QStringLiteral("standard output"), failure.what());
    }
}

}  // namespace tavrino::cli
