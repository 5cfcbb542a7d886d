#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

// Where the five column titles the operator chose are announced. Every window and form that shows
// them joins once, when it is made, and from then on takes each announcement; so announcing them
// (at every activation of the main window and after every edit) never needs to know who shows them.
class ColumnTitles : public QObject
{
    Q_OBJECT

public:
    const QStringList &current() const { return m_titles; }

    // The joiner takes the current titles at once and every later announcement, until it is
    // destroyed.
    template <typename Receiver> void join(Receiver *receiver, void (Receiver::*apply)(const QStringList &))
    {
        (receiver->*apply)(m_titles);
        connect(this, &ColumnTitles::announced, receiver, apply);
    }

    void announce(const QStringList &titles);

signals:
    void announced(const QStringList &titles);

private:
    QStringList m_titles{"B", "I", "N", "G", "O"};
};
