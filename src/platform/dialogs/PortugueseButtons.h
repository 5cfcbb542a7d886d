#pragma once

class QWidget;

// Qt's own dialogs label their standard buttons in English unless Qt's translations are installed;
// this names the buttons of every button box in the dialog in Portuguese ("Cancelar", "Sim", ...).
void usePortugueseButtons(QWidget &dialog);
