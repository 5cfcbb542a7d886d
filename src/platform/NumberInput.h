#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// Whole numbers typed by the operator: blanks around the text are ignored, an optional sign may
// lead, and every other character must be a decimal digit. Numbers past 18 digits are refused
// rather than wrapped.
std::optional<qint64> parseWholeNumber(QStringView text);

// What a message quotes of a typed or pasted text: the start of it when it is long, since a whole
// pasted page would bury the message itself.
QString shortForMessage(QStringView text);

// The message shown when a typed number part is not a whole number, and its caption.
QString notAWholeNumberMessage(QStringView text);
inline constexpr const char *kNotAWholeNumberCaption = "Número inválido";
