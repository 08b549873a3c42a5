/*
 * Checks that a resolution set can be captured from a scene, described, edited, saved, loaded and
 * applied again. RecordingScene plays the editor: it keeps patterns, avatars and simulation
 * properties in plain members and logs each change as a word, so that a test can compare the order
 * of the steps and the undo grouping. Garment fills such a scene with rectangles of given particle
 * distances. Set entries name their pattern or avatar by ID, which lets the tests remove patterns
 * between capture and use and see what becomes of the entries.
 */
#include <memory>
#include <vector>

#include <QImage>
#include <gtest/gtest.h>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Ingredient/Element/ElementType.h"
#include "Source/PatternEditor/Garment/ResGarmentData.h"
#include "Source/PatternEditor/Pattern/PatternFixtures.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::MakeRectanglePattern;
using QuilvanixTest::TestPattern;

namespace {

class AvatarRootElement : public Element {
public:
    // AddEntry accepts this element as an avatar, whereas the plain Element in
    // SettersWidenTheRanges, which sets no type, is refused.
    AvatarRootElement() { SetType(ELEMENT_AVATAR); }
    float offset = 0.0f;
};

// The garment, avatars and undo stack of a pattern editor, recorded.
class RecordingScene : public GarmentResolutionScene {
public:
    PatternList* GetPatternList() override { return hasEditor ? &patterns : nullptr; }
    bool TakeResolutionIcon(QImage& icon) override
    {
        // The tests look for this width after a capture and for the red after a round trip through
        // a record.
        icon = QImage(40, 40, QImage::Format_ARGB32);
        icon.fill(Qt::red);
        return hasController;
    }
    std::vector<Element*> GetAvatarRoots() override { return avatars; }
    // The cast is unchecked, so the avatars list may hold nothing but AvatarRootElement objects.
    float GetSkinOffset(Element* root) override { return static_cast<AvatarRootElement*>(root)->offset; }
    const SimulationProperties& GetSimulationProperties() override { return document; }
    // The title goes into the log too, so the expected records also check the text of the undo
    // step.
    void BeginUndoGroup(const QString& text) override { records.push_back("begin " + text.toStdString()); }
    void AddClothSnapshotRecord() override { records.push_back("cloth"); }
    void SetParticleDistances(const std::vector<IPatternPiece*>& list, const std::vector<float>& values) override
    {
        // values[i] belongs to list[i], so both lists need the same length. One word is logged per
        // call, however many patterns it covers.
        for (size_t i = 0; i < list.size(); ++i)
            list[i]->SetEdgeLength(values[i]);
        records.push_back("distances");
    }
    void SetCollisionThicknesses(const std::vector<IPatternPiece*>& list, const std::vector<float>& values) override
    {
        for (size_t i = 0; i < list.size(); ++i)
            list[i]->GetDynamicsProperties().SetAdditionalCollisionThickness(values[i]);
        records.push_back("thicknesses");
    }
    void SetSkinOffsets(const std::vector<Element*>& roots, const std::vector<float>& values) override
    {
        for (size_t i = 0; i < roots.size(); ++i)
            static_cast<AvatarRootElement*>(roots[i])->offset = values[i];
        records.push_back("skin");
    }
    void SetSimulationProperties(const SimulationProperties& properties) override
    {
        // Just the preset name is taken over, which is the one property these tests compare.
        document.SetPresetName(properties.GetPresetName());
        records.push_back("simulation");
    }
    // The log tells a group that was kept from one that was dropped.
    void EndUndoGroup(bool keep) override { records.push_back(keep ? "push" : "discard"); }

    bool hasEditor = true;
    bool hasController = true;
    PatternList patterns;
    // Not owned; the tests put pointers to their own local objects here.
    std::vector<Element*> avatars;
    SimulationProperties document;
    std::vector<std::string> records;
};

// The scene's list holds plain pointers to the patterns in owned. The scene is declared after
// owned and so destroyed before it, which keeps the list from outliving its patterns.
struct Garment {
    std::vector<std::unique_ptr<TestPattern>> owned;
    RecordingScene scene;
    explicit Garment(std::initializer_list<float> distances)
    {
        for (float d : distances) {
            owned.push_back(MakeRectanglePattern(10, 10));
            owned.back()->edgeLength = d;
            scene.patterns.push_back(owned.back().get());
        }
    }
};

} // namespace

