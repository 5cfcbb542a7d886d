#include "platform/widgets/OperatorConventions.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// Qt gives Enter to a focused button only inside dialogs, where it presses the default button;
// everywhere else only Space presses it. Operators expect Enter to act on what has the focus.
class EnterPressesButtons : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            key->modifiers() & ~Qt::KeypadModifier)
            return false;
        auto *button = qobject_cast<QAbstractButton *>(watched);
        if (!button || !button->isEnabled() || !button->hasFocus())
            return false;
        button->click();
        return true;
    }
};

} // namespace

bool applyOperatorConventions(QApplication &app)
{
    app.installEventFilter(new EnterPressesButtons(&app));
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    auto *qtTexts = new QTranslator(&app);
    if (!qtTexts->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"),
                       QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    return app.installTranslator(qtTexts);
}
