#pragma once

// The ASCII FBX file: a "; FBX 7.x.0 project file" comment, then the record
// tree as "Name: value, value {" ... "}" lines, arrays as "*count { a: ... }".
// Numbers carry no width in this form: a read integer is Int64, a read real
// Double, a read array Int64Array or DoubleArray, every text a String, and
// raw bytes are written as base64 text.

#include <cstdint>
#include <string>
#include <string_view>

#include "Source/Fbx/Sdk/FbxRecord.h"

class FbxAsciiFile {
public:
    // Writes the children of root in the C locale.
    static bool Write(const FbxRecord& root, uint32_t version, std::string& out, std::string& error);

    // The version comes from FBXHeaderExtension/FBXVersion, else from the
    // first comment. A refused file leaves root and version untouched.
    static bool Read(std::string_view text, FbxRecord& root, uint32_t& version, std::string& error);

    // Whether the text begins with the comment of an ASCII FBX file.
    static bool IsAscii(std::string_view text);
};
