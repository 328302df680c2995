#include "main_window_controls.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <algorithm>
#include <array>

#include "command_button.h"
#include "input_field.h"
#include "link_label.h"
#include "publisher.h"
#include "regional_format.h"
#include "twips.h"
#include "ui_fonts.h"

namespace tavrino::ui {

namespace {

enum class Kind { Panel, Label, Field, Button, Frame, Option, Link };

enum class Font {
    Small,         // "MS Sans Serif" 8.25 pt, the window's own
    Medium,        // "MS Sans Serif" 9.75 pt
    Title,         // "MS Sans Serif" 13.5 pt bold
    Instructions,  // "MS Sans Serif" 8.25 pt bold
    Link,          // "Arial Black" 14.25 pt italic
};

// A zero text written "0.00" takes the decimal separator of the regional settings.
constexpr char kMoneyZero[] = "0.00";

struct ControlDesign {
    Kind kind;
    const char* name;
    // The caption; for a field its zero text.
    const char* caption;
    int left, top, width, height;  // twips, within the frame for an option
    Font font;
    const char* tooltip = nullptr;
    int tabPosition = 0;  // 0: no Tab stop
    // The frame an option lies in; the field a label names (for screen readers).
    const char* partner = nullptr;
};

// The grey panels come first so that every other control lies above them.
const std::array kControls = {
    ControlDesign{Kind::Panel, "Shape1", "", 5760, 600, 3135, 5415, Font::Small},
    ControlDesign{Kind::Panel, "Shape2", "", 120, 5160, 8775, 1095, Font::Small},
    ControlDesign{Kind::Label, "lblTitle", "Tavrino", 120, 120, 4215, 375, Font::Title},
    ControlDesign{Kind::Label, "lblInstructions", "Enter any 4 of the 5 variables", 120, 480, 3255,
                  255, Font::Instructions},

    ControlDesign{Kind::Label, "lblPV", "Present Balance", 120, 840, 2775, 255, Font::Medium,
                  nullptr, 0, "txtPV"},
    ControlDesign{Kind::Field, "txtPV", kMoneyZero, 3000, 840, 2535, 285, Font::Medium,
                  "Enter the current balance of the loan here.", 3},
    ControlDesign{Kind::Button, "cmdCalcPV", "Calculate &Present Loan Balance", 6000, 840, 2655,
                  375, Font::Small, "Calculates the current balance of the loan", 13},

    ControlDesign{Kind::Label, "lblpmt", "Regular Payments", 120, 1320, 2775, 255, Font::Medium,
                  nullptr, 0, "txtpmt"},
    ControlDesign{Kind::Field, "txtpmt", kMoneyZero, 3000, 1320, 2535, 285, Font::Medium,
                  "Enter the monthly payments needed here.", 5},
    ControlDesign{Kind::Button, "cmdCalcpmt", "Calculate &Monthly Payments", 6000, 1320, 2655, 375,
                  Font::Small, "Calculate the monthly payments needed for the loan", 14},

    ControlDesign{Kind::Frame, "fraMonthEnd", "Time of payment", 120, 1800, 3615, 735,
                  Font::Medium},
    ControlDesign{Kind::Option, "optMonthEnd(0)", "Up-Front", 120, 360, 1455, 255, Font::Small,
                  nullptr, 6, "fraMonthEnd"},
    ControlDesign{Kind::Option, "optMonthEnd(1)", "In-Arrears", 2040, 360, 1335, 255, Font::Small,
                  nullptr, 7, "fraMonthEnd"},

    ControlDesign{Kind::Frame, "fraPeriods", "Payment Frequency", 120, 2640, 5535, 735,
                  Font::Medium},
    ControlDesign{Kind::Option, "optPeriods(0)", "Weekly", 120, 240, 1335, 375, Font::Small,
                  nullptr, 8, "fraPeriods"},
    ControlDesign{Kind::Option, "optPeriods(1)", "Bi-Weekly", 2040, 240, 1335, 375, Font::Small,
                  nullptr, 9, "fraPeriods"},
    // "Monthly" comes last in the Tab cycle, after the Amortization Table button.
    ControlDesign{Kind::Option, "optPeriods(2)", "Monthly", 3600, 240, 1335, 375, Font::Small,
                  nullptr, 30, "fraPeriods"},

    ControlDesign{Kind::Label, "lbln", "Number of Periods", 120, 3720, 2775, 255, Font::Medium,
                  nullptr, 0, "txtn"},
    ControlDesign{Kind::Field, "txtn", "0", 3000, 3720, 1335, 285, Font::Small,
                  "Enter the total number of months here.", 10},
    ControlDesign{Kind::Label, "lblPeriodName", "months", 4440, 3720, 1335, 255, Font::Medium},
    ControlDesign{Kind::Button, "cmdCalcn", "Calculate &Number of Months", 6000, 3720, 2655, 375,
                  Font::Small, "Calculate the number of months for the loan", 15},

    ControlDesign{Kind::Label, "lbli", "Annual Nominal Interest Rate", 120, 4200, 2775, 255,
                  Font::Medium, nullptr, 0, "txti"},
    ControlDesign{Kind::Field, "txti", "0", 3000, 4200, 1335, 285, Font::Medium,
                  "Enter the annual nominal interest rate here.", 11},
    ControlDesign{Kind::Label, "lblpsign", "%", 4440, 4200, 255, 255, Font::Medium},
    ControlDesign{Kind::Button, "cmdCalci", "Calculate Annual &Interest Rate", 6000, 4200, 2655,
                  375, Font::Small, "Calculate the annual nominal interest rate for the loan", 16},

    ControlDesign{Kind::Label, "lblFV", "Future Balance", 120, 4680, 2775, 255, Font::Medium,
                  nullptr, 0, "txtFV"},
    ControlDesign{Kind::Field, "txtFV", kMoneyZero, 3000, 4680, 2535, 285, Font::Medium,
                  "Enter the future balance of the loan here.", 12},
    ControlDesign{Kind::Button, "cmdCalcFV", "Calculate &Future Balance", 6000, 4680, 2655, 375,
                  Font::Small, "Calculate the future balance of the loan", 17},

    ControlDesign{Kind::Link, "lblQuillory", print::kPublisherSiteName, 240, 5400, 2295, 375,
                  Font::Link},
    ControlDesign{Kind::Button, "cmdReset", "&Reset", 3000, 5400, 1695, 375, Font::Medium,
                  "Reset all the varaibles to zero", 18},
    ControlDesign{Kind::Button, "cmdPrint", "Prin&t", 4920, 5400, 1695, 375, Font::Medium,
                  "Print the Result", 19},
    ControlDesign{Kind::Button, "cmdAmort", "&Amortization Table", 6840, 5400, 1695, 375,
                  Font::Small, "Display an amortization table for the loan.", 20},
};

QFont FontOf(Font font) {
    switch (font) {
        case Font::Small:
            return SansSerifFont(8.25);
        case Font::Medium:
            return SansSerifFont(9.75);
        case Font::Title:
            return SansSerifFont(13.5, true);
        case Font::Instructions:
            return SansSerifFont(8.25, true);
        case Font::Link: {
            // Arial Black is a heavy face; a substitute comes closest in its heaviest weight.
            QFont link("Arial Black");
            link.setPointSizeF(14.25);
            link.setWeight(QFont::Black);
            link.setItalic(true);
            return link;
        }
    }
    return {};
}

void SetColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

QString ZeroText(const char* caption) {
    QString text = QString::fromLatin1(caption);
    return text.replace('.',
                        QString::fromStdString(print::RegionalNumberFormat().decimalSeparator));
}

QWidget* Create(const ControlDesign& design, QWidget& window, const MainWindowControls& made) {
    const QString caption = QString::fromUtf8(design.caption);
    switch (design.kind) {
        case Kind::Panel: {
            auto* panel = new QWidget(&window);
            panel->setAutoFillBackground(true);
            SetColour(panel, QPalette::Window, QColor(224, 224, 224));
            return panel;
        }
        case Kind::Label: {
            // Opaque, in the window's colour, with the button-text colour.
            auto* label = new QLabel(caption, &window);
            label->setAutoFillBackground(true);
            SetColour(label, QPalette::WindowText, label->palette().color(QPalette::ButtonText));
            return label;
        }
        case Kind::Field: {
            auto* field = new InputField(ZeroText(design.caption), &window);
            field->setText(field->ZeroText());
            return field;
        }
        case Kind::Button:
            return new CommandButton(caption, &window);
        case Kind::Frame:
            return new QGroupBox(caption, &window);
        case Kind::Option:
            return new QRadioButton(caption, made.Get<QGroupBox>(design.partner));
        case Kind::Link: {
            auto* link = new LinkLabel(caption, &window);
            SetColour(link, QPalette::WindowText, QColor(0, 0, 128));
            return link;
        }
    }
    return nullptr;
}

}  // namespace

MainWindowControls BuildMainWindowControls(QWidget& window) {
    MainWindowControls made;
    for (const ControlDesign& design : kControls) {
        QWidget* control = Create(design, window, made);
        control->setObjectName(QString::fromLatin1(design.name));
        control->setGeometry(TwipsRect(design.left, design.top, design.width, design.height));
        control->setFont(FontOf(design.font));
        if (design.tooltip != nullptr) {
            control->setToolTip(QString::fromUtf8(design.tooltip));
        }
        if (design.tabPosition > 0) {
            made.tabOrder.emplace_back(design.tabPosition, control);
        }
        made.byName.insert(control->objectName(), control);
    }
    // Each field has its label as buddy: screen readers speak the field by that label.
    for (const ControlDesign& design : kControls) {
        if (design.kind == Kind::Label && design.partner != nullptr) {
            made.Get<QLabel>(design.name)->setBuddy(made.byName.value(design.partner));
        }
    }
    std::sort(made.tabOrder.begin(), made.tabOrder.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    return made;
}

}  // namespace tavrino::ui
