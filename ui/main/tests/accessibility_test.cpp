#include <QAccessible>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QPointer>
#include <QTest>
#include <optional>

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

private:
    static QList<Event>& Recorded() {
        static QList<Event> events;
        return events;
    }

    static void Record(QAccessibleEvent* event) {
        Recorded().append({event->type(), event->object()});
    }
};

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
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
