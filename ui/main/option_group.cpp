#include "option_group.h"

#include <QKeyEvent>
#include <QRadioButton>

namespace tavrino::ui {

OptionGroup::OptionGroup(QList<QRadioButton*> options, QObject* parent)
    : QObject(parent), options_(std::move(options)) {
    for (int index = 0; index < options_.size(); ++index) {
        QRadioButton* option = options_[index];
        option->installEventFilter(this);
        connect(option, &QRadioButton::toggled, this, [this, index](bool selected) {
            if (selected && !restoring_) {
                emit optionClicked(index);
            }
        });
    }
}

void OptionGroup::Select(int index) {
    options_[index]->setChecked(true);
}

void OptionGroup::Restore(int index) {
    restoring_ = true;
    options_[index]->setChecked(true);
    restoring_ = false;
    options_[index]->setFocus(Qt::OtherFocusReason);
}

bool OptionGroup::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const int index = options_.indexOf(static_cast<QRadioButton*>(watched));
    const auto* key = static_cast<QKeyEvent*>(event);
    if (index < 0 || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        return false;
    }
    switch (key->key()) {
        case Qt::Key_Right:
        case Qt::Key_Down:
            MoveSelection(index, 1);
            return true;
        case Qt::Key_Left:
        case Qt::Key_Up:
            MoveSelection(index, -1);
            return true;
        default:
            return false;
    }
}

void OptionGroup::MoveSelection(int from, int step) {
    const int count = static_cast<int>(options_.size());
    QRadioButton* next = options_[(from + step + count) % count];
    next->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    next->setChecked(true);
}

}  // namespace tavrino::ui
