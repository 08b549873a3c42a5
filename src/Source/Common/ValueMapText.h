#pragma once

// Texts in value maps, value arrays and length-prefixed binary records. A
// text is stored as its local 8-bit bytes (see LocalText.h): in a map or
// array as a byte-array value, in a record as an unsigned 32-bit
// little-endian byte count followed by the bytes.

#include <cstdio>
#include <string>

#include <QString>

#include "Simulation/Base/KqVariant.h"
#include "Simulation/Base/KqVariantMap.h"

namespace Quilvane {

// Inserts the text's bytes under the key (an empty text as a byte array of
// size 0); a key that is present keeps its value. True when inserted.
bool SetValueMapString(KqVariantMap& map, const std::string& key, const QString& text);

// An absent key leaves the text as it was (false). Otherwise the text gets
// the stored bytes decoded, or the empty text when the value holds no bytes
// or is of another kind (after the toByteArray line); true only when a
// byte-array value was read.
bool GetValueMapString(const KqVariantMap& map, const std::string& key, QString& text);

// Appends the text's bytes to the sequence as a byte-array value.
void AppendValueArrayString(KqVariantArray& elements, const QString& text);

// The text of a value's bytes, as GetValueMapString; an empty value leaves
// the text as it was.
bool KqVariantToQString(const KqVariant& value, QString& text);

// Reads one length-prefixed text record. False, with the text untouched,
// when the count or the bytes cannot be read in full (a count beyond the
// end of the stream included).
bool ReadLengthPrefixedString(FILE* stream, QString& text);
// Writes one length-prefixed text record; false when the stream is null or
// a write fails.
bool WriteLengthPrefixedString(FILE* stream, const QString& text);

} // namespace Quilvane
