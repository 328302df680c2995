#include "frm_amort.h"

#include <QAction>
#include <QPushButton>

#include "file_commands.h"
#include "print_commands.h"
#include "schedule_grid.h"
#include "twips.h"
#include "ui_fonts.h"
#include "window_menu.h"

namespace tavrino::ui {

namespace {

QPushButton* MakeButton(QWidget& window, const char* name, const QString& caption,
                        const QString& tooltip, const QRect& geometry) {
    auto* button = new QPushButton(caption, &window);
    button->setObjectName(name);
    button->setToolTip(tooltip);
    button->setGeometry(geometry);
    button->setFont(SansSerifFont(9.75));
    return button;
}

}  // namespace

frmAmort::frmAmort(const LoanState& state)
    // No owner: either window may lie in front of the other.
    : SecondaryWindow(nullptr,
                      Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint,
                      "frmAmort", "Amortization Table"),
      state_(state) {
    PlaceCentred(TwipsSize(7065, 4785));

    flxAmort_ = new ScheduleGrid(this);
    flxAmort_->setObjectName("flxAmort");
    flxAmort_->setAccessibleName("Amortization Table");
    flxAmort_->setGeometry(TwipsRect(120, 120, 6855, 3975));
    flxAmort_->setFont(SansSerifFont(8.25));
    cmdPrintTable_ = MakeButton(*this, "cmdPrintTable", "&Print Table",
                                "Print the amortization table", TwipsRect(3720, 4200, 1575, 495));
    cmdCancel_ = MakeButton(*this, "cmdCancel", "&Cancel", "Close this window",
                            TwipsRect(5400, 4200, 1575, 495));
    setTabOrder(flxAmort_, cmdPrintTable_);
    setTabOrder(cmdPrintTable_, cmdCancel_);

    connect(cmdPrintTable_, &QPushButton::clicked, this,
            [this] { PrintScheduleCommand(this, state_); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] {
        hide();
        emit cancelled();
    });
    AddSaveActions();
    // The grid's menu is the window's.
    new WindowMenu(*flxAmort_);
}

void frmAmort::AddSaveActions() {
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    auto* saveCsv = new QAction(QStringLiteral("&Save as CSV..."), this);
    // Ctrl+S anywhere in the window: no designed control uses it.
    saveCsv->setShortcut(QKeySequence::Save);
    saveCsv->setShortcutContext(Qt::WindowShortcut);
    connect(saveCsv, &QAction::triggered, this,
            [this] { SaveScheduleCommand(this, state_, ScheduleFile::Csv); });
    auto* savePdf = new QAction(QStringLiteral("Save as &PDF..."), this);
    connect(savePdf, &QAction::triggered, this,
            [this] { SaveScheduleCommand(this, state_, ScheduleFile::Pdf); });
    flxAmort_->addActions({separator, saveCsv, savePdf});
}

}  // namespace tavrino::ui
