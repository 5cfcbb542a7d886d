#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QStringList>

// Widgets that paint only the rows in sight have no item children for assistive technology to walk;
// a screen reader gets instead, as the widget's value, the rows the operator sees. View is such a
// widget class (with Q_OBJECT and shownRows()); Role is what it announces itself as.
template <typename View, QAccessible::Role Role> class ShownRowsAccessible : public QAccessibleWidget
{
public:
    explicit ShownRowsAccessible(View *view) : QAccessibleWidget(view, Role) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return static_cast<const View *>(widget())->shownRows().join(QLatin1Char('\n'));
        return QAccessibleWidget::text(kind);
    }

    // Called by the first view's constructor; later calls find the factory in place.
    static void install()
    {
        static const bool installed = (QAccessible::installFactory(&factory), true);
        Q_UNUSED(installed);
    }

private:
    static QAccessibleInterface *factory(const QString &className, QObject *object)
    {
        if (className == QLatin1String(View::staticMetaObject.className()) && object->isWidgetType())
            return new ShownRowsAccessible(static_cast<View *>(object));
        return nullptr;
    }
};
