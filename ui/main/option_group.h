#pragma once

#include <QList>
#include <QObject>

class QRadioButton;

namespace tavrino::ui {

// The options of one frame, indexed from 0. The arrow keys move the selection within the group,
// wrapping around, and take the focus with it. Every change of selection (a mouse click, Space,
// an arrow key, or Select from code) is a click of the newly selected option; selecting the option
// that is already selected is none.
class OptionGroup : public QObject {
    Q_OBJECT
public:
    OptionGroup(QList<QRadioButton*> options, QObject* parent);

    void Select(int index);

signals:
    void optionClicked(int index);
    // A key that produces a character, pressed on the focused option; the key keeps its effect.
    void optionKeyPressed(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MoveSelection(int from, int step);

    QList<QRadioButton*> options_;
};

}  // namespace tavrino::ui
