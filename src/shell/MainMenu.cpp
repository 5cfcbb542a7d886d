/*
 * Builds the menu bar from the kMainMenu table in a single pass. A row becomes a submenu when some
 * other row names it as its parent; otherwise it becomes a plain action. Every action is stored
 * under its row's name. A child finds its parent menu in a hash that fills as the pass goes, so
 * each parent row must come before its children. The names of the top-level rows are kept
 * separately, so that setTopLevelVisible can hide or show the whole bar at once.
 */
#include "shell/MainMenu.h"

#include <QMenuBar>

namespace {

// Each row is one menu entry: its lookup name, the name of its parent row, and the caption shown
// to the operator.
struct MenuItem
{
    const char *name;
    const char *parent; // nullptr for the menu bar
    const char *caption;
};

// The order of these rows is the order on screen, and each name must be unique, because a later
// row with the same name would replace the earlier one in the action hash.
const MenuItem kMainMenu[] = {
    {"MenuEmissao", nullptr, "Emissao de cartelas"},
    {"Menu9", "MenuEmissao", "Modelo uma cartela com 1 a 9 quadros alocáveis por folha (A4 21x29.7)"},
    {"MenuA5", "MenuEmissao", "Modelo uma cartela com 1 a 9 quadros alocáveis por folha (A5 14.5 x 21)"},
    {"Modeloumacartelacom1a6quadrosgrandesALOCVEISporfolha1", "MenuEmissao",
     "Modelo uma cartela com 1 a 6 quadros grandes alocáveis por folha A4"},
    {"Modelo1a3cartelasporfolhacom1a2quadros1", "MenuEmissao",
     "Modelo 2 ou 3 cartelas por folha com 1 ou 2 quadros alocáveis"},
    {"Menu1", "MenuEmissao", "Modelo uma cartela com 1 quadro por folha"},
    {"Menu2", "MenuEmissao", "Modelo uma cartela com 2 quadros por folha"},
    {"Menu3", "MenuEmissao", "Modelo uma cartela com 3 quadros  por folha"},
    {"Menu12Q", "MenuEmissao", "Modelo uma cartela com 10 a 12 quadros  por folha"},
    {"Menu4a6", "MenuEmissao", "Modelo uma cartela com 4 a 6 linhas por folha"},
    {"MenuDuasG", "MenuEmissao", "Modelo duas cartelas  grandes em quadro por folha"},
    {"Menu4", "MenuEmissao", "Modelo quatro cartelas  em quadro por folha"},
    {"Menu40", "MenuEmissao", "Modelo quatro cartelas  em quadro grande por folha"},
    {"Menu6", "MenuEmissao", "Modelo seis cartelas  em quadro por folha"},
    {"Menu12", "MenuEmissao", "Modelo doze cartelas em quadro por folha"},
    {"Menu25", "MenuEmissao", "Modelo uma cartela com dezenas alocáveis"},
    {"MenuList", "MenuEmissao", "Listgem das cartelas"},
    {"MenuCanhoto", "MenuEmissao", "Modelos 5 cartelas por folha com com canhoto (com texto)"},
    {"Cartelascom5pedras1", "MenuCanhoto", "Cartelas com 5 pedras"},
    {"Cartelascom15pedras1", "MenuCanhoto", "Cartelas com 15 pedras"},
    {"Cartelascompedras1", "MenuCanhoto", "Cartelas com 20 pedras"},
    {"Cartelascom25pedras1", "MenuCanhoto", "Cartelas com 25 pedras"},
    {"Menu25D", "MenuEmissao", "Modelo 25 cartelas por folha Dorvane"},
    {"Menu12D", "MenuEmissao", "Modelo 12 cartelas por folha Dorvane"},
    {"MenuValidacao", nullptr, "Validação de cartelas"},
    {"MenuDireta", "MenuValidacao", "Validação direta"},
    {"MenuLote", "MenuValidacao", "Validação por lote"},
    {"MenuTxt", "MenuValidacao", "Importação de arquivo .CSV"},
    {"MenuSentrix", "MenuValidacao", "Importação do Sentrix"},
    {"MenuSorteio", nullptr, "Sorteio"},
    {"MenuOpcoes", nullptr, "Opçoes das cartelas"},
    {"MenuSenha", "MenuOpcoes", "Senha de autenticação"},
    {"Gerararquivotextoparagrfica1", "MenuOpcoes", "Gerar arquivo .CSV para Excell/Corel/Word"},
    {"MenuPremios", nullptr, "Giro da sorte"},
    {"MenuSair", nullptr, "Sair"},
};

// This is a linear scan of the table for each row. For example, MenuCanhoto has four child rows
// and becomes a submenu of MenuEmissao, while MenuSorteio has none and becomes a plain action on
// the bar.
bool hasSubItems(const char *name)
{
    for (const MenuItem &item : kMainMenu) {
        if (item.parent && qstrcmp(item.parent, name) == 0)
            return true;
    }
    return false;
}

} // namespace

MainMenu::MainMenu(QMenuBar *bar)
{
    bar->setObjectName("MainMenu1");
    QHash<QString, QMenu *> menus;
    for (const MenuItem &item : kMainMenu) {
        const QString name = QString::fromLatin1(item.name);
        // Captions are shown as they stand: a '&' would otherwise become a keyboard mnemonic.
        const QString caption = QString::fromUtf8(item.caption).replace('&', "&&");
        // If the parent row has not been built yet, value returns nullptr and the item lands on
        // the bar itself.
        QMenu *parentMenu = item.parent ? menus.value(QString::fromLatin1(item.parent)) : nullptr;
        QAction *action = nullptr;
        if (hasSubItems(item.name)) {
            QMenu *menu = parentMenu ? parentMenu->addMenu(caption) : bar->addMenu(caption);
            menu->setObjectName(name);
            menus.insert(name, menu);
            // The submenu's own action carries the row name, so action() can find submenus as well
            // as plain items.
            action = menu->menuAction();
        } else {
            action = parentMenu ? parentMenu->addAction(caption) : bar->addAction(caption);
        }
        action->setObjectName(name);
        m_actions.insert(name, action);
        if (!item.parent)
            m_topLevel << name;
    }
}

void MainMenu::setTopLevelVisible(bool visible)
{
    // This walks only the top-level names; the submenus' contents are reached through them.
    for (const QString &name : m_topLevel)
        m_actions.value(name)->setVisible(visible);
}
