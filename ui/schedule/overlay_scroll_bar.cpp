#include "overlay_scroll_bar.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>

namespace tavrino::ui {

OverlayScrollBar::OverlayScrollBar(QAbstractScrollArea& area)
    : QScrollBar(Qt::Vertical, &area), area_(area) {
    QScrollBar* inner = area.verticalScrollBar();
    area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setRange(inner->minimum(), inner->maximum());
    connect(inner, &QScrollBar::rangeChanged, this, [this, inner](int min, int max) {
        setRange(min, max);
        setPageStep(inner->pageStep());
        setSingleStep(inner->singleStep());
        if (min == max) {
            hide();
        }
    });
    connect(inner, &QScrollBar::valueChanged, this, [this](int value) {
        setValue(value);
        Reveal();
    });
    connect(this, &QScrollBar::valueChanged, inner, &QScrollBar::setValue);

    linger_.setSingleShot(true);
    linger_.setInterval(kLingerMilliseconds);
    connect(&linger_, &QTimer::timeout, this, &OverlayScrollBar::HideUnlessInUse);

    area.viewport()->setMouseTracking(true);
    area.viewport()->installEventFilter(this);
    hide();
}

void OverlayScrollBar::Place() {
    const QRect viewport = area_.viewport()->geometry();
    const int width = sizeHint().width();
    setGeometry(viewport.right() + 1 - width, viewport.top(), width, viewport.height());
    raise();
}

bool OverlayScrollBar::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        const int x = static_cast<QMouseEvent*>(event)->position().toPoint().x();
        if (x >= area_.viewport()->width() - kRevealMargin) {
            Reveal();
        }
    }
    return false;
}

void OverlayScrollBar::leaveEvent(QEvent* event) {
    QScrollBar::leaveEvent(event);
    linger_.start();
}

void OverlayScrollBar::Reveal() {
    if (minimum() == maximum()) {
        return;
    }
    Place();
    show();
    linger_.start();
}

void OverlayScrollBar::HideUnlessInUse() {
    if (underMouse() || isSliderDown()) {
        linger_.start();
        return;
    }
    hide();
}

}  // namespace tavrino::ui
