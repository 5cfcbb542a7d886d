#pragma once

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QTest>
#include <QWidget>

// Toggles a check box or radio button as a screen reader or an automation tool does, through its
// accessible action: its state changes without any click.
inline void toggleAsScreenReader(QWidget *control)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
    QVERIFY(accessible && accessible->actionInterface());
    const QString toggle = QAccessibleActionInterface::toggleAction();
    QVERIFY(accessible->actionInterface()->actionNames().contains(toggle));
    accessible->actionInterface()->doAction(toggle);
}
