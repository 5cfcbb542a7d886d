/*
 * Stores a batch of fields through setValues; on refusal it shows the settings' error text and
 * returns false.
 */
#include "carddata/appearance/StoreSettings.h"

#include "carddata/appearance/AppearanceSettings.h"
#include "platform/MessageBox.h"

bool storeSettings(QWidget *parent, AppearanceSettings &settings,
                   const QList<QPair<QString, QVariant>> &values)
{
    if (settings.setValues(values))
        return true;
    MessageBox::information(parent, QStringLiteral("Arquivo de dados"), settings.errorString());
    return false;
}
