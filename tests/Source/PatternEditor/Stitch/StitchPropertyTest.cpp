/*
 * Checks how a stitch property derives, compares, copies and loads its settings. Most tests build
 * a stitch on the stack, call setters and read the result back through getters, in places through
 * the raw data words as well. The preset tests go through the process-wide Library, which a scoped
 * helper fills and empties again. File-based tests write their pictures and meshes into temporary
 * folders. The last test points an environment variable at the shipped data folder and has to
 * unset it, because new stitches look there for their default picture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/Stitch/NormalMapTexture.h"
#include "Source/PatternEditor/Stitch/StitchNormalMapProperty.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"
#include "support/WarningCapture.h"

using namespace Quilvane;

namespace {

// The Library's stitch presets for one test: one per name, each with its own
// colour.
class StitchPresets {
public:
    // Presets enter the Library in the order of the names. Red starts at 0.1 and grows by 0.2, so
    // the second preset has 0.3 and the two can be told apart by colour. The shared line count 3
    // and distance index 2 differ from what the tests set on their own stitch, which makes it
    // visible whose layout survived.
    explicit StitchPresets(std::initializer_list<const char*> names)
    {
        float shade = 0.1f;
        for (const char* name : names) {
            auto preset = std::make_unique<StitchProperty>();
            preset->SetSTPName(QString::fromLatin1(name));
            preset->SetStitchTypeName(QStringLiteral("Basic"));
            preset->SetStitchLength(4.0f);
            preset->SetNumberOfLines(3);
            preset->SetDistanceIndex(2);
            preset->GetCurrentMaterial()->SetColor(vec4(shade, 0.0f, 0.0f, 1.0f));
            shade += 0.2f;
            Library::GetInstance()->GetStitchPresets().push_back(std::move(preset));
        }
    }
    // Empties the whole list, not just the presets added here, so a later test starts with none
    // even when an assertion ended this one early.
    ~StitchPresets() { Library::GetInstance()->GetStitchPresets().clear(); }
    // Counts from 0 without a range check, while SetSTPByIndex keeps 0 for "Custom" and starts the
    // presets at 1.
    StitchProperty& At(size_t i) { return *Library::GetInstance()->GetStitchPresets()[i]; }
};

} // namespace

TEST(StitchProperty, ANewStitchHasTheDefaultsOfItsTable)
{
    const StitchProperty stitch;
    EXPECT_EQ(stitch.GetNumberOfLines(), 0);
    // The raw word holds a marker for "no count set", which GetNumberOfLines reports as 0.
    EXPECT_EQ(stitch.GetStitchData()[8], StitchProperty::kUnsetLineCount);
    EXPECT_EQ(stitch.GetDistanceIndex(), 5);
    // An index stands for a multiple of 1.5875: index 5 gives 5 * 1.5875 = 7.9375.
    EXPECT_FLOAT_EQ(stitch.GetStitchDistance(), 7.9375f);
    EXPECT_FLOAT_EQ(stitch.GetOffset(), 5.0f);
    EXPECT_FLOAT_EQ(stitch.GetThickness(), 0.25f);
    EXPECT_FLOAT_EQ(stitch.GetPitch(), 3.0f);
    EXPECT_FLOAT_EQ(stitch.GetStitchDistanceTab(), 1.5875f);
    EXPECT_EQ(stitch.GetDistanceTabIndex(), 1);
    EXPECT_EQ(stitch.GetSTPName(), "None");
    EXPECT_EQ(stitch.GetRenderType(), 1);
    EXPECT_FALSE(stitch.IsEnabled());
    EXPECT_FALSE(stitch.HasNormalMap());
    EXPECT_EQ(stitch.GetStitchObjSource(), "Default");
    // The path stays set even when no picture could be loaded from it.
    EXPECT_TRUE(stitch.GetTexturePath().endsWith("Preset/Sewing/Topstitch_Image/Tz/None_0956821e_tz.png"));
    // The default texture is not installed: the stitch works without.
    ASSERT_NE(stitch.GetCurrentMaterial(), nullptr);
    EXPECT_EQ(stitch.GetCurrentMaterial()->GetBaseTexture(), nullptr);
}

TEST(StitchProperty, LineCountWordAndIndexChoices)
{
    StitchProperty stitch;
    struct Case {
        int set;
        int32_t word;
        int lines;
    };
    // The cases share one stitch, so their order matters: -1 is ignored and the 4 of the case
    // before it remains. Setting 0 stores 10000 in the word, yet reads back as 0.
    for (const Case& c : {Case{0, 10000, 0}, Case{1, 1, 1}, Case{4, 4, 4}, Case{-1, 4, 4}}) {
        stitch.SetNumberOfLines(c.set);
        EXPECT_EQ(stitch.GetStitchData()[8], c.word) << c.set;
        EXPECT_EQ(stitch.GetNumberOfLines(), c.lines) << c.set;
    }

    // Index 0 means a free value and leaves the distance of 2.0 alone. Any other index tested here
    // is stored one higher in the raw word: 3 becomes 4, reads back as 3 and sets the distance to
    // 3 * 1.5875 = 4.7625.
    stitch.SetStitchDistance(2.0f);
    stitch.SetDistanceIndex(0);
    EXPECT_EQ(stitch.GetStitchData()[9], 0);
    EXPECT_EQ(stitch.GetDistanceIndex(), 0);
    EXPECT_FLOAT_EQ(stitch.GetStitchDistance(), 2.0f);
    stitch.SetDistanceIndex(3);
    EXPECT_EQ(stitch.GetStitchData()[9], 4);
    EXPECT_EQ(stitch.GetDistanceIndex(), 3);
    EXPECT_FLOAT_EQ(stitch.GetStitchDistance(), 4.7625f);

    // The offset follows the same pattern, with its own table: index 0 keeps 2.5, index 5 replaces
    // it by 6.35.
    stitch.SetOffset(2.5f);
    stitch.SetOffsetIndex(0);
    EXPECT_FLOAT_EQ(stitch.GetOffset(), 2.5f);
    stitch.SetOffsetIndex(5);
    EXPECT_EQ(stitch.GetOffsetIndex(), 5);
    EXPECT_FLOAT_EQ(stitch.GetOffset(), 6.35f);

    // The tab distance keeps its default at index 0, and index 3 gives 3.175, twice the 1.5875 of
    // index 1.
    stitch.SetDistanceTabIndex(0);
    EXPECT_EQ(stitch.GetDistanceTabIndex(), 0);
    EXPECT_FLOAT_EQ(stitch.GetStitchDistanceTab(), 1.5875f);
    stitch.SetDistanceTabIndex(3);
    EXPECT_EQ(stitch.GetDistanceTabIndex(), 3);
    EXPECT_FLOAT_EQ(stitch.GetStitchDistanceTab(), 3.175f);

    // Values out of range are dropped, not clamped: after -1 and 99 the unit is still 3.
    stitch.SetThreadThicknessUnit(3);
    stitch.SetThreadThicknessUnit(-1);
    stitch.SetThreadThicknessUnit(99);
    EXPECT_EQ(stitch.GetThreadThicknessUnit(), 3);
}

TEST(StitchProperty, PitchFollowsLengthAndSpace)
{
    StitchProperty stitch;
    // Pitch is recomputed by both setters as length plus space. The space starts at 0, so this
    // gives 2.0; then 2.0 + 1.5 = 3.5, and 4.0 + 1.5 = 5.5 shows that the space outlives a change
    // of length.
    stitch.SetStitchLength(2.0f);
    EXPECT_FLOAT_EQ(stitch.GetPitch(), 2.0f);
    stitch.SetStitchSpace(1.5f);
    EXPECT_FLOAT_EQ(stitch.GetPitch(), 3.5f);
    stitch.SetStitchLength(4.0f);
    EXPECT_FLOAT_EQ(stitch.GetPitch(), 5.5f);
}

TEST(StitchProperty, OnlyTypesWithoutThicknessVariantsTakeTheThreadAsWidth)
{
    struct Case {
        const char* type;
        float width;
    };
    for (const Case& c : {Case{"Basic", 0.6f}, Case{"Pick Stitch", 0.6f}, Case{"Zigzag", 2.0f}, Case{"Overlock", 2.0f},
                          Case{"ButtonHole", 2.0f}}) {
        StitchProperty stitch;
        // The type has to be set before the thread thickness, since that setter decides by type
        // whether to overwrite the width. The width starts at 2.0, so 0.6 can only have come from
        // the thread.
        stitch.SetStitchTypeName(QString::fromLatin1(c.type));
        stitch.SetThickness(2.0f);
        stitch.SetThreadThickness(0.6f);
        EXPECT_FLOAT_EQ(stitch.GetThreadThickness(), 0.6f) << c.type;
        EXPECT_FLOAT_EQ(stitch.GetThickness(), c.width) << c.type;
    }
}

TEST(StitchProperty, EqualityLooksAtTheLookNotAtNamesOfTheSameThing)
{
    StitchProperty a;
    StitchProperty b;
    // "Basic" and "Default" count as the same name, "Custom" does not. The name is put back
    // afterwards so that the next comparisons depend on the path alone.
    a.SetSTPName(QStringLiteral("Basic"));
    b.SetSTPName(QStringLiteral("Default"));
    EXPECT_TRUE(a == b);
    b.SetSTPName(QStringLiteral("Custom"));
    EXPECT_FALSE(a == b);
    b.SetSTPName(QStringLiteral("Basic"));

    // Only the file name of the texture path is compared: thread.png in two folders is equal,
    // other.png in the same folder is not.
    a.SetTexturePath(QStringLiteral("/one/folder/thread.png"));
    b.SetTexturePath(QStringLiteral("/another/thread.png"));
    EXPECT_TRUE(a == b);
    b.SetTexturePath(QStringLiteral("/one/folder/other.png"));
    EXPECT_FALSE(a == b);
    b.SetTexturePath(a.GetTexturePath());

    // Not compared: the type name, the thread unit and the normal map.
    b.SetStitchTypeName(QStringLiteral("Zigzag"));
    b.SetThreadThicknessUnit(2);
    b.SetNormalMapEnabled(true);
    EXPECT_TRUE(a == b);

    b.SetStitchDataWord7(3);
    EXPECT_FALSE(a == b);
    // Restored first, so that the colour alone makes the next comparison fail.
    b.SetStitchDataWord7(0);
    b.GetCurrentMaterial()->SetColor(vec4(0.3f, 0.2f, 0.1f, 1.0f));
    EXPECT_FALSE(a == b);
}

TEST(StitchProperty, ACopyHasItsOwnNormalMapPointingBackAtIt)
{
    StitchProperty source;
    source.SetEnabled(true);
    source.SetStitchLength(2.5f);
    source.SetNumberOfLines(2);
    source.SetNormalMapEnabled(true);
    source.GetNormalMapProperty()->SetIntensity(40);

    const StitchProperty copy(source);
    EXPECT_TRUE(copy == source);
    // Each stitch gets an ID of its own, and equality does not look at it.
    EXPECT_NE(copy.GetID(), source.GetID());
    ASSERT_TRUE(copy.HasNormalMap());
    EXPECT_NE(copy.GetNormalMapProperty(), source.GetNormalMapProperty());
    // The normal map points back at its stitch, so a copy needs a new map with a new owner; a
    // shared one would still lead to the source.
    EXPECT_EQ(copy.GetNormalMapProperty()->GetOwner(), &copy);
    EXPECT_EQ(copy.GetNormalMapProperty()->GetIntensity(), 40);
    EXPECT_EQ(source.GetNormalMapProperty()->GetOwner(), &source);

    // A copy of a stitch without normal map drops its own.
    StitchProperty target;
    target.SetNormalMapEnabled(true);
    target = StitchProperty();
    EXPECT_FALSE(target.HasNormalMap());

    source.SetNormalMapEnabled(false);
    EXPECT_FALSE(source.HasNormalMap());
}

TEST(StitchProperty, ChoosingAPresetKeepsTheUsersLineLayoutAndNormalMap)
{
    StitchPresets presets{"Single", "Double.stp"};
    StitchProperty stitch;
    stitch.SetNumberOfLines(2);
    stitch.SetDistanceIndex(7);
    // Set after the index, because a nonzero index writes its own distance. Index 7 would mean 7 *
    // 1.5875 = 11.1125, so reading 11.0 later proves that the distance itself was kept and not
    // derived again.
    stitch.SetStitchDistance(11.0f);
    stitch.SetNormalMapEnabled(true);
    stitch.GetNormalMapProperty()->SetIntensity(70);

    stitch.SetSTPByIndex(2);
    EXPECT_EQ(stitch.GetSTPName(), "Double.stp");
    // The length comes from the preset and shows that it was really applied.
    EXPECT_FLOAT_EQ(stitch.GetStitchLength(), 4.0f);
    EXPECT_EQ(stitch.GetNumberOfLines(), 2);
    EXPECT_EQ(stitch.GetDistanceIndex(), 7);
    EXPECT_FLOAT_EQ(stitch.GetStitchDistance(), 11.0f);
    ASSERT_TRUE(stitch.HasNormalMap());
    EXPECT_EQ(stitch.GetNormalMapProperty()->GetIntensity(), 70);
    EXPECT_EQ(stitch.GetNormalMapProperty()->GetOwner(), &stitch);

    // The list starts with "Custom" and drops the ".stp" ending, so list positions match the
    // indices SetSTPByIndex takes.
    EXPECT_EQ(StitchProperty::GetSTPNameList(), QStringList({"Custom", "Single", "Double"}));
    // The name without its ending still finds "Double.stp". The stitch has 2 lines against the
    // preset's 3, which does not prevent the match.
    stitch.SetSTPName(QStringLiteral("Double"));
    EXPECT_EQ(stitch.GetSTPIndex(), 2);
    // Recoloured, it counts as custom.
    stitch.GetCurrentMaterial()->SetColor(vec4(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(stitch.GetSTPIndex(), 0);

    // Index 0 only renames; -1 is the first preset whole; others change nothing.
    stitch.SetSTPByIndex(0);
    EXPECT_EQ(stitch.GetSTPName(), "Custom");
    EXPECT_EQ(stitch.GetNumberOfLines(), 2);
    // With two presets the last valid index is 2, so 3 is the first one past the end.
    for (int index : {3, -2, 100}) {
        stitch.SetSTPByIndex(index);
        EXPECT_EQ(stitch.GetSTPName(), "Custom") << index;
    }
    stitch.SetSTPByIndex(-1);
    EXPECT_TRUE(stitch == presets.At(0));
    EXPECT_FALSE(stitch.HasNormalMap());
}

TEST(StitchProperty, TheFirstPresetWithoutPresetsIsRefusedUnchanged)
{
    StitchProperty stitch;
    stitch.SetStitchLength(7.0f);
    // The capture must exist before the call, or the warning would go by unseen.
    QuilvanixTest::WarningCapture warnings;
    stitch.SetSTPByIndex(-1);
    EXPECT_TRUE(warnings.Contains(QStringLiteral("no preset to take")));
    EXPECT_FLOAT_EQ(stitch.GetStitchLength(), 7.0f);
    EXPECT_EQ(stitch.GetSTPName(), "None");
}

TEST(StitchProperty, OnlyPicturesArePackedWithTheStitch)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString picture = folder.filePath(QStringLiteral("thread.png"));
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::white);
    ASSERT_TRUE(image.save(picture));
    // A path a received document may carry: not a picture.
    const QString secret = folder.filePath(QStringLiteral("notes.png"));
    // The file has a picture's ending but holds plain text, so it can only be told apart by its
    // content.
    QFile file(secret);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture at all");
    file.close();

    StitchProperty stitch;
    Texture* texture = ObtainLibraryImageTexture(picture);
    ASSERT_NE(texture, nullptr);
    stitch.GetCurrentMaterial()->AddTexture(texture, false);
    stitch.SetTexturePath(secret);
    std::set<QString> files;
    // The stitch now refers to two existing files, one through its material and one through its
    // texture path; only the first may appear.
    stitch.CollectFiles(files);
    EXPECT_EQ(files, std::set<QString>({picture}));
}

TEST(StitchProperty, SewingStyleStitchIsANamedElementOfTheStitch)
{
    StitchProperty plain;
    plain.SetStitchLength(6.0f);
    const SewingStyleStitchProperty entry(plain);
    EXPECT_EQ(entry.GetType(), 28);
    // The ID differs from entry to entry, so the expected name is built from it.
    EXPECT_EQ(entry.GetName(), QStringLiteral("Stitch_%1").arg(entry.GetID()));
    EXPECT_FLOAT_EQ(entry.GetStitchLength(), 6.0f);
}

TEST(StitchProperty, StitchObjectsComeFromAFileOrFromTheFirstCopiedStitch)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString obj = folder.filePath(QStringLiteral("knot.obj"));
    QFile file(obj);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\nf 1 2 3\nf 2 4 3\n");
    // Closed before the stitch reads it, as buffered bytes might not be on disk yet.
    file.close();

    StitchProperty custom;
    custom.SetStitchObj(StitchObjKind::Main, obj);
    EXPECT_TRUE(custom.IsCustomStitchObj());
    EXPECT_EQ(custom.GetStitchObjSource(), obj);
    ASSERT_NE(custom.GetStitchObject(), nullptr);
    EXPECT_GT(custom.GetStitchObject()->GetVertexCount(), 0u);

    // A stitch whose main source is "Default" keeps the first object copied
    // into it as its default one, a copy of its own.
    StitchProperty plain;
    EXPECT_FALSE(plain.HasDefaultStitchObj());
    plain.CopyStitchObjects(custom);
    EXPECT_TRUE(plain.HasDefaultStitchObj());
    ASSERT_NE(plain.GetStitchObject(), nullptr);
    EXPECT_NE(plain.GetStitchObject(), custom.GetStitchObject());
    // Clearing the three current objects leaves the remembered default in place, and choosing
    // "Default" brings it back. The vertex count then matches the object it was copied from.
    plain.SetStitchObjects(nullptr, nullptr, nullptr);
    plain.SetStitchObj(StitchObjKind::Main, QStringLiteral("Default"));
    ASSERT_NE(plain.GetStitchObject(), nullptr);
    EXPECT_EQ(plain.GetStitchObject()->GetVertexCount(), custom.GetStitchObject()->GetVertexCount());

    // A file that is no object leaves the kind without one.
    custom.SetStitchObj(StitchObjKind::Thick, folder.filePath(QStringLiteral("missing.obj")));
    EXPECT_EQ(custom.GetThickStitchObject(), nullptr);
}

// The data folder the program installs ships the default stitch pictures.
TEST(StitchProperty, ANewStitchShowsTheInstalledDefaultTexture)
{
    // canonicalFilePath gives an empty string for a path that does not exist, so a wrong data
    // folder stops the test here.
    const QString shipped = QFileInfo(QStringLiteral(QV_TEST_DATA_DIR "/../../data")).canonicalFilePath();
    ASSERT_FALSE(shipped.isEmpty());
    // Checks the shipped pictures directly, so a missing or opaque one is reported by name and not
    // as a null texture further down.
    for (const char* name : {StitchProperty::kDefaultTextureName, "Basic.png"}) {
        const QImage picture(shipped + "/" + StitchProperty::kStitchTextureFolder + name);
        EXPECT_FALSE(picture.isNull()) << name;
        EXPECT_TRUE(picture.hasAlphaChannel()) << name;
    }
    // Has to be set before the stitches are built, because the constructor looks for the default
    // picture.
    qputenv("QV_DATA_DIR", QFile::encodeName(shipped));
    {
        const StitchProperty first;
        const StitchProperty second;
        const Texture* texture = first.GetCurrentMaterial()->GetBaseTexture();
        ASSERT_NE(texture, nullptr);
        EXPECT_NE(texture->GetImage(), nullptr);
        EXPECT_EQ(QFileInfo(first.GetTextureFileName()).fileName(), "None_0956821e_tz.png");
        // One texture of the Library for every stitch on the image.
        EXPECT_EQ(second.GetCurrentMaterial()->GetBaseTexture(), texture);
    }
    // Other tests expect a new stitch to have no texture, so the variable must not stay set.
    qunsetenv("QV_DATA_DIR");
    // Without the installed picture a new stitch has no texture.
    const StitchProperty bare;
    EXPECT_EQ(bare.GetCurrentMaterial()->GetBaseTexture(), nullptr);
}
