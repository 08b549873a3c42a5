// The corpora of the base file forms (value-map files, containers, float
// maps, OBJ text): each file of tests/data/<format>/ loaded by its reader,
// with the outcome its table row expects and, for files that load, their
// key values.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <QByteArray>
#include <QImage>
#include <QTemporaryDir>

#include "Simulation/Base/KqVariantBytes.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/KqFile.h"
#include "Source/Common/MeshExchange/ObjLoader.h"
#include "Source/Common/PortableFloatMap.h"
#include "Source/Common/ProgramVersion.h"
#include "support/corpora/CorpusTable.h"

using namespace Quilvane;
using namespace QuilvanixTest;

// Each map starts with one entry of its own, which shows whether a load replaced the map or left
// it alone.
TEST(ValueMapCorpus, EachFileLoadsOrIsRefusedAsItsRowSays)
{
    struct Row {
        QString name;
        Expect expect;
        // Null only in Refused rows; a LoadsPartly row needs one, since the loop calls it after
        // any successful load.
        std::function<void(const KqVariantMap&)> check;
    };
    const std::vector<Row> rows = {
        {"all-kinds.map", Expect::Loads,
         [](const KqVariantMap& map) {
             // Exactly 19, so the entry "kept" put in before the load must be gone by now.
             EXPECT_EQ(map.Size(), 19u);
             int i = 0;
             unsigned int u = 0;
             float f = 0;
             double d = 0;
             std::string s;
             std::u16string w;
             vec3 v3;
             mat4 m4;
             // Here and below the getter runs first and && skips the comparison if it fails, so a
             // variable's earlier value can't pass for one that was read.
             EXPECT_TRUE(KqVariantMapGetInt(map, "iValue", i) && i == -42);
             // 4000000000 is above the largest 32-bit signed value, 2147483647, so it only
             // survives if it is kept as unsigned.
             EXPECT_TRUE(KqVariantMapGetUInt(map, "uiValue", u) && u == 4000000000u);
             EXPECT_TRUE(KqVariantMapGetFloat(map, "fValue", f) && f == 0.1f);
             // Far below the smallest float, about 1.4e-45: passing through a float on the way
             // would turn it into zero.
             EXPECT_TRUE(KqVariantMapGetDouble(map, "dValue", d) && d == -1.0e-300);
             // The accented letter is two bytes in UTF-8, c3 a9, but a single UTF-16 unit in the
             // wide string below.
             EXPECT_TRUE(KqVariantMapGetString(map, "strName", s) && s == "Twill \xc3\xa9t\xc3\xa9");
             EXPECT_TRUE(KqVariantMapGetWString(map, "wsName", w) && w == u"Wide \u00e9");
             EXPECT_TRUE(KqVariantMapGetVec3(map, "v3Point", v3) && v3.z == 5.0f);
             // The first and the last element are checked, which a shifted or reversed matrix
             // would not both match.
             EXPECT_TRUE(KqVariantMapGetMat4(map, "m4Matrix", m4) && m4[0] == 16.0f && m4[15] == 1.0f);
             std::vector<char> bytes;
             EXPECT_TRUE(KqVariantMapGetByteArray(map, "baBytes", bytes));
             // Starts with a zero byte, so an array treated as text would end before its first
             // element.
             EXPECT_EQ(bytes, (std::vector<char>{'\x00', '\x01', '\xFE', '\xFF'}));
             KqVariantArray floats;
             ASSERT_TRUE(KqVariantMapGetArray(map, "arrFloats", floats));
             ASSERT_EQ(floats.size(), 3u);
             EXPECT_TRUE(floats[1].toFloat(f) && f == -2.5f);
             KqVariantArray maps;
             ASSERT_TRUE(KqVariantMapGetList(map, "listMaps", maps));
             ASSERT_EQ(maps.size(), 2u);
             KqVariantMap inner;
             // i still holds -42 from the check above, so 2 can only come from the inner map.
             EXPECT_TRUE(maps[1].toMap(inner) && KqVariantMapGetInt(inner, "iDepth", i) && i == 2);
         }},
        {"repeated-key.map", Expect::Loads,
         [](const KqVariantMap& map) {
             int i = 0;
             // The repeated key counts once: its second value is dropped and not added as another
             // entry.
             EXPECT_EQ(map.Size(), 2u);
             EXPECT_TRUE(KqVariantMapGetInt(map, "iValue", i) && i == 7); // the first stays
         }},
        {"unknown-kind.map", Expect::Loads,
         [](const KqVariantMap& map) {
             int i = 0;
             EXPECT_TRUE(KqVariantMapGetInt(map, "iValue", i) && i == 5);
             // Kept as it came, read by no reader.
             EXPECT_EQ(KqVariantMapFind(map, "xFuture").Kind(), 99);
             // The six bytes of the value stay available although its kind is unknown, while the
             // typed getter below refuses them.
             EXPECT_EQ(KqVariantMapFind(map, "xFuture").Size(), 6u);
             std::string s;
             EXPECT_FALSE(KqVariantMapGetString(map, "xFuture", s));
         }},
        {"damaged-inner-map.map", Expect::LoadsPartly,
         [](const KqVariantMap& map) {
             int i = 0;
             // The damage stays inside the inner value: the outer map loads and its other entry
             // reads, and only asking for the inner map fails.
             EXPECT_TRUE(KqVariantMapGetInt(map, "iValue", i) && i == 5);
             KqVariantMap inner;
             EXPECT_FALSE(KqVariantMapGetMap(map, "mapInner", inner));
         }},
        {"truncated.map", Expect::Refused, nullptr},
        {"trailing-byte.map", Expect::Refused, nullptr},
        {"size-beyond-file.map", Expect::Refused, nullptr},
        {"header-beyond-file.map", Expect::Refused, nullptr},
    };
    ExpectTableCoversCorpus("ValueMap", NamesOf(rows));
    for (const Row& row : rows) {
        SCOPED_TRACE(qPrintable(row.name));
        KqVariantMap map;
        // Planted to tell the outcomes apart: a refused load must leave it as the only entry, and
        // a successful one must replace the whole map and not add to it.
        KqVariantMapInsert(map, "kept", KqVariantFromInt(1));
        const bool loaded = KqVariantMapLoadFile(map, CorpusPath("ValueMap", row.name));
        if (row.expect == Expect::Refused) {
            EXPECT_FALSE(loaded);
            EXPECT_EQ(map.Size(), 1u);
            EXPECT_TRUE(KqVariantMapContains(map, "kept"));
            continue;
        }
        // Stops the test on failure, as the checks would otherwise read a map that was never
        // loaded.
        ASSERT_TRUE(loaded);
        EXPECT_FALSE(KqVariantMapContains(map, "kept"));
        row.check(map);
    }
}

