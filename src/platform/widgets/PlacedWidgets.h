#pragma once

#include <QColor>
#include <QRect>
#include <QString>

#include <functional>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class RowGrid;
class QWidget;

// The one way windows and panels make their controls: each at its fixed place, under the name the
// rest of the program and the tests know it by.
namespace PlacedWidgets {

// Names the widget and puts it at its place; for controls without a helper of their own.
template <typename Widget> Widget *placed(Widget *widget, const char *name, const QRect &place)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(place);
    return widget;
}

QLabel *label(QWidget *parent, const char *name, const QString &text, const QRect &place);
QLineEdit *edit(QWidget *parent, const char *name, const QRect &place);
QPushButton *button(QWidget *parent, const char *name, const QString &text, const QRect &place);
QRadioButton *radioButton(QWidget *parent, const char *name, const QString &text, const QRect &place);
// Makes the frame a raised panel under that name, hidden, painting its own ground (in its own colour
// when one is given). A panel of the main window gets its place from the window, not from itself.
void asPanel(QFrame *frame, const char *name, const QColor &colour = QColor());
// A raised panel at its place inside another widget.
QFrame *panel(QWidget *parent, const char *name, const QRect &place, const QColor &colour = QColor());
// A read-only grid that selects whole rows and hides its row numbers.
QTableView *grid(QWidget *parent, const char *name, const QRect &place);
// The same for a table that can hold millions of rows.
RowGrid *rowGrid(QWidget *parent, const char *name, const QRect &place);
void setBold(QWidget *widget, int pointSizeDelta = 0);
// Runs the action when the widget (a label or a picture, which have no clicked signal) is clicked.
void onClick(QWidget *widget, std::function<void()> action);

} // namespace PlacedWidgets
