#pragma once

// Fields of the older garment streams: binary records (fixed-width
// little-endian values, one byte per bool) and text records written with
// printf-style formats. Every reader leaves its field unchanged when the
// stream does not supply it, and refuses NaN and infinite numbers the same way.

#include <cstdint>
#include <cstdio>
#include <initializer_list>

#include <QString>

#include "Simulation/Base/MathTypes.h"

namespace Quilvane {

bool ReadStreamUInt32(FILE* file, uint32_t& value);
bool ReadStreamInt32(FILE* file, int32_t& value);
bool ReadStreamFloat(FILE* file, float& value);
// One byte; any value other than 0 is true.
bool ReadStreamBool(FILE* file, bool& value);
bool ReadStreamVec2(FILE* file, vec2& value);
bool ReadStreamVec3(FILE* file, vec3& value);
// Reads and drops count bytes; false when the stream ends first.
bool SkipStreamBytes(FILE* file, uint32_t count);

bool WriteStreamUInt32(FILE* file, uint32_t value);
bool WriteStreamInt32(FILE* file, int32_t value);
bool WriteStreamFloat(FILE* file, float value);
bool WriteStreamBool(FILE* file, bool value);
bool WriteStreamVec2(FILE* file, const vec2& value);
bool WriteStreamVec3(FILE* file, const vec3& value);

// The number of bytes from the current position to the end of the stream
// (0 for a stream that cannot seek). Counts read from a stream are bounded
// by it.
uint64_t StreamBytesLeft(FILE* file);

// One conversion target of ScanStreamText.
struct StreamScanTarget {
    StreamScanTarget(float* value) : floatValue(value) {}
    StreamScanTarget(int* value) : intValue(value) {}
    float* floatValue = nullptr;
    int* intValue = nullptr;
};

// Reads a text record in the C locale, whatever the user's locale, with the
// rules of the printf-style formats the records were written with: "%f" and
// "%d" skip white space and convert one number into the next target; white
// space in the format matches any white space ("\r\n" included); any other
// character must match exactly. Stops at the first mismatch and returns the
// number of targets assigned; a target whose number is missing, malformed or
// not finite keeps its value.
int ScanStreamText(FILE* file, const char* format, std::initializer_list<StreamScanTarget> targets);

// Matches literal text with the rules of ScanStreamText (white space in the
// text matches any white space, or none); true when all of it matched.
bool MatchStreamText(FILE* file, const char* text);

// The next double-quoted text of the stream (local 8-bit bytes). Gives up,
// with the text unchanged, when no closing quote comes within 2048
// characters read or the stream ends.
bool ReadQuotedString(FILE* file, QString& text);

} // namespace Quilvane