// The unknown kind is included because its value must be written back untouched. A file such as
// repeated-key.map would not fit here, since loading drops its second value.
TEST(ValueMapCorpus, AFileReadAndWrittenAgainKeepsItsBytes)
{
    QTemporaryDir folder;
    for (const char* name : {"all-kinds.map", "unknown-kind.map"}) {
        SCOPED_TRACE(name);
        KqVariantMap map;
        ASSERT_TRUE(KqVariantMapLoadFile(map, CorpusPath("ValueMap", name)));
        const QString again = folder.filePath(QString::fromLatin1(name));
        ASSERT_TRUE(KqVariantMapSaveFile(map, again));
        QFile file(again);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Compared inside EXPECT_TRUE, so a mismatch doesn't print both files' bytes.
        EXPECT_TRUE(file.readAll() == ReadCorpusFile("ValueMap", name));
    }
}

// Every row runs twice, once for each access kind, and must give the same outcome both times.
TEST(ContainerCorpus, EachFileLoadsOrIsRefusedWithEitherAccessKind)
{
    struct Row {
        QString name;
        Expect expect;
        std::function<void(KqFile&)> check;
        // Refused files whose header still reads (the content is what fails).
        bool headerReads = false;
    };
    // Uses EXPECT because an ASSERT needs a function returning void. The rows capture this lambda
    // by reference, so it must be declared before them and live as long as the loop calls them.
    auto content = [](KqFile& file) {
        QByteArray bytes;
        EXPECT_TRUE(file.ReadContent(bytes));
        return bytes;
    };
    const std::vector<Row> rows = {
        {"current.vadi", Expect::Loads,
         [&](KqFile& file) {
             EXPECT_EQ(file.GetVersion(), KqFile::kCurrentVersion);
             EXPECT_EQ(file.GetType(), KqFileTypeVadi);
             EXPECT_EQ(content(file), "garment content");
             uint32_t major = 0, minor = 0, patch = 0, revision = 0;
             file.GetProgramVersion(major, minor, patch, revision);
             EXPECT_EQ(major, ProgramVersion::kBuildMajor);
             EXPECT_EQ(revision, ProgramVersion::kBuildRevision);
             EXPECT_EQ(file.GetProgramTitle(), "Quilvanix");
             QImage image;
             ASSERT_TRUE(file.GetThumbnail(image));
             EXPECT_EQ(image.size(), QSize(8, 8));
             EXPECT_EQ(image.pixel(3, 3), qRgb(200, 10, 10));
             ASSERT_TRUE(file.GetPreviewFrontImage(image));
             EXPECT_EQ(image.size(), QSize(6, 6));
         }},
        {"current.fab", Expect::Loads,
         [&](KqFile& file) {
             EXPECT_EQ(file.GetType(), KqFileTypeFabric);
             EXPECT_EQ(content(file), "fabric body");
             EXPECT_TRUE(file.HasFabricInfo());
             EXPECT_EQ(file.GetFabricInfo().value("Type"), "Woven");
             EXPECT_EQ(file.GetFabricInfo().value("Thickness"), "0.7 mm");
         }},
        {"header-v1.mtn", Expect::LoadsAsOld,
         [&](KqFile& file) {
             EXPECT_EQ(file.GetVersion(), 1u);
             EXPECT_EQ(file.GetType(), KqFileTypeMotion);
             EXPECT_EQ(file.GetCreatorName(), "maker");
             EXPECT_EQ(file.GetModifierId(), 9u);
             EXPECT_EQ(file.GetProgramTitle(), "Old Program");
             EXPECT_EQ(content(file), "motion");
             // The older headers carry less: version 1 has no preview images, version 2 gives no
             // front image, and version 3 has the fabric values but no topstitch preview.
             EXPECT_FALSE(file.HasPreviewImages());
         }},
        {"header-v2.mtn", Expect::LoadsAsOld,
         [&](KqFile& file) {
             EXPECT_EQ(file.GetVersion(), 2u);
             EXPECT_EQ(content(file), "motion");
             QImage image;
             EXPECT_FALSE(file.GetPreviewFrontImage(image));
         }},
        {"header-v3.fab", Expect::LoadsAsOld,
         [&](KqFile& file) {
             EXPECT_EQ(file.GetVersion(), 3u);
             EXPECT_EQ(file.GetType(), KqFileTypeFabric);
             // The content is plain bytes to the container: this file has the fabric type, though
             // its content reads "motion". The type is not worked out from the content.
             EXPECT_EQ(content(file), "motion");
             EXPECT_TRUE(file.HasFabricInfo());
             EXPECT_EQ(file.GetFabricInfo().value("Weight"), "180 g/m2");
             EXPECT_FALSE(file.HasTopstitchPreview());
         }},
        {"unknown-signature.mtn", Expect::Refused, nullptr},
        {"cut-in-header.mtn", Expect::Refused, nullptr},
        {"header-size-beyond-file.mtn", Expect::Refused, nullptr},
        {"creator-name-too-long.mtn", Expect::Refused, nullptr},
        {"content-beyond-file.mtn", Expect::Refused, nullptr, true},
    };
    ExpectTableCoversCorpus("Container", NamesOf(rows));
    for (const Row& row : rows) {
        for (int via : {KQFILE_USING_FILEPATH, KQFILE_USING_FILEPOINTER}) {
            SCOPED_TRACE(qPrintable(row.name + QStringLiteral(" via %1").arg(via)));
            KqFile file(CorpusPath("Container", row.name), via, KqFileTypeUnknown, QStringLiteral("r"));
            if (row.expect == Expect::Refused) {
                // A valid header doesn't promise readable content: content-beyond-file.mtn passes
                // here and fails only in ReadContent, which must then leave the bytes empty.
                EXPECT_EQ(file.IsHeaderValid(), row.headerReads);
                QByteArray bytes;
                EXPECT_FALSE(file.ReadContent(bytes));
                EXPECT_TRUE(bytes.isEmpty());
                continue;
            }
            ASSERT_TRUE(file.IsHeaderValid());
            row.check(file);
        }
    }
}

