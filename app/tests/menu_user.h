#pragma once

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>

namespace tavrino::ui::testing {

// Plays the user's part in the modal menus, dialogs and boxes that open, one step after another:
// each step waits until what it answers is open. A step acts from an event of its own, so that
// what it opens in turn (a dialog from a menu) finds the next step still waiting for it.
class User : public QObject {
public:
    User() {
        poll_.setInterval(10);
        connect(&poll_, &QTimer::timeout, this, [this] {
            if (steps_.empty()) {
                return;
            }
            QWidget* open = steps_.front().find();
            if (open == nullptr || !open->isVisible()) {
                return;
            }
            ++acting_;
            QTimer::singleShot(0, open, [this, open, act = steps_.front().act] {
                act(open);
                --acting_;
            });
            steps_.pop_front();
        });
        poll_.start();
    }

    void Chooses(const QString& item) {
        Add(&QApplication::activePopupWidget, [item](QWidget* popup) {
            auto* menu = qobject_cast<QMenu*>(popup);
            for (QAction* action : menu->actions()) {
                // `item` as the menu shows it, without the marks of its access keys.
                if (QString(action->text()).remove(u'&') == item) {
                    menu->setActiveAction(action);
                    QTest::keyClick(menu, Qt::Key_Return);
                    return;
                }
            }
            menu->close();
        });
    }

    // Presses `key` in the next menu that opens (Escape closes it), and keeps what it showed.
    void PressesInMenu(Qt::Key key) {
        Add(&QApplication::activePopupWidget, [this, key](QWidget* popup) {
            auto* menu = qobject_cast<QMenu*>(popup);
            menus_.append(SeenMenu::Of(*menu));
            QTest::keyClick(menu, key);
        });
    }

    void SavesAs(const QString& path) {
        Add(&QApplication::activeModalWidget, [path](QWidget* dialog) {
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            name->setText(path);
            QTest::keyClick(name, Qt::Key_Return);
        });
    }

    void CancelsTheDialog() {
        Add(&QApplication::activeModalWidget,
            [](QWidget* dialog) { qobject_cast<QDialog*>(dialog)->reject(); });
    }

    // Answers the next message box with `button` and keeps its text.
    void Answers(QMessageBox::StandardButton button) {
        Add([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); },
            [this, button](QWidget* open) {
                auto* box = qobject_cast<QMessageBox*>(open);
                boxes_ << box->text();
                QTest::mouseClick(box->button(button), Qt::LeftButton);
            });
    }

    // A menu as it showed: its object name, the name assistive technology reads, and its items,
    // each its text with the marks of its access key and, after a tab, its shortcut; "-" for a
    // separator.
    struct SeenMenu {
        QString object;
        QString name;
        QStringList items;

        static SeenMenu Of(QMenu& menu) {
            SeenMenu seen{menu.objectName(),
                          QAccessible::queryAccessibleInterface(&menu)->text(QAccessible::Name),
                          {}};
            for (const QAction* action : menu.actions()) {
                const QString shortcut = action->shortcut().toString(QKeySequence::PortableText);
                seen.items << (action->isSeparator() ? QStringLiteral("-")
                               : shortcut.isEmpty()  ? action->text()
                                                     : action->text() + u'\t' + shortcut);
            }
            return seen;
        }
    };

    // Every step has acted, not only found what it answers: a menu that opens without blocking
    // (a field's edit menu) is read a moment after it is found.
    bool Done() const { return steps_.empty() && acting_ == 0; }
    const QStringList& Boxes() const { return boxes_; }
    const QList<SeenMenu>& Menus() const { return menus_; }

private:
    struct Step {
        std::function<QWidget*()> find;
        std::function<void(QWidget*)> act;
    };

    void Add(std::function<QWidget*()> find, std::function<void(QWidget*)> act) {
        steps_.push_back({std::move(find), std::move(act)});
    }

    QTimer poll_;
    std::deque<Step> steps_;
    QStringList boxes_;
    QList<SeenMenu> menus_;
    int acting_ = 0;
};

// A right click at `at` in `widget`, passed up from the control under it as the platform does.
void RightClick(QWidget& widget, QPoint at);

}  // namespace tavrino::ui::testing
