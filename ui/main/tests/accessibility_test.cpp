#include <QAccessible>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <optional>

#include "link_label.h"
#include "ui_fonts.h"
#include "window_test_support.h"

using tavrino::ui::testing::BoxCloser;
using tavrino::ui::testing::OpenWindow;

namespace {

const QStringList kFields = {"txtPV", "txtpmt", "txtn", "txti", "txtFV"};

// What the widgets report to assistive technology, as the screen reader's bridge receives it.
class RecordedEvents {
public:
    struct Event {
        QAccessible::Event type;
        QPointer<QObject> object;
        QAccessible::Role role;
        QString name;
    };

    RecordedEvents() {
        Recorded().clear();
        QAccessible::installUpdateHandler(&Record);
    }
    ~RecordedEvents() { QAccessible::installUpdateHandler(nullptr); }

    // The design name of the control the last focus event was for.
    QString LastFocus() const {
        for (auto event = Recorded().crbegin(); event != Recorded().crend(); ++event) {
            if (event->type == QAccessible::Focus) {
                return event->object ? event->object->objectName() : QString();
            }
        }
        return {};
    }

    // The texts of the notifications that were shown: what a screen reader speaks unasked.
    QStringList Announcements() const {
        QStringList texts;
        for (const Event& event : Recorded()) {
            if (event.type == QAccessible::ObjectShow && event.role == QAccessible::Notification) {
                texts << event.name;
            }
        }
        return texts;
    }

private:
    static QList<Event>& Recorded() {
        static QList<Event> events;
        return events;
    }

    static void Record(QAccessibleEvent* event) {
        QAccessibleInterface* accessible = event->accessibleInterface();
        Recorded().append(
            {event->type(), event->object(),
             accessible != nullptr ? accessible->role() : QAccessible::NoRole,
             accessible != nullptr ? accessible->text(QAccessible::Name) : QString()});
    }
};

QAccessibleInterface* Accessible(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget);
}

// A field carries the mark of a calculated result: so described, and its text reported bold.
bool CarriesResultMark(QWidget* field) {
    QAccessibleInterface* accessible = Accessible(field);
    const QString description = accessible->text(QAccessible::Description);
    QAccessibleTextInterface* text = accessible->textInterface();
    int start = 0;
    int end = 0;
    const bool bold =
        text != nullptr && text->attributes(0, &start, &end).split(';').contains("font-weight:700");
    const bool described =
        description.startsWith("Calculated result") && description.endsWith(field->toolTip());
    if (bold != described) {
        qWarning() << field->objectName() << "is described" << description << "and bold" << bold;
    }
    return bold && described;
}

QStringList MarkedFields(const OpenWindow& ui) {
    QStringList marked;
    for (const QString& name : kFields) {
        if (CarriesResultMark(ui.Field(qPrintable(name)))) {
            marked << name;
        }
    }
    return marked;
}

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private:
    std::optional<OpenWindow> ui_;

