#pragma once

#include "manual/Manual.h"

struct CliCommand;

// What quinara-cli tells about itself, made from the commands as they registered (name, usage,
// summary): its --help, the --help of each command and its manual page.
Manual cliManual();
QString cliCommandHelp(const CliCommand &command);
