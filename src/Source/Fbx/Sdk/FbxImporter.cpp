/*
 * Loads an FBX file into memory as a record tree and later turns that tree into scene objects.
 * Both Initialize overloads clear the earlier state, gather the whole input as bytes and hand it
 * to Parse, which picks the binary or ASCII reader by content. Import works from the stored
 * records, so a successful Initialize has to come first. Failures pass through Fail, which stores
 * the code and message in the status and returns false.
 */
#include "Source/Fbx/Sdk/FbxImporter.h"

#include <algorithm>

#include <QFile>
#include <QString>

#include "Source/Fbx/Sdk/FbxAsciiFile.h"
#include "Source/Fbx/Sdk/FbxBinaryFile.h"
#include "Source/Fbx/Sdk/FbxFileVersions.h"
#include "Source/Fbx/Sdk/FbxScene.h"
#include "Source/Fbx/Sdk/FbxSceneRecords.h"
#include "Source/Fbx/Sdk/FbxStream.h"

FBX_OBJECT_IMPLEMENT_CREATE(FbxImporter)

namespace {

// Bytes asked of a stream at a time.
constexpr int64_t kStreamChunk = 1 << 16;
// A stream that never ends is refused at this size.
constexpr size_t kMaxStreamBytes = size_t(1) << 32;

} // namespace

bool FbxImporter::Fail(FbxStatus::EStatusCode code, const std::string& message)
{
    status.SetCode(code, message.c_str());
    return false;
}

bool FbxImporter::Parse(const std::string& bytes)
{
    FbxRecord read;
    uint32_t version = 0;
    std::string error;
    bool ok = false;
    if (FbxBinaryFile::IsBinary(bytes))
        ok = FbxBinaryFile::Read(bytes, read, version, error);
    else
        ok = FbxAsciiFile::Read(bytes, read, version, error);
    // Both Initialize overloads reset initialized before calling Parse, so returning here leaves
    // the importer marked as holding no file.
    if (!ok)
        return Fail(FbxStatus::eInvalidFile, error);
    records = std::move(read);
    fileVersion = version;
    initialized = true;
    return true;
}

bool FbxImporter::Initialize(const char* fileName, int /*fileFormat*/, FbxIOSettings* /*settings*/)
{
    status.Clear();
    initialized = false;
    records = FbxRecord();
    if (fileName == nullptr || *fileName == '\0')
        return Fail(FbxStatus::eInvalidParameter, "No FBX file name was given.");
    QFile file(QString::fromLocal8Bit(fileName));
    if (!file.open(QIODevice::ReadOnly))
        return Fail(FbxStatus::eOpenFailed, std::string("The FBX file \"") + fileName + "\" could not be opened.");
    // An open file can still fail partway through, and readAll reports that only through error(),
    // so the bytes are not parsed until it has been checked.
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return Fail(FbxStatus::eReadFailed, std::string("The FBX file \"") + fileName + "\" could not be read.");
    return Parse(bytes.toStdString());
}

bool FbxImporter::Initialize(FbxStream* stream, void* streamData, int /*fileFormat*/, FbxIOSettings* /*settings*/)
{
    status.Clear();
    initialized = false;
    records = FbxRecord();
    if (stream == nullptr)
        return Fail(FbxStatus::eInvalidParameter, "No FBX stream was given.");
    if (!stream->Open(streamData))
        return Fail(FbxStatus::eOpenFailed, "The FBX stream could not be opened.");
    std::string bytes;
    std::string chunk(kStreamChunk, '\0');
    while (true) {
        const int64_t got = stream->Read(chunk.data(), kStreamChunk);
        if (got <= 0)
            break;
        // The count is capped at the chunk size, so a stream reporting more than was asked for
        // cannot make append read past the buffer.
        bytes.append(chunk.data(), static_cast<size_t>(std::min(got, kStreamChunk)));
        if (bytes.size() > kMaxStreamBytes) {
            stream->Close();
            return Fail(FbxStatus::eReadFailed, "The FBX stream is too large.");
        }
    }
    // Read ends the loop with zero or a negative count, which alone does not tell the end from a
    // failure. The error is fetched before Close, while the stream is still open.
    const bool failed = stream->GetError() != 0;
    stream->Close();
    if (failed)
        return Fail(FbxStatus::eReadFailed, "The FBX stream could not be read.");
    return Parse(bytes);
}

bool FbxImporter::Import(FbxScene* scene)
{
    if (!initialized)
        return Fail(FbxStatus::eFailure, "The FBX importer holds no file.");
    if (scene == nullptr)
        return Fail(FbxStatus::eInvalidParameter, "No scene was given for the FBX import.");
    std::string error;
    if (!FbxSceneRecords::FromRecords(records, *scene, error))
        return Fail(FbxStatus::eInvalidFile, error);
    return true;
}

void FbxImporter::GetFileVersion(int& major, int& minor, int& revision) const
{
    // The version packs its parts as decimal digits: 7400 gives major 7, minor 74 % 10 = 4 and
    // revision 740 % 10 = 0.
    major = static_cast<int>(fileVersion / 1000);
    minor = static_cast<int>(fileVersion / 100 % 10);
    revision = static_cast<int>(fileVersion / 10 % 10);
}
