#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <cstddef>

// Small text and number conversions shared across the program.

namespace Quilvane {

// Text before the first line feed (the whole text without one); a null
// string for an empty text.
QString FirstLine(const QString& text);

// True when an element of the list equals the text exactly.
bool ListContainsText(const QString& text, const QStringList& list);

// Opaque colour from the hexadecimal digits of the text (other characters
// are dropped): digits 0-1 red, 2-3 green, 4-5 blue, missing ones count as 0.
// "#ff8000" gives (255, 128, 0, 255).
QColor ColorFromHexString(const QString& text);

// Ordering of names with a trailing number: prefixes compare by the locale,
// equal prefixes by the number, so "Fabric 9" sorts before "Fabric 10".
bool CompareNumberedNames(const QString& a, const QString& b);

// "h : m : s.cc" without leading zeros (3725.5 gives "1 : 2 : 5.50").
QString FormatDuration(double seconds);

// Hours, minutes and whole seconds as three texts (the fraction dropped).
QStringList SplitDuration(double seconds);

// Removes one CR or LF that ends the zero-terminated text in the buffer; the
// buffer is left alone when no terminator lies within size bytes or the text
// is empty.
void TrimLineEnd(char* buffer, std::size_t size);

// x written with that many decimals in fixed notation and read back.
float RoundFloat(float x, int decimals);

// MD5 digest of the text's Latin-1 bytes as 32 lower-case hexadecimal digits.
QString GetMD5HexString(const QString& text);

// Reads the status line of an HTTP response ("HTTP/1.1 404 Not Found").
// True for a code from 400 to 599. A line that is no status line, or has no
// reason, leaves code and reason empty and gives false.
bool ParseHttpStatusLine(const QString& response, QString& code, QString& reason);

} // namespace Quilvane
