#pragma once

#include <QHash>
#include <QString>

class QAction;
class QMenuBar;

// The main menu, built from its table of items. Every item is an action found by its name; items
// with sub-items are menus whose menu action carries the same name.
class MainMenu
{
public:
    explicit MainMenu(QMenuBar *bar);

    QAction *action(const QString &name) const { return m_actions.value(name); }
    // Hidden top-level items keep the operator inside a screen that must be left through its own
    // exit, so its work is finished or abandoned deliberately.
    void setTopLevelVisible(bool visible);

private:
    QHash<QString, QAction *> m_actions;
    QStringList m_topLevel;
};
