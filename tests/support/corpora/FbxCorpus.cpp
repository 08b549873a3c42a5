// FBX files of our own writer: the cube scene in binary of the four export
// versions and in ASCII, rigged and animated in both forms, and files that
// must be refused: an older version, cut short, a damaged compressed array,
// an unclosed ASCII record, and a mesh that names a vertex it lacks.
#include <string>

#include "Source/Fbx/Sdk/FbxAsciiFile.h"
#include "Source/Fbx/Sdk/FbxBinaryFile.h"
#include "Source/Fbx/Sdk/FbxFileVersions.h"
#include "Source/Fbx/Sdk/FbxSceneRecords.h"
#include "support/FbxCubeScene.h"
#include "support/corpora/CorpusCatalogue.h"

namespace QuilvanixTest {

namespace {

const QString kFbx = QStringLiteral("Fbx");
// The byte that holds the file version in a binary file.
constexpr int kVersionOffset = 23;

FbxRecord CubeRecords(uint32_t version, bool rigged = false)
{
    // A fresh manager numbers the objects the same on every run.
    FbxManager* manager = FbxManager::Create();
    FbxScene* scene = FbxScene::Create(manager, "scene");
    if (rigged)
        FillRiggedScene(scene);
    else
        FillCubeScene(scene);
    FbxRecord records = FbxSceneRecords::ToRecords(*scene, version);
    manager->Destroy();
    return records;
}

QByteArray Bytes(const std::string& bytes)
{
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QByteArray Binary(const FbxRecord& records, uint32_t version)
{
    std::string bytes, error;
    return FbxBinaryFile::Write(records, version, bytes, error) ? Bytes(bytes) : QByteArray();
}

QByteArray Ascii(const FbxRecord& records, uint32_t version)
{
    std::string text, error;
    return FbxAsciiFile::Write(records, version, text, error) ? Bytes(text) : QByteArray();
}

QByteArray Cube(uint32_t version)
{
    return Binary(CubeRecords(version), version);
}

} // namespace

std::vector<CorpusFile> FbxCorpus()
{
    return {
        {kFbx, QStringLiteral("cube-7200.fbx"), [] { return Cube(kFbxFileVersion7200); }},
        {kFbx, QStringLiteral("cube-7300.fbx"), [] { return Cube(kFbxFileVersion7300); }},
        {kFbx, QStringLiteral("cube-7400.fbx"), [] { return Cube(kFbxFileVersion7400); }},
        {kFbx, QStringLiteral("cube-7500.fbx"), [] { return Cube(kFbxFileVersion7500); }},
        {kFbx, QStringLiteral("cube-ascii.fbx"),
         [] { return Ascii(CubeRecords(kFbxFileVersion7400), kFbxFileVersion7400); }},
        {kFbx, QStringLiteral("cube-rigged-7400.fbx"),
         [] { return Binary(CubeRecords(kFbxFileVersion7400, true), kFbxFileVersion7400); }},
        {kFbx, QStringLiteral("cube-rigged-ascii.fbx"),
         [] { return Ascii(CubeRecords(kFbxFileVersion7500, true), kFbxFileVersion7500); }},
        {kFbx, QStringLiteral("old-version-6100.fbx"),
         [] {
             QByteArray bytes = Cube(kFbxFileVersion7400);
             const uint32_t old = 6100;
             bytes.replace(kVersionOffset, sizeof(old), reinterpret_cast<const char*>(&old), sizeof(old));
             return bytes;
         }},
        {kFbx, QStringLiteral("truncated.fbx"),
         [] {
             const QByteArray bytes = Cube(kFbxFileVersion7400);
             return bytes.left(bytes.size() / 2);
         }},
        {kFbx, QStringLiteral("damaged-array.fbx"),
         [] {
             QByteArray bytes = Cube(kFbxFileVersion7400);
             // Inside the compressed normals of the first mesh: past the
             // name, the type code, count, encoding and length, and zlib's
             // two header bytes.
             const qsizetype at = bytes.indexOf("Normals") + 7 + 1 + 12 + 2;
             bytes[at] = static_cast<char>(bytes[at] ^ 0x5a);
             return bytes;
         }},
        {kFbx, QStringLiteral("ascii-unclosed.fbx"),
         [] {
             const QByteArray text = Ascii(CubeRecords(kFbxFileVersion7400), kFbxFileVersion7400);
             return text.left(text.lastIndexOf('}'));
         }},
        {kFbx, QStringLiteral("vertex-out-of-range.fbx"),
         [] {
             FbxRecord records = CubeRecords(kFbxFileVersion7400);
             FbxRecord* geometry = records.Find("Objects")->Find("Geometry");
             geometry->Find("PolygonVertexIndex")->values[0] =
                 FbxRecordValue::Integers(FbxRecordValue::Type::Int32Array, {0, 1, -100});
             return Binary(records, kFbxFileVersion7400);
         }},
    };
}

} // namespace QuilvanixTest
