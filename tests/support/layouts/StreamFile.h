#pragma once

// Bytes of an older stream form as an open C stream at its start, the way
// the stream readers take them. Closed when the owner goes.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <QByteArray>

namespace QuilvanixTest {

class StreamFile {
public:
    // The bytes, or their first length bytes.
    explicit StreamFile(const std::vector<uint8_t>& bytes, size_t length = std::string::npos);
    explicit StreamFile(const QByteArray& bytes);
    ~StreamFile();
    StreamFile(const StreamFile&) = delete;
    StreamFile& operator=(const StreamFile&) = delete;

    // Null only when no temporary file could be made.
    FILE* get() const { return file; }
    int64_t Position() const;

private:
    void Fill(const char* data, size_t length);

    FILE* file = nullptr;
};

} // namespace QuilvanixTest
