/*
 * Checks how a stitch is stored and read back, both as a value map through Save and Load and as
 * the older binary record through LoadLegacy. The helpers fill a stitch with distinct values, take
 * its map and feed exact bytes to the binary reader; comparing maps is also how the tests tell
 * whether a stitch has changed. Several tests set values before loading, because what a load keeps
 * and what it resets are both part of the behaviour checked. The rest covers values outside their
 * lists, stored stitch objects, texture lookup, and binary records that differ by version or are
 * cut short.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <vector>

#include <QImage>
#include <QTemporaryDir>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/ValueMapText.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/Stitch/NormalMapTexture.h"
#include "Source/PatternEditor/Stitch/StitchNormalMapProperty.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"
#include "support/layouts/ByteLayout.h"
#include "support/layouts/GarmentStreamLayout.h"

using namespace Quilvane;
using QuilvanixTest::ByteLayout;

namespace {

// A stitch with a value of its own in every stored field.
void FillStitch(StitchProperty& stitch)
{
    // The values differ from one another where their types allow it, so that two fields swapped in
    // saving or loading show up.
    stitch.SetStitchTypeName(QStringLiteral("Zigzag"));
    stitch.SetSTPName(QStringLiteral("Zig preset"));
    stitch.SetOffset(2.5f);
    stitch.SetThickness(1.5f);
    stitch.SetStitchLength(2.25f);
    stitch.SetStitchSpace(0.75f);
    stitch.SetThreadThickness(0.3f);
    stitch.SetThinThreadThickness(0.05f);
    stitch.SetThickThreadThickness(0.9f);
    stitch.SetThreadThicknessUnit(2);
    stitch.SetCurved(true);
    stitch.SetRenderType(0);
    stitch.SetPuckeringShown(true);
    stitch.SetNumberOfLines(3);
    stitch.SetDistanceIndex(4);
    // Index 0 stands for no choice and sets no size, so the offset of 2.5 given above isn't
    // replaced by a size from the list.
    stitch.SetOffsetIndex(0);
    stitch.SetStitchDataWord3(-5);
    stitch.SetStitchDataWord6(12);
    stitch.SetDistanceTabIndex(6);
    stitch.SetEnabled(true);
    // Switched on before its property is used through the pointer in the next two lines.
    stitch.SetNormalMapEnabled(true);
    stitch.GetNormalMapProperty()->SetIntensity(61);
    stitch.GetNormalMapProperty()->SetHeight(0.4f);
    stitch.GetCurrentMaterial()->SetColor(vec4(0.2f, 0.4f, 0.6f, 1.0f));
}

// Takes the whole stitch as a map. Two such maps can be compared in one step, which covers every
// stored value without naming each.
KqVariantMap Saved(const StitchProperty& stitch)
{
    KqVariantMap map;
    stitch.Save(map);
    return map;
}

// Gives bytes that count up from first, so every byte tells its own position. The longest use, 80
// bytes from 0x10, ends at 0x5f and stays within the positive range of char.
std::vector<char> Bytes(size_t count, char first)
{
    std::vector<char> bytes(count);
    for (size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<char>(first + static_cast<char>(i));
    return bytes;
}

// Reads the binary record from a file holding exactly the layout's bytes.
bool ReadLegacy(StitchProperty& stitch, const ByteLayout& layout, int version, const QString& folder = QString())
{
    // The temporary file disappears when it is closed, so nothing has to be cleaned up after a
    // failed read.
    FILE* file = std::tmpfile();
    if (file == nullptr)
        return false;
    // An empty layout is a real case, the record cut to nothing. Its data pointer may be null, so
    // the write is skipped and the reader meets the end of the file at once.
    if (!layout.bytes.empty())
        std::fwrite(layout.bytes.data(), 1, layout.bytes.size(), file);
    // Needed twice over: the reader must begin at the first byte, and C requires repositioning
    // between writing to a stream and reading from it.
    std::rewind(file);
    const bool read = stitch.LoadLegacy(file, folder, version);
    std::fclose(file);
    return read;
}

// The smallest mesh that will do. Its three vertices are the count by which the object tests
// recognise it after saving, loading or copying.
std::unique_ptr<Shape> Triangle()
{
    const float positions[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const float normals[] = {0, 0, 1, 0, 0, 1, 0, 0, 1};
    const float texCoords[] = {0, 0, 1, 0, 0, 1};
    const uint32_t indices[] = {0, 1, 2};
    auto shape = std::make_unique<Shape>();
    shape->BuildFromArrays(3, positions, normals, texCoords, {3}, {indices});
    return shape;
}

} // namespace

TEST(StitchPropertyRecord, MapRecordRoundTripsEveryStoredValue)
{
    StitchProperty saved;
    FillStitch(saved);
    const KqVariantMap map = Saved(saved);

    StitchProperty read;
    read.Load(map, QString(), 1000);
    EXPECT_TRUE(read == saved);
    EXPECT_EQ(read.GetStitchTypeName(), "Zigzag");
    EXPECT_EQ(read.GetThreadThicknessUnit(), 2);
    EXPECT_EQ(read.GetDistanceTabIndex(), 6);
    // Pitch is the stitch length plus the space, 2.25 + 0.75 = 3.
    EXPECT_FLOAT_EQ(read.GetPitch(), 3.0f);
    EXPECT_EQ(read.GetStitchData(), saved.GetStitchData());
    ASSERT_TRUE(read.HasNormalMap());
    // The owner must be the stitch that was loaded, not the one the map was saved from; a pointer
    // carried over would outlive its target.
    EXPECT_EQ(read.GetNormalMapProperty()->GetOwner(), &read);
    EXPECT_EQ(read.GetNormalMapProperty()->GetIntensity(), 61);
    EXPECT_FLOAT_EQ(read.GetNormalMapProperty()->GetHeight(), 0.4f);
    // And the same map again.
    EXPECT_EQ(Saved(read), map);
}

TEST(StitchPropertyRecord, MissingKeysKeepValuesButTheDistanceTabStartsAtZero)
{
    StitchProperty saved;
    saved.SetSTPName(QStringLiteral("Chain"));
    KqVariantMap map = Saved(saved);
    // Two of these keys are for the distance tab, which is reset when they are missing, and two
    // are for values that stay as they are or are filled in from elsewhere.
    for (const char* key : {"iStitchDistanceTabIndex", "fStitchDistanceTab", "fOffset", "qsStitchTypeName"})
        KqVariantMapRemove(map, key);

    StitchProperty read;
    // Set to values other than the defaults before loading; otherwise a kept value and a reset one
    // would look the same.
    read.SetOffset(9.0f);
    read.SetDistanceTabIndex(4);
    read.Load(map, QString(), 1000);
    EXPECT_EQ(read.GetDistanceTabIndex(), 0);
    EXPECT_FLOAT_EQ(read.GetStitchDistanceTab(), 0.0f);
    EXPECT_FLOAT_EQ(read.GetOffset(), 9.0f);
    // An empty type name takes the preset's.
    EXPECT_EQ(read.GetStitchTypeName(), "Chain");
}

TEST(StitchPropertyRecord, StitchDataBytesFillTheBlockAndNoMore)
{
    // The block holds 18 words of 4 bytes, 72 in all. Of 80 bytes the last 8 are dropped, and word
    // 17 takes bytes 68 to 71, which are 0x54 to 0x57. Six bytes fill word 0 and half of word 1,
    // so words 2 and 17 keep the 1 and 0 they had before.
    struct Case {
        size_t bytes;
        int32_t word0;
        int32_t word2;
        int32_t word17;
    };
    // Bytes 0x10, 0x11, ... little-endian: word 0 is 0x13121110.
    for (const Case& c : {Case{80, 0x13121110, 0x1b1a1918, 0x57565554}, Case{6, 0x13121110, 1, 0}}) {
        KqVariantMap map;
        const std::vector<char> bytes = Bytes(c.bytes, 0x10);
        KqVariantMapInsert(map, "baStitch_data", KqVariantFromByteArray(bytes.data(), bytes.size()));
        StitchProperty read;
        read.Load(map, QString(), 1000);
        EXPECT_EQ(read.GetStitchData()[0], c.word0) << c.bytes;
        EXPECT_EQ(read.GetStitchData()[2], c.word2) << c.bytes;
        EXPECT_EQ(read.GetStitchData()[17], c.word17) << c.bytes;
    }
    // 14 bytes: word 3 (a thread word) keeps its high half.
    KqVariantMap map;
    const std::vector<char> bytes = Bytes(14, 0x10);
    KqVariantMapInsert(map, "baStitch_data", KqVariantFromByteArray(bytes.data(), bytes.size()));
    StitchProperty read;
    // Bytes 12 and 13 are 0x1c and 0x1d and replace only the low half of word 3. The 0x7f00 set
    // here stays in the high half, giving 0x7f001d1c.
    read.SetStitchDataWord3(0x7f000000);
    read.Load(map, QString(), 1000);
    EXPECT_EQ(read.GetStitchData()[3], 0x7f001d1c);
}

TEST(StitchPropertyRecord, ChoicesOutsideTheirTablesReadAsNone)
{
    StitchProperty saved;
    KqVariantMap map = Saved(saved);
    // Each key is removed before it is inserted again, so the map holds just the new value,
    // whatever an insert does with a key that is already there.
    KqVariantMapRemove(map, "enRenderType");
    KqVariantMapRemove(map, "eThreadThicknessUnit");
    KqVariantMapRemove(map, "iStitchDistanceTabIndex");
    KqVariantMapRemove(map, "baStitch_data");
    KqVariantMapInsert(map, "enRenderType", KqVariantFromInt(7));
    KqVariantMapInsert(map, "eThreadThicknessUnit", KqVariantFromInt(-3));
    // The distance tab list has 12 entries, so 11 is its last valid index.
    KqVariantMapInsert(map, "iStitchDistanceTabIndex", KqVariantFromInt(13));
    // Offset word 12, SPI word -1, pick-interval word 7, line-distance word
    // 12: each one past its list; thread word 3 is no index.
    const int32_t words[18] = {1, 12, 1, -9, 0, 0, -1, 7, 2, 12};
    // The 72 bytes are the whole block of 18 words, with those not listed being zero. Word 8 is
    // the line count; its 2 is valid and has to survive next to the rejected words.
    KqVariantMapInsert(map, "baStitch_data", KqVariantFromByteArray(reinterpret_cast<const char*>(words), 72));
    StitchProperty read;
    read.Load(map, QString(), 1000);
    EXPECT_EQ(read.GetRenderType(), 0);
    EXPECT_EQ(read.GetThreadThicknessUnit(), 0);
    EXPECT_EQ(read.GetDistanceTabIndex(), 0);
    EXPECT_EQ(read.GetOffsetIndex(), 0);
    EXPECT_EQ(read.GetSpiIndex(), 0);
    EXPECT_EQ(read.GetPickIntervalIndex(), 0);
    EXPECT_EQ(read.GetDistanceIndex(), 0);
    // Word 3 isn't looked up in a list, so it passes unchanged even though it is negative.
    EXPECT_EQ(read.GetStitchData()[3], -9);
    EXPECT_EQ(read.GetNumberOfLines(), 2);

    // Negative choices from an editor are no choice either.
    read.SetOffset(3.0f);
    read.SetOffsetIndex(-4);
    EXPECT_EQ(read.GetOffsetIndex(), 0);
    EXPECT_FLOAT_EQ(read.GetOffset(), 3.0f);
    // The distance choice is stored in data word 9. Reading the word itself shows that 0 was
    // stored and that -2 wasn't merely hidden by the getter.
    read.SetDistanceIndex(-2);
    EXPECT_EQ(read.GetStitchData()[9], 0);
}

TEST(StitchPropertyRecord, AStoredObjectMakesTheLoadedChoiceAvailable)
{
    StitchProperty saved;
    // The three arguments are the main, the thick and the thin object. The missing thick one must
    // leave no key in the map, and its getter must give null after loading.
    saved.SetStitchObjects(Triangle(), nullptr, Triangle());
    const KqVariantMap map = Saved(saved);
    EXPECT_TRUE(KqVariantMapContains(map, "mapStitchObj"));
    EXPECT_FALSE(KqVariantMapContains(map, "mapThickStitchObj"));

    StitchProperty read;
    read.Load(map, QString(), 1000);
    EXPECT_EQ(read.GetStitchObjSource(), "Loaded");
    EXPECT_EQ(read.GetStitchObjSource(StitchObjKind::Thin), "Loaded");
    EXPECT_TRUE(read.HasLoadedStitchObj());
    ASSERT_NE(read.GetStitchObject(), nullptr);
    EXPECT_EQ(read.GetStitchObject()->GetVertexCount(), 3u);
    EXPECT_EQ(read.GetThickStitchObject(), nullptr);

    // Choosing "Loaded" again gives a copy of the object read, also after
    // the working one was replaced.
    read.SetStitchObjects(nullptr, nullptr, nullptr);
    // The working objects have just been cleared, so the mesh can only come from what was kept
    // from loading. It counts as loaded, not as custom.
    read.SetStitchObj(StitchObjKind::Main, QStringLiteral("Loaded"));
    ASSERT_NE(read.GetStitchObject(), nullptr);
    EXPECT_EQ(read.GetStitchObject()->GetVertexCount(), 3u);
    EXPECT_FALSE(read.IsCustomStitchObj());
}

TEST(StitchPropertyRecord, TexturePathsStayInsideTheirFolders)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::white);
    ASSERT_TRUE(image.save(folder.filePath(QStringLiteral("thread.png"))));

    StitchProperty saved;
    Texture* texture = ObtainLibraryImageTexture(folder.filePath(QStringLiteral("thread.png")));
    ASSERT_NE(texture, nullptr);
    saved.GetCurrentMaterial()->AddTexture(texture, false);
    KqVariantMap map = Saved(saved);

    StitchProperty read;
    // The folder passed to Load is the one searched for the picture, so the path found lies inside
    // it.
    read.Load(map, folder.path(), 1000);
    EXPECT_EQ(read.GetTexturePath(), folder.filePath(QStringLiteral("thread.png")));

    // Without the file the preset's and then the type's picture of the
    // program's stitch folder stand in, but never a name that leaves it.
    const QString elsewhere = QStringLiteral("/nowhere");
    // The old names are removed first, so that only the new ones are in the map.
    KqVariantMapRemove(map, "qsSTPName");
    KqVariantMapRemove(map, "qsStitchTypeName");
    SetValueMapString(map, "qsSTPName", QStringLiteral("../../secret"));
    SetValueMapString(map, "qsStitchTypeName", QStringLiteral("Basic"));
    StitchProperty moved;
    moved.Load(map, folder.path() + elsewhere, 1000);
    // Only the end of the path is compared, since the program folder differs from one machine to
    // the next.
    EXPECT_TRUE(moved.GetTexturePath().endsWith("Preset/Sewing/Topstitch_Image/Tz/Basic.png"))
        << qPrintable(moved.GetTexturePath());
    EXPECT_FALSE(moved.GetTexturePath().contains(".."));
}

namespace {

// What a stitch must hold after reading the same layout at the given version. A field that a
// version doesn't carry has its fallback value here.
struct VersionCase {
    int version;
    const char* typeName;
    float threadThickness;
    float space;
    int renderType;
    bool puckering;
    int32_t word8; // line count word
    bool enabled;
    bool normalMap;
};

} // namespace

TEST(StitchPropertyRecord, BinaryRecordsReadAtEveryVersionEdge)
{
    // The layout's stitch: type "Single", preset "Basic", offset 4, width 2,
    // length 3, thread 0.4, space 1, render type 0, puckering on, data words
    // 100 to 117, distance 6, a normal map of intensity 5 and height 0.5.
    const VersionCase cases[] = {
        {211, "Basic", 0.25f, 0.0f, 1, false, 10000, true, false},
        {212, "Single", 0.25f, 1.0f, 1, false, 1, true, false},
        {215, "Single", 0.4f, 1.0f, 1, false, 1, true, false},
        {216, "Single", 0.4f, 1.0f, 0, false, 1, true, false},
        {218, "Single", 0.4f, 1.0f, 0, true, 1, true, false},
        {228, "Single", 0.4f, 1.0f, 0, true, 1, false, false},
        {230, "Single", 0.4f, 1.0f, 0, true, 1, false, false},
        {231, "Single", 0.4f, 1.0f, 0, true, 108, false, false},
        {253, "Single", 0.4f, 1.0f, 0, true, 108, false, false},
        {254, "Single", 0.4f, 1.0f, 0, true, 108, false, false},
        {267, "Single", 0.4f, 1.0f, 0, true, 108, false, false},
        {268, "Single", 0.4f, 1.0f, 0, true, 108, false, true},
    };
    // The rows stand on both sides of a change in the format. Space is 0 at 211 and read at 212,
    // the render type switches between 215 and 216, word 8 between 230 and 231, and the normal map
    // appears between 267 and 268. A reader that is off by one version at such an edge fails on
    // one of the two rows.
    for (const VersionCase& c : cases) {
        ByteLayout layout;
        QuilvanixTest::WriteStitch(layout, c.version, {"thread.png", 4.0f, false});
        StitchProperty read;
        // Set so that the checks at the end of the loop can tell a reset to 0 from a value never
        // touched.
        read.SetDistanceTabIndex(3);
        ASSERT_TRUE(ReadLegacy(read, layout, c.version)) << c.version;
        EXPECT_EQ(read.GetStitchTypeName(), c.typeName) << c.version;
        EXPECT_EQ(read.GetSTPName(), "Basic") << c.version;
        EXPECT_FLOAT_EQ(read.GetOffset(), 4.0f) << c.version;
        EXPECT_FLOAT_EQ(read.GetThickness(), 2.0f) << c.version;
        EXPECT_FLOAT_EQ(read.GetThreadThickness(), c.threadThickness) << c.version;
        EXPECT_FLOAT_EQ(read.GetStitchSpace(), c.space) << c.version;
        // Length plus space again: 3 at version 211, where the space is 0, and 4 from 212 on.
        EXPECT_FLOAT_EQ(read.GetPitch(), 3.0f + c.space) << c.version;
        EXPECT_EQ(read.GetRenderType(), c.renderType) << c.version;
        EXPECT_EQ(read.IsPuckeringShown(), c.puckering) << c.version;
        EXPECT_EQ(read.GetStitchData()[8], c.word8) << c.version;
        if (c.version >= 212) {
            // Words 1, 6, 7 and 9 index lists of a dozen entries or so: 101
            // and the like are no choice.
            for (size_t word : {1, 6, 7, 9})
                EXPECT_EQ(read.GetStitchData()[word], 0) << c.version << " " << word;
            // Word 3 isn't a list index and keeps its 103, unlike the four words above, which fall
            // back to 0.
            EXPECT_EQ(read.GetStitchData()[3], 103) << c.version;
            // Words 8 and 10 come from the record only from 231 on; before that they are 1 and 0.
            // Word 17 below is read from 212 on, so the words can't be treated as one run that is
            // either present or absent.
            EXPECT_EQ(read.GetStitchData()[10], c.version >= 231 ? 110 : 0) << c.version;
            EXPECT_EQ(read.GetStitchData()[17], 117) << c.version;
        }
        EXPECT_EQ(read.IsEnabled(), c.enabled) << c.version;
        // From 228 on the distance comes from the record. Before that it is 7.9375 mm, which is
        // 5/16 of an inch.
        EXPECT_FLOAT_EQ(read.GetStitchDistance(), c.version >= 228 ? 6.0f : 7.9375f) << c.version;
        // Asserted, because the lines below go through the normal map pointer.
        ASSERT_EQ(read.HasNormalMap(), c.normalMap) << c.version;
        if (c.normalMap) {
            EXPECT_EQ(read.GetNormalMapProperty()->GetIntensity(), 5);
            EXPECT_FLOAT_EQ(read.GetNormalMapProperty()->GetHeight(), 0.5f);
            EXPECT_EQ(read.GetNormalMapProperty()->GetOwner(), &read);
        }
        EXPECT_EQ(read.GetDistanceTabIndex(), 0) << c.version;
        EXPECT_FLOAT_EQ(read.GetStitchDistanceTab(), 0.0f) << c.version;
    }
}

TEST(StitchPropertyRecord, AShortBinaryRecordLeavesTheStitchAsItWas)
{
    // One version each from the old, middle and newest forms, so that the cuts fall into different
    // fields.
    for (int version : {211, 250, 268}) {
        ByteLayout layout;
        QuilvanixTest::WriteStitch(layout, version, {"thread.png", 4.0f, true});
        // Cuts to nothing, into the first fields, in the middle, and one byte before the end. The
        // last is the hardest: almost every field has been read by the time the record turns out
        // to be short.
        for (size_t keep : {size_t(0), size_t(6), layout.Size() / 2, layout.Size() - 1}) {
            ByteLayout cut;
            // The cast is there because iterator offsets are signed, whereas the lengths are
            // size_t.
            cut.bytes.assign(layout.bytes.begin(), layout.bytes.begin() + static_cast<std::ptrdiff_t>(keep));
            StitchProperty stitch;
            // Every stored field gets a value of its own first, so even a single field overwritten
            // by a failed read changes the map compared below.
            FillStitch(stitch);
            const KqVariantMap before = Saved(stitch);
            EXPECT_FALSE(ReadLegacy(stitch, cut, version)) << version << " " << keep;
            // A failed read must change nothing, so LoadLegacy may not leave values in the stitch
            // before it knows that the whole record is there. Anyone adding a field to the reader
            // has to keep to this.
            EXPECT_EQ(Saved(stitch), before) << version << " " << keep;
        }
    }
}
