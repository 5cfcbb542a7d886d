#include "platform/widgets/WindowRole.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace {

const char *const kMark = "quinaraPresentedAsWindow";

// QAccessibleWidget names a window by its title already; only the role is missing.
QAccessibleInterface *windowInterface(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget || !widget->isWindow() || !widget->property(kMark).toBool())
        return nullptr;
    return new QAccessibleWidget(widget, QAccessible::Window);
}

} // namespace

void presentAsWindow(QWidget &window)
{
    static const bool installed = (QAccessible::installFactory(&windowInterface), true);
    Q_UNUSED(installed);
    window.setProperty(kMark, true);
    // An interface made before the mark (a title set earlier announces itself) keeps its old role.
    QAccessibleInterface *made = QAccessible::queryAccessibleInterface(&window);
    if (made && made->role() != QAccessible::Window)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}
