#include "save_file_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QSettings>

namespace tavrino::ui {

namespace {

// Qt's file dialog keeps its last folder, history and layout in the settings of every Qt program
// (QtProject.conf) when it goes. Settings kept where no folder can be made are never written.
void KeepNoDialogSettings() {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QStringLiteral("/dev/null/tavrino-keeps-no-settings"));
}

// The folder of the file last chosen in this run, by suffix: loan files, CSV and PDF files each
// go back where the user last put one, and only there.
QHash<QString, QString>& LastFolders() {
    static QHash<QString, QString> folders;
    return folders;
}

// Otherwise Qt's dialog opens where any dialog last went; the first of a kind opens in the
// working folder.
void OpenInLastFolder(QFileDialog& dialog, const FileKind& kind) {
    dialog.setDirectory(LastFolders().value(kind.suffix, QDir::currentPath()));
}

void KeepFolder(const QString& path, const FileKind& kind) {
    LastFolders().insert(kind.suffix, QFileInfo(path).absolutePath());
}

}  // namespace

ChosenFile AskFileToSave(QWidget* parent, const QString& caption, const QList<FileKind>& kinds,
                         int preselected, const QString& suggestedName) {
    KeepNoDialogSettings();
    QFileDialog dialog(parent, caption);
    OpenInLastFolder(dialog, kinds.value(preselected));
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
    dialog.selectFile(suggestedName + '.' + kinds.value(preselected).suffix);
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog, &filters, &kinds](const QString& filter) {
                         const QString suffix = kinds.value(filters.indexOf(filter)).suffix;
                         dialog.setDefaultSuffix(suffix);
                         // A name with the suffix of a kind takes the suffix of the kind chosen.
                         const QFileInfo typed(dialog.selectedFiles().value(0));
                         for (const FileKind& kind : kinds) {
                             if (typed.suffix().compare(kind.suffix, Qt::CaseInsensitive) == 0) {
                                 dialog.selectFile(typed.completeBaseName() + '.' + suffix);
                                 break;
                             }
                         }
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
    if (!isOfKind(chosen.kind)) {
        for (qsizetype kind = 0; kind < kinds.size(); ++kind) {
            if (isOfKind(kind)) {
                chosen.kind = static_cast<int>(kind);
                break;
            }
        }
    }
    KeepFolder(chosen.path, kinds.value(chosen.kind));
    return chosen;
}

QString AskFileToOpen(QWidget* parent, const QString& caption, const FileKind& kind) {
    KeepNoDialogSettings();
    QFileDialog dialog(parent, caption);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({kind.filter, QStringLiteral("All files (*)")});
    OpenInLastFolder(dialog, kind);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    KeepFolder(dialog.selectedFiles().first(), kind);
    return dialog.selectedFiles().first();
}

}  // namespace tavrino::ui
