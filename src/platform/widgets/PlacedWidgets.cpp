#include "platform/widgets/PlacedWidgets.h"

#include "platform/widgets/RowGrid.h"

#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace {

class ClickAction : public QObject
{
public:
    ClickAction(QWidget *widget, std::function<void()> action) : QObject(widget), m_action(std::move(action))
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease)
            m_action();
        return false;
    }

private:
    std::function<void()> m_action;
};

} // namespace

namespace PlacedWidgets {

void onClick(QWidget *widget, std::function<void()> action)
{
    widget->installEventFilter(new ClickAction(widget, std::move(action)));
}

QLabel *label(QWidget *parent, const char *name, const QString &text, const QRect &place)
{
    return placed(new QLabel(text, parent), name, place);
}

QLineEdit *edit(QWidget *parent, const char *name, const QRect &place)
{
    return placed(new QLineEdit(parent), name, place);
}

QPushButton *button(QWidget *parent, const char *name, const QString &text, const QRect &place)
{
    return placed(new QPushButton(text, parent), name, place);
}

QRadioButton *radioButton(QWidget *parent, const char *name, const QString &text, const QRect &place)
{
    return placed(new QRadioButton(text, parent), name, place);
}

QFrame *panel(QWidget *parent, const char *name, const QRect &place, const QColor &colour)
{
    auto *frame = new QFrame(parent);
    asPanel(frame, name, colour);
    frame->setGeometry(place);
    return frame;
}

void asPanel(QFrame *frame, const char *name, const QColor &colour)
{
    frame->setObjectName(QString::fromLatin1(name));
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Raised);
    // A panel lies over the main window's pictures, or over another panel: it paints its own ground.
    // Without a colour of its own it takes the desktop's, not the colour its parent shows (the
    // main window turns green or olive with the card bank's source).
    frame->setAutoFillBackground(true);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window,
                     colour.isValid() ? colour : QGuiApplication::palette().color(QPalette::Window));
    frame->setPalette(palette);
    frame->hide();
}

QTableView *grid(QWidget *parent, const char *name, const QRect &place)
{
    auto *view = placed(new QTableView(parent), name, place);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab moves on to the next control; the arrow keys move within the grid.
    view->setTabKeyNavigation(false);
    // Fixed row heights keep a grid of a million rows as quick as one of ten.
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->hide();
    // The columns share the grid's width, so none hides behind a scroll bar.
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    return view;
}

RowGrid *rowGrid(QWidget *parent, const char *name, const QRect &place)
{
    return placed(new RowGrid(parent), name, place);
}

void setBold(QWidget *widget, int pointSizeDelta)
{
    QFont font = widget->font();
    font.setBold(true);
    if (pointSizeDelta != 0)
        font.setPointSize(font.pointSize() + pointSizeDelta);
    widget->setFont(font);
}

} // namespace PlacedWidgets
