#pragma once

#include <QString>

class QAccessibleInterface;
class QObject;

namespace tavrino::ui {

// For QAccessible::installFactory: how assistive technology reads the schedule grid. A table
// whose children are all its cells row by row, the heading row and column 0 included, numbered
// as Qt numbers the children of its tables, so that the view's own focus and selection events
// name the right cell. Unlike Qt's table interface, whose corner is private and nameless, the
// corner is the heading of column 0 and named by its text, so the period numbers below it have
// their heading.
QAccessibleInterface* ScheduleGridAccessibleFactory(const QString& className, QObject* object);

}  // namespace tavrino::ui
