#pragma once

#include <QScrollBar>
#include <QTimer>

class QAbstractScrollArea;

namespace tavrino::ui {

// A vertical scroll bar that lies over the right edge of a scroll area's viewport instead of
// beside it, and shows only while it is of use: while the view scrolls, while the pointer is near
// that edge or over the bar, and while the bar is dragged. The area's own vertical bar stays off;
// this one follows it both ways.
class OverlayScrollBar final : public QScrollBar {
    Q_OBJECT

public:
    // How near the right edge of the viewport the pointer shows the bar.
    static constexpr int kRevealMargin = 16;
    // How long the bar stays once nothing uses it.
    static constexpr int kLingerMilliseconds = 1000;

    explicit OverlayScrollBar(QAbstractScrollArea& area);

    // Puts the bar over the right edge of the viewport; the area calls it whenever its geometry
    // changes.
    void Place();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void Reveal();
    void HideUnlessInUse();

    QAbstractScrollArea& area_;
    QTimer linger_;
};

}  // namespace tavrino::ui
