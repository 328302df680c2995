#pragma once

#include <QHash>
#include <QString>
#include <utility>
#include <vector>

class QWidget;

namespace tavrino::ui {

// The controls of the main window as one table (main_window_controls.cpp): kind, design name,
// caption, place in twips, font, tooltip and tab position of each.
struct MainWindowControls {
    // Every control by its design name: txtPV, cmdCalcpmt, optPeriods(2), lblQuillory ...
    QHash<QString, QWidget*> byName;
    // Every control that takes the focus, by rising tab position.
    std::vector<std::pair<int, QWidget*>> tabOrder;

    // The control of that name, of that kind; a name missing from the table is a programming error.
    template <typename Control>
    Control* Get(const char* name) const {
        auto* control = qobject_cast<Control*>(byName.value(QString::fromLatin1(name)));
        Q_ASSERT(control != nullptr);
        return control;
    }
};

// Creates the controls of the table on `window`, in the table's order, so that those listed later
// lie above those listed earlier.
MainWindowControls BuildMainWindowControls(QWidget& window);

}  // namespace tavrino::ui
