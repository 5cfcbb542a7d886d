#pragma once

#include <QString>

// Only SQLite may open a table file (.cds) or the journals it keeps beside one: its locks on a file
// belong to the whole process, and any other opening and closing of the same file in the program
// releases them, leaving the open register to be damaged by the next program that closes it.
// Whoever opens a file the operator named (a picture, a text to import, a PDF to write) asks
// this first and refuses such a file. A name that links to a table counts as the table.
bool namesTableFile(const QString &path);
