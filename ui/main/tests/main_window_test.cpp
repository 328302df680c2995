#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <algorithm>
#include <optional>

#include "ui_fonts.h"
#include "window_test_support.h"

using tavrino::ui::testing::BoxCloser;
using tavrino::ui::testing::OpenWindow;
using tavrino::ui::testing::Quantity;
using tavrino::ui::testing::SeenBox;
using tavrino::ui::testing::ShownScheduleWindow;

namespace {

const QString kNotNumeric = QStringLiteral("The value entered must be numeric");

// Twips to pixels at 96 DPI; every measure of the window is a multiple of 15 twips.
QRect Pixels(int left, int top, int width, int height) {
    return {left / 15, top / 15, width / 15, height / 15};
}

QString Caption(const QWidget* control) {
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        return label->text();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        return button->text();
    }
    if (const auto* frame = qobject_cast<const QGroupBox*>(control)) {
        return frame->title();
    }
    if (const auto* field = qobject_cast<const QLineEdit*>(control)) {
        return field->text();
    }
    return {};
}

bool IsWarningNotNumeric(const SeenBox& box) {
    return box.text == kNotNumeric && box.title == "Error" && box.icon == QMessageBox::Warning &&
           box.buttons == QMessageBox::Ok;
}

QString Str(const auto& fixedText) {
    return QString::fromStdString(fixedText.Str());
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private:
    std::optional<OpenWindow> ui_;

    QWidget* Focus() const { return QApplication::focusWidget(); }
    void PressOnFocus(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
        QTest::keyClick(Focus(), static_cast<Qt::Key>(key), modifiers);
    }

    // The loan state, the fields and the options as the program starts and as Reset leaves them.
    void ExpectStartState() const {
        const tavrino::LoanState& state = ui_->state;
        QCOMPARE(state.PV, 0.0);
        QCOMPARE(state.pmt, 0.0);
        QCOMPARE(state.i, 0.0);
        QCOMPARE(state.n, 0);
        QCOMPARE(state.FV, 0.0);
        QCOMPARE(state.UpFront, 0);
        QCOMPARE(Str(state.TimingName), QString("In Arears"));
        QCOMPARE(state.PeriodsPerYear, 12);
        QCOMPARE(Str(state.PeriodName), QString("months    "));
        QVERIFY(state.Schedule.Empty());

        const QList<std::pair<const char*, QString>> texts = {
            {"txtPV", "0.00"}, {"txtpmt", "0.00"}, {"txti", "0"}, {"txtn", "0"}, {"txtFV", "0.00"}};
        for (const auto& [field, text] : texts) {
            QCOMPARE(ui_->Field(field)->text(), text);
        }
        QVERIFY(ui_->BoldFields().isEmpty());
        QVERIFY(ui_->Find<QRadioButton>("optMonthEnd(1)")->isChecked());
        QVERIFY(!ui_->Find<QRadioButton>("optMonthEnd(0)")->isChecked());
        QVERIFY(ui_->Find<QRadioButton>("optPeriods(2)")->isChecked());
        QCOMPARE(ui_->Find<QLabel>("lblPeriodName")->text(), QString("months    "));
    }

private slots:
    void initTestCase() { tavrino::ui::InstallFontSubstitutes(); }
    void init() { ui_.emplace(); }
    void cleanup() { ui_.reset(); }

    void startState() {
        ExpectStartState();
        QVERIFY(ShownScheduleWindow() == nullptr);

        QCOMPARE(ui_->FocusName(), QString("txtPV"));
        QCOMPARE(ui_->Field("txtPV")->selectedText(), QString("0.00"));
    }

    void layout_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QString>("family");
        QTest::addColumn<double>("points");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QString>("tooltip");

        const QString sans = "MS Sans Serif";
        const auto row = [&](const char* name, const char* caption, QRect place, double points,
                             const char* tooltip = "", bool bold = false) {
            QTest::newRow(name) << QString(caption) << place << sans << points << bold
                                << QString(tooltip);
        };
        row("lblTitle", "Tavrino", Pixels(120, 120, 4215, 375), 13.5, "", true);
        row("lblInstructions", "Enter any 4 of the 5 variables", Pixels(120, 480, 3255, 255), 8.25,
            "", true);
        row("lblPV", "Present Balance", Pixels(120, 840, 2775, 255), 9.75);
        row("txtPV", "0.00", Pixels(3000, 840, 2535, 285), 9.75,
            "Enter the current balance of the loan here.");
        row("cmdCalcPV", "Calculate &Present Loan Balance", Pixels(6000, 840, 2655, 375), 8.25,
            "Calculates the current balance of the loan");
        row("lblpmt", "Regular Payments", Pixels(120, 1320, 2775, 255), 9.75);
        row("txtpmt", "0.00", Pixels(3000, 1320, 2535, 285), 9.75,
            "Enter the monthly payments needed here.");
        row("cmdCalcpmt", "Calculate &Monthly Payments", Pixels(6000, 1320, 2655, 375), 8.25,
            "Calculate the monthly payments needed for the loan");
        row("fraMonthEnd", "Time of payment", Pixels(120, 1800, 3615, 735), 9.75);
        row("optMonthEnd(0)", "Up-Front", Pixels(120, 360, 1455, 255), 8.25);
        row("optMonthEnd(1)", "In-Arrears", Pixels(2040, 360, 1335, 255), 8.25);
        row("fraPeriods", "Payment Frequency", Pixels(120, 2640, 5535, 735), 9.75);
        row("optPeriods(0)", "Weekly", Pixels(120, 240, 1335, 375), 8.25);
        row("optPeriods(1)", "Bi-Weekly", Pixels(2040, 240, 1335, 375), 8.25);
        row("optPeriods(2)", "Monthly", Pixels(3600, 240, 1335, 375), 8.25);
        row("lbln", "Number of Periods", Pixels(120, 3720, 2775, 255), 9.75);
        row("txtn", "0", Pixels(3000, 3720, 1335, 285), 8.25,
            "Enter the total number of months here.");
        row("lblPeriodName", "months    ", Pixels(4440, 3720, 1335, 255), 9.75);
        row("cmdCalcn", "Calculate &Number of Months", Pixels(6000, 3720, 2655, 375), 8.25,
            "Calculate the number of months for the loan");
        row("lbli", "Annual Nominal Interest Rate", Pixels(120, 4200, 2775, 255), 9.75);
        row("txti", "0", Pixels(3000, 4200, 1335, 285), 9.75,
            "Enter the annual nominal interest rate here.");
        row("lblpsign", "%", Pixels(4440, 4200, 255, 255), 9.75);
        row("cmdCalci", "Calculate Annual &Interest Rate", Pixels(6000, 4200, 2655, 375), 8.25,
            "Calculate the annual nominal interest rate for the loan");
        row("lblFV", "Future Balance", Pixels(120, 4680, 2775, 255), 9.75);
        row("txtFV", "0.00", Pixels(3000, 4680, 2535, 285), 9.75,
            "Enter the future balance of the loan here.");
        row("cmdCalcFV", "Calculate &Future Balance", Pixels(6000, 4680, 2655, 375), 8.25,
            "Calculate the future balance of the loan");
        // Arial Black is a heavy face: whatever stands in for it is drawn in its heaviest weight.
        QTest::newRow("lblQuillory") << QString("Quillory") << Pixels(240, 5400, 2295, 375)
                                     << QString("Arial Black") << 14.25 << true << QString();
        row("cmdReset", "&Reset", Pixels(3000, 5400, 1695, 375), 9.75,
            "Reset all the varaibles to zero");
        row("cmdPrint", "Prin&t", Pixels(4920, 5400, 1695, 375), 9.75, "Print the Result");
        row("cmdAmort", "&Amortization Table", Pixels(6840, 5400, 1695, 375), 8.25,
            "Display an amortization table for the loan.");
        QTest::newRow("Shape1") << QString() << Pixels(5760, 600, 3135, 5415) << sans << 8.25
                                << false << QString();
        QTest::newRow("Shape2") << QString() << Pixels(120, 5160, 8775, 1095) << sans << 8.25
                                << false << QString();
    }

    void layout() {
        QFETCH(QString, caption);
        QFETCH(QRect, place);
        QFETCH(QString, family);
        QFETCH(double, points);
        QFETCH(bool, bold);
        QFETCH(QString, tooltip);
        const QWidget* control = ui_->Find<QWidget>(QTest::currentDataTag());
        QCOMPARE(Caption(control), caption);
        QCOMPARE(control->geometry(), place);
        QCOMPARE(control->font().family(), family);
        QCOMPARE(control->font().pointSizeF(), points);
        QCOMPARE(control->font().bold(), bold);
        QCOMPARE(control->font().italic(), QTest::currentDataTag() == QByteArray("lblQuillory"));
        QCOMPARE(control->toolTip(), tooltip);
    }

    void windowFrame() {
        const QWidget* window = ui_->window.get();
        QCOMPARE(window->windowTitle(), QString("Tavrino"));
        QCOMPARE(window->size(), QSize(602, 424));
        QCOMPARE(window->minimumSize(), window->maximumSize());
        QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(window->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(window->windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(window->windowFlags() & Qt::WindowSystemMenuHint);
        QVERIFY(!window->windowIcon().isNull());
        QCOMPARE(window->palette().color(QPalette::Window),
                 window->palette().color(QPalette::Button));
        for (const QPushButton* button : window->findChildren<QPushButton*>()) {
            QVERIFY2(!button->isDefault() && !button->autoDefault(),
                     qPrintable(button->objectName()));
        }
    }

    void coloursAndPanels() {
        const QImage image = ui_->window->grab().toImage();
        const QColor grey(224, 224, 224);
        const QColor face = ui_->window->palette().color(QPalette::Button);
        // Inside each panel, away from every control.
        QCOMPARE(image.pixelColor(390, 45), grey);
        QCOMPARE(image.pixelColor(12, 410), grey);
        // The link is transparent: beyond its text the band shows through.
        QCOMPARE(image.pixelColor(165, 380), grey);
        bool navyText = false;
        for (int x = 16; x < 169 && !navyText; ++x) {
            for (int y = 360; y < 385 && !navyText; ++y) {
                navyText = image.pixelColor(x, y) == QColor(0, 0, 128);
            }
        }
        QVERIFY(navyText);
        // Other labels are opaque: lblPeriodName reaches one pixel into the column behind the
        // buttons and covers it in the window's colour.
        QCOMPARE(image.pixelColor(384, 256), face);
        QCOMPARE(image.pixelColor(384, 240), grey);
    }

    void captionsFit_data() {
        QTest::addColumn<QStringList>("texts");
        for (const char* name : {"lblTitle",       "lblInstructions",
                                 "lblPV",          "lblpmt",
                                 "lbln",           "lbli",
                                 "lblpsign",       "lblFV",
                                 "lblQuillory",    "cmdCalcPV",
                                 "cmdCalcpmt",     "cmdCalcn",
                                 "cmdCalci",       "cmdCalcFV",
                                 "cmdReset",       "cmdPrint",
                                 "cmdAmort",       "optMonthEnd(0)",
                                 "optMonthEnd(1)", "optPeriods(0)",
                                 "optPeriods(1)",  "optPeriods(2)",
                                 "fraMonthEnd",    "fraPeriods"}) {
            QTest::newRow(name) << QStringList();
        }
        QTest::newRow("lblPeriodName") << QStringList{"weeks", "fortnights", "months"};
        // The longest texts the fields show in practice: solved amounts, rates and counts.
        for (const char* name : {"txtPV", "txtpmt", "txtFV"}) {
            QTest::newRow(name) << QStringList{"-1234567890.12"};
        }
        QTest::newRow("txti") << QStringList{"-123.456"};
        QTest::newRow("txtn") << QStringList{"-2147483648"};
    }

    void captionsFit() {
        QFETCH(QStringList, texts);
        QWidget* control = ui_->Find<QWidget>(QTest::currentDataTag());
        if (texts.isEmpty()) {
            texts = {Caption(control).remove('&')};
        }
        const QFontMetrics metrics(control->font());
        QStyle* style = control->style();
        QRect room;
        if (auto* button = qobject_cast<QRadioButton*>(control)) {
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            room = style->subElementRect(QStyle::SE_RadioButtonContents, &option, button);
        } else if (auto* button = qobject_cast<QPushButton*>(control)) {
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            room = style->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        } else if (auto* frame = qobject_cast<QGroupBox*>(control)) {
            QStyleOptionGroupBox option;
            option.initFrom(frame);
            option.text = frame->title();
            option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
            const QRect label = style->subControlRect(QStyle::CC_GroupBox, &option,
                                                      QStyle::SC_GroupBoxLabel, frame);
            QVERIFY(frame->rect().contains(label));
            room = label;
        } else if (auto* field = qobject_cast<QLineEdit*>(control)) {
            QStyleOptionFrame option;
            option.initFrom(field);
            option.lineWidth = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field);
            // The field keeps a margin of one pixel above and below its text, two at the sides.
            room = style->subElementRect(QStyle::SE_LineEditContents, &option, field)
                       .adjusted(2, 1, -2, -1);
        } else {
            room = control->contentsRect();
        }
        for (const QString& text : texts) {
            const int width =
                std::max(metrics.horizontalAdvance(text), metrics.boundingRect(text).right() + 1);
            QVERIFY2(
                width <= room.width(),
                qPrintable(QString("%1 needs %2 px of %3").arg(text).arg(width).arg(room.width())));
            QVERIFY2(metrics.height() <= room.height(),
                     qPrintable(QString("%1 needs %2 px high of %3")
                                    .arg(text)
                                    .arg(metrics.height())
                                    .arg(room.height())));
        }
    }

    void linkCursor() {
        QCOMPARE(ui_->Find<QLabel>("lblQuillory")->cursor().shape(), Qt::PointingHandCursor);
    }

    void onlyFieldsOptionsAndButtonsTakeFocus() {
        for (const QLabel* label : ui_->window->findChildren<QLabel*>()) {
            QCOMPARE(label->focusPolicy(), Qt::NoFocus);
        }
        for (const QGroupBox* frame : ui_->window->findChildren<QGroupBox*>()) {
            QCOMPARE(frame->focusPolicy(), Qt::NoFocus);
        }
        for (const char* name : {"Shape1", "Shape2"}) {
            QCOMPARE(ui_->Find<QWidget>(name)->focusPolicy(), Qt::NoFocus);
        }
        QTest::mouseClick(ui_->Find<QWidget>("lblPV"), Qt::LeftButton);
        QTest::mouseClick(ui_->Find<QWidget>("fraPeriods"), Qt::LeftButton, {}, QPoint(300, 40));
        QTest::mouseClick(ui_->Find<QWidget>("Shape1"), Qt::LeftButton, {}, QPoint(100, 100));
        QCOMPARE(ui_->FocusName(), QString("txtPV"));
    }

    void enterAndEscapePressNoButton() {
        ui_->Enter("txtPV", "100000");
        ui_->Enter("txti", "6");
        ui_->Enter("txtn", "360");
        BoxCloser boxes;
        for (const char* name : {"txtFV", "cmdCalcpmt"}) {
            ui_->Find<QWidget>(name)->setFocus();
            for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
                PressOnFocus(key);
            }
        }
        QTest::qWait(200);
        QVERIFY(ui_->BoldFields().isEmpty());
        QCOMPARE(ui_->state.pmt, 0.0);
        QVERIFY(boxes.Seen().isEmpty());
        QVERIFY(ui_->window->isVisible());
    }

    void tabCycle_data() {
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<QStringList>("cycle");
        const QStringList buttons = {"cmdCalcPV", "cmdCalcpmt", "cmdCalcn", "cmdCalci",
                                     "cmdCalcFV", "cmdReset",   "cmdPrint", "cmdAmort"};
        QTest::newRow("start") << QStringList()
                               << (QStringList{"txtPV", "txtpmt", "optMonthEnd(1)", "txtn", "txti",
                                               "txtFV"} +
                                   buttons + QStringList{"optPeriods(2)"});
        QTest::newRow("weekly") << QStringList{"optPeriods(0)"}
                                << (QStringList{"txtPV", "txtpmt", "optMonthEnd(1)",
                                                "optPeriods(0)", "txtn", "txti", "txtFV"} +
                                    buttons);
        QTest::newRow("bi-weekly up front")
            << QStringList{"optPeriods(1)", "optMonthEnd(0)"}
            << (QStringList{"txtPV", "txtpmt", "optMonthEnd(0)", "optPeriods(1)", "txtn", "txti",
                            "txtFV"} +
                buttons);
    }

    void tabCycle() {
        QFETCH(QStringList, chosen);
        QFETCH(QStringList, cycle);
        for (const QString& option : chosen) {
            ui_->Click(qPrintable(option));
        }
        QTest::mouseClick(ui_->Field("txtPV"), Qt::LeftButton);
        QStringList forward{ui_->FocusName()};
        for (int step = 0; step < cycle.size(); ++step) {
            PressOnFocus(Qt::Key_Tab);
            forward.append(ui_->FocusName());
        }
        QCOMPARE(forward, cycle + QStringList{"txtPV"});

        QStringList backward{ui_->FocusName()};
        for (int step = 0; step < cycle.size(); ++step) {
            PressOnFocus(Qt::Key_Tab, Qt::ShiftModifier);
            backward.append(ui_->FocusName());
        }
        std::reverse(forward.begin(), forward.end());
        QCOMPARE(backward, forward);
    }

    void focusSelectsWholeText() {
        ui_->Enter("txtPV", "100000.00");  // Tab takes the focus on to txtpmt
        QCOMPARE(ui_->FocusName(), QString("txtpmt"));
        QCOMPARE(ui_->Field("txtpmt")->selectedText(), QString("0.00"));

        PressOnFocus(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(ui_->Field("txtPV")->selectedText(), QString("100000.00"));

        // A click anywhere in a field that did not have the focus selects its whole text.
        QLineEdit* rate = ui_->Field("txti");
        QTest::mouseClick(rate, Qt::LeftButton, {}, QPoint(rate->width() - 4, rate->height() / 2));
        QCOMPARE(ui_->FocusName(), QString("txti"));
        QCOMPARE(rate->selectedText(), QString("0"));
        QLineEdit* balance = ui_->Field("txtPV");
        QTest::mouseClick(balance, Qt::LeftButton, {}, QPoint(10, balance->height() / 2));
        QCOMPARE(balance->selectedText(), QString("100000.00"));
    }

    void doubleClickSelectsWholeText() {
        ui_->TypeInto("txtFV", "1000 abc def");
        QLineEdit* field = ui_->Field("txtFV");
        PressOnFocus(Qt::Key_End);
        QVERIFY(!field->hasSelectedText());
        QTest::mouseDClick(field, Qt::LeftButton, {},
                           QPoint(field->width() - 6, field->height() / 2));
        QCOMPARE(field->selectedText(), QString("1000 abc def"));
    }

    void validation_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("rejected");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("stored");

        const auto accepted = [](const char* tag, const char* field, const char* typed,
                                 const char* text, double stored) {
            QTest::newRow(tag) << QString(field) << QString(typed) << false << QString(text)
                               << stored;
        };
        accepted("emptied rate", "txti", "", "0", 0);
        accepted("as typed", "txtPV", "1000.5", "1000.5", 1000.5);
        accepted("negative", "txtFV", "-3.5", "-3.5", -3.5);
        accepted("no leading digit", "txtpmt", ".5", ".5", 0.5);
        accepted("count rounded", "txtn", "2.7", "2.7", 3);
        accepted("largest count", "txtn", "2147483647", "2147483647", 2147483647);
        accepted("smallest count", "txtn", "-2147483648", "-2147483648", -2147483648.0);

        const auto rejected = [](const char* tag, const char* field, const char* typed,
                                 const char* zero) {
            QTest::newRow(tag) << QString(field) << QString(typed) << true << QString(zero) << 7.0;
        };
        rejected("letters", "txtPV", "abc", "0.00");
        rejected("trailing letter", "txti", "12a", "0");
        rejected("blanks are not empty", "txtpmt", "   ", "0.00");
        rejected("count above 32 bits", "txtn", "3000000000", "0");
        rejected("count below 32 bits", "txtn", "-2147483649", "0");
        rejected("letters in count", "txtn", "x", "0");
        rejected("letters in future balance", "txtFV", "abc", "0.00");
    }

    void validation() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(bool, rejected);
        QFETCH(QString, text);
        QFETCH(double, stored);
        const QByteArray latin = field.toLatin1();
        const char* name = latin.constData();
        ui_->Enter(name, "7");
        QCOMPARE(Quantity(ui_->state, field), 7.0);

        BoxCloser boxes;
        ui_->Enter(name, typed);
        QCOMPARE(ui_->Field(name)->text(), text);
        QCOMPARE(Quantity(ui_->state, field), stored);
        if (!rejected) {
            QVERIFY(boxes.Seen().isEmpty());
            QVERIFY(ui_->FocusName() != field);
            return;
        }
        QCOMPARE(boxes.Seen().size(), 1);
        QVERIFY(IsWarningNotNumeric(boxes.Seen().front()));
        // The field has the focus back with its zero text selected; the zero is stored only
        // when the field is left again.
        QVERIFY(ui_->Reactivate());
        QCOMPARE(ui_->FocusName(), field);
        QCOMPARE(ui_->Field(name)->selectedText(), text);
        PressOnFocus(Qt::Key_Tab);
        QCOMPARE(Quantity(ui_->state, field), 0.0);
        QCOMPARE(boxes.Seen().size(), 1);
    }

    void noValidationWhenAnotherWindowTakesTheFocus() {
        ui_->Enter("txtPV", "7");
        ui_->TypeInto("txtPV", "abc");
        BoxCloser boxes;
        QWidget other;  // another window, with a control that takes the focus
        QLineEdit otherField(&other);
        otherField.setFocus();
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QVERIFY(ui_->Reactivate());
        QCOMPARE(ui_->FocusName(), QString("txtPV"));
        QCOMPARE(ui_->Field("txtPV")->text(), QString("abc"));
        QCOMPARE(ui_->state.PV, 7.0);
        QVERIFY(boxes.Seen().isEmpty());

        // The text is still owed its validation when the field is left within the window.
        PressOnFocus(Qt::Key_Tab);
        QCOMPARE(boxes.Seen().size(), 1);
        QCOMPARE(ui_->state.PV, 7.0);
    }

    void noValidationOnLinkClick() {
        ui_->Enter("txtPV", "7");
        ui_->TypeInto("txtPV", "abc");
        BoxCloser boxes;
        QTest::mouseClick(ui_->Find<QWidget>("lblQuillory"), Qt::LeftButton);
        QTest::qWait(100);
        QVERIFY(boxes.Seen().isEmpty());
        QCOMPARE(ui_->FocusName(), QString("txtPV"));
        QCOMPARE(ui_->Field("txtPV")->text(), QString("abc"));
        QCOMPARE(ui_->state.PV, 7.0);
    }

    void rejectedTextStopsTheButtonsCommand() {
        ui_->Enter("txtPV", "7");
        ui_->TypeInto("txtPV", "abc");
        BoxCloser boxes;
        QTest::mouseClick(ui_->Find<QWidget>("cmdReset"), Qt::LeftButton);
        QCOMPARE(boxes.Seen().size(), 1);
        QVERIFY(IsWarningNotNumeric(boxes.Seen().front()));
        QCOMPARE(ui_->state.PV, 7.0);  // Reset did not run
        QCOMPARE(ui_->Field("txtPV")->text(), QString("0.00"));
        QVERIFY(ui_->Reactivate());
        QCOMPARE(ui_->FocusName(), QString("txtPV"));
    }

    void frequencyRescale_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QList<int>>("periods");
        QTest::newRow("there and back")
            << QString("360") << QStringList{"optPeriods(0)", "optPeriods(1)", "optPeriods(2)"}
            << QList<int>{1560, 780, 360};
        QTest::newRow("rounded down twice")
            << QString("100") << QStringList{"optPeriods(0)", "optPeriods(2)"}
            << QList<int>{433, 99};
        QTest::newRow("negative rounds down")
            << QString("-5") << QStringList{"optPeriods(0)"} << QList<int>{-22};
        QTest::newRow("zero stays")
            << QString("0") << QStringList{"optPeriods(0)", "optPeriods(1)", "optPeriods(2)"}
            << QList<int>{0, 0, 0};
        // n × 52 exceeds 32 bits here, n × 52 / 12 does not.
        QTest::newRow("wide product")
            << QString("100000000") << QStringList{"optPeriods(0)"} << QList<int>{433333333};
    }

    void frequencyRescale() {
        QFETCH(QString, typed);
        QFETCH(QStringList, options);
        QFETCH(QList<int>, periods);
        const QMap<QString, std::pair<int, QString>> frequencies = {
            {"optPeriods(0)", {52, "weeks     "}},
            {"optPeriods(1)", {26, "fortnights"}},
            {"optPeriods(2)", {12, "months    "}}};
        // The click leaves txtn, whose typed count is stored before it is rescaled.
        ui_->TypeInto("txtn", typed);
        for (int step = 0; step < options.size(); ++step) {
            ui_->Click(qPrintable(options[step]));
            const auto& [perYear, name] = frequencies[options[step]];
            QCOMPARE(ui_->state.n, periods[step]);
            QCOMPARE(ui_->Field("txtn")->text(), QString::number(periods[step]));
            QCOMPARE(ui_->state.PeriodsPerYear, perYear);
            QCOMPARE(Str(ui_->state.PeriodName), name);
            QCOMPARE(ui_->Find<QLabel>("lblPeriodName")->text(), name);
        }
        // Captions and tooltips speak of months whatever the frequency.
        QCOMPARE(ui_->Find<QPushButton>("cmdCalcn")->text(),
                 QString("Calculate &Number of Months"));
        QCOMPARE(ui_->Field("txtn")->toolTip(), QString("Enter the total number of months here."));
    }

    // A frequency whose rescaled count would not fit 32 bits is refused whole: the option, the
    // payments per year, the label and the count all stay as they were.
    void rescaleBeyond32BitsIsRejected() {
        ui_->Enter("txtn", "600000000");
        BoxCloser boxes;
        ui_->Click("optPeriods(0)");
        QCOMPARE(boxes.Seen().size(), 1);
        QVERIFY(IsWarningNotNumeric(boxes.Seen().front()));
        QCOMPARE(ui_->state.n, 600000000);
        QCOMPARE(ui_->Field("txtn")->text(), QString("600000000"));
        QCOMPARE(ui_->state.PeriodsPerYear, 12);
        QCOMPARE(Str(ui_->state.PeriodName), QString("months    "));
        QCOMPARE(ui_->Find<QLabel>("lblPeriodName")->text(), QString("months    "));
        QVERIFY(ui_->Find<QRadioButton>("optPeriods(2)")->isChecked());
        QVERIFY(!ui_->Find<QRadioButton>("optPeriods(0)")->isChecked());
    }

    // An option can have the focus without being selected: pressed, then released elsewhere. Keys
    // pressed on it must leave the loan, the label, the count and the selection in agreement; Space
    // selects it, which is one change of frequency and rescales the count once.
    void keysOnAFocusedUnselectedOption_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("selects");
        for (const char* option : {"optMonthEnd(0)", "optPeriods(0)"}) {
            QTest::addRow("%s, letter", option) << QString(option) << int(Qt::Key_X) << false;
            QTest::addRow("%s, digit", option) << QString(option) << int(Qt::Key_7) << false;
            QTest::addRow("%s, Space", option) << QString(option) << int(Qt::Key_Space) << true;
        }
    }

    void keysOnAFocusedUnselectedOption() {
        QFETCH(QString, option);
        QFETCH(int, key);
        QFETCH(bool, selects);
        ui_->Enter("txtn", "360");
        auto* focused = ui_->Find<QRadioButton>(qPrintable(option));
        QTest::mousePress(focused, Qt::LeftButton, {}, QPoint(5, focused->height() / 2));
        QTest::mouseRelease(focused, Qt::LeftButton, {}, QPoint(-40, -40));
        QCOMPARE(Focus(), focused);
        QVERIFY(!focused->isChecked());

        PressOnFocus(key);
        QCOMPARE(focused->isChecked(), selects);
        const bool weekly = ui_->Find<QRadioButton>("optPeriods(0)")->isChecked();
        QCOMPARE(ui_->state.PeriodsPerYear, weekly ? 52 : 12);
        QCOMPARE(Str(ui_->state.PeriodName),
                 weekly ? QString("weeks     ") : QString("months    "));
        QCOMPARE(ui_->Find<QLabel>("lblPeriodName")->text(), Str(ui_->state.PeriodName));
        QCOMPARE(ui_->state.n, weekly ? 1560 : 360);
        QCOMPARE(ui_->Field("txtn")->text(), weekly ? QString("1560") : QString("360"));
        const bool upFront = ui_->Find<QRadioButton>("optMonthEnd(0)")->isChecked();
        QCOMPARE(ui_->state.UpFront, upFront ? 1 : 0);
        QCOMPARE(Str(ui_->state.TimingName), upFront ? QString("Up Front ") : QString("In Arears"));

        // Reset leaves the label in step with the state.
        QTest::mouseClick(ui_->Find<QWidget>("cmdReset"), Qt::LeftButton);
        ExpectStartState();
    }

    // The warning box takes the mouse release of the press that left the rejected field: the
    // pressed control must not stay drawn down, and its next click must count.
    void rejectedMoveLeavesNoControlPressed_data() {
        QTest::addColumn<QString>("control");
        QTest::newRow("button") << QString("cmdAmort");
        QTest::newRow("option") << QString("optMonthEnd(0)");
    }

    void rejectedMoveLeavesNoControlPressed() {
        QFETCH(QString, control);
        auto* pressed = ui_->Find<QAbstractButton>(qPrintable(control));
        ui_->TypeInto("txtPV", "abc");
        {
            BoxCloser boxes;
            // The release goes to the box: the press alone reaches the control.
            QTest::mousePress(pressed, Qt::LeftButton, {}, QPoint(5, pressed->height() / 2));
            QCOMPARE(boxes.Seen().size(), 1);
        }
        QVERIFY(ui_->Reactivate());
        QTRY_VERIFY(!pressed->isDown());
        QCOMPARE(ui_->FocusName(), QString("txtPV"));

        QTest::mouseClick(pressed, Qt::LeftButton, {}, QPoint(5, pressed->height() / 2));
        if (control == "cmdAmort") {
            QTRY_VERIFY(ShownScheduleWindow() != nullptr);
        } else {
            QCOMPARE(ui_->state.UpFront, 1);
        }
    }

    void arrowKeysMoveTheSelection() {
        ui_->Enter("txtn", "360");
        QTest::mouseClick(ui_->Field("txtpmt"), Qt::LeftButton);
        PressOnFocus(Qt::Key_Tab);
        QCOMPARE(ui_->FocusName(), QString("optMonthEnd(1)"));
        const QList<std::tuple<Qt::Key, QString, int>> timing = {
            {Qt::Key_Left, "optMonthEnd(0)", 1},
            {Qt::Key_Left, "optMonthEnd(1)", 0},  // wraps around
            {Qt::Key_Down, "optMonthEnd(0)", 1},
            {Qt::Key_Right, "optMonthEnd(1)", 0},
        };
        for (const auto& [key, option, upFront] : timing) {
            PressOnFocus(key);
            QCOMPARE(ui_->FocusName(), option);
            QVERIFY(ui_->Find<QRadioButton>(qPrintable(option))->isChecked());
            QCOMPARE(ui_->state.UpFront, upFront);
        }

        QTest::mouseClick(ui_->Field("txtPV"), Qt::LeftButton);
        PressOnFocus(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(ui_->FocusName(), QString("optPeriods(2)"));
        const QList<std::tuple<Qt::Key, QString, int>> frequency = {
            {Qt::Key_Left, "optPeriods(1)", 780},
            {Qt::Key_Up, "optPeriods(0)", 1560},
            {Qt::Key_Up, "optPeriods(2)", 360},  // wraps around
            {Qt::Key_Right, "optPeriods(0)", 1560},
        };
        for (const auto& [key, option, periods] : frequency) {
            PressOnFocus(key);
            QCOMPARE(ui_->FocusName(), option);
            QVERIFY(ui_->Find<QRadioButton>(qPrintable(option))->isChecked());
            QCOMPARE(ui_->state.n, periods);
            QCOMPARE(ui_->Field("txtn")->text(), QString::number(periods));
        }
    }

    void keyPressOnSelectedOptionDoesNotRescale() {
        ui_->Click("optPeriods(0)");
        ui_->TypeInto("txtn", "433.0");
        PressOnFocus(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(ui_->FocusName(), QString("optPeriods(0)"));
        QCOMPARE(ui_->state.n, 433);
        for (const Qt::Key key : {Qt::Key_W, Qt::Key_5, Qt::Key_Space}) {
            PressOnFocus(key);
            QCOMPARE(ui_->state.n, 433);
            // A frequency click would have rewritten the count as 433.
            QCOMPARE(ui_->Field("txtn")->text(), QString("433.0"));
            QCOMPARE(ui_->state.PeriodsPerYear, 52);
            QCOMPARE(ui_->Find<QLabel>("lblPeriodName")->text(), QString("weeks     "));
        }
    }

    void timingNames() {
        ui_->Click("optMonthEnd(0)");
        QCOMPARE(ui_->state.UpFront, 1);
        QCOMPARE(Str(ui_->state.TimingName), QString("Up Front "));
        PressOnFocus(Qt::Key_X);
        QCOMPARE(ui_->state.UpFront, 1);
        ui_->Click("optMonthEnd(1)");
        QCOMPARE(ui_->state.UpFront, 0);
        QCOMPARE(Str(ui_->state.TimingName), QString("In Arears"));
    }

    void resetAfterWeeklyUpFrontSolve() {
        ui_->Enter("txtPV", "100000");
        ui_->Enter("txti", "6");
        ui_->Click("optMonthEnd(0)");
        ui_->Click("optPeriods(0)");
        ui_->Enter("txtn", "1560");
        QTest::mouseClick(ui_->Find<QWidget>("cmdCalcpmt"), Qt::LeftButton);
        QCOMPARE(ui_->BoldFields(), QStringList{"txtpmt"});
        QVERIFY(!ui_->state.Schedule.Empty());
        QTest::mouseClick(ui_->Find<QWidget>("cmdAmort"), Qt::LeftButton);
        QTRY_VERIFY(ShownScheduleWindow() != nullptr);

        // Pressed while the schedule window is the active one.
        QTest::mouseClick(ui_->Find<QWidget>("cmdReset"), Qt::LeftButton);
        ExpectStartState();
        QVERIFY(ShownScheduleWindow() != nullptr);
        QCOMPARE(ui_->window->focusWidget(), ui_->Find<QWidget>("cmdReset"));
    }

    // Screen readers speak each field by its label and each button by its caption.
    void accessibleNames() {
        const QList<std::pair<const char*, QString>> names = {
            {"txtPV", "Present Balance"},
            {"txtpmt", "Regular Payments"},
            {"txtn", "Number of Periods"},
            {"txti", "Annual Nominal Interest Rate"},
            {"txtFV", "Future Balance"},
            {"cmdCalcPV", "Calculate Present Loan Balance"},
            {"cmdCalcpmt", "Calculate Monthly Payments"},
            {"cmdCalcn", "Calculate Number of Months"},
            {"cmdCalci", "Calculate Annual Interest Rate"},
            {"cmdCalcFV", "Calculate Future Balance"},
            {"cmdReset", "Reset"},
            {"cmdPrint", "Print"},
            {"cmdAmort", "Amortization Table"},
            {"optMonthEnd(0)", "Up-Front"},
            {"optPeriods(2)", "Monthly"},
        };
        for (const auto& [control, name] : names) {
            QAccessibleInterface* accessible =
                QAccessible::queryAccessibleInterface(ui_->Find<QWidget>(control));
            QVERIFY(accessible != nullptr);
            QCOMPARE(accessible->text(QAccessible::Name), name);
        }
    }

    void accessKeys() {
        // Alt+R moves the focus to Reset, so the payment being typed is validated, then resets.
        ui_->Enter("txtPV", "5");
        ui_->TypeInto("txtpmt", "abc");
        BoxCloser boxes;
        PressOnFocus(Qt::Key_R, Qt::AltModifier);
        QTRY_COMPARE(boxes.Seen().size(), 1);
        QVERIFY(ui_->Reactivate());
        ui_->TypeInto("txtpmt", "9");
        PressOnFocus(Qt::Key_R, Qt::AltModifier);
        QTRY_COMPARE(ui_->state.PV, 0.0);
        QCOMPARE(ui_->FocusName(), QString("cmdReset"));
        QCOMPARE(ui_->Field("txtpmt")->text(), QString("0.00"));
        QCOMPARE(ui_->state.pmt, 0.0);

        PressOnFocus(Qt::Key_A, Qt::AltModifier);
        QTRY_VERIFY(ShownScheduleWindow() != nullptr && ShownScheduleWindow()->isActiveWindow());

        // Alt+T would print: only its binding is checked here.
        const auto* print = ui_->Find<QPushButton>("cmdPrint");
        QCOMPARE(QKeySequence::mnemonic(print->text()), QKeySequence(Qt::ALT | Qt::Key_T));
        for (const QPushButton* button : ui_->window->findChildren<QPushButton*>()) {
            QVERIFY(button == print ||
                    QKeySequence::mnemonic(button->text()) != QKeySequence(Qt::ALT | Qt::Key_T));
        }
        QCOMPARE(boxes.Seen().size(), 1);
    }

    void linkStartsSecondBrowserOnlyWhenFirstFails_data() {
        QTest::addColumn<bool>("firstExists");
        QTest::addColumn<bool>("secondExists");
        QTest::newRow("first starts") << true << true;
        QTest::newRow("first missing") << false << true;
        QTest::newRow("both missing") << false << false;
    }

    void linkStartsSecondBrowserOnlyWhenFirstFails() {
        QFETCH(bool, firstExists);
        QFETCH(bool, secondExists);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // A stand-in browser appends the address it was given to its own file.
        const auto browser = [&dir](const QString& name, bool exists) {
            const QString path = dir.filePath(name);
            if (exists) {
                QFile script(path);
                if (!script.open(QIODevice::WriteOnly)) {
                    return QString();
                }
                script.write(
                    QString("#!/bin/sh\nprintf '%s\\n' \"$*\" >> '%1.out'\n").arg(path).toUtf8());
                script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            }
            return path;
        };
        const QString first = browser("first", firstExists);
        const QString second = browser("second", secondExists);
        QVERIFY(!first.isEmpty() && !second.isEmpty());

        ui_.reset();
        ui_.emplace(tavrino::ui::BrowserPrograms{first, second});
        BoxCloser boxes;
        const auto opened = [](const QString& browserPath) {
            QFile out(browserPath + ".out");
            return out.open(QIODevice::ReadOnly) ? QString::fromUtf8(out.readAll()) : QString();
        };
        const QString twice = "https://www.quillory.example/\nhttps://www.quillory.example/\n";
        for (int click = 0; click < 2; ++click) {
            QTest::mouseClick(ui_->Find<QWidget>("lblQuillory"), Qt::LeftButton);
        }
        if (firstExists) {
            QTRY_COMPARE(opened(first), twice);
        } else if (secondExists) {
            QTRY_COMPARE(opened(second), twice);
        }
        // Give a wrongly started browser the time to show itself.
        QTest::qWait(300);
        QCOMPARE(opened(first), firstExists ? twice : QString());
        QCOMPARE(opened(second), !firstExists && secondExists ? twice : QString());
        QVERIFY(boxes.Seen().isEmpty());
        QCOMPARE(ui_->FocusName(), QString("txtPV"));
    }

    // Pin for Comparison says under which name it kept the loan, and keeps it once.
    void pinningSaysWhatWasPinned() {
        ui_->Enter("txtPV", "100000");
        const auto pin = [this] {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_P,
                            Qt::ControlModifier | Qt::ShiftModifier);
        };
        pin();
        QCOMPARE(ui_->document.Compared().Loans().size(), 1);
        QVERIFY2(QToolTip::text().startsWith("Pinned as \"Pinned 1\": 100,000.00 at"),
                 qPrintable(QToolTip::text()));
        pin();
        QCOMPARE(ui_->document.Compared().Loans().size(), 1);
        QVERIFY2(QToolTip::text().startsWith("This loan is pinned already, as \"Pinned 1\""),
                 qPrintable(QToolTip::text()));
    }

    void closeEndsTheProgramAtOnce() {
        QTest::mouseClick(ui_->Find<QWidget>("cmdAmort"), Qt::LeftButton);
        QTRY_VERIFY(ShownScheduleWindow() != nullptr);
        QVERIFY(ui_->Reactivate());
        ui_->TypeInto("txtPV", "abc");

        BoxCloser boxes;
        QTimer close;
        close.setSingleShot(true);
        connect(&close, &QTimer::timeout, ui_->window.get(), &QWidget::close);
        close.start(0);
        QTimer safety;
        safety.setSingleShot(true);
        connect(&safety, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        safety.start(5000);
        QCOMPARE(QApplication::exec(), 0);

        QVERIFY(boxes.Seen().isEmpty());
        QVERIFY(!ui_->window->isVisible());
        QVERIFY(ShownScheduleWindow() == nullptr);
        QCOMPARE(ui_->state.PV, 0.0);
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
