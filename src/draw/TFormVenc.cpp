/*
 * Builds the bare winners window as a top-level window with a title and close button, and shows
 * and raises it on request.
 */
#include "draw/TFormVenc.h"

TFormVenc::TFormVenc(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FormVenc"));
    setWindowTitle(QStringLiteral("Cartelas ganhadoras"));
    resize(640, 480);
}

void TFormVenc::bringToFront()
{
    show();
    raise();
    activateWindow();
}
