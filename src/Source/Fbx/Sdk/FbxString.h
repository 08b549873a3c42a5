#pragma once

#include <cstddef>
#include <string>

// The text type of the FBX layer: 8-bit text as the file stores it (names are
// written as UTF-8 by the program), with the access the calling code uses.
class FbxString {
public:
    FbxString() = default;
    FbxString(const char* text) : value(text ? text : "") {}
    FbxString(const std::string& text) : value(text) {}

    const char* Buffer() const { return value.c_str(); }
    operator const char*() const { return value.c_str(); }
    size_t Size() const { return value.size(); }
    bool IsEmpty() const { return value.empty(); }
    const std::string& Std() const { return value; }

    FbxString& operator+=(const FbxString& other)
    {
        value += other.value;
        return *this;
    }
    friend FbxString operator+(const FbxString& a, const FbxString& b) { return FbxString(a.value + b.value); }
    friend bool operator==(const FbxString& a, const FbxString& b) { return a.value == b.value; }
    friend bool operator==(const FbxString& a, const char* b) { return a.value == (b ? b : ""); }
    friend bool operator<(const FbxString& a, const FbxString& b) { return a.value < b.value; }

private:
    std::string value;
};
