#include "announcer.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QWidget>

namespace tavrino::ui {

namespace {

// The announcer as assistive technology sees it: a notification of the window, named by its text.
class AnnouncerAccessible final : public QAccessibleObject {
public:
    explicit AnnouncerAccessible(Announcer& announcer) : QAccessibleObject(&announcer) {}

    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(object()->parent());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }
    QString text(QAccessible::Text type) const override {
        return type == QAccessible::Name ? static_cast<Announcer*>(object())->Text() : QString();
    }
};

}  // namespace

Announcer::Announcer(QWidget& window) : QObject(&window) {
    // The cache owns the interface and deletes it with the announcer.
    QAccessible::registerAccessibleInterface(new AnnouncerAccessible(*this));
}

void Announcer::Announce(const QString& text) {
    text_ = text;
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

}  // namespace tavrino::ui
