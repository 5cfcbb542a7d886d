#pragma once

#include <QWidget>

class DrawSession;
class HallDisplayModel;
class QPainter;
class QScreen;

// "Painel do salão": the draw as the players see it on a projector or a second screen, painted to
// the size of whatever screen shows it. It never takes the keyboard from the operator's window
// and takes no input but its own window controls: F11 or a double click switches full screen, Esc
// leaves it (the draw panel passes both keys on). Closing it only hides it; the draw goes on.
class HallDisplay : public QWidget
{
    Q_OBJECT

public:
    explicit HallDisplay(const DrawSession &session, QWidget *parent = nullptr);

    const HallDisplayModel &model() const { return *m_model; }
    void setColumnTitles(const QStringList &titles);

    // Full screen on a screen other than the operator's when there is one; else a window on the
    // operator's screen, clear of the controls given (in screen coordinates), that can be moved
    // to the players' screen. Shown without taking the focus.
    void open(const QRect &keepClear = {});
    void toggleFullScreen(const QRect &keepClear = {});
    void leaveFullScreen();

    // The whole display as it stands, on a ground of that size.
    void paint(QPainter &painter, const QSize &size) const;

    // The screen the hall sees: the first one that is not the operator's, or none.
    static QScreen *hallScreen(const QScreen *operatorScreen);
    // The window's frame on the operator's screen: the larger of the rooms right of and below the
    // controls to keep clear; a screen with no such room of the minimum size gets the minimum size
    // in its lower-right corner.
    static QRect placeBeside(const QRect &screen, const QRect &keepClear, const QSize &minimum);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    HallDisplayModel *m_model = nullptr;
};
