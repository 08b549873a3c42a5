/*
 * Turns a scene into the bytes of an FBX file and delivers them to a path or a caller's stream.
 * One of the Initialize overloads must succeed before Export; it picks the target and format, and
 * the last call wins. Export builds the whole file in memory before it opens the target, so a
 * scene that cannot be encoded leaves the target untouched. Failures return false with the reason
 * in the status.
 */
#include "Source/Fbx/Sdk/FbxExporter.h"

#include <QSaveFile>
#include <QString>

#include "Source/Fbx/Sdk/FbxAsciiFile.h"
#include "Source/Fbx/Sdk/FbxBinaryFile.h"
#include "Source/Fbx/Sdk/FbxManager.h"
#include "Source/Fbx/Sdk/FbxScene.h"
#include "Source/Fbx/Sdk/FbxSceneRecords.h"
#include "Source/Fbx/Sdk/FbxStream.h"

FBX_OBJECT_IMPLEMENT_CREATE(FbxExporter)

bool FbxExporter::Fail(FbxStatus::EStatusCode code, const std::string& message)
{
    status.SetCode(code, message.c_str());
    return false;
}

bool FbxExporter::SetFileExportVersion(const FbxString& version)
{
    // 0 marks an unknown name; returning before the assignment keeps the version set earlier.
    const uint32_t named = FbxFileVersionOfName(version.Buffer());
    if (named == 0)
        return Fail(FbxStatus::eInvalidParameter,
                    std::string("The FBX export version \"") + version.Buffer() + "\" is unknown.");
    fileVersion = named;
    return true;
}

bool FbxExporter::Initialize(const char* fileName, int fileFormat, FbxIOSettings* /*settings*/)
{
    status.Clear();
    initialized = false;
    // Export prefers a stream whenever one is set, so one left from an earlier call would win over
    // the path.
    stream = nullptr;
    if (fileName == nullptr || *fileName == '\0')
        return Fail(FbxStatus::eInvalidParameter, "No file name was given for the FBX export.");
    path = fileName;
    format = fileFormat;
    initialized = true;
    return true;
}

bool FbxExporter::Initialize(FbxStream* target, void* data, int fileFormat, FbxIOSettings* /*settings*/)
{
    status.Clear();
    initialized = false;
    path.clear();
    if (target == nullptr)
        return Fail(FbxStatus::eInvalidParameter, "No stream was given for the FBX export.");
    stream = target;
    streamData = data;
    // The stream names its writer when the caller does not.
    format = fileFormat >= 0 ? fileFormat : target->GetWriterID();
    initialized = true;
    return true;
}

bool FbxExporter::Export(FbxScene* scene)
{
    if (!initialized)
        return Fail(FbxStatus::eFailure, "The FBX exporter was not initialized.");
    if (scene == nullptr)
        return Fail(FbxStatus::eInvalidParameter, "No scene was given for the FBX export.");
    const FbxRecord records = FbxSceneRecords::ToRecords(*scene, fileVersion);
    std::string bytes, error;
    // Any other id, including the default -1, is written as binary.
    const bool ascii = format == FbxIOPluginRegistry::kAsciiFormatId;
    const bool written = ascii ? FbxAsciiFile::Write(records, fileVersion, bytes, error)
                               : FbxBinaryFile::Write(records, fileVersion, bytes, error);
    if (!written)
        return Fail(FbxStatus::eWriteFailed, error);
    const int64_t size = static_cast<int64_t>(bytes.size());
    if (stream != nullptr) {
        if (!stream->Open(streamData))
            return Fail(FbxStatus::eOpenFailed, "The FBX stream could not be opened.");
        const bool complete = stream->Write(bytes.data(), size) == size && stream->Flush();
        // Close runs even after a failed write or flush, so an opened stream is never left open;
        // its own failure counts as a failed export too.
        const bool closed = stream->Close();
        if (!complete || !closed)
            return Fail(FbxStatus::eWriteFailed, "The FBX file could not be written.");
        return true;
    }
    QSaveFile file(QString::fromLocal8Bit(path.c_str()));
    // QSaveFile writes to a temporary file and puts it in place only on commit, so a failed or
    // short write leaves an existing file at the path as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), size) != size || !file.commit())
        return Fail(FbxStatus::eWriteFailed, "The FBX file \"" + path + "\" could not be written.");
    return true;
}
