#pragma once

#include <QWidget>

class QPushButton;

namespace tavrino::ui {

class ScheduleGrid;

// The schedule window frmAmort: the grid flxAmort over the buttons "&Print Table" and "&Cancel".
// It is created hidden and centred on the screen; resizing it moves and resizes nothing.
class AmortWindow final : public QWidget {
    Q_OBJECT

public:
    AmortWindow();

    ScheduleGrid& Grid() const { return *flxAmort_; }

signals:
    void PrintTableClicked();
    // Cancel has hidden the window.
    void Cancelled();
    // The close box has closed the window: it is to be discarded.
    void Closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    ScheduleGrid* flxAmort_;
    QPushButton* cmdPrintTable_;
    QPushButton* cmdCancel_;
};

}  // namespace tavrino::ui
