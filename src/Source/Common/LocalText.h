#pragma once

#include <QByteArray>
#include <QString>

// The program's one codec for texts stored as "local 8-bit". Texts are
// written as UTF-8. Stored bytes that form valid UTF-8 are read as UTF-8;
// anything else comes from older writers and is read as Windows-1252.

namespace Quilvane {

QByteArray ToLocal8Bit(const QString& text);

QString FromLocal8Bit(const char* data, qsizetype size);
QString FromLocal8Bit(const QByteArray& bytes);

// True when the bytes are well-formed UTF-8 (no overlong forms, no
// surrogates, nothing above U+10FFFF).
bool IsValidUtf8(const char* data, qsizetype size);

} // namespace Quilvane
