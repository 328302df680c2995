#include "browser_launch.h"

#include <QProcess>

namespace tavrino::ui {

namespace {

bool StartDetached(const QString& program, const QString& address) {
    QProcess process;
    process.setProgram(program);
    process.setArguments({address});
    // Whatever the browser writes goes nowhere: the link reports nothing.
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    return process.startDetached();
}

}  // namespace

BrowserPrograms DefaultBrowserPrograms() {
    return {QStringLiteral("xdg-open"), QStringLiteral("x-www-browser")};
}

void OpenInBrowser(const BrowserPrograms& programs, const QString& address) {
    if (!StartDetached(programs.first, address)) {
        StartDetached(programs.second, address);
    }
}

}  // namespace tavrino::ui