// The little-endian and big-endian colour maps expect the same size and pixel values, so the byte
// order must not show in the result.
TEST(FloatMapCorpus, EachMapReadsOrIsRefusedAsItsRowSays)
{
    struct Row {
        QString name;
        Expect expect;
        int width;
        int height;
    };
    const std::vector<Row> rows = {
        {"colour-le.pfm", Expect::Loads, 3, 2},
        {"colour-be.pfm", Expect::Loads, 3, 2},
        {"grey.pfm", Expect::Loads, 2, 2},
        {"zero-scale.pfm", Expect::Refused, 0, 0},
        {"short-data.pfm", Expect::Refused, 0, 0},
        {"too-large.pfm", Expect::Refused, 0, 0},
        {"not-a-float-map.pfm", Expect::Refused, 0, 0},
    };
    ExpectTableCoversCorpus("FloatMap", NamesOf(rows));
    for (const Row& row : rows) {
        SCOPED_TRACE(qPrintable(row.name));
        // No map can have a size of -7, so finding it again after a refusal shows that the parser
        // didn't write to its outputs. The single float in rgb serves the same purpose.
        int width = -7;
        int height = -7;
        std::vector<float> rgb{1.0f};
        const bool read = ParsePortableFloatMap(ReadCorpusFile("FloatMap", row.name), width, height, rgb);
        if (row.expect == Expect::Refused) {
            EXPECT_FALSE(read);
            EXPECT_EQ(width, -7);
            EXPECT_EQ(rgb.size(), 1u);
            continue;
        }
        ASSERT_TRUE(read);
        EXPECT_EQ(width, row.width);
        EXPECT_EQ(height, row.height);
        // Three floats for each pixel, for a grey map too: 3 by 2 gives 18 values, and the grey 2
        // by 2 map gives 12.
        ASSERT_EQ(rgb.size(), static_cast<size_t>(row.width * row.height * 3));
        // Top row first; pixel (x, row) holds (x / 4, row / 2, -1.5), a grey
        // map its first channel in all three.
        const size_t last = rgb.size() - 3;
        const bool grey = row.name == "grey.pfm";
        // Checks the last pixel, which depends on both width and height. For the 3 by 2 maps it
        // starts at index 15 and holds (0.5, 0.5, -1.5); for the grey 2 by 2 map all three values
        // are 0.25. These fractions are exact in binary, so plain equality is enough.
        EXPECT_EQ(rgb[last], 0.25f * static_cast<float>(row.width - 1));
        EXPECT_EQ(rgb[last + 1], grey ? rgb[last] : 0.5f * static_cast<float>(row.height - 1));
        EXPECT_EQ(rgb[last + 2], grey ? rgb[last] : -1.5f);
    }
}

