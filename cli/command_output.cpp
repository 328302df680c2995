#include "command_output.h"

#include <stdio.h>

#include "exit_status.h"
#include "file_output.h"

namespace tavrino::cli {

void WriteCommandOutput(const QString& path, const std::function<bool(QIODevice&)>& write) {
    if (path == kStandardOutput) {
        files::WriteOpenStream(fileno(stdout), QStringLiteral("standard output"), write);
    } else {
        files::WriteOutputFile(path, write);
    }
}

int WriteStandardOutput(std::string_view text) {
    try {
        WriteCommandOutput(kStandardOutput, [text](QIODevice& out) {
            files::WriteBytes(out, text);
            return true;
        });
    } catch (const files::FileError& error) {
        return Fail(kCannotWrite, error.what());
    }
    return kDone;
}

}  // namespace tavrino::cli
