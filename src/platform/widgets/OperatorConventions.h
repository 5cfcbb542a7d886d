#pragma once

class QApplication;

// What every window of the program follows, set once on the application: Qt's own texts (the
// buttons of questions, the file and print dialogs, the edit boxes' menu) in Brazilian Portuguese,
// and Enter on a focused button pressing it, so that an operator at the keyboard or with a
// barcode scanner never needs the mouse. False when Qt's Portuguese texts are not installed.
bool applyOperatorConventions(QApplication &app);
