#pragma once

#include <QIODevice>
#include <QString>
#include <functional>

namespace tavrino::cli {

// The name that stands for standard output where an option names a file.
inline const QString kStandardOutput = QStringLiteral("-");

// Writes a file an option asked for: at `path` whole or not at all, or on standard output for "-".
// Fails with print::FileError, naming the file (or standard output) and the reason.
void WriteCommandOutput(const QString& path, const std::function<bool(QIODevice&)>& write);

}  // namespace tavrino::cli