// The loader does its reading in the constructor, so a row is judged from IsLoaded, GetError and
// the meshes right after construction.
TEST(ObjCorpus, EachModelReadsOrIsRefusedWithItsReason)
{
    struct Row {
        QString name;
        Expect expect;
        int mode;
        std::function<void(ObjLoader&)> check;
        // Read only for refused rows, and compared as exact text, so rewording a message in the
        // loader means changing its row too. Loaded rows must have no error at all.
        QString error = QString();
    };
    const std::vector<Row> rows = {
        {"quad-and-triangle.obj", Expect::Loads, ObjLoader::GeneralMode,
         [](ObjLoader& obj) {
             EXPECT_EQ(obj.GetPositions().size(), 5u);
             ASSERT_EQ(obj.GetMeshes().size(), 1u);
             EXPECT_EQ(obj.GetMeshes()[0].materialName, "cloth");
             EXPECT_EQ(obj.GetMeshes()[0].faceSizes, (std::vector<int>{4, 3}));
             // The triangle's corners name no texture pair: the mesh's texture
             // pairs no longer match its corners and are dropped, with a warning.
             EXPECT_EQ(obj.GetTexCoords().size(), 4u);
             EXPECT_EQ(obj.GetNormals().size(), 1u);
             EXPECT_TRUE(obj.GetMeshes()[0].texCoordIndices.empty());
             EXPECT_FALSE(obj.GetWarning().isEmpty());
             // Seven corners, four of the quad and three of the triangle, all using the only
             // normal, at index 0.
             EXPECT_EQ(obj.GetMeshes()[0].normalIndices, (std::vector<int>(7, 0)));
             ASSERT_TRUE(obj.TriangulateMeshes());
             // The quad becomes two triangles and the triangle stays one, which makes 3. This
             // comes last because the checks above describe the faces as they were read.
             EXPECT_EQ(obj.CountFaces(false), 3u);
         }},
        {"trim-groups.obj", Expect::Loads, ObjLoader::TrimMode,
         [](ObjLoader& obj) {
             ASSERT_EQ(obj.GetMeshes().size(), 3u);
             EXPECT_EQ(obj.GetMeshes()[0].role, ObjMesh::SimulationMesh);
             EXPECT_EQ(obj.GetMeshes()[1].role, ObjMesh::BindingMesh);
             EXPECT_EQ(obj.GetMeshes()[2].role, ObjMesh::PlainMesh);
             EXPECT_EQ(obj.CountFaces(true), 1u);
         }},
        {"relative-indices-crlf.obj", Expect::Loads, ObjLoader::GeneralMode,
         [](ObjLoader& obj) {
             ASSERT_EQ(obj.GetMeshes().size(), 1u);
             // Relative OBJ indices are negative and count back from the latest position: with
             // three positions read, -3, -2 and -1 become 0, 1 and 2 counted from zero.
             EXPECT_EQ(obj.GetMeshes()[0].positionIndices, (std::vector<int>{0, 1, 2}));
             EXPECT_EQ(obj.GetPositions()[2].y, 2.0f);
         }},
        {"no-faces.obj", Expect::Refused, ObjLoader::GeneralMode, nullptr,
         "No Object data found. Please check the OBJ file."},
        {"faces-without-positions.obj", Expect::Refused, ObjLoader::GeneralMode, nullptr,
         "Failed to load the OBJ file. No position data found."},
    };
    ExpectTableCoversCorpus("Obj", NamesOf(rows));
    for (const Row& row : rows) {
        SCOPED_TRACE(qPrintable(row.name));
        ObjLoader obj(CorpusPath("Obj", row.name), 1.0f, row.mode);
        if (row.expect == Expect::Refused) {
            EXPECT_FALSE(obj.IsLoaded());
            EXPECT_EQ(obj.GetError(), row.error);
            // A refused model must not leave half-read meshes behind.
            EXPECT_TRUE(obj.GetMeshes().empty());
            continue;
        }
        ASSERT_TRUE(obj.IsLoaded());
        EXPECT_TRUE(obj.GetError().isEmpty());
        row.check(obj);
    }
}
