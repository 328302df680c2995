#pragma once

#include <QCommandLineParser>
#include <QStringList>
#include <optional>
#include <string>

namespace tavrino::cli {

// What `tavrino --help` prints.
extern const char kUsage[];

// The value of an option given once, in UTF-8; none when the option is not given.
std::optional<std::string> ValueOf(const QCommandLineParser& parser, const QString& option);

// The file that `option` names to write, or none when it is not given. Fails with InputError,
// naming the option, for an empty name.
std::optional<QString> OutputFileOf(const QCommandLineParser& parser, const QString& option);

// Parses the options of a command, `arguments` being those after the command's name, with -h and
// --help added. Returns the exit status when the command is to end here: after the usage for
// --help, or with a message for an unknown option, a missing value or an option given twice
// (other than those `repeatable` names).
std::optional<int> ParseCommandOptions(QCommandLineParser& parser, const QStringList& arguments,
                                       const QStringList& repeatable = {});

}  // namespace tavrino::cli
