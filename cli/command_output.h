#pragma once

#include <QIODevice>
#include <QString>
#include <functional>
#include <string_view>

namespace tavrino::cli {

// The name that stands for standard output where an option names a file.
inline const QString kStandardOutput = QStringLiteral("-");

// Writes a file an option asked for (see files::WriteOutputFile), or standard output for "-".
// Fails with files::FileError, naming the file (or standard output) and the reason.
void WriteCommandOutput(const QString& path, const std::function<bool(QIODevice&)>& write);

// Writes `text` on standard output and returns the exit status: done, or (having said why)
// that standard output cannot be written.
int WriteStandardOutput(std::string_view text);

}  // namespace tavrino::cli