private slots:
    void initTestCase() {
        tavrino::ui::InstallFontSubstitutes();
        // Qt's bridge comes up once the accessibility bus runs, and only then reports events.
        QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
        QVERIFY2(bus != nullptr, "no session bus: run the test through accessibility-session");
        QVERIFY(bus->startService(QStringLiteral("org.a11y.Bus")).isValid());
        QTRY_VERIFY(QAccessible::isActive());
    }
    void init() { ui_.emplace(); }
    void cleanup() { ui_.reset(); }

    // The field a solve fills carries the mark as long as it is bold, and the result is
    // announced once with the field's label.
    void solvedFieldIsMarkedAndAnnounced_data() {
        QTest::addColumn<QStringList>("entries");  // field, text, field, text ...
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("announcement");
        QTest::newRow("payment") << QStringList{"txtPV", "100000", "txti", "6", "txtn", "360"}
                                 << "cmdCalcpmt"
                                 << "txtpmt"
                                 << "Regular Payments 599.55";
        QTest::newRow("future balance")
            << QStringList{"txtPV", "100000", "txtpmt", "599.55", "txti", "6", "txtn", "360"}
            << "cmdCalcFV"
            << "txtFV"
            << "Future Balance 0.53";
        QTest::newRow("periods") << QStringList{"txtPV", "100000", "txtpmt", "700", "txti", "6"}
                                 << "cmdCalcn"
                                 << "txtn"
                                 << "Number of Periods 251";
        QTest::newRow("rate") << QStringList{"txtPV", "100000", "txtpmt", "599.55", "txtn", "360"}
                              << "cmdCalci"
                              << "txti"
                              << "Annual Nominal Interest Rate 6";
        QTest::newRow("present balance")
            << QStringList{"txtpmt", "599.55", "txti", "6", "txtn", "360"} << "cmdCalcPV"
            << "txtPV"
            << "Present Balance 99999.91";
    }

    void solvedFieldIsMarkedAndAnnounced() {
        QFETCH(QStringList, entries);
        QFETCH(QString, button);
        QFETCH(QString, field);
        QFETCH(QString, announcement);
        for (int entry = 0; entry < entries.size(); entry += 2) {
            ui_->Enter(qPrintable(entries[entry]), entries[entry + 1]);
        }
        QVERIFY(MarkedFields(*ui_).isEmpty());

        RecordedEvents events;
        QTest::mouseClick(ui_->Find<QWidget>(qPrintable(button)), Qt::LeftButton);
        QCOMPARE(ui_->BoldFields(), QStringList{field});
        QCOMPARE(MarkedFields(*ui_), QStringList{field});
        QCOMPARE(events.Announcements(), QStringList{announcement});

        QTest::mouseClick(ui_->Find<QWidget>("cmdReset"), Qt::LeftButton);
        QVERIFY(MarkedFields(*ui_).isEmpty());
        QCOMPARE(events.Announcements(), QStringList{announcement});
    }

    // A screen reader reads a field's text, selection and caret, and a magnifier follows the
    // characters where they are drawn: right-aligned, or scrolled when the text is long.
    void fieldTextAsDrawn_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("short, right-aligned") << "100000.5";
        QTest::newRow("longer than the field") << QString(40, u'9');
    }

    void fieldTextAsDrawn() {
        QFETCH(QString, typed);
        ui_->TypeInto("txtPV", typed);
        QLineEdit* field = ui_->Field("txtPV");
        QAccessibleTextInterface* text = Accessible(field)->textInterface();
        QCOMPARE(text->text(0, text->characterCount()), typed);
        QCOMPARE(text->cursorPosition(), typed.size());
        field->selectAll();
        int start = -1;
        int end = -1;
        text->selection(0, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(0, int(typed.size())));

        // Left, the field shows its text without caret or selection.
        QTest::keyClick(field, Qt::Key_Tab);
        const QImage drawn = field->grab().toImage();
        int left = drawn.width();
        int right = -1;
        for (int y = 3; y < drawn.height() - 3; ++y) {
            for (int x = 3; x < drawn.width() - 3; ++x) {
                if (qGray(drawn.pixel(x, y)) < 128) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        const QPoint origin = field->mapToGlobal(QPoint(0, 0));
        // The boxes of the characters, as far as they lie where the ink was looked for.
        const QRect searched(3, 3, drawn.width() - 6, drawn.height() - 6);
        int firstLeft = drawn.width();
        int lastRight = -1;
        for (int offset = 0; offset < typed.size(); ++offset) {
            const QRect box = text->characterRect(offset).translated(-origin) & searched;
            if (!box.isEmpty()) {
                firstLeft = std::min(firstLeft, box.left());
                lastRight = std::max(lastRight, box.right());
            }
        }
        QVERIFY2(std::abs(firstLeft - left) <= 2 && std::abs(lastRight - right) <= 2,
                 qPrintable(QString("ink %1 to %2, boxes %3 to %4")
                                .arg(left)
                                .arg(right)
                                .arg(firstLeft)
                                .arg(lastRight)));
    }

    // After the warning the focus is back in the field whose text was rejected, and the last
    // focus a screen reader was told of is that field, whichever way the field was left.
    void focusAnnouncedOnRejectedField_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("route");
        for (const QString& field : kFields) {
            for (const char* route : {"Tab", "button click", "access key", "frequency click"}) {
                QTest::addRow("%s, %s", qPrintable(field), route) << field << QString(route);
            }
        }
    }

    void focusAnnouncedOnRejectedField() {
        QFETCH(QString, field);
        QFETCH(QString, route);
        QWidget* edit = ui_->Field(qPrintable(field));
        ui_->TypeInto(qPrintable(field), "abc");
        RecordedEvents events;
        {
            BoxCloser boxes(10, ui_->window.get());
            if (route == "Tab") {
                QTest::keyClick(edit, Qt::Key_Tab);
            } else if (route == "button click") {
                QTest::mouseClick(ui_->Find<QWidget>("cmdCalcpmt"), Qt::LeftButton);
            } else if (route == "access key") {
                QTest::keyClick(edit, Qt::Key_F, Qt::AltModifier);
            } else {
                ui_->Click("optPeriods(0)");
            }
            QCOMPARE(boxes.Seen().size(), 1);
            // Let whatever the move still owes arrive: an access key presses its button later.
            QTest::qWait(200);
        }
        // The window manager may take the focus from the whole window meanwhile: within the window
        // the field must have it.
        QCOMPARE(ui_->window->focusWidget(), edit);
        QCOMPARE(events.LastFocus(), field);
    }

    // The publisher link is a link for assistive technology, and its press action follows it as
    // a click does, without taking the focus.
    void linkCanBePressed() {
        auto* link = ui_->Find<tavrino::ui::LinkLabel>("lblQuillory");
        QAccessibleInterface* accessible = Accessible(link);
        QCOMPARE(accessible->role(), QAccessible::Link);
        QCOMPARE(accessible->text(QAccessible::Name), link->text());
        QVERIFY(!accessible->state().focusable);
        QAccessibleActionInterface* actions = accessible->actionInterface();
        QVERIFY(actions != nullptr);
        QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});

        ui_->TypeInto("txtPV", "abc");
        QSignalSpy followed(link, &tavrino::ui::LinkLabel::clicked);
        BoxCloser boxes;
        actions->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(followed.size(), 1);
        QCOMPARE(ui_->FocusName(), QString("txtPV"));
        QCOMPARE(ui_->Field("txtPV")->text(), QString("abc"));
        QVERIFY(boxes.Seen().isEmpty());
    }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
