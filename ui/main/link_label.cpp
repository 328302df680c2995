#include "link_label.h"

#include <QAccessibleWidget>
#include <QMouseEvent>

namespace tavrino::ui {

namespace {

// The link as assistive technology sees it: named by its text, pressed through its action.
class LinkLabelAccessible final : public QAccessibleWidget {
public:
    explicit LinkLabelAccessible(LinkLabel* link) : QAccessibleWidget(link, QAccessible::Link) {}

    static QAccessibleInterface* Factory(const QString& className, QObject* object) {
        if (className == QLatin1String(LinkLabel::staticMetaObject.className()) &&
            object->isWidgetType()) {
            return new LinkLabelAccessible(static_cast<LinkLabel*>(object));
        }
        return nullptr;
    }

    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            return Link().text();
        }
        return QAccessibleWidget::text(type);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.linked = true;
        return state;
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& action) override {
        if (action == pressAction()) {
            Link().Click();
        }
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    LinkLabel& Link() const { return *static_cast<LinkLabel*>(widget()); }
};

}  // namespace

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    // Once for the program, before any link is read.
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(&LinkLabelAccessible::Factory);
        return true;
    }();
    Q_UNUSED(accessibleInstalled)
    setFocusPolicy(Qt::NoFocus);
    // The desktop's own pointing hand: the cursor theme's, or the X server's cursor font without
    // one.
    setCursor(Qt::PointingHandCursor);
}

void LinkLabel::Click() {
    emit clicked();
}

void LinkLabel::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (click) {
        Click();
    }
}

}  // namespace tavrino::ui
