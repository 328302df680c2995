#pragma once

#include <QLabel>

namespace tavrino::ui {

// A label that acts as a link: the pointing-hand cursor over it, clicked() on a left click. Like
// every label it never takes the focus.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    LinkLabel(const QString& text, QWidget* parent);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};

}  // namespace tavrino::ui
