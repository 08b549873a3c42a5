#pragma once

// The binary FBX file: a header with the file version, the record tree
// (each record with the offset of its end, its value count and the length
// of its value list), a null record and a footer. Arrays of 128 bytes and
// more are written zlib-compressed.

#include <cstdint>
#include <string>
#include <string_view>

#include "Source/Fbx/Sdk/FbxRecord.h"

class FbxBinaryFile {
public:
    // The records are the children of root; root's own name and values are
    // not written. False with a message when a name, a string or the file
    // does not fit the layout of that version.
    static bool Write(const FbxRecord& root, uint32_t version, std::string& out, std::string& error);

    // Every offset, count and length is checked against the bytes; a
    // refused file leaves root and version untouched.
    static bool Read(std::string_view bytes, FbxRecord& root, uint32_t& version, std::string& error);

    // Whether the bytes begin like a binary FBX file.
    static bool IsBinary(std::string_view bytes);
};
