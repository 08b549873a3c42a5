#pragma once

// A caller's stream through which FbxImporter reads and FbxExporter writes
// one file. The layer opens it, reads or writes all bytes and closes it;
// what the stream does with them (a temporary file, memory) is its own.

#include <cstdint>

class FbxStream {
public:
    enum EState : int { eClosed = 0, eOpen = 1, eEmpty = 2 };
    // Seek origins.
    enum ESeekPos : int { eBegin = 0, eCurrent = 1, eEnd = 2 };

    FbxStream() = default;
    virtual ~FbxStream() = default;
    FbxStream(const FbxStream&) = delete;
    FbxStream& operator=(const FbxStream&) = delete;

    virtual EState GetState() = 0;
    virtual bool Open(void* streamData) = 0;
    virtual bool Close() = 0;
    virtual bool Flush() = 0;
    // The count of bytes written or read; less on failure or at the end.
    virtual int64_t Write(const void* data, int64_t size) = 0;
    virtual int64_t Read(void* buffer, int64_t size) const = 0;
    virtual int GetReaderID() const = 0;
    virtual int GetWriterID() const = 0;
    virtual void Seek(const int64_t& offset, const int& origin) = 0;
    virtual int64_t GetPosition() const = 0;
    virtual void SetPosition(int64_t position) = 0;
    virtual int GetError() const = 0;
    virtual void ClearError() = 0;
};
