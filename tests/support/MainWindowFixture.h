/*
 * Sets up the main window over a fresh folder whose register already holds the given sold cards.
 * The constructor only writes the register; start() opens a session on it and a window on that
 * session, and must come before any widget lookup by object name.
 */
#pragma once

#include "TestFolder.h"
#include "platform/MessageBox.h"
#include "shell/EventSession.h"
#include "shell/MainWindow.h"
#include "validation/ValidationRegister.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

#include <memory>

// The main window over its own working folder with a few sold cards; the test sets the seams.
struct MainWindowFixture
{
    TestFolder home;
    TestFolder desktop;
    std::unique_ptr<EventSession> session;
    // Declared after session so that it is destroyed before the session it was built on.
    std::unique_ptr<MainWindow> form;

    explicit MainWindowFixture(const QList<RegisterEntry> &sold = {{45, 7, 3}, {46, {}, {}}})
    {
        ValidationRegister reg(home.folder());
        QVERIFY(reg.open());
        for (const RegisterEntry &entry : sold)
            QVERIFY(reg.insert(entry));
        QVERIFY(reg.close());
    }

    void start()
    {
        // The old window goes first, before the session it was built on is replaced on the next
        // line.
        form.reset();
        session = std::make_unique<EventSession>(home.folder());
        form = std::make_unique<MainWindow>(*session, DesktopPlaces{desktop.path(), {}});
        QVERIFY(form->startupSucceeded());
        form->createSecondaryWindows();
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        MessageBox::takeShown();
    }

    template <typename T = QWidget> T *get(const char *name) const
    {
        T *widget = form->findChild<T *>(QString::fromLatin1(name));
        if (!widget)
            qFatal("no widget %s", name);
        return widget;
    }
    QString text(const char *name) const { return get<QLabel>(name)->text(); }
    bool shown(const char *name) const { return get(name)->isVisible(); }
    void click(const char *name) const { QTest::mouseClick(get<QAbstractButton>(name), Qt::LeftButton); }
};
