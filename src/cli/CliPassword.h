#pragma once

#include <QString>

class CardPassword;
class CliContext;

// Reads the card password from the first line of standard input (never from the command line,
// where other users of the machine could see it). Letters become capitals (CardPassword::set),
// as in the program's password boxes. Prints the reason on standard error and returns false
// when the line does not hold exactly five characters.
bool readCardPasswordFromStdin(CliContext &context, CardPassword &password);

// The switch of the commands that read the card password that way.
inline const QString kPasswordSwitch = QStringLiteral("--senha-stdin");
