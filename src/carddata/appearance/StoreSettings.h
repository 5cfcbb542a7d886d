#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class AppearanceSettings;
class QWidget;

// Stores the fields at once as one change; when the file cannot take it the operator is told
// why, for a setting that silently went missing would surprise him at the next start.
bool storeSettings(QWidget *parent, AppearanceSettings &settings,
                   const QList<QPair<QString, QVariant>> &values);