TEST(ResolutionSet, DescriptionLines)
{
    ResGarmentData set(QStringLiteral("Custom_1"));
    // Before any capture there are no entries to give ranges, so the simulation line stands alone.
    EXPECT_EQ(set.GetDescription(), QStringLiteral("Simulation Quality: Normal"));

    Garment garment({10.0f, 5.0f, 20.0f});
    AvatarRootElement avatar;
    // Chosen to show the number format: with two significant digits 1234 is written as 1.2e+03.
    avatar.offset = 1234.0f;
    garment.scene.avatars = {&avatar};
    // One pattern alone is changed; the others keep 2.5, which gives the range 2.5 ~ 3.
    garment.owned[1]->dynamics.fAdditionalCollisionThickness = 3.0f;
    garment.scene.document.SetPresetName(QStringLiteral("Nonlinear"));
    ASSERT_TRUE(set.CaptureFromScene(garment.scene));
    // The distances 10, 5 and 20 shrink to their extremes, 5 ~ 20. A single avatar still prints as
    // a range, with the same value on both sides.
    EXPECT_EQ(set.GetDescription(), QStringLiteral("Particle Distance: 5 ~ 20\n"
                                                   "Garment Add'l Thickness-Collision: 2.5 ~ 3\n"
                                                   "Avatar Skin Offset: 1.2e+03 ~ 1.2e+03\n"
                                                   "Simulation Quality: Complete (Nonlinear)"));
    ASSERT_EQ(set.GetPatternEntries().size(), 3u);
    EXPECT_EQ(set.GetPatternEntries()[1].patternID, garment.owned[1]->GetID());
    EXPECT_EQ(set.GetIcon().width(), 40);
}

TEST(ResolutionSet, SettersWidenTheRanges)
{
    auto a = MakeRectanglePattern(1, 1);
    auto b = MakeRectanglePattern(1, 1);
    auto c = MakeRectanglePattern(1, 1);
    AvatarRootElement avatar;
    Element neither;
    ResGarmentData set;
    // The list type is spelled out because the pointers are of different classes and could not be
    // deduced to a common one.
    for (Element* e : std::initializer_list<Element*>{a.get(), b.get(), c.get(), &avatar})
        EXPECT_TRUE(set.AddEntry(e->GetID()));
    // An element that is neither a pattern nor an avatar gets no entry, and neither does the ID
    // below, which belongs to no element here.
    EXPECT_FALSE(set.AddEntry(neither.GetID()));
    EXPECT_FALSE(set.AddEntry(0xFFFFFFF0u));
    // The order 10, 5, 20 makes the range widen once downwards and once upwards.
    set.SetPatternEdgeLength(a->GetID(), 10);
    set.SetPatternEdgeLength(b->GetID(), 5);
    set.SetPatternEdgeLength(c->GetID(), 20);
    EXPECT_EQ(set.GetMinEdgeLength(), 5.0f);
    EXPECT_EQ(set.GetMaxEdgeLength(), 20.0f);
    EXPECT_TRUE(set.SetAvatarSkinOffset(avatar.GetID(), 3.0f));
    // Each setter refuses an ID whose entry is of the other kind.
    EXPECT_FALSE(set.SetPatternCollisionThickness(avatar.GetID(), 1.0f));
    EXPECT_FALSE(set.SetAvatarSkinOffset(a->GetID(), 1.0f));
    // The refused call with 1.0 must not have lowered the minimum from 3.
    EXPECT_EQ(set.GetMinSkinOffset(), 3.0f);
}

