#pragma once

#include <QWidget>

// The winners window "Cartelas ganhadoras", a window of its own beside the main window. The draw
// brings it to the front when a card wins; its grid, card display and tie-break come with the
// winners' own screen, until then it opens empty.
class TFormVenc : public QWidget
{
    Q_OBJECT

public:
    explicit TFormVenc(QWidget *parent = nullptr);

    // Shown in front of the main window, as a new win must be seen at once.
    void bringToFront();
};
