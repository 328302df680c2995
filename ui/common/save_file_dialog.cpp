#include "save_file_dialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>

namespace tavrino::ui {

namespace {

// Qt's file dialog keeps its last folder, history and layout in the settings of every Qt program
// (QtProject.conf) when it goes. Settings kept where no folder can be made are never written.
void KeepNoDialogSettings() {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QStringLiteral("/dev/null/tavrino-keeps-no-settings"));
}

}  // namespace

ChosenFile AskFileToSave(QWidget* parent, const QString& caption, const QList<FileKind>& kinds,
                         int preselected) {
    KeepNoDialogSettings();
    QFileDialog dialog(parent, caption);
    // The desktop's own dialogs keep recent files and folders of their own.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    QStringList filters;
    for (const FileKind& kind : kinds) {
        filters << kind.filter;
    }
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.value(preselected));
    dialog.setDefaultSuffix(kinds.value(preselected).suffix);
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog, &filters, &kinds](const QString& filter) {
                         dialog.setDefaultSuffix(kinds.value(filters.indexOf(filter)).suffix);
                     });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    ChosenFile chosen{.path = dialog.selectedFiles().first(),
                      .kind = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()))};
    const QString suffix = QFileInfo(chosen.path).suffix();
    const auto isOfKind = [&suffix, &kinds](qsizetype kind) {
        return suffix.compare(kinds.value(kind).suffix, Qt::CaseInsensitive) == 0;
    };
    // Kinds may share a suffix (two tables as CSV): then the filter tells them apart.
    if (isOfKind(chosen.kind)) {
        return chosen;
    }
    for (qsizetype kind = 0; kind < kinds.size(); ++kind) {
        if (isOfKind(kind)) {
            chosen.kind = static_cast<int>(kind);
            break;
        }
    }
    return chosen;
}

QString AskFileToOpen(QWidget* parent, const QString& caption, const FileKind& kind) {
    KeepNoDialogSettings();
    QFileDialog dialog(parent, caption);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({kind.filter, QStringLiteral("All files (*)")});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().first();
}

}  // namespace tavrino::ui
