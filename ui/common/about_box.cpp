#include "about_box.h"

#include <QMessageBox>

#include "publisher.h"

namespace tavrino::ui {

QString AboutText() {
    return QStringLiteral(
               "Tavrino %1\n\n"
               "Solves an annuity loan, shows its amortization schedule, and prints or saves "
               "both.\n\n"
               "Licence: %2\n"
               "Published by %3, %4")
        .arg(QStringLiteral(TAVRINO_VERSION), QStringLiteral(TAVRINO_LICENCE),
             QString::fromUtf8(print::kPublisherSiteName),
             QString::fromUtf8(print::kPublisherWebHost));
}

void ShowAboutBox(QWidget* parent) {
    QMessageBox::about(parent, QStringLiteral("About Tavrino"), AboutText());
}

}  // namespace tavrino::ui
