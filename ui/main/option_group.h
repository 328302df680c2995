#pragma once

#include <QList>
#include <QObject>

class QRadioButton;

namespace tavrino::ui {

// The options of one frame, indexed from 0. The arrow keys move the selection within the group,
// wrapping around, and take the focus with it. Every change of selection (a mouse click, Space,
// an arrow key, or Select from code) is a click of the newly selected option; selecting the option
// that is already selected is none. Any other key changes nothing: an option that has the focus
// without being selected (a press on it released elsewhere) stands for nothing until it is
// selected.
class OptionGroup : public QObject {
    Q_OBJECT
public:
    OptionGroup(QList<QRadioButton*> options, QObject* parent);

    void Select(int index);
    // Selects the option again after a change of selection was refused: no click, and the option
    // takes the focus back.
    void Restore(int index);

signals:
    void optionClicked(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MoveSelection(int from, int step);

    QList<QRadioButton*> options_;
    bool restoring_ = false;
};

}  // namespace tavrino::ui
