#pragma once

#include <QStringList>
#include <optional>

namespace tavrino::cli {

// True when the first argument is a word rather than an option or a loan file, or asks for the
// usage or the version: a command (tavrino solve ..., tavrino batch ..., tavrino rate ...), which
// needs no display. Otherwise the arguments are for the window, which takes a loan file to open and
// the toolkit's own options (-platform, -style).
bool IsCommand(int argc, char** argv);

// True for an argument that names a loan file rather than a command: a name ending in ".tavrino",
// or a path holding a "/", as a file manager passes it.
bool IsLoanFileArgument(const QString& argument);

// Runs the command that the arguments name and returns its exit status; a word that names no
// command is bad usage.
int RunCommand(int& argc, char** argv);

// For the window: when an argument is neither one of the toolkit's own options (-platform,
// -style ...) nor the one loan file to open, says so and returns the exit status of bad usage,
// before anything needs a display.
std::optional<int> CheckWindowArguments(int argc, char** argv);

// For the window started with options that are not the toolkit's own, `arguments` being those
// left once the application object has taken the toolkit's: says that the first is not
// understood and returns the exit status of bad usage.
int RejectArguments(const QStringList& arguments);

}  // namespace tavrino::cli
