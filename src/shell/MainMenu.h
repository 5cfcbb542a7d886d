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
    // The leaf items under "Emissao de cartelas" that open the emission request of a sheet model.
    QStringList sheetModelItems() const;
    // While direct validation, the draw or the lucky spin is on screen the top-level items are hidden.
    void setTopLevelVisible(bool visible);

private:
    QHash<QString, QAction *> m_actions;
    QStringList m_topLevel;
};
