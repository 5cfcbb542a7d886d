#pragma once

#include <QString>

// What the logic hands to a window to show the operator: a caption and a text. Windows show it
// through the message box; the command-line tool prints its text.
struct Notice
{
    QString caption;
    QString text;

    friend bool operator==(const Notice &, const Notice &) = default;
};
