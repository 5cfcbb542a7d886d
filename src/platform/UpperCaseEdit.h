#pragma once

class QLineEdit;

// Makes the edit turn letters into capitals as they are typed (and pasted).
void forceUpperCase(QLineEdit *edit);
