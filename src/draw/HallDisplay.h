#pragma once

#include <QWidget>

class DrawState;
class HallDisplayModel;
class QPainter;
class QScreen;
class ScoringPass;

// "Painel do salão": the draw as the players see it on a projector or a second screen, painted to
// the size of whatever screen shows it. It never takes the keyboard from the operator's window
// and takes no input but its own window controls: F11 or a double click switches full screen, Esc
// leaves it. Closing it only hides it; the draw goes on as before.
class HallDisplay : public QWidget
{
    Q_OBJECT

public:
    HallDisplay(const DrawState &draw, const ScoringPass &scoring, QWidget *parent = nullptr);

    const HallDisplayModel &model() const { return *m_model; }
    void setColumnTitles(const QStringList &titles);

    // Full screen on a screen other than the operator's when there is one; else a window beside
    // the operator's that can be moved there. Shown without taking the focus.
    void open();
    void toggleFullScreen();

    // The whole display as it stands, on a ground of that size.
    void paint(QPainter &painter, const QSize &size) const;

    // The screen the hall sees: the first one that is not the operator's, or none.
    static QScreen *hallScreen(const QScreen *operatorScreen);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    HallDisplayModel *m_model = nullptr;
};
