// The zipper's own rules: which share of each strip the zip-up seam covers
// and where the slider stands for every setting of the ratio and the
// direction flags, when the tapes still make a zipper, how a tool's zipper is
// named, and the look its teeth fabric starts with.
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Cloth/Trim/Zipper.h"
#include "Source/Cloth/Trim/ZipperTeethPattern.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/Garment/Coordination.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "support/FreshPatternEditorTest.h"

using namespace Quilvane;

namespace {

class ZipperTest : public QuilvanixTest::FreshPatternEditorTest {
protected:
    void TearDown() override
    {
        for (Zipper* zipper : editor->GetKindItems<Zipper>())
            delete zipper;
        editor->GetKindItems<Zipper>().clear();
        FreshPatternEditorTest::TearDown();
    }

    // A run along line 0 of the pattern (100 mm) from 0 to end.
    static std::vector<ThickParametricLine*> Run(Pattern* pattern, float end)
    {
        Line* edge = pattern->GetLineList().front();
        return {new ThickParametricLine(pattern, edge, edge, 0.0f, end, 3)};
    }
};

} // namespace

// The zip-up ranges per side and the slider's place on its strip: (1 − r, 1)
// where a side's popup flag equals the property flag, (r, 0) where they
// differ; the slider at the start of its side's range.
TEST_F(ZipperTest, TheZipupRatiosFollowTheRatioAndTheDirectionFlags)
{
    struct Case {
        const char* what;
        float ratio;
        bool popup0;
        bool popup1;
        bool property;
        int sliderSide;
        float start0, end0, start1, end1;
        float slider;
    };
    const Case cases[] = {
        {"closed, no flags", 1.0f, false, false, false, 0, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f},
        {"open", 0.0f, false, false, false, 0, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f},
        {"a quarter, side 0 reversed", 0.25f, true, false, false, 0, 0.25f, 0.0f, 0.75f, 1.0f, 0.25f},
        {"a quarter, side 0 reversed, slider on side 1", 0.25f, true, false, false, 1, 0.25f, 0.0f, 0.75f, 1.0f, 0.75f},
        {"property on: both sides mirrored", 0.25f, false, false, true, 0, 0.25f, 0.0f, 0.25f, 0.0f, 0.25f},
        {"property and side 1 popup agree", 0.6f, false, true, true, 1, 0.6f, 0.0f, 0.4f, 1.0f, 0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Zipper zipper;
        if (c.popup0)
            zipper.ToggleSideReverse(0);
        if (c.popup1)
            zipper.ToggleSideReverse(1);
        if (c.property)
            EXPECT_TRUE(zipper.ToggleReversedByProperty());
        zipper.SetSecondPosition(c.sliderSide);
        zipper.SetZipupRatio(c.ratio);
        EXPECT_FLOAT_EQ(zipper.GetZipupRatio(), c.ratio);
        const auto ranges = zipper.GetZipupRatios();
        EXPECT_FLOAT_EQ(ranges[0].first, c.start0);
        EXPECT_FLOAT_EQ(ranges[0].second, c.end0);
        EXPECT_FLOAT_EQ(ranges[1].first, c.start1);
        EXPECT_FLOAT_EQ(ranges[1].second, c.end1);
        EXPECT_FLOAT_EQ(zipper.GetSliderRatio(), c.slider);
        EXPECT_EQ(zipper.IsSideReversed(0), c.popup0 != c.property);
        EXPECT_EQ(zipper.IsSliderSideReversed(), (c.sliderSide == 0 ? c.popup0 : c.popup1) != c.property);
    }
}

// A ratio outside [0, 1] is brought inside; one that is not a number is
// refused.
TEST_F(ZipperTest, AZipupRatioOutsideTheStripIsClampedAndNotANumberRefused)
{
    Zipper zipper;
    zipper.SetZipupRatio(1.5f);
    EXPECT_FLOAT_EQ(zipper.GetZipupRatio(), 1.0f);
    zipper.SetZipupRatio(-0.5f);
    EXPECT_FLOAT_EQ(zipper.GetZipupRatio(), 0.0f);
    zipper.SetZipupRatio(std::nanf(""));
    EXPECT_FLOAT_EQ(zipper.GetZipupRatio(), 0.0f);
}

// Tapes of 100 mm and 90 mm still make a zipper, 100 and 89.5 do not; nor
// does a tape on a pattern the garment no longer holds.
TEST_F(ZipperTest, TapesTenMillimetresApartAreIntactAndTenAndAHalfAreNot)
{
    struct Case {
        const char* what;
        float end;
        bool onGarment;
        bool intact;
    };
    const Case cases[] = {
        {"equal", 1.0f, true, true},
        {"10 mm shorter", 0.9f, true, true},
        {"10.5 mm shorter", 0.895f, true, false},
        {"off the garment", 1.0f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pattern* first = AddPattern();
        auto loose = std::make_unique<Pattern>(QuilvanixTest::kSquare);
        Pattern* second = c.onGarment ? AddPattern() : loose.get();
        Zipper zipper(Run(first, 1.0f), Run(second, c.end));
        EXPECT_EQ(zipper.IsIntact(), c.intact);
    }
}

// The tool's zipper counts the garment's zippers; the reader's stays
// "Zipper". Both start with the zipper closed and fastened.
TEST_F(ZipperTest, ANewZipperIsNamedAfterTheGarmentsZipperCount)
{
    editor->GetKindItems<Zipper>().push_back(new Zipper());
    editor->GetKindItems<Zipper>().push_back(new Zipper());
    Pattern* pattern = AddPattern();
    Zipper made(Run(pattern, 1.0f), Run(pattern, 1.0f));
    EXPECT_EQ(made.GetName(), QStringLiteral("Zipper_3"));
    EXPECT_EQ(made.GetType(), Zipper::kElementType);
    EXPECT_EQ(made.GetTapeLine(0).GetType(), Zipper::kTapeLineType);
    EXPECT_EQ(made.GetTapeLine(1).GetLineCount(), 1);
    EXPECT_FLOAT_EQ(made.GetLineLength(), 100.0f);
    const Zipper read;
    EXPECT_EQ(read.GetName(), QStringLiteral("Zipper"));
    EXPECT_FLOAT_EQ(read.GetZipupRatio(), 1.0f);
    EXPECT_TRUE(read.GetEnableZipup());
    EXPECT_EQ(read.GetSecondPosition(), 0);
    EXPECT_TRUE(made.Contains(&made.GetTapeLine(1)));
    EXPECT_FALSE(made.Contains(pattern));
}

// The record names the strips and the seams by their places in the garment's
// lists and keeps the zip-up state; a record naming a strip or a seam the
// lists do not hold is refused without ending the program.
TEST_F(ZipperTest, TheRecordComesBackAndARecordNamingWhatTheGarmentLacksIsRefused)
{
    Pattern* first = AddPattern();
    Pattern* second = AddPattern();
    Zipper zipper(Run(first, 1.0f), Run(second, 0.95f));
    for (int side = 0; side < Zipper::kSideCount; ++side) {
        auto* teeth = new ZipperTeethPattern(100.0f, Zipper::kBuiltTeethWidth);
        editor->GetPatterns().AddPattern(teeth, editor.get());
        zipper.SetTeethPattern(side, teeth);
    }
    auto* seam = new SeamLinePairGroup();
    editor->GetSeamLinePairGroups().Append(seam);
    zipper.AddZipupGroup(seam);
    zipper.ToggleSideReverse(1);
    zipper.SetSecondPosition(1);
    zipper.SetZipupRatio(0.4f);
    zipper.SetEnableZipup(false);

    KqVariantMap map;
    zipper.Save(map, true);
    Zipper read;
    ASSERT_TRUE(read.Load(map, 0, 0, 0, QString()));
    EXPECT_EQ(read.GetName(), zipper.GetName());
    EXPECT_EQ(read.GetTeethPattern(0), zipper.GetTeethPattern(0));
    EXPECT_EQ(read.GetTeethPattern(1), zipper.GetTeethPattern(1));
    EXPECT_EQ(read.GetTapeLine(1).GetLineCount(), 1);
    EXPECT_FLOAT_EQ(read.GetTapeLine(1).GetTotalLength(), 95.0f);
    EXPECT_EQ(read.GetTapeLine(1).GetType(), Zipper::kTapeLineType);
    EXPECT_EQ(read.GetZipupGroup(), seam);
    EXPECT_FLOAT_EQ(read.GetZipupRatio(), 0.4f);
    EXPECT_FALSE(read.GetEnableZipup());
    EXPECT_TRUE(read.GetSideReversedFlag(1));
    EXPECT_FALSE(read.GetSideReversedFlag(0));
    EXPECT_EQ(read.GetSecondPosition(), 1);
    EXPECT_TRUE(read.IsIntact());

    struct Case {
        const char* what;
        unsigned int patternBase;
        unsigned int sewingBase;
    };
    const Case cases[] = {
        {"strips past the pattern list", 3, 0},
        {"zip-up seam past the sewing list", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Zipper refused;
        EXPECT_FALSE(refused.Load(map, 0, c.patternBase, c.sewingBase, QString()));
    }
    KqVariantMap oneSide = map;
    KqVariantMapRemove(oneSide, "listzipperTeeth");
    KqVariantArray sides;
    KqVariantMapGetList(map, "listzipperTeeth", sides);
    sides.pop_back();
    KqVariantMapInsert(oneSide, "listzipperTeeth", KqVariantFromList(sides));
    Zipper halved;
    EXPECT_FALSE(halved.Load(oneSide, 0, 0, 0, QString()));
}

// The sizes go to both strips: a width of 8 mm makes strips 8 mm high whose
// 2D y scale is 8 / 5, and the tapes must be laid again; a particle distance
// below the meshing's least is raised to it; sizes that are no sizes are
// refused.
TEST_F(ZipperTest, SizesReachBothStripsAndAWiderZipperIsLaidAgain)
{
    Pattern* first = AddPattern();
    Pattern* second = AddPattern();
    Zipper zipper(Run(first, 1.0f), Run(second, 1.0f));
    std::vector<ZipperTeethPattern*> strips;
    for (int side = 0; side < Zipper::kSideCount; ++side) {
        auto* teeth = new ZipperTeethPattern(100.0f, Zipper::kBuiltTeethWidth);
        editor->GetPatterns().AddPattern(teeth, editor.get());
        zipper.SetTeethPattern(side, teeth);
        strips.push_back(teeth);
    }
    zipper.SetTapesArranged(true);
    ASSERT_TRUE(zipper.AreTapesUsable());

    zipper.SetWidth(8.0f);
    zipper.SetThickness(1.5f);
    zipper.SetParticleDistance(0.5f);
    EXPECT_FLOAT_EQ(zipper.GetWidth(), 8.0f);
    EXPECT_FALSE(zipper.AreTapesUsable());
    for (ZipperTeethPattern* teeth : strips) {
        EXPECT_FLOAT_EQ(teeth->GetHeight(), 8.0f);
        EXPECT_FLOAT_EQ(teeth->GetLocalMatrix()[4], 1.6f);
        EXPECT_FLOAT_EQ(teeth->GetAdditionalRenderingThickness(), 1.5f);
        EXPECT_FLOAT_EQ(teeth->GetEdgeLength(), 0.8f);
    }

    zipper.SetTapesArranged(true);
    for (const float refused : {0.0f, -3.0f, std::nanf("")})
        zipper.SetWidth(refused);
    EXPECT_FLOAT_EQ(zipper.GetWidth(), 8.0f);
    EXPECT_TRUE(zipper.AreTapesUsable()) << "a refused width changes nothing";
}

namespace {

// Two colourways, and three physical-property presets of which the last two
// are named as the teeth's hardware (with another density each).
class ZipperLookTest : public ZipperTest {
protected:
    void SetUp() override
    {
        ZipperTest::SetUp();
        // The plastic image comes with the program's data folder.
        hadDataFolder = qEnvironmentVariableIsSet("QV_DATA_DIR");
        previousDataFolder = qgetenv("QV_DATA_DIR");
        qputenv("QV_DATA_DIR", QByteArray(QV_TEST_DATA_DIR "/../../data"));
        Library* library = Library::GetInstance();
        ColorWay& colorways = library->GetColorwaysRef();
        while (colorways.size() < 2)
            colorways.emplace_back(QStringLiteral("Colorway %1").arg(colorways.size()), QImage(),
                                   static_cast<int>(colorways.size()));
        library->SetFabricPresetNames({"Cotton.zfab", "S_Hardware.zfab", "S_Hardware.ZFAB"});
        const float densities[] = {120.0f, 300.0f, 450.0f};
        for (size_t i = 0; i < 3; ++i) {
            auto preset = std::make_shared<Fabric>();
            PatternPhysicalProperty property = preset->CopyPhysicalProperty();
            property.qsPhysicalPropertyName = i == 0 ? QStringLiteral("Cotton") : QStringLiteral("S_Hardware");
            property.fDensity = densities[i];
            preset->SetPhysicalProperty(property);
            library->GetFabricPresets(0)[i] = preset;
        }
    }

    void TearDown() override
    {
        Library::GetInstance()->SetFabricPresetNames({});
        if (hadDataFolder)
            qputenv("QV_DATA_DIR", previousDataFolder);
        else
            qunsetenv("QV_DATA_DIR");
        ZipperTest::TearDown();
    }

    bool hadDataFolder = false;
    float teethAngle = 0.0f;
    QByteArray previousDataFolder;

    // The fabric of the zipper carries the hardware preset's physical
    // property and, in every colourway, a side face of its own; the front
    // and the side each hold their own plastic texture, tiled twice the
    // zipper's width across.
    static void ExpectDefaultLook(const Zipper& zipper)
    {
        const std::shared_ptr<Fabric>& fabric = zipper.GetFabric();
        ASSERT_NE(fabric, nullptr);
        EXPECT_TRUE(fabric->IsZipperTeethFabric());
        EXPECT_FALSE(fabric->IsEditable());
        EXPECT_EQ(fabric->GetPhysicalPropertyName(), QStringLiteral("S_Hardware"));
        EXPECT_FLOAT_EQ(fabric->GetPhysicalPropertyRef().fDensity, 450.0f) << "the last preset so named wins";
        ASSERT_EQ(fabric->GetRowCount(), 2);
        const float tile = 2.0f * zipper.GetWidth();
        for (int row = 0; row < fabric->GetRowCount(); ++row) {
            SCOPED_TRACE(row);
            const Material2D* faces = fabric->GetMaterial2D(row);
            ASSERT_NE(faces, nullptr);
            const FaceMaterial* front = faces->GetFaceRaw(kFaceFront);
            const FaceMaterial* side = faces->GetFaceRaw(kFaceSide);
            ASSERT_NE(front, nullptr);
            ASSERT_NE(side, nullptr);
            EXPECT_NE(front, side);
            const Texture* frontTexture = front->GetBaseTexture();
            const Texture* sideTexture = side->GetBaseTexture();
            ASSERT_NE(frontTexture, nullptr);
            ASSERT_NE(sideTexture, nullptr);
            EXPECT_NE(frontTexture, sideTexture);
            for (const Texture* texture : {frontTexture, sideTexture}) {
                EXPECT_TRUE(texture->GetFilePath().endsWith(QStringLiteral("Preset/Zipper/Plastic.png")))
                    << qPrintable(texture->GetFilePath());
                EXPECT_FLOAT_EQ(texture->GetSize().x, tile);
                EXPECT_FLOAT_EQ(texture->GetSize().y, tile) << "the plastic tile is square";
            }
        }
    }

    void AddStrips(Zipper& zipper)
    {
        for (int side = 0; side < Zipper::kSideCount; ++side) {
            auto* teeth = new ZipperTeethPattern(100.0f, Zipper::kBuiltTeethWidth);
            editor->GetPatterns().AddPattern(teeth, editor.get());
            zipper.SetTeethPattern(side, teeth);
        }
    }
};

} // namespace

// A new zipper's fabric, as the zipper's building gives it its look, has
// the hardware property and the plastic faces, its strips' grain across
// them (90° and −90°) and shifted by (0, −2.5).
TEST_F(ZipperLookTest, ANewZippersFabricHasTheHardwarePropertyAndThePlasticFaces)
{
    Pattern* first = AddPattern();
    Pattern* second = AddPattern();
    Zipper zipper(Run(first, 1.0f), Run(second, 1.0f));
    AddStrips(zipper);
    zipper.SetFabric(std::make_shared<Fabric>());
    zipper.SetDefaultMaterial();
    zipper.UpdateTextureScale(true);
    ExpectDefaultLook(zipper);
    for (int side = 0; side < Zipper::kSideCount; ++side) {
        Pattern* teeth = zipper.GetTeethPattern(side);
        ASSERT_NE(teeth, nullptr);
        ASSERT_GE(teeth->GetGrainLineCount(), 2);
        for (int row = 0; row < 2; ++row) {
            EXPECT_FLOAT_EQ(teeth->GetAngleAt(row), side == 0 ? 90.0f : -90.0f);
            EXPECT_FLOAT_EQ(teeth->GetTranslationAt(row).y, -2.5f);
        }
        EXPECT_EQ(teeth->GetFabric(), zipper.GetFabric());
    }

    // A wider zipper tiles its textures wider; the grain angles stay.
    teethAngle = zipper.GetTeethPattern(1)->GetAngleAt(0);
    zipper.SetWidth(8.0f);
    ExpectDefaultLook(zipper);
    EXPECT_FLOAT_EQ(zipper.GetTeethPattern(1)->GetAngleAt(0), teethAngle);

    // Without a preset so named the fabric keeps its default property.
    Library::GetInstance()->SetFabricPresetNames({"Cotton.zfab"});
    Zipper plain(Run(first, 1.0f), Run(second, 1.0f));
    plain.SetFabric(std::make_shared<Fabric>());
    plain.SetDefaultMaterial();
    EXPECT_EQ(plain.GetFabric()->GetPhysicalPropertyName(), Fabric().GetPhysicalPropertyName());
}

// A record without its own fabric (and no listed one given) gives the
// default look; one whose fabric lacks a side face shows a copy of the
// front there, and its own textures are kept.
TEST_F(ZipperLookTest, ARecordWithoutItsFabricGivesTheDefaultLookAndAStoredOneIsKept)
{
    Pattern* first = AddPattern();
    Pattern* second = AddPattern();
    Zipper zipper(Run(first, 1.0f), Run(second, 1.0f));
    AddStrips(zipper);
    KqVariantMap map;
    zipper.Save(map, true);
    ASSERT_FALSE(KqVariantMapContains(map, "mapFabric"));

    Zipper read;
    ASSERT_TRUE(read.Load(map, 0, 0, 0, QString()));
    ExpectDefaultLook(read);
    EXPECT_EQ(read.GetTeethPattern(0)->GetFabric(), read.GetFabric());

    // The garment's listed fabric, given before the record is read, stays
    // as it is but for a side face of its own.
    auto listed = std::make_shared<Fabric>();
    Zipper given;
    given.SetFabric(listed);
    ASSERT_TRUE(given.Load(map, 0, 0, 0, QString()));
    EXPECT_EQ(given.GetFabric(), listed);
    EXPECT_EQ(given.GetTeethPattern(1)->GetFabric(), listed);
    EXPECT_TRUE(listed->IsZipperTeethFabric());
    EXPECT_EQ(listed->GetPhysicalPropertyName(), Fabric().GetPhysicalPropertyName());
    EXPECT_NE(listed->GetMaterial2D(1)->GetFaceRaw(kFaceSide), nullptr);
    EXPECT_EQ(listed->GetMaterial2D(0)->GetFaceRaw(kFaceFront)->GetBaseTexture(), nullptr);

    // A stored fabric with a textured front and no side face of its own.
    Fabric stored;
    ASSERT_TRUE(Library::GetInstance()->LoadTextureToMaterials({stored.GetMaterial2D(0)->GetFaceRaw(kFaceFront)},
                                                               Zipper::GetPlasticTexturePath()));
    EXPECT_FALSE(Library::GetInstance()->LoadTextureToMaterials({stored.GetMaterial2D(1)->GetFaceRaw(kFaceFront)},
                                                                QStringLiteral("/nonexistent/Plastic.png")));
    EXPECT_EQ(stored.GetMaterial2D(1)->GetFaceRaw(kFaceFront)->GetBaseTexture(), nullptr);
    stored.SetPhysicalProperty([] {
        PatternPhysicalProperty property;
        property.qsPhysicalPropertyName = QStringLiteral("Leather");
        return property;
    }());
    KqVariantMap fabricMap;
    stored.Save(fabricMap);
    KqVariantMapInsert(map, "mapFabric", KqVariantFromMap(fabricMap));
    Zipper own;
    ASSERT_TRUE(own.Load(map, 0, 0, 0, QString()));
    const std::shared_ptr<Fabric>& fabric = own.GetFabric();
    ASSERT_NE(fabric, nullptr);
    EXPECT_TRUE(fabric->IsZipperTeethFabric());
    EXPECT_EQ(fabric->GetPhysicalPropertyName(), QStringLiteral("Leather")) << "no preset over a stored fabric";
    const Material2D* faces = fabric->GetMaterial2D(0);
    ASSERT_NE(faces->GetFaceRaw(kFaceSide), nullptr);
    const Texture* front = faces->GetFaceRaw(kFaceFront)->GetBaseTexture();
    const Texture* side = faces->GetFaceRaw(kFaceSide)->GetBaseTexture();
    ASSERT_NE(front, nullptr);
    ASSERT_NE(side, nullptr);
    EXPECT_NE(front, side) << "the side holds a copy of the front's texture";
    EXPECT_EQ(side->GetFilePath(), front->GetFilePath());
}