TEST(ResolutionSet, RecordRoundTripWithAvatars)
{
    Garment garment({10.0f, 5.0f});
    AvatarRootElement first, second;
    first.offset = 1.0f;
    second.offset = 4.0f;
    garment.scene.avatars = {&first, &second};
    garment.scene.document.SetPresetName(QStringLiteral("Complete"));
    ResGarmentData source(QStringLiteral("Fine"));
    ASSERT_TRUE(source.CaptureFromScene(garment.scene));
    KqVariantMap map;
    // Save and Load get the same lists, so that the entries can be matched with their elements
    // again; the next test shows what happens when the lists differ.
    ASSERT_TRUE(source.Save(map, garment.scene.patterns, garment.scene.avatars));

    ResGarmentData read;
    read.Load(map, garment.scene.patterns, garment.scene.avatars);
    EXPECT_EQ(read.GetName(), "Fine");
    ASSERT_EQ(read.GetPatternEntries().size(), 2u);
    EXPECT_EQ(read.GetPatternEntries()[1].edgeLength, 5.0f);
    EXPECT_EQ(read.GetMinEdgeLength(), 5.0f);
    EXPECT_EQ(read.GetSimulationProperties().GetPresetName(), "Complete");
    ASSERT_EQ(read.GetAvatarEntries().size(), 2u);
    EXPECT_EQ(read.GetAvatarEntries()[1].avatarID, second.GetID());
    EXPECT_EQ(read.GetAvatarEntries()[1].skinOffset, 4.0f);
    EXPECT_EQ(read.GetMaxSkinOffset(), 4.0f);
    EXPECT_EQ(read.GetIcon().pixelColor(5, 5), QColor(Qt::red));
}

TEST(ResolutionSet, GonePatternsAreNotWrittenAndBadIndicesNotRead)
{
    Garment garment({10.0f});
    ResGarmentData set;
    ASSERT_TRUE(set.CaptureFromScene(garment.scene));
    PatternList other;
    KqVariantMap nothing;
    // The set's only pattern is not in this list, so Save reports failure and does not write the
    // key at all.
    EXPECT_FALSE(set.Save(nothing, other));
    EXPECT_FALSE(KqVariantMapContains(nothing, "listPatternProperty"));

    KqVariantMap map;
    ASSERT_TRUE(set.Save(map, garment.scene.patterns));
    ResGarmentData read;
    // The record names a pattern that the empty list cannot supply; the entry is dropped.
    read.Load(map, other);
    EXPECT_TRUE(read.GetPatternEntries().empty());
}

TEST(ResolutionSet, ApplyChangesWhatIsLeftInOneStep)
{
    Garment garment({10.0f, 0.5f});
    ResGarmentData set;
    ASSERT_TRUE(set.CaptureFromScene(garment.scene));
    set.SetPatternEdgeLength(garment.owned[1]->GetID(), 0.5f);
    // Both patterns move away from their captured values, so the checks below show which of them
    // Apply has touched.
    garment.owned[0]->edgeLength = 30.0f;
    garment.owned[1]->edgeLength = 30.0f;
    // The pattern leaves the scene but lives on in owned, so it can still be checked for staying
    // at 30.
    garment.scene.patterns.EraseAt(0);
    garment.scene.document.SetPresetName(QStringLiteral("Other"));

    EXPECT_TRUE(set.Apply(garment.scene));
    EXPECT_EQ(garment.owned[0]->edgeLength, 30.0f);
    // The set asks for 0.5, but Apply does not go below 0.8.
    EXPECT_EQ(garment.owned[1]->edgeLength, 0.8f);
    EXPECT_EQ(garment.scene.document.GetPresetName(), "Normal");
    // The cloth snapshot comes inside the group and ahead of the changes, so it records the state
    // before them. There is no "skin" entry because the scene has no avatars, and the one begin
    // and push make it a single undo step.
    EXPECT_EQ(garment.scene.records, (std::vector<std::string>{"begin Custom Resolution", "cloth", "distances",
                                                               "thicknesses", "simulation", "push"}));

    // Without patterns Apply has to give up before it opens an undo group, so the log stays empty
    // and the user gets a message instead.
    garment.scene.patterns.Clear();
    garment.scene.records.clear();
    EXPECT_FALSE(set.Apply(garment.scene));
    EXPECT_TRUE(garment.scene.records.empty());
    // An ASSERT, because Last() below needs a message to return.
    ASSERT_EQ(QuilvanixTest::Messages().Count(), 1);
    EXPECT_EQ(QuilvanixTest::Messages().Last().text,
              QStringLiteral("This setting cannot be applied as there are no Patterns."));
}
