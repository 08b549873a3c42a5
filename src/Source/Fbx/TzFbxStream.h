#pragma once

// The file stream through which the FBX layer writes (or reads) one file.
// A writing stream writes into a temporary file beside the target that
// replaces the target only on Commit, once the whole export succeeded; a
// failed or abandoned export leaves the old file untouched.

#include <cstdint>
#include <memory>

#include <QByteArray>

#include "Source/Fbx/Sdk/FbxStream.h"

class FbxManager;
class QFile;
class QSaveFile;

namespace Quilvane {

class TzFbxStream : public FbxStream {
public:
    // mode: "wb" writes, a mode beginning with "r" reads (at most two
    // characters are kept); fileName in local 8-bit encoding, at most
    // kMaximumNameLength bytes (a longer name is cut). The writer id is
    // the manager's binary or ASCII FBX writer, the reader id its FBX
    // reader; the other one is -1.
    TzFbxStream(FbxManager* manager, const char* mode, const char* fileName, bool ascii);
    ~TzFbxStream() override;
    TzFbxStream(const TzFbxStream&) = delete;
    TzFbxStream& operator=(const TzFbxStream&) = delete;

    static constexpr int kMaximumNameLength = 511;

    EState GetState() override;
    // Opens the file when none is open; seeks to its start when one is.
    bool Open(void* streamData) override;
    // Ends the writing or reading. A written file waits for Commit.
    bool Close() override;
    bool Flush() override;
    int64_t Write(const void* data, int64_t size) override;
    int64_t Read(void* buffer, int64_t size) const override;
    int GetReaderID() const override { return readerId; }
    int GetWriterID() const override { return writerId; }
    // origin 0 from the start, 1 from the current position, 2 from the end;
    // any other origin leaves the position.
    void Seek(const int64_t& offset, const int& origin) override;
    int64_t GetPosition() const override;
    void SetPosition(int64_t position) override;
    int GetError() const override;
    void ClearError() override;

    // Puts the written file in place of the target; false when nothing
    // was written or a write failed (the target is then left as it was).
    bool Commit();
    // Drops what was written; the target stays as it was.
    void Discard();

    const QByteArray& GetFileName() const { return fileName; }
    bool IsWriting() const { return !mode.startsWith('r'); }

private:
    QByteArray fileName;
    QByteArray mode;
    int readerId = -1;
    int writerId = -1;
    bool open = false;
    bool failed = false;
    std::unique_ptr<QSaveFile> writing;
    std::unique_ptr<QFile> reading;
};

} // namespace Quilvane
