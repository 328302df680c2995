#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace tavrino::ui {

// Has screen readers speak a short text at once, without moving the focus and with nothing to
// see. Qt 6.4 has no announcement event, and Orca 43 cannot speak the name or description changes
// Qt sends (they carry no text); it does speak a notification the moment it is shown. So the
// announcer is an accessible notification of the window that shows itself with each text.
class Announcer final : public QObject {
public:
    explicit Announcer(QWidget& window);

    void Announce(const QString& text);
    // The text last announced.
    const QString& Text() const { return text_; }

private:
    QString text_;
};

}  // namespace tavrino::ui
