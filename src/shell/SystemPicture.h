#pragma once

#include <QPixmap>

// The picture the main window always shows behind its panels: bingo balls over a card.
QPixmap drawSystemPicture(const QSize &size);
