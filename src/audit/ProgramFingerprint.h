#pragma once

#include <QJsonObject>

// Which program is running: its version and the SHA-256 of its executable file, so an event's log
// shows what made each part of it. Empty hash when the file cannot be read.
QJsonObject programFingerprint();
