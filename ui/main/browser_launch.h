#pragma once

#include <QString>

namespace tavrino::ui {

// The two browser programs the publisher link tries, in this order. Each is started directly
// (never through a shell) with the web address as its one argument.
struct BrowserPrograms {
    QString first;
    QString second;
};

// The desktop's URL opener, then the system's default browser.
BrowserPrograms DefaultBrowserPrograms();

// Starts the first program with the address, and the second only when the first cannot be
// started. Neither is waited for, and a failure of both goes unnoticed.
void OpenInBrowser(const BrowserPrograms& programs, const QString& address);

}  // namespace tavrino::ui
