#pragma once

#include <QLabel>

namespace tavrino::ui {

// A label that acts as a link: the pointing-hand cursor over it, clicked() on a left click. Like
// every label it never takes the focus. Assistive technology sees a link whose press action
// follows it as the click does.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    LinkLabel(const QString& text, QWidget* parent);

    // Follows the link, as a left click does.
    void Click();

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};

}  // namespace tavrino::ui
