#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace tavrino::ui {

// A kind of file the user can save: its filter in the dialog and its suffix.
struct FileKind {
    QString filter;  // "CSV files (*.csv)"
    QString suffix;  // "csv"
};

// Loan files, as Save Loan... writes them.
inline const FileKind kLoanFiles{QStringLiteral("Loan files (*.tavrino)"),
                                 QStringLiteral("tavrino")};

// The file the user chose, and which of `kinds` it is; an empty path when the dialog was
// cancelled.
struct ChosenFile {
    QString path;
    int kind = 0;
};

// Asks, in a modal dialog over `parent`, where to save a file of one of `kinds`, `preselected`
// being offered first under `suggestedName` (no suffix: the filter's follows it). A name without
// a suffix takes that of the chosen filter; a name with the suffix of one of the kinds is of that
// kind whatever the filter, or of the chosen filter's kind where several kinds share that suffix.
// The dialog asks before it replaces a file. It opens in the folder last chosen for a file of the
// preselected kind in this run, saved or opened. It keeps nothing once the program ends: no
// folder, history or layout is written to the user's settings, so the next run starts afresh.
ChosenFile AskFileToSave(QWidget* parent, const QString& caption, const QList<FileKind>& kinds,
                         int preselected, const QString& suggestedName);

// Asks, in the same kind of dialog, which existing file of `kind` to open; an empty path when
// the dialog was cancelled. It opens in the folder last chosen for that kind, and keeps nothing
// between runs either.
QString AskFileToOpen(QWidget* parent, const QString& caption, const FileKind& kind);

}  // namespace tavrino::ui
