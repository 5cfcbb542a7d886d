#pragma once

#include "platform/dialogs/FileDialog.h"

// Shows Qt's file dialog, with its labels in Portuguese, and returns the chosen file's path or an
// empty text when the operator cancelled. `folder` may name a file, which is then preselected.
QString runQtFileDialog(QWidget *parent, FileDialog::Purpose purpose, const QString &caption,
                        const QString &folder, const QString &filter);
