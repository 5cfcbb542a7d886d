#include "carddata/appearance/SettingsBoxesPanel.h"

#include "carddata/appearance/AppearanceSettings.h"
#include "carddata/appearance/StoreSettings.h"
#include "platform/widgets/PlacedWidgets.h"

#include <QApplication>
#include <QLineEdit>

SettingsBoxesPanel::SettingsBoxesPanel(AppearanceSettings &settings, const char *name, QWidget *parent)
    : QFrame(parent), m_settings(settings)
{
    PlacedWidgets::asPanel(this, name);
    show(); // the emission request shows or hides it per sheet model
    connect(qApp, &QApplication::focusChanged, this, &SettingsBoxesPanel::focusMoved);
}

SettingsBoxesPanel::~SettingsBoxesPanel()
{
    // The boxes give up the focus as they go, after this panel is no longer whole.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

QLineEdit *SettingsBoxesPanel::boundBox(const char *objectName, const QString &field, int maxLength)
{
    auto *box = new QLineEdit(this);
    box->setObjectName(QString::fromLatin1(objectName));
    box->setMaxLength(maxLength);
    m_bindings << Binding{box, field};
    return box;
}

void SettingsBoxesPanel::reload()
{
    for (const Binding &binding : m_bindings)
        binding.box->setText(m_settings.value(binding.field).toString());
}

void SettingsBoxesPanel::focusMoved(QWidget *from, QWidget *to)
{
    // Moving between the panel's own boxes is still editing; only leaving the panel stores. A
    // focus that goes nowhere (the program lost the desktop's focus) leaves too, so that nothing
    // typed waits unstored while the operator is away.
    if (from && isAncestorOf(from) && !(to && isAncestorOf(to)))
        store();
}

void SettingsBoxesPanel::store()
{
    QList<QPair<QString, QVariant>> values;
    for (const Binding &binding : m_bindings)
        values << qMakePair(binding.field, QVariant(binding.box->text()));
    if (storeSettings(this, m_settings, values))
        emit columnTitlesMayHaveChanged();
}
