#pragma once

#include <QString>
#include <QWidget>

namespace tavrino::ui {

// A window beside the main window: the schedule, Loan Analysis and Compare Loans. It carries its
// design name, its title and the program's icon; closing it discards it and never ends the
// program, which only the main window does.
class SecondaryWindow : public QWidget {
    Q_OBJECT

public:
    // Shows the window, no longer minimised, in front of the others and with the focus.
    void BringToFront();

signals:
    // The window has been closed, by its close box or by close(): it goes once that is over.
    void closed();

protected:
    // A window that belongs to `owner` (if any) closes with it and stays above it.
    SecondaryWindow(QWidget* owner, Qt::WindowFlags flags, const char* name, const QString& title);

    // Gives the window `size`, no more than nine tenths of the free area of its owner's screen (the
    // primary screen for a window without one), and centres it there.
    void PlaceCentred(QSize size);

    void closeEvent(QCloseEvent* event) override;
};

// The window of the kind that `owner` has open; none while it has none, and none without an owner.
// A closed window stays hidden until it is deleted, and no longer counts.
template <class Window>
Window* OpenWindowOf(const QWidget* owner) {
    if (!owner) {
        return nullptr;
    }
    for (Window* open : owner->findChildren<Window*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!open->isHidden()) {
            return open;
        }
    }
    return nullptr;
}

// Brings the window of the kind that `owner` has open to the front, or else a new one that
// `create()` makes; returns it.
template <class Window, class Create>
Window* ShowWindowOf(QWidget* owner, Create create) {
    Window* window = OpenWindowOf<Window>(owner);
    if (!window) {
        window = create();
    }
    window->BringToFront();
    return window;
}

}  // namespace tavrino::ui
