#pragma once

#include <QColor>
#include <QRect>
#include <QString>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;

// The validation windows place their controls at fixed positions, each under the name the rest
// of the program (and the tests) know it by.
namespace ValidationWidgets {

QLabel *label(QWidget *parent, const char *name, const QString &text, const QRect &place);
QLineEdit *edit(QWidget *parent, const char *name, const QRect &place);
QPushButton *button(QWidget *parent, const char *name, const QString &text, const QRect &place);
// A hidden panel, with its own background colour when one is given.
QFrame *panel(QWidget *parent, const char *name, const QRect &place, const QColor &colour = QColor());
// A read-only grid that selects whole rows and hides its row numbers.
QTableView *grid(QWidget *parent, const char *name, const QRect &place);
void setBold(QWidget *widget, int pointSizeDelta = 0);

} // namespace ValidationWidgets
