// A garment map read into the editor: opened it becomes the garment and
// writes back the same bytes; added, its items land after the editor's with
// every stored position shifted, as one "Add Garment" step.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include "Source/Cloth/Trim/TrimPattern.h"
#include "Source/Cloth/Trim/ZipperTeethPattern.h"

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Cloth/Trim/Binding.h"
#include "Source/Cloth/Trim/ButtonArbiter.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/Cloth/Trim/Piping.h"
#include "Source/Cloth/Trim/TrimObject.h"
#include "Source/Cloth/Trim/Zipper.h"
#include "Source/Common/MeshExchange/ObjLoader.h"
#include "Source/Common/ValueMapText.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/Ingredient/Trim/ButtonHeadStyle.h"
#include "Source/Ingredient/Trim/ButtonHoleStyle.h"
#include "Source/Ingredient/Trim/ButtonStyleLibrary.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Garment/Coordination.h"
#include "Source/PatternEditor/Garment/DXFImportOption.h"
#include "Source/PatternEditor/Garment/GarmentInfoData.h"
#include "Source/PatternEditor/Garment/GarmentInfoTexts.h"
#include "Source/PatternEditor/Garment/GarmentMeasure.h"
#include "Source/PatternEditor/LibraryPatternEditor.h"
#include "Source/PatternEditor/Line/ParametricPoint.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternBlock.h"
#include "Source/PatternEditor/Pattern/PatternBlockList.h"
#include "Source/PatternEditor/Pattern/PatternBlockManager.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/PuckeringPropertyLibrary.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "support/BoxButtonStyle.h"
#include "support/SewnPatterns.h"
#include "support/SquarePattern.h"
#include "support/TestEnvironment.h"
#include "support/WarningCapture.h"

using namespace Quilvane;
using QuilvanixTest::MakeEdgePattern;
using QuilvanixTest::Messages;
using QuilvanixTest::SewLines;

namespace {

// Reads garment maps into the pattern editor, either opened in place of the garment or added to
// it, and checks what arrives. The usual path is to build patterns, sewing and trims, take
// GarmentMap(), call Clear() and pass the map to Load(); positions, pointers or packed bytes are
// then compared with the garment that was saved. The editor belongs to the fixture, while fabrics,
// styles and colourways live in the Library, so reference counts decide what a later read still
// finds. Expected values have to be taken before Clear(). Tests of damaged input alter or
// hand-build the maps instead of the objects.
const QString kSymmetryMessage =
    QStringLiteral("All symmetries are removed due to file issue. Please resymmetrize it again.");

// The map without what names elements by their IDs, which are given anew
// on reading: the patterns' group IDs and the names of the stand-in fabrics
// that untaped lines write.
KqVariantMap WithoutElementIds(const KqVariantMap& map, const std::string& key = std::string());
// Recurses through maps and lists and returns a value of another kind as it is. A nested map is
// filtered with the key it stands under, which is how the map overload knows its parent.
KqVariant WithoutElementIds(const KqVariant& value, const std::string& key)
{
    KqVariantMap inner;
    // A conversion that fails falls through and ends with the value unchanged, so the entry stays
    // in the comparison instead of vanishing from it.
    if (value.Kind() == KQVARIANT_MAP && value.toMap(inner))
        return KqVariantFromMap(WithoutElementIds(inner, key));
    KqVariantArray list;
    if (value.Kind() == KQVARIANT_LIST && value.toList(list)) {
        // Items are passed on without the key of their list. A map inside a list thus keeps its
        // qsFabricName, while uiPatternGID goes at every depth the recursion reaches, as that rule
        // asks for no parent.
        for (KqVariant& item : list)
            item = WithoutElementIds(item, std::string());
        return KqVariantFromList(list);
    }
    return value;
}
KqVariantMap WithoutElementIds(const KqVariantMap& map, const std::string& key)
{
    KqVariantMap out;
    for (const auto& [name, value] : map.GetEntries()) {
        // Only a fabric name directly under mapSeamTapingFabric is dropped: the nested call then
        // has that key, skips qsFabricName and keeps the other entries. A fabric name that changes
        // anywhere else still makes a byte comparison fail.
        if (name == "uiPatternGID" || (key == "mapSeamTapingFabric" && name == "qsFabricName"))
            continue;
        KqVariantMapInsert(out, name, WithoutElementIds(value, name));
    }
    return out;
}

// A trim of one triangle 10 mm wide.
TrimObject* TriangleTrim()
{
    ObjLoader loader;
    // Faces in OBJ text count vertices from 1, so f 1 2 3 takes the three v lines before it. Their
    // x runs from 0 to 10, the extent that the glued trim test looks for after reading.
    EXPECT_TRUE(loader.ReadText("v 0 0 0\nv 10 0 0\nv 0 10 0\nf 1 2 3\n"));
    // The caller receives a raw pointer and has to hand it on; the glued trim test puts it in the
    // editor's item list.
    return new TrimObject(loader);
}

// Packs a map in two passes: the first asks for the length, the second fills a buffer of exactly
// that length. Equal bytes stand for equal records, so one comparison covers entries that a test
// doesn't name.
std::vector<uint8_t> Bytes(const KqVariantMap& map)
{
    uint64_t length = 0;
    // EXPECT and not ASSERT, because the fatal assertions of GoogleTest return without a value and
    // so compile only in functions returning void. The same holds for the other helpers here that
    // return something.
    EXPECT_TRUE(KqVariantMapPackedSize(map, length));
    std::vector<uint8_t> bytes(static_cast<size_t>(length));
    EXPECT_TRUE(KqVariantMapPackInto(map, bytes.data()));
    return bytes;
}

// Fixture around one editor. Build() makes the geometry, the map helpers save it and Load() reads
// it back, so a test decides itself what the editor holds before and after Clear().
class GarmentLoadingTest : public QuilvanixTest::WithFabric {
protected:
    // Empties the garment while the fixture's members are still alive. StyledButtonLoadingTest
    // depends on this order, as it gives up its style references only after this has run.
    void TearDown() override { Clear(); }

    PatternEditor& editor() { return garment.editor; }

    void Clear() { garment.ClearGarment(); }

    // Patterns side by side, one per bottom edge, then groups sewing the
    // first bottom line of the patterns of each index pair; no undo step.
    std::vector<Pattern*> Build(const std::vector<std::vector<float>>& edges,
                                const std::vector<std::pair<size_t, size_t>>& sewn)
    {
        std::vector<Pattern*> made;
        // Counts all pieces already in the list, trims included, so that a second call goes on to
        // the right of the first. With 2 pieces present the new patterns are moved by 400 and 600.
        const size_t before = editor().GetPatterns().size();
        for (size_t i = 0; i < edges.size(); ++i) {
            // The unique_ptr gives the pattern up here, as the list and the editor's children take
            // a raw pointer. Both are needed: the list gives the pattern its stored position, the
            // child link puts it under the editor.
            Pattern* pattern = MakeEdgePattern(edges[i]).release();
            pattern->TranslateByWorldOffset(vec2(200.0f * static_cast<float>(before + i), 0));
            editor().GetPatterns().AddPattern(pattern, nullptr);
            editor().AddChild(pattern);
            made.push_back(pattern);
        }
        // The indices count within this call's patterns, not within the editor's list, so a
        // Build() on a filled editor still names its own first pattern 0.
        for (const auto& [a, b] : sewn)
            editor().GetSeamLinePairGroups().Append(SewLines(*made[a], 1, *made[b], 1));
        // A garment's pairs are built, as a loaded one's are.
        editor().GetSeamLinePairGroups().UpdateAllPairs(true);
        return made;
    }

    // The garment map a garment file holds around the editor map.
    KqVariantMap GarmentMap()
    {
        KqVariantMap editorMap;
        EXPECT_TRUE(editor().SaveGarmentRecord(editorMap));
        KqVariantMap map;
        KqVariantMapInsert(map, "mapPatternEditor", KqVariantFromMap(editorMap));
        return map;
    }

    // The garment map with one topstitch and one puckering style in its
    // style lists, as a garment that brings styles of its own holds them.
    KqVariantMap GarmentMapWithStyles(TopStitchStyleProperty& topStitch, PuckeringProperty& puckering)
    {
        KqVariantMap file = GarmentMap();
        KqVariantMap record;
        topStitch.Save(record);
        // The style lists stand beside mapPatternEditor at the top of the garment map, so the
        // editor map inside remains just what the editor saved.
        KqVariantMapInsert(file, "listTopStitchStyleProperty", KqVariantFromList({KqVariantFromMap(record)}));
        // Emptied before it is used again, so that entries of the topstitch cannot end up in the
        // puckering record.
        record = KqVariantMap();
        puckering.Save(record);
        KqVariantMapInsert(file, "listPuckeringProperty", KqVariantFromList({KqVariantFromMap(record)}));
        return file;
    }

    // Saves the editor without the garment map around it. Byte comparisons use this form, and
    // tests that damage editor entries change it before they wrap it in mapPatternEditor again.
    KqVariantMap EditorMap()
    {
        KqVariantMap editorMap;
        EXPECT_TRUE(editor().SaveGarmentRecord(editorMap));
        return editorMap;
    }

    // Goes down through mapPatternEditor and mapPatternList to listPattern and gives an empty
    // vector if a step fails. An item that is no map is left out, which moves the later ones
    // forward, so check the size before relying on an index.
    static std::vector<KqVariantMap> PatternEntries(const KqVariantMap& garmentMap)
    {
        std::vector<KqVariantMap> out;
        KqVariantMap editorMap;
        KqVariantMap patterns;
        KqVariantArray list;
        if (!KqVariantMapGetMap(garmentMap, "mapPatternEditor", editorMap) ||
            !KqVariantMapGetMap(editorMap, "mapPatternList", patterns) ||
            !KqVariantMapGetList(patterns, "listPattern", list))
            return out;
        for (const KqVariant& item : list) {
            KqVariantMap entry;
            if (item.toMap(entry))
                out.push_back(entry);
        }
        return out;
    }

    // Reads the map by opening (add false) or by adding (add true). A parent, if given, takes the
    // step that would otherwise be pushed on the undo list. The other arguments are the same for
    // each load, so two loads in a test differ only in map, mode and parent.
    void Load(const KqVariantMap& map, bool add, UnReMultipleOperations* parent = nullptr)
    {
        DXFImportOption options;
        options.add = add;
        editor().LoadGarmentRecord(map, QString(), 1000, options, parent);
    }

    // The editor's patterns that side 0 and side 1 of the group sew.
    std::pair<int, int> SewnPositions(const SeamLinePairGroup& group)
    {
        std::vector<std::vector<Shape2D*>> sides;
        group.GetSideShapes(sides);
        // Only the first shape of each side is looked up, which is enough because Build() sews one
        // line per side. A group without two filled sides gives {-1, -1}, which no test expects,
        // so the comparison fails instead of front() being called on an empty side.
        if (sides.size() != 2 || sides[0].empty() || sides[1].empty())
            return {-1, -1};
        return {editor().GetPatterns().IndexOf(sides[0].front()), editor().GetPatterns().IndexOf(sides[1].front())};
    }

    // GoogleTest makes a new fixture object for each test, so each has its own editor. The Library
    // is reached through GetInstance() and is no member, so what a test leaves there is not undone
    // by destroying this.
    QuilvanixTest::LibraryPatternEditor garment;
};

TEST_F(GarmentLoadingTest, AnOpenedGarmentWritesBackTheSameBytes)
{
    // Group 0 sews patterns 0 and 1, group 1 sews 1 and 2. The second group is the one looked at
    // after the load, since its positions do not equal those of a group read from the start of the
    // list.
    std::vector<Pattern*> p = Build({{0, 100}, {0, 100}, {0, 60, 120}}, {{0, 1}, {1, 2}});
    // The sub-layer names a later pattern before an earlier one, so exchanging its two ends would
    // change the bytes compared at the end.
    editor().GetSubLayers().emplace_back(p[2], p[0], true);
    const KqVariantMap file = GarmentMap();
    // Taken from the live garment before Clear(). The filter is needed because the patterns read
    // back get new group IDs, which would differ even after a faultless round trip.
    const std::vector<uint8_t> written = Bytes(WithoutElementIds(EditorMap()));

    Clear();
    // Counted after Clear(), so that only what the load itself does to the undo records can change
    // the number.
    const size_t steps = editor().GetUndoRecordCount();
    Load(file, false);

    EXPECT_EQ(editor().GetUndoRecordCount(), steps);
    ASSERT_EQ(editor().GetPatterns().size(), 3u);
    ASSERT_EQ(editor().GetSeamLinePairGroups().size(), 2u);
    EXPECT_EQ(SewnPositions(*editor().GetSeamLinePairGroups()[1]), std::make_pair(1, 2));
    EXPECT_EQ(editor().GetLoadedItems().GetPatterns().size(), 3u);
    // The synchronised position is expected one before the undo position: an undo position of 3
    // asks for 2. The cast comes before the subtraction, so an undo position of 0 gives -1 instead
    // of an unsigned wrap.
    EXPECT_EQ(editor().GetSynchronizedPosition(), static_cast<int32_t>(editor().GetUndoPosition()) - 1);
    EXPECT_EQ(editor().GetDisplayFlags() & 1u, 1u);
    for (Shape2D* pattern : editor().GetPatterns())
        EXPECT_FALSE(pattern->IsSelected());
    EXPECT_EQ(Bytes(WithoutElementIds(EditorMap())), written);
}

// A trim strip between two patterns is read back in its place, so the
// positions stored after it still name the patterns they named.
TEST_F(GarmentLoadingTest, ATrimStripKeepsThePositionsOfThePatternsAfterIt)
{
    std::vector<Pattern*> p = Build({{0, 100}}, {});
    auto* strip = new TrimPattern({vec2(0, 300), vec2(100, 300), vec2(100, 310), vec2(0, 310)}, {0, 0, 0, 0});
    editor().GetPatterns().AddPattern(strip, nullptr);
    editor().AddChild(strip);
    // A Build() of its own puts the second cloth pattern behind the strip. The list is then
    // pattern, strip, pattern at 0, 1 and 2, while p holds just the two cloth patterns as p[0] and
    // p[1].
    p.push_back(Build({{0, 100}}, {}).front());
    editor().GetSeamLinePairGroups().Append(SewLines(*p[0], 1, *p[1], 1));
    editor().GetSeamLinePairGroups().UpdateAllPairs(true);
    editor().GetSubLayers().emplace_back(p[1], p[0], true);
    const KqVariantMap file = GarmentMap();

    Clear();
    Load(file, false);
    ASSERT_EQ(editor().GetPatterns().size(), 3u);
    EXPECT_NE(dynamic_cast<TrimPattern*>(editor().GetPatterns()[1]), nullptr);
    ASSERT_EQ(editor().GetSeamLinePairGroups().size(), 1u);
    // The 2 counts the strip at 1. If the reader left the strip out, the list would have two
    // pieces and the stored 2 would lie past its end.
    EXPECT_EQ(SewnPositions(*editor().GetSeamLinePairGroups()[0]), std::make_pair(0, 2));
    ASSERT_EQ(editor().GetSubLayers().size(), 1u);
    EXPECT_EQ(editor().GetSubLayers()[0].GetMainPattern(), editor().GetPatterns()[2]);
}

// A zipper's teeth strip comes back as a teeth strip, turned over as it was.
TEST_F(GarmentLoadingTest, AZipperTeethStripIsReadBackAsTeeth)
{
    Build({{0, 100}}, {});
    auto* teeth = new ZipperTeethPattern(120.0f, 5.0f);
    // Turns the strip away from the state it is built in, so a reader that only made a new strip
    // of the same size would fail the check for the flipped normal.
    teeth->ToggleNormalFlipped();
    editor().GetPatterns().AddPattern(teeth, nullptr);
    editor().AddChild(teeth);
    const KqVariantMap file = GarmentMap();

    Clear();
    Load(file, false);
    ASSERT_EQ(editor().GetPatterns().size(), 2u);
    // The reader has to choose the class from the record. The cast gives null if it built another
    // kind of strip, even one with the right outline.
    auto* read = dynamic_cast<ZipperTeethPattern*>(editor().GetPatterns()[1]);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsNormalFlipped());
    EXPECT_EQ(read->GetWidth(), 120.0f);
    EXPECT_EQ(read->GetPatternSubclassCode(), 4);
}

// Follows an add from load to undo. Behind five patterns the file's positions 0 and 1 become 5 and
// 6, its group lands at index 2, and the editor's own group 0 still sews 0 and 1. One Undo() then
// has to give back the earlier bytes.
TEST_F(GarmentLoadingTest, AnAddedGarmentLandsAfterTheEditorsItemsAsOneStep)
{
    // The file: two patterns, a group sewing its patterns 0 and 1.
    Build({{0, 100}, {0, 100}}, {{0, 1}});
    const KqVariantMap file = GarmentMap();
    Clear();

    // The open garment: 5 patterns and 2 groups.
    std::vector<Pattern*> own = Build({{0, 100}, {0, 100}, {0, 100}, {0, 100}, {0, 100}}, {{0, 1}, {2, 3}});
    // Gives the load a selection to clear: afterwards the patterns at 5 and 6 are selected and
    // this one, at 4, is not.
    own[4]->Select();
    // Meshed as the cloth has them, so that the undo's synchronisation
    // changes nothing of them.
    ASSERT_TRUE(editor().SynchronizeCloth(true, true));
    // Has to come after the synchronisation. Bytes taken earlier would describe patterns without
    // their meshes and might not match the garment that Undo() leaves.
    const std::vector<uint8_t> before = Bytes(WithoutElementIds(EditorMap()));
    const size_t steps = editor().GetUndoRecordCount();

    Load(file, true);

    ASSERT_EQ(editor().GetPatterns().size(), 7u);
    ASSERT_EQ(editor().GetSeamLinePairGroups().size(), 3u);
    EXPECT_EQ(SewnPositions(*editor().GetSeamLinePairGroups()[2]), std::make_pair(5, 6));
    EXPECT_EQ(SewnPositions(*editor().GetSeamLinePairGroups()[0]), std::make_pair(0, 1));
    // The Library gives a group count too, and it has to agree with the editor's list: two own
    // groups and one added.
    EXPECT_EQ(Library::GetInstance()->GetSeamLinePairGroupCount(), 3);
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(editor().GetPatterns()[i]->IsSelected(), i >= 5) << i;
    ASSERT_EQ(editor().GetUndoRecordCount(), steps + 1);
    // Records are indexed from 0, so the count before the load is also the index of the record
    // pushed by it.
    EXPECT_EQ(editor().GetUndoRecord(steps)->GetText(), QStringLiteral("Add Garment"));
    for (Shape2D* pattern : editor().GetPatterns())
        EXPECT_EQ(pattern->GetUpdateLevel(), 0);

    // The added patterns write what the file held for them.
    const std::vector<KqVariantMap> filePatterns = PatternEntries(file);
    const std::vector<KqVariantMap> nowPatterns = PatternEntries(GarmentMap());
    ASSERT_EQ(filePatterns.size(), 2u);
    ASSERT_EQ(nowPatterns.size(), 7u);
    // Pairs the added patterns with the file's entries, 5 with 0 and 6 with 1. Group IDs are
    // filtered on both sides, as the added patterns have been given new ones.
    for (size_t i = 0; i < 2; ++i)
        EXPECT_EQ(Bytes(WithoutElementIds(nowPatterns[5 + i])), Bytes(WithoutElementIds(filePatterns[i]))) << i;

    // Undone, the garment is the one before.
    editor().Undo();
    EXPECT_EQ(editor().GetPatterns().size(), 5u);
    EXPECT_EQ(Bytes(WithoutElementIds(EditorMap())), before);
}

TEST_F(GarmentLoadingTest, AddingIntoAParentStepPushesNothing)
{
    Build({{0, 100}}, {});
    const KqVariantMap file = GarmentMap();
    Clear();
    Build({{0, 100}}, {});
    const size_t steps = editor().GetUndoRecordCount();

    // Made by the test and not pushed, so an unchanged count together with one child shows that
    // the addition went into this step. As a local it is destroyed before TearDown() clears the
    // garment.
    UnReMultipleOperations parent(&editor(), QStringLiteral("Paste"));
    Load(file, true, &parent);

    EXPECT_EQ(editor().GetUndoRecordCount(), steps);
    ASSERT_EQ(parent.Count(), 1);
    EXPECT_EQ(parent.GetChild(0)->GetText(), QStringLiteral("Add Garment"));
    EXPECT_EQ(editor().GetPatterns().size(), 2u);
}

TEST_F(GarmentLoadingTest, AGarmentMapWithoutAnEditorMapAddsNoItem)
{
    Build({{0, 100}}, {});
    const size_t steps = editor().GetUndoRecordCount();
    // Cleared beforehand, so that bit 0 found set afterwards was set by the load and is not left
    // from earlier.
    editor().SetDisplayFlags(0);
    Load(KqVariantMap(), true);

    EXPECT_EQ(editor().GetPatterns().size(), 1u);
    EXPECT_EQ(editor().GetDisplayFlags() & 1u, 1u);
    EXPECT_FALSE(Library::GetInstance()->GetFabrics().empty());
    // The addition is still one step, an empty one.
    EXPECT_EQ(editor().GetUndoRecordCount(), steps + 1);
}

TEST_F(GarmentLoadingTest, ASymmetryProblemUnlinksEveryPatternWithAMessage)
{
    std::vector<Pattern*> file = Build({{0, 100}, {0, 100}}, {{0, 1}});
    KqVariantMap editorMap = EditorMap();
    // The group names a twin the file does not hold.
    KqVariantMap groups;
    ASSERT_TRUE(KqVariantMapGetMap(editorMap, "mapSeamLinePairGroup", groups));
    // The nested map is a copy: it is changed here and then put back into the editor map. Each key
    // is removed before it is inserted, so the result does not hang on how an insertion treats a
    // key that is already there.
    KqVariantMapRemove(groups, "arrSelfIndex");
    // One index for the one group in the file. The only position a twin could have is 0, so 7
    // cannot be found.
    KqVariantMapInsert(groups, "arrSelfIndex", KqVariantFromArrayOf(std::vector<int32_t>{7}));
    KqVariantMapRemove(editorMap, "mapSeamLinePairGroup");
    KqVariantMapInsert(editorMap, "mapSeamLinePairGroup", KqVariantFromMap(groups));
    KqVariantMap map;
    KqVariantMapInsert(map, "mapPatternEditor", KqVariantFromMap(editorMap));
    Clear();

    std::vector<Pattern*> own = Build({{0, 100}, {0, 100}}, {});
    // Links patterns of the open garment, not of the file. The loop at the end runs over all four
    // patterns, so it shows that a problem in the added file also unlinks patterns that were there
    // before.
    own[0]->SetPartner(own[1]);
    // Reset after the setup, so that the expected count of 1 covers the load alone.
    Messages().Reset();
    Load(map, true);

    ASSERT_EQ(Messages().Count(), 1);
    EXPECT_EQ(Messages().Last().text, kSymmetryMessage);
    for (Shape2D* pattern : editor().GetPatterns())
        EXPECT_EQ(dynamic_cast<Pattern*>(pattern)->GetPartner(), nullptr);
}

TEST_F(GarmentLoadingTest, AnUnanchoredButtonHeadIsTakenOut)
{
    Build({{0, 100}}, {});
    // Given no anchor before the save. It stands behind the cloth pattern in the list, so the
    // single piece left after the load has to be the pattern, which the cast at the end confirms.
    auto* head = new ButtonHead();
    editor().GetPatterns().AddPattern(head, nullptr);
    editor().AddChild(head);
    const KqVariantMap file = GarmentMap();
    Clear();

    Load(file, false);

    ASSERT_EQ(editor().GetPatterns().size(), 1u);
    EXPECT_EQ(dynamic_cast<ButtonHead*>(editor().GetPatterns()[0]), nullptr);
}

// Buttons and buttonholes are read only with a style: the document holds
// one of each kind, as it holds the styles a garment brings, so that no
// purge of unused styles takes them between writing and reading.
class StyledButtonLoadingTest : public GarmentLoadingTest {
protected:
    void SetUp() override
    {
        // Runs first, so that the styles are added after whatever the base fixtures prepare.
        GarmentLoadingTest::SetUp();
        Library* library = Library::GetInstance();
        headStyle = new ButtonHeadStyle();
        // Taken before the Library gets the style. This reference is the fixture's own and keeps
        // the object alive, whatever happens to the Library's list, until TearDown() gives it
        // back.
        headStyle->IncreaseReferCount();
        library->AddButtonHeadStyle(headStyle, false, false);
        holeStyle = new ButtonHoleStyle();
        holeStyle->IncreaseReferCount();
        library->AddButtonHoleStyle(holeStyle, false, false);
    }

    void TearDown() override
    {
        // The garment goes first, because buttons and buttonholes in it may still use the styles.
        // Giving up the references before that could free a style that a button still points to.
        GarmentLoadingTest::TearDown();
        headStyle->DecreaseReferCount();
        holeStyle->DecreaseReferCount();
    }

    // Both styles are held by one reference each of this fixture. They outlast Clear() and Load(),
    // so a test may compare pointers to tell whether a button came back with the same style
    // object.
    ButtonHeadStyle* headStyle = nullptr;
    ButtonHoleStyle* holeStyle = nullptr;
};

TEST_F(StyledButtonLoadingTest, AnAnchoredButtonHeadSurvivesSaveAndOpen)
{
    std::vector<Pattern*> p = Build({{0, 100}, {0, 100}}, {});
    // The anchors made below name a mesh triangle, so the patterns need their meshes first. The
    // same step precedes the anchoring in the other button tests.
    ASSERT_TRUE(editor().SynchronizeCloth(true, true));
    // Held as the document's style lists hold the styles a garment brings.
    ButtonHeadStyle* style = QuilvanixTest::MakeBoxButtonStyle().release();
    style->IncreaseReferCount();
    Library::GetInstance()->AddButtonHeadStyle(style, false, false);
    // Written before the pattern it is sewn to, so its anchor names a
    // pattern the reader has not met yet; a second head has no sewing area.
    auto* anchored = new ButtonHead(style, {ParametricPoint(p[1], 0, vec3(0.5f, 0.25f, 0.25f))}, {0});
    anchored->SetHeightOffset(2.5f);
    ASSERT_TRUE(anchored->IsAnchoredOnLine());
    // Copied by value, as the head and its anchor do not outlast Clear(). After the load it is
    // compared with the position on the pattern read back.
    const vec2 local = anchored->GetSewingAreas()[0].center.GetLocalPosition();
    auto* loose = new ButtonHead(style, {}, {});
    for (ButtonHead* head : {loose, anchored}) {
        editor().GetPatterns().AddPattern(head, nullptr);
        editor().AddChild(head);
    }
    // Brings the last two pieces to the front: p[0], p[1], loose, anchored becomes loose,
    // anchored, p[0], p[1]. The anchored head at 1 is thus written before its pattern, which now
    // stands at 3.
    std::rotate(editor().GetPatterns().begin(), editor().GetPatterns().end() - 2, editor().GetPatterns().end());
    const KqVariantMap file = GarmentMap();
    Clear();

    Load(file, false);

    ASSERT_EQ(editor().GetPatterns().size(), 3u);
    auto* head = dynamic_cast<ButtonHead*>(editor().GetPatterns()[0]);
    ASSERT_NE(head, nullptr);
    ASSERT_TRUE(head->IsAnchoredOnLine());
    ASSERT_EQ(head->GetSewingAreas().size(), 1u);
    const ButtonSewingArea& area = head->GetSewingAreas()[0];
    // The pattern stood at 3 when it was written. The loose head at 0 is dropped on reading, so
    // the same pattern ends at 2, and the anchor must follow the pattern rather than the number.
    EXPECT_EQ(area.center.GetPattern(), editor().GetPatterns().GetPatternPiece(2));
    EXPECT_FLOAT_EQ(area.center.GetLocalPosition().x, local.x);
    EXPECT_FLOAT_EQ(area.center.GetLocalPosition().y, local.y);
    // Compares pointers: the style held through Clear() has to be found again, not replaced by
    // another one with equal values.
    EXPECT_EQ(head->GetHeadStyle(), style);
    EXPECT_FLOAT_EQ(head->GetHeightOffset(), 2.5f);
    EXPECT_EQ(dynamic_cast<ButtonHead*>(editor().GetPatterns()[1]), nullptr);
    // Cleared here and not left to TearDown(), so that the head is gone before the test gives up
    // its own reference to the style.
    Clear();
    style->DecreaseReferCount();
}

// A buttonhole keeps its place through save and open (its anchor names its
// own pattern, which the reader adds only after reading the hole), and an
// added garment's hole lands on the added pattern. Its own values come back;
// its bind point is found again on the pattern.
TEST_F(StyledButtonLoadingTest, AnAnchoredButtonHoleSurvivesSaveOpenAndAdd)
{
    std::vector<Pattern*> p = Build({{0, 100}, {0, 100}}, {});
    ASSERT_TRUE(editor().SynchronizeCloth(true, true));
    auto* hole = new ButtonHole();
    hole->SetOwningPattern(p[1]);
    hole->BuildPolygon({vec2(40, 40), vec2(50, 40), vec2(50, 50), vec2(40, 50)}, nullptr, true, false, false);
    hole->SetStyle(holeStyle);
    // Triangle 0 with weights 0.5, 0.25 and 0.25, which add up to 1, so the anchor lies inside the
    // triangle. The pattern was meshed above for this.
    hole->SetParametricPoint(std::make_unique<ParametricPoint>(p[1], 0, vec3(0.5f, 0.25f, 0.25f)));
    hole->GetSewingAreas()[0].attachedSide = 1;
    hole->SetButtonName(QStringLiteral("Placket"));
    hole->SetBindPosition(20.0f);
    const vec2 local = hole->GetParametricPoint()->GetLocalPosition();
    // The hole goes into the plain print list, the owning print list and the pattern's children.
    // SetOwnsItems(true) leaves freeing it to the pattern's owning list, so the test does not
    // delete it.
    p[1]->listPrintTexture.push_back(hole);
    p[1]->listPrintTextureOwned.SetOwnsItems(true);
    p[1]->listPrintTextureOwned.push_back(hole);
    p[1]->AddChild(hole);
    const KqVariantMap file = GarmentMap();
    const std::vector<uint8_t> written = Bytes(WithoutElementIds(EditorMap()));
    Clear();
    // The anchor of the hole in the print list of the editor's pattern.
    auto anchorAt = [this](size_t index) -> const ParametricPoint* {
        // Gives null if the index is past the list, the piece is no Pattern, its print list does
        // not hold exactly one item, or that item is no buttonhole. Callers therefore have one
        // pointer to check.
        auto* pattern =
            index < editor().GetPatterns().size() ? dynamic_cast<Pattern*>(editor().GetPatterns()[index]) : nullptr;
        if (!pattern || pattern->listPrintTexture.size() != 1)
            return nullptr;
        auto* read = dynamic_cast<ButtonHole*>(pattern->listPrintTexture[0]);
        return read ? read->GetParametricPoint() : nullptr;
    };

    Load(file, false);
    const ParametricPoint* opened = anchorAt(1);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->GetPattern(), editor().GetPatterns().GetPatternPiece(1));
    EXPECT_TRUE(opened->IsValid());
    EXPECT_FLOAT_EQ(opened->GetLocalPosition().x, local.x);
    EXPECT_FLOAT_EQ(opened->GetLocalPosition().y, local.y);
    // The casts are not checked again, since anchorAt(1) has just found a buttonhole at this very
    // place.
    auto* read = dynamic_cast<ButtonHole*>(dynamic_cast<Pattern*>(editor().GetPatterns()[1])->listPrintTexture[0]);
    EXPECT_EQ(read->GetHoleStyle(), holeStyle);
    EXPECT_EQ(read->GetButtonName(), QStringLiteral("Placket"));
    EXPECT_FLOAT_EQ(read->GetBindPosition(), 20.0f);
    EXPECT_EQ(read->GetSewingAreas()[0].attachedSide, 1);
    EXPECT_TRUE(read->GetBindPoint().IsValid());
    EXPECT_EQ(read->GetBindPoint().GetPattern(), opened->GetPattern());
    // The same mesh keeps the stored weights: the garment writes back what it read.
    EXPECT_EQ(Bytes(WithoutElementIds(EditorMap())), written);

    // The opened garment with its two patterns is still there, so the file's pattern 1 arrives at
    // 2 + 1 = 3. The anchor of the hole already open has to stay on pattern 1.
    Load(file, true);
    ASSERT_EQ(editor().GetPatterns().size(), 4u);
    const ParametricPoint* added = anchorAt(3);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetPattern(), editor().GetPatterns().GetPatternPiece(3));
    EXPECT_TRUE(added->IsValid());
    EXPECT_EQ(anchorAt(1)->GetPattern(), editor().GetPatterns().GetPatternPiece(1));
}

// The styles an opened garment brings become the editor's own, each with
// one more reference; an added garment's stay the document's only.
TEST_F(GarmentLoadingTest, OnlyAnOpenKeepsTheStylesOfTheGarment)
{
    Build({{0, 100}}, {});
    TopStitchStyleProperty topStitch(QStringLiteral("Edge stitch"));
    PuckeringProperty puckering(QStringLiteral("Ruched"));
    KqVariantMap file = GarmentMapWithStyles(topStitch, puckering);
    Clear();
    Library* library = Library::GetInstance();
    // Searches by name, because the reader makes style objects of its own and the two local styles
    // were only written to the map. Null entries are passed over.
    auto named = [](const auto& styles, const QString& name) -> const Element* {
        for (const auto* style : styles) {
            if (style && style->GetName() == name)
                return style;
        }
        return nullptr;
    };

    Load(file, false);
    const Element* openedTopStitch = named(editor().GetOpenedTopStitchStyles(), topStitch.GetName());
    const Element* openedPuckering = named(editor().GetOpenedPuckeringStyles(), puckering.GetName());
    ASSERT_NE(openedTopStitch, nullptr);
    ASSERT_NE(openedPuckering, nullptr);
    // The editor's list of opened styles and the Library's list must hold the same object. The
    // counts checked below show that at least one reference holds it.
    EXPECT_EQ(openedTopStitch, named(library->GetListedTopStitchStyles(), topStitch.GetName()));
    EXPECT_EQ(openedPuckering, named(library->GetListedPuckeringStyles(), puckering.GetName()));
    EXPECT_GE(openedTopStitch->GetReferCount(), 1u);
    EXPECT_GE(openedPuckering->GetReferCount(), 1u);

    const size_t topStitches = editor().GetOpenedTopStitchStyles().size();
    const size_t puckerings = editor().GetOpenedPuckeringStyles().size();
    // Adds the same file to the garment it has just opened. The styles are in the file again, yet
    // the two lists of opened styles must keep their sizes.
    Load(file, true);
    EXPECT_EQ(editor().GetOpenedTopStitchStyles().size(), topStitches);
    EXPECT_EQ(editor().GetOpenedPuckeringStyles().size(), puckerings);
}

TEST_F(GarmentLoadingTest, OnlyAnOpenTakesThePoseSavedWithTheGarment)
{
    auto* posed = new Transformer3D();
    auto* joint = new Transformer3D();
    mat4 bent = Mat4Identity();
    // Index 12 is off the diagonal, so it is 0 in the identity matrix. A 40 found after the load
    // can therefore only come from the stored pose.
    bent.m[12] = 40.0f;
    joint->SetLocalMatrix(bent);
    posed->AddChild(joint);
    KqVariantMap pose;
    SetValueMapString(pose, "qsAvatarID", QStringLiteral("Female_A"));
    KqVariantMapInsert(pose, "iPelvisID", KqVariantFromInt(7));
    KqVariantMap hierarchy;
    AvatarRoot::WritePoseHierarchy(posed, hierarchy);
    // The map holds the written hierarchy by now, so the transformers can go before the map is
    // loaded.
    Transformer3D::DeleteOwned(posed);
    KqVariantMapInsert(pose, "mapTransformer3D", KqVariantFromMap(hierarchy));
    KqVariantMapInsert(pose, "mapDefaultTransformer3D", KqVariantFromMap(hierarchy));
    Build({{0, 100}}, {});
    KqVariantMap editorMap = EditorMap();
    KqVariantMapInsert(editorMap, "mapPose", KqVariantFromMap(pose));
    KqVariantMap file;
    KqVariantMapInsert(file, "mapPatternEditor", KqVariantFromMap(editorMap));
    Clear();

    // The add comes first, while the editor has no pose of its own: had it taken the file's pose,
    // the ID would be Female_A. The text NULL is what the stored avatar ID holds without a pose;
    // it is a string and not a null value.
    Load(file, true);
    EXPECT_EQ(editor().GetStoredAvatarId(), QStringLiteral("NULL"));
    EXPECT_EQ(editor().GetStoredPose(), nullptr);
    Clear();

    Load(file, false);
    EXPECT_EQ(editor().GetStoredAvatarId(), QStringLiteral("Female_A"));
    EXPECT_EQ(editor().GetStoredPelvisId(), 7);
    ASSERT_NE(editor().GetStoredPose(), nullptr);
    ASSERT_NE(editor().GetStoredDefaultPose(), nullptr);
    // The joint was the one child of the written root, so it has to be child 0 of the root read
    // back.
    const Transformer3D* read = editor().GetStoredPose()->GetChild3D(0);
    ASSERT_NE(read, nullptr);
    EXPECT_FLOAT_EQ(read->GetLocalMatrix().m[12], 40.0f);
}

TEST_F(GarmentLoadingTest, MeasuresOfUnknownKindsAreSkipped)
{
    KqVariantArray measures;
    for (int type : {0, 3, 4, 5, 6}) {
        KqVariantMap entry;
        KqVariantMapInsert(entry, "enType", KqVariantFromInt(type));
        measures.push_back(KqVariantFromMap(entry));
    }
    // Holds nothing but the measures, so the load also has to manage without patterns, sewing or
    // the other lists.
    KqVariantMap editorMap;
    KqVariantMapInsert(editorMap, "list3DGarmentMeasure", KqVariantFromList(measures));
    KqVariantMap map;
    KqVariantMapInsert(map, "mapPatternEditor", KqVariantFromMap(editorMap));

    Load(map, false);

    const std::vector<GarmentMeasure*>& read = editor().GetGarmentMeasures();
    // Five entries give three measures, so the two skipped ones leave no gap or null place in the
    // list.
    ASSERT_EQ(read.size(), 3u);
    EXPECT_FALSE(read[0]->IsClosed());
    EXPECT_FALSE(read[1]->IsClosed());
    EXPECT_TRUE(read[2]->IsClosed());
}

TEST_F(GarmentLoadingTest, PairsWithUnequalMeshPointCountsAreInconsistent)
{
    // With no group in the editor there is nothing to disagree, and the check gives true.
    EXPECT_TRUE(editor().AreSeamLinePairGroupsConsistent());
    std::vector<Pattern*> p = Build({{0, 100}, {0, 100}}, {{0, 1}});
    SeamLinePairGroup* group = editor().GetSeamLinePairGroups()[0];
    group->BuildSeamLinePairs(group->GetSeamLinePairs());
    ASSERT_FALSE(group->GetBuiltPairs().empty());
    SeamLinePair* pair = group->GetBuiltPairs()[0];
    // The points are set by hand through the returned references. Three against three is
    // consistent; after pop_back() on the second side it is three against two, which is not. The
    // numbers themselves only fill the vectors.
    pair->GetSide1().GetMeshVertices() = {1, 2, 3};
    pair->GetSide2().GetMeshVertices() = {4, 5, 6};
    EXPECT_TRUE(editor().AreSeamLinePairGroupsConsistent());
    pair->GetSide2().GetMeshVertices().pop_back();
    EXPECT_FALSE(editor().AreSeamLinePairGroupsConsistent());
}

} // namespace

// Trims that the garment record writes come back: opened they write the
// same bytes, added they name the patterns after the editor's.
TEST_F(GarmentLoadingTest, TrimsComeBackAndAnAddShiftsTheirPatterns)
{
    std::vector<Pattern*> p = Build({{0, 100}, {0, 100}}, {});
    auto* piping = new Piping();
    // Set on the second pattern, so a position read as 0 would be noticed. After the add the
    // piping has to be on piece 2 + 1 = 3.
    piping->SetPattern(p[1]);
    piping->SetKind(2);
    piping->SetResolution(2.5f);
    piping->SetDiameter(4.0f);
    piping->SetUsable(false);
    editor().GetKindItems<Piping>().push_back(piping);
    auto* zipper = new Zipper();
    zipper->SetFabric(Library::GetInstance()->GetFabrics().front());
    zipper->SetTapesArranged(false);
    editor().GetKindItems<Zipper>().push_back(zipper);
    // A trim without geometry, which has to be written and read as well. The glued trim test
    // covers one with a shape.
    auto* trim = new TrimObject();
    trim->SetName(QStringLiteral("Label"));
    editor().GetKindItems<TrimObject>().push_back(trim);
    auto* binding = new Binding();
    binding->SetName(QStringLiteral("Hem tape"));
    binding->SetWidth(8.0f);
    binding->SetFoldAngle(90);
    binding->SetTurned(false);
    binding->SetHidden(true);
    editor().GetKindItems<Binding>().push_back(binding);
    const KqVariantMap file = GarmentMap();
    const std::vector<uint8_t> written = Bytes(WithoutElementIds(EditorMap()));

    Clear();
    Load(file, false);
    ASSERT_EQ(editor().GetKindItems<Piping>().size(), 1u);
    EXPECT_EQ(editor().GetKindItems<Piping>()[0]->GetPattern(), editor().GetPatterns()[1]);
    ASSERT_EQ(editor().GetKindItems<Zipper>().size(), 1u);
    EXPECT_EQ(editor().GetKindItems<Zipper>()[0]->GetFabric(), Library::GetInstance()->GetFabrics().front());
    ASSERT_EQ(editor().GetKindItems<TrimObject>().size(), 1u);
    ASSERT_EQ(editor().GetKindItems<Binding>().size(), 1u);
    EXPECT_FLOAT_EQ(editor().GetKindItems<Binding>()[0]->GetWidth(), 8.0f);
    // Values not looked at one by one, such as the kind of the piping or the fold angle of the
    // binding, are compared here as far as the record holds them.
    EXPECT_EQ(Bytes(WithoutElementIds(EditorMap())), written);

    Load(file, true);
    ASSERT_EQ(editor().GetPatterns().size(), 4u);
    ASSERT_EQ(editor().GetKindItems<Piping>().size(), 2u);
    EXPECT_EQ(editor().GetKindItems<Piping>()[1]->GetPattern(), editor().GetPatterns()[3]);
    EXPECT_EQ(editor().GetKindItems<TrimObject>().size(), 2u);
}

// A 3D trim comes back with its shape and node, glued to its pattern's
// place in the garment; an added garment's trim names its own pattern.
TEST_F(GarmentLoadingTest, AGluedTrimComesBackOnItsPattern)
{
    std::vector<Pattern*> p = Build({{0, 100}, {0, 100}}, {});
    QuilvanixTest::GiveSquareMesh(*p[1]);
    // The glue holds only to a pattern of the document's cloth.
    struct Cloth : Controller {
        // Gives the glue a cloth that holds p[1]. The list is a member of this local controller,
        // so the pointer handed out is good only as long as the controller lives.
        const PatternList* GetSimulationPatternList() const override { return &patterns; }
        PatternList patterns;
    } cloth;
    cloth.patterns.push_back(p[1]);
    // Kept so that it can be put back before Clear() and Load(). The controller set next is a
    // local of this test, and the Library must not go on pointing to it after the test ends.
    Controller* before = Library::GetInstance()->GetClothController();
    Library::GetInstance()->SetClothController(&cloth);
    TrimObject* trim = TriangleTrim();
    trim->SetTrimName(QStringLiteral("Rivet"));
    editor().GetKindItems<TrimObject>().push_back(trim);
    GlueData previous;
    // The weights 0.2, 0.3 and 0.5 add up to 1 and name a point inside triangle 0 of the mesh
    // given above.
    trim->GetTransformer3D()->GlueTo(p[1], 0, vec3(0.2f, 0.3f, 0.5f), previous);
    // Checked before the save, so that a glue that was refused fails here and not later as a trim
    // without a pattern.
    ASSERT_EQ(trim->GetGluedPattern(), p[1]);
    const KqVariantMap file = GarmentMap();
    Library::GetInstance()->SetClothController(before);

    Clear();
    Load(file, false);
    ASSERT_EQ(editor().GetKindItems<TrimObject>().size(), 1u);
    const TrimObject* opened = editor().GetKindItems<TrimObject>()[0];
    EXPECT_EQ(opened->GetTrimName(), QStringLiteral("Rivet"));
    ASSERT_NE(opened->GetTransformer3D(), nullptr);
    EXPECT_NEAR(opened->GetExtent(0), 10.0f, 1e-4f);
    // The node keeps its pattern by ID, while the file can only name a place in the garment. The
    // ID expected is that of the pattern now at 1, not the one it had before Clear().
    EXPECT_EQ(opened->GetTransformer3D()->patternID, editor().GetPatterns()[1]->GetID());
    EXPECT_EQ(opened->GetTransformer3D()->iGluedPatternTriangleIndex, 0);

    Load(file, true);
    ASSERT_EQ(editor().GetKindItems<TrimObject>().size(), 2u);
    // The second trim is the one just added. Its pattern was at 1 in the file and is at 2 + 1 = 3
    // now.
    EXPECT_EQ(editor().GetKindItems<TrimObject>()[1]->GetTransformer3D()->patternID,
              editor().GetPatterns()[3]->GetID());
}

// Damaged trim entries give items with their defaults, never a pattern the
// file does not hold or a size that is not a size.
TEST_F(GarmentLoadingTest, DamagedTrimEntriesKeepTheirDefaults)
{
    Build({{0, 100}}, {});
    KqVariantMap editorMap = EditorMap();
    Clear();
    KqVariantMap badPiping;
    // The garment has one pattern, so 7 names none; a diameter that is not a number and a
    // resolution of -1 are no sizes. Each value is refused by itself, and the piping is still
    // made.
    KqVariantMapInsert(badPiping, "iPatternIndex", KqVariantFromInt(7));
    KqVariantMapInsert(badPiping, "fDiameter", KqVariantFromFloat(std::numeric_limits<float>::quiet_NaN()));
    KqVariantMapInsert(badPiping, "fResolution", KqVariantFromFloat(-1.0f));
    KqVariantMap badZipper;
    KqVariantMapInsert(badZipper, "iFabricIndex", KqVariantFromInt(40));
    // Takes out the lists the editor wrote, so that the damaged entries put in next are the only
    // ones under their keys.
    for (const char* key : {"listPiping", "listZipper", "listButtonArbiter"})
        KqVariantMapRemove(editorMap, key);
    KqVariantMapInsert(editorMap, "listPiping", KqVariantFromList({KqVariantFromMap(badPiping)}));
    KqVariantMapInsert(editorMap, "listZipper", KqVariantFromList({KqVariantFromMap(badZipper)}));
    KqVariantMap arbiter;
    // The garment has neither a button nor a buttonhole, so even position 0 names nothing and the
    // arbiter cannot be paired.
    KqVariantMapInsert(arbiter, "uiButtonHeadIndex", KqVariantFromUInt(0));
    KqVariantMapInsert(arbiter, "uiButtonHoleIndex", KqVariantFromUInt(0));
    KqVariantMapInsert(editorMap, "listButtonArbiter", KqVariantFromList({KqVariantFromMap(arbiter)}));
    KqVariantMap map;
    KqVariantMapInsert(map, "mapPatternEditor", KqVariantFromMap(editorMap));

    Load(map, false);

    // The arbiter names no head.
    ASSERT_EQ(editor().GetKindItems<Piping>().size(), 1u);
    const Piping& piping = *editor().GetKindItems<Piping>()[0];
    // A newly made piping supplies the expected defaults, so the test follows them if they change.
    const Piping fresh;
    EXPECT_EQ(piping.GetPattern(), nullptr);
    EXPECT_FLOAT_EQ(piping.GetDiameter(), fresh.GetDiameter());
    EXPECT_FLOAT_EQ(piping.GetResolution(), fresh.GetResolution());
    ASSERT_EQ(editor().GetKindItems<Zipper>().size(), 1u);
    EXPECT_EQ(editor().GetKindItems<Zipper>()[0]->GetFabric(), nullptr);
    EXPECT_TRUE(editor().GetKindItems<ButtonArbiter>().empty());
}

// Adds buttons that can be fastened to the styled fixture. Place() makes a head and a hole, Pair()
// also joins them by an arbiter. An anchored head takes its place from triangle 0 of the pattern's
// mesh, so a test has to synchronise the cloth before it asks for one.
class ButtonArbiterLoadingTest : public StyledButtonLoadingTest {
protected:
    // A styled head anchored on the pattern (or on nothing) and a styled
    // hole in its print list, paired by an arbiter.
    ButtonArbiter* Pair(Pattern& pattern, bool anchored)
    {
        const auto [head, hole] = Place(pattern, anchored);
        auto* arbiter = new ButtonArbiter();
        arbiter->SetPair(head, hole);
        editor().GetKindItems<ButtonArbiter>().push_back(arbiter);
        return arbiter;
    }

    // The head and the hole alone.
    std::pair<ButtonHead*, ButtonHole*> Place(Pattern& pattern, bool anchored)
    {
        Library* library = Library::GetInstance();
        auto* head = new ButtonHead();
        // The head gets a sewing area in either case. Without an anchor the center of that area
        // names no pattern, which is the state the unanchored test needs.
        head->GetSewingAreas().emplace_back();
        if (anchored)
            head->GetSewingAreas()[0].center.SetFromMesh(&pattern, 0, vec3(0.5f, 0.25f, 0.25f));
        // front() needs a list that is not empty. The SetUp() of the styled fixture has added one
        // style of each kind.
        head->SetHeadStyle(library->GetListedButtonHeadStyles().front());
        // A head stands in the editor's own list, behind the pieces already there, whereas a hole
        // stands in the print list of its pattern. The first head placed on a garment of one
        // pattern is therefore piece 1.
        editor().GetPatterns().AddPattern(head, nullptr);
        editor().AddChild(head);
        auto* hole = new ButtonHole();
        hole->SetOwningPattern(&pattern);
        hole->BuildPolygon({vec2(40, 40), vec2(50, 40), vec2(50, 50), vec2(40, 50)}, nullptr, true, false, false);
        hole->SetHoleStyle(library->GetListedButtonHoleStyles().front());
        pattern.listPrintTexture.push_back(hole);
        pattern.listPrintTextureOwned.SetOwnsItems(true);
        pattern.listPrintTextureOwned.push_back(hole);
        pattern.AddChild(hole);
        return {head, hole};
    }
};

// Two buttons B0, B1 and two buttonholes H0, H1 with B1 fastened through
// H0: the arbiter names the positions they were written at, and reading it
// fastens the same two again, the others open.
TEST_F(ButtonArbiterLoadingTest, TheArbiterRecordFastensTheButtonsItNamed)
{
    std::vector<Pattern*> p = Build({{0, 100}}, {});
    ASSERT_TRUE(editor().SynchronizeCloth(true, true));
    // Each call places a head and a hole, but only one of the two is kept: H0 from the first call
    // and B1 from the second. B0 and H1 remain in the garment, unfastened.
    ButtonHole* firstHole = Place(*p[0], true).second;
    ButtonHead* secondHead = Place(*p[0], true).first;
    editor().GetKindItems<ButtonArbiter>().push_back(new ButtonArbiter(secondHead, firstHole));
    const KqVariantMap file = GarmentMap();
    KqVariantArray written;
    ASSERT_TRUE(KqVariantMapGetList(EditorMap(), "listButtonArbiter", written));
    ASSERT_EQ(written.size(), 1u);
    KqVariantMap entry;
    ASSERT_TRUE(written[0].toMap(entry));
    // 9 is neither position expected below, so a read that leaves it untouched cannot pass.
    unsigned int index = 9;
    EXPECT_TRUE(KqVariantMapGetUInt(entry, "uiButtonHeadIndex", index));
    // Head positions count buttons only. B1 is piece 2 of the pattern list, but the cloth pattern
    // at 0 is no button, so it is written as 1.
    EXPECT_EQ(index, 1u);
    EXPECT_TRUE(KqVariantMapGetUInt(entry, "uiButtonHoleIndex", index));
    EXPECT_EQ(index, 0u);
    Clear();

    Load(file, false);
    ASSERT_EQ(editor().GetPatterns().size(), 3u);
    ASSERT_EQ(editor().GetKindItems<ButtonArbiter>().size(), 1u);
    const ButtonArbiter& arbiter = *editor().GetKindItems<ButtonArbiter>()[0];
    auto* pattern = dynamic_cast<Pattern*>(editor().GetPatterns()[0]);
    ASSERT_NE(pattern, nullptr);
    ASSERT_EQ(pattern->listPrintTexture.size(), 2u);
    auto* b0 = dynamic_cast<ButtonHead*>(editor().GetPatterns()[1]);
    auto* b1 = dynamic_cast<ButtonHead*>(editor().GetPatterns()[2]);
    auto* h0 = dynamic_cast<ButtonHole*>(pattern->listPrintTexture[0]);
    auto* h1 = dynamic_cast<ButtonHole*>(pattern->listPrintTexture[1]);
    ASSERT_TRUE(b0 && b1 && h0 && h1);
    EXPECT_EQ(arbiter.GetHead(), b1);
    EXPECT_EQ(arbiter.GetHole(), h0);
    EXPECT_TRUE(b1->IsClosed());
    EXPECT_TRUE(h0->IsClosed());
    EXPECT_FALSE(b0->IsClosed());
    EXPECT_FALSE(h1->IsClosed());
    EXPECT_EQ(editor().FindButtonHoleOfHead(b1), h0);
    EXPECT_EQ(editor().FindButtonHeadOfHole(h0), b1);
    EXPECT_EQ(editor().FindButtonHoleOfHead(b0), nullptr);
}

// An arbiter whose record lacks a position is dropped, not read as the
// first button of the garment.
TEST_F(ButtonArbiterLoadingTest, AnArbiterWithoutAPositionIsDropped)
{
    std::vector<Pattern*> p = Build({{0, 100}}, {});
    ASSERT_TRUE(editor().SynchronizeCloth(true, true));
    // Leaves a real button and buttonhole in the file. Position 0 thus exists for both, and the
    // arbiter is dropped for the position it lacks, not because the garment has no buttons.
    Pair(*p[0], true);
    KqVariantMap file = GarmentMap();
    KqVariantMap editorMap = EditorMap();
    KqVariantMap entry;
    KqVariantMapInsert(entry, "uiButtonHoleIndex", KqVariantFromUInt(0));
    KqVariantMapRemove(editorMap, "listButtonArbiter");
    KqVariantMapInsert(editorMap, "listButtonArbiter", KqVariantFromList({KqVariantFromMap(entry)}));
    KqVariantMapRemove(file, "mapPatternEditor");
    KqVariantMapInsert(file, "mapPatternEditor", KqVariantFromMap(editorMap));
    Clear();

    // Set up before the load, as the warning comes while the map is read. Its text ties the empty
    // arbiter list to the entry without a head position.
    QuilvanixTest::WarningCapture warnings;
    Load(file, false);
    EXPECT_EQ(editor().GetPatterns().size(), 2u);
    EXPECT_TRUE(editor().GetKindItems<ButtonArbiter>().empty());
    EXPECT_TRUE(warnings.Contains(QStringLiteral("button arbiter naming no button or buttonhole")))
        << warnings.Printed();
}

// A fastening whose button is not among the garment's patterns is not
// written, as its position would name another button of the read; the
// buttons that are written keep their arbiters.
TEST_F(ButtonArbiterLoadingTest, OnlyArbitersWhoseEndsAreWrittenAreWritten)
{
    std::vector<Pattern*> p = Build({{0, 100}}, {});
    ASSERT_TRUE(editor().SynchronizeCloth(true, true));
    Pair(*p[0], true);
    // Held by the test and not added to the editor, so it is in no pattern list although an
    // arbiter names it.
    auto outside = std::make_unique<ButtonHead>();
    outside->SetHeadStyle(headStyle);
    ButtonHole* hole = Place(*p[0], true).second;
    editor().GetKindItems<ButtonArbiter>().push_back(new ButtonArbiter(outside.get(), hole));

    QuilvanixTest::WarningCapture warnings;
    const KqVariantMap editorMap = EditorMap();
    EXPECT_TRUE(warnings.Contains(QStringLiteral("is not written"))) << warnings.Printed();
    KqVariantArray written;
    ASSERT_TRUE(KqVariantMapGetList(editorMap, "listButtonArbiter", written));
    ASSERT_EQ(written.size(), 1u);
    KqVariantMap entry;
    ASSERT_TRUE(written[0].toMap(entry));
    unsigned int index = 9;
    EXPECT_TRUE(KqVariantMapGetUInt(entry, "uiButtonHoleIndex", index));
    // 0 is the hole of the first pair. The arbiter left out names the second hole, which would be
    // 1.
    EXPECT_EQ(index, 0u);
    // Taken out by hand, because this arbiter points to the outside head. That head is freed when
    // the test body ends, while TearDown() clears the garment only afterwards.
    std::vector<ButtonArbiter*>& arbiters = editor().GetKindItems<ButtonArbiter>();
    delete arbiters.back();
    arbiters.pop_back();
}

TEST_F(ButtonArbiterLoadingTest, AnArbiterPairsTheHeadAndHoleReadInItsPlace)
{
    std::vector<Pattern*> p = Build({{0, 100}}, {});
    ASSERT_TRUE(editor().SynchronizeCloth(true, true));
    Pair(*p[0], true);
    const KqVariantMap file = GarmentMap();
    KqVariantMap written;
    // Only the arbiter list is lifted out for the byte comparison, so differences elsewhere in the
    // editor map do not count here.
    KqVariantMapInsert(written, "listButtonArbiter", KqVariantMapFind(EditorMap(), "listButtonArbiter"));
    Clear();

    Load(file, false);
    ASSERT_EQ(editor().GetKindItems<ButtonArbiter>().size(), 1u);
    const ButtonArbiter& arbiter = *editor().GetKindItems<ButtonArbiter>()[0];
    ASSERT_EQ(editor().GetPatterns().size(), 2u);
    EXPECT_EQ(arbiter.GetHead(), editor().GetPatterns()[1]);
    auto* pattern = dynamic_cast<Pattern*>(editor().GetPatterns()[0]);
    ASSERT_NE(pattern, nullptr);
    ASSERT_EQ(pattern->listPrintTexture.size(), 1u);
    EXPECT_EQ(arbiter.GetHole(), pattern->listPrintTexture[0]);
    KqVariantMap again;
    KqVariantMapInsert(again, "listButtonArbiter", KqVariantMapFind(EditorMap(), "listButtonArbiter"));
    EXPECT_EQ(Bytes(again), Bytes(written));
}

// A block component written from a block over the first two of three
// patterns: the special button anchored in the block joins the block, the
// one anchored outside leaves it, and the component carries the sub-layer
// and the fastening inside the block, named by their places in the
// component, but not the sub-layer that reaches outside.
TEST_F(ButtonArbiterLoadingTest, ABlockComponentCarriesWhatHangsOnItsPatterns)
{
    std::vector<Pattern*> p = Build({{0, 100}, {0, 100}, {0, 100}}, {});
    ASSERT_TRUE(editor().SynchronizeCloth(true, true));
    PatternBlockManager& design = editor().GetPatternBlocks();
    // Reaches from -50 to 350 in x. Build() moves each pattern by 200, so the first two, each 100
    // wide, lie at 0 to 100 and 200 to 300, while the third starts at 400 and stays outside.
    const Pattern outline(std::vector<vec2>{{-50, -50}, {350, -50}, {350, 100}, {-50, 100}});
    auto* block = new PatternBlock(outline);
    design.AddNewBlock(block, false, nullptr);
    for (Pattern* pattern : {p[0], p[1]}) {
        // Adding the block may already have linked the patterns within its outline. The check
        // keeps a pattern from being linked twice.
        if (!block->HoldsPattern(pattern))
            block->AddLinkedPattern(pattern, false);
    }
    ButtonArbiter* inside = Pair(*p[1], true);
    ButtonArbiter* outside = Pair(*p[2], true);
    // Buttons without a fabric of the document's list belong to the block
    // of the pattern they are anchored on, wherever they lie.
    for (ButtonArbiter* arbiter : {inside, outside})
        arbiter->GetHead()->Initialize(false, false, true, true, false);
    // A button anchored outside every block that the block once took.
    block->GetLinkedPatterns().push_back(outside->GetHead());
    // This sub-layer has both ends in the block and is expected back as positions 0 and 1. The
    // next one ends at p[2], which the component does not hold.
    editor().GetSubLayers().emplace_back(p[0], p[1], true);
    editor().GetSubLayers().emplace_back(p[1], p[2], false);

    design.RelinkTrimPatterns();
    EXPECT_TRUE(block->HoldsPattern(inside->GetHead()));
    EXPECT_FALSE(block->HoldsPattern(outside->GetHead()));

    block->Select();
    PatternBlockList chosen(false);
    chosen.push_back(block);
    KqVariantMap record;
    ASSERT_TRUE(SaveComponentRecord(chosen, record));
    // Fails the test if the key is not there, even where an empty list is expected, as for
    // listPiping2. The empty list it then gives is caught by the size checks before an item is
    // used.
    const auto listOf = [&record](const char* key) {
        KqVariantArray list;
        EXPECT_TRUE(KqVariantMapGetList(record, key, list)) << key;
        std::vector<KqVariantMap> maps;
        for (const KqVariant& value : list) {
            KqVariantMap map;
            EXPECT_TRUE(value.toMap(map));
            maps.push_back(map);
        }
        return maps;
    };
    const auto uintOf = [](const KqVariantMap& map, const char* key) {
        // 99 is no position in this component, so a failed read cannot be taken for 0 or 1.
        unsigned int value = 99;
        EXPECT_TRUE(KqVariantMapGetUInt(map, key, value)) << key;
        return value;
    };
    const std::vector<KqVariantMap> layers = listOf("listSubLayer2");
    ASSERT_EQ(layers.size(), 1u);
    EXPECT_EQ(uintOf(layers[0], "uiMainPatternIndex"), 0u);
    EXPECT_EQ(uintOf(layers[0], "uiSubPatternIndex"), 1u);
    const std::vector<KqVariantMap> fastenings = listOf("listButtonArbiter");
    ASSERT_EQ(fastenings.size(), 1u);
    EXPECT_EQ(uintOf(fastenings[0], "uiButtonHeadIndex"), 0u);
    EXPECT_EQ(uintOf(fastenings[0], "uiButtonHoleIndex"), 0u);
    EXPECT_TRUE(listOf("listPiping2").empty());
    block->Deselect();
}

TEST_F(ButtonArbiterLoadingTest, TheArbiterOfAnUnanchoredHeadGoesWithIt)
{
    std::vector<Pattern*> p = Build({{0, 100}}, {});
    ASSERT_TRUE(editor().SynchronizeCloth(true, true));
    // The head has a sewing area without a pattern, so the load takes it out. The arbiter has to
    // go too, or it would name a button that the garment no longer has.
    Pair(*p[0], false);
    const KqVariantMap file = GarmentMap();
    Clear();

    Load(file, false);

    EXPECT_EQ(editor().GetPatterns().size(), 1u);
    EXPECT_TRUE(editor().GetKindItems<ButtonArbiter>().empty());
}

// A button piece has no outline of its own: the cloth of a garment with a
// fastened button is built again all the same, and the fastening stays.
TEST_F(ButtonArbiterLoadingTest, AGarmentWithAFastenedButtonSynchronizes)
{
    std::vector<Pattern*> p = Build({{0, 100}}, {});
    ASSERT_TRUE(editor().SynchronizeCloth(true, true));
    const auto [head, hole] = Place(*p[0], true);
    // Fastened through the editor and not by a push into the item list as in Pair(), so that
    // whatever the editor does on fastening is part of the test.
    editor().AddButtonArbiters({new ButtonArbiter(head, hole)}, nullptr);
    // The first synchronisation meshed the pattern alone. This one runs with the button piece in
    // the list, and is the one under test.
    EXPECT_TRUE(editor().SynchronizeCloth(true, true));
    EXPECT_EQ(editor().FindButtonHoleOfHead(head), hole);
}

// A buttonhole written without a style reads with the document's hole
// style, so its fastening is read with it.
TEST_F(ButtonArbiterLoadingTest, AHoleWrittenWithoutAStyleTakesTheDocumentsAndStaysFastened)
{
    std::vector<Pattern*> p = Build({{0, 100}}, {});
    ASSERT_TRUE(editor().SynchronizeCloth(true, true));
    // The style is taken off after the pair is made. The record is thus written without a style,
    // while the arbiter still names the hole.
    Pair(*p[0], true)->GetHole()->SetHoleStyle(nullptr);
    const KqVariantMap file = GarmentMap();
    Clear();

    Load(file, false);

    EXPECT_EQ(editor().GetPatterns().size(), 2u);
    ASSERT_EQ(editor().GetKindItems<ButtonArbiter>().size(), 1u);
    const ButtonHole* hole = editor().GetKindItems<ButtonArbiter>()[0]->GetHole();
    ASSERT_NE(hole, nullptr);
    EXPECT_NE(hole->GetHoleStyle(), nullptr);
    EXPECT_TRUE(hole->IsClosed());
}

// The colourways an opened garment brings replace the document's, with the
// current one it names; an added garment leaves the document's alone.
TEST_F(GarmentLoadingTest, OnlyAnOpenTakesTheColourwaysOfTheGarment)
{
    Library* library = Library::GetInstance();
    ColorWay saved;
    saved.emplace_back(QStringLiteral("Day"), QImage(), 0);
    // Four by two pixels, so the later look at (3, 1) reads the last one and fails if the picture
    // comes back smaller.
    QImage picture(4, 2, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    saved.emplace_back(QStringLiteral("Night"), picture, 1);
    saved[1].SetMainColor(vec4(0.1f, 0.2f, 0.3f, 1.0f));
    KqVariantMap colorways;
    saved.Save(colorways, 1);
    KqVariantMap file;
    KqVariantMapInsert(file, "mapColorWay", KqVariantFromMap(colorways));

    // The add comes first, while the document has its single colourway. Taking the file's two
    // would show at once in the size.
    Load(file, true);
    ASSERT_EQ(library->GetColorways().size(), 1u);
    EXPECT_EQ(library->GetCurrentColorwayIndex(), 0);

    Load(file, false);
    ASSERT_EQ(library->GetColorways().size(), 2u);
    EXPECT_EQ(library->GetColorways()[1].GetName(), QStringLiteral("Night"));
    EXPECT_EQ(library->GetColorways()[1].GetIndex(), 1);
    EXPECT_FLOAT_EQ(library->GetColorways()[1].GetMainColor().y, 0.2f);
    EXPECT_EQ(library->GetColorways()[1].GetPicture().pixelColor(3, 1), QColor(Qt::red));
    EXPECT_EQ(library->GetCurrentColorwayIndex(), 1);
    KqVariantMap again;
    library->GetColorways().Save(again, library->GetCurrentColorwayIndex());
    // Covers what the single checks leave out, such as the first colourway and the stored current
    // index.
    EXPECT_EQ(Bytes(again), Bytes(colorways));

    // A garment without colourways still leaves the first one current.
    Load(KqVariantMap(), false);
    EXPECT_EQ(library->GetCurrentColorwayIndex(), 0);
}

// An empty colourway list is a file's, never the program's: the patterns
// read after it still get an entry for the first colourway.
TEST_F(GarmentLoadingTest, AnEmptyColourwayListLeavesThePatternsTheFirstColourway)
{
    Library* library = Library::GetInstance();
    Build({{0, 100}}, {});
    KqVariantMap file = GarmentMap();
    ColorWay none;
    KqVariantMap colorways;
    none.Save(colorways, 0);
    KqVariantMapInsert(file, "mapColorWay", KqVariantFromMap(colorways));
    Clear();

    Load(file, false);
    ASSERT_EQ(library->GetColorways().size(), 1u);
    ASSERT_EQ(editor().GetPatterns().size(), 1u);
    auto* pattern = dynamic_cast<Pattern*>(editor().GetPatterns()[0]);
    ASSERT_NE(pattern, nullptr);
    // The count goes with the one colourway the Library has after the load, although the file's
    // own list held none.
    EXPECT_EQ(pattern->GetGrainLineCount(), 1);
    EXPECT_FLOAT_EQ(pattern->GetCurrentAngle(), 0.0f);
}

// Runs ColorWay::Load() on a table of records and needs no editor, hence a plain TEST. The result
// has to be an index that is usable or 0, whatever the record claims.
TEST(ColorWayRecordTest, DamagedRecordsReadWhatTheyHold)
{
    // One row of the table: list and current go into the record, count and index are the size that
    // Load() must leave and the value it must return.
    struct Case {
        const char* name;
        KqVariantArray list;
        unsigned int current;
        size_t count;
        int index;
    };
    KqVariantMap named;
    SetValueMapString(named, "qsName", QStringLiteral("Only"));
    KqVariantMap badPicture = named;
    KqVariantMapInsert(badPicture, "arrPicture", KqVariantFromArrayOf(std::vector<uint8_t>{1, 2, 3}));
    // A current of 4 with one entry falls back to 0. Two integers give no colourway, so a current
    // of 1 falls back too, though it lies within the stored list. A picture that cannot be read
    // costs the picture and not the colourway.
    const std::vector<Case> cases = {
        {"no entry", {}, 0, 0, 0},
        {"current past the list", {KqVariantFromMap(named)}, 4, 1, 0},
        {"entries that are no maps", {KqVariantFromInt(1), KqVariantFromInt(2)}, 1, 0, 0},
        {"unreadable picture", {KqVariantFromMap(badPicture)}, 0, 1, 0},
    };
    for (const Case& c : cases) {
        KqVariantMap map;
        KqVariantMapInsert(map, "listColorWay", KqVariantFromList(c.list));
        KqVariantMapInsert(map, "uiCurrentColorWay", KqVariantFromUInt(c.current));
        ColorWay read;
        // Present before the load to show that Load() replaces the contents. Left in place it
        // would make each count one too high.
        read.emplace_back(QStringLiteral("Before"), QImage(), 0);
        EXPECT_EQ(read.Load(map), c.index) << c.name;
        // Fatal, because the checks below index the first entry, which exists only in the rows
        // that expect one.
        ASSERT_EQ(read.size(), c.count) << c.name;
        if (c.count) {
            EXPECT_EQ(read[0].GetName(), QStringLiteral("Only")) << c.name;
            EXPECT_TRUE(read[0].GetPicture().isNull()) << c.name;
        }
    }
}

TEST_F(GarmentLoadingTest, OnlyAnOpenTakesTheGarmentInformation)
{
    GarmentInfoData info;
    info.SetValue(1, QStringLiteral("Trench coat"));
    KqVariantMap infoMap;
    info.Save(infoMap);
    KqVariantArray texts;
    AppendValueArrayString(texts, QStringLiteral("ST-9"));
    KqVariantMap textsMap;
    KqVariantMapInsert(textsMap, "listDescription", KqVariantFromList(texts));
    KqVariantMap file;
    KqVariantMapInsert(file, "mapGarmentInformation", KqVariantFromMap(infoMap));
    KqVariantMapInsert(file, "mapGarmentDescriptionInfo", KqVariantFromMap(textsMap));

    // Adds first, on an editor whose information is still empty, so that anything found afterwards
    // would have come from the file. The file holds no editor map, so the open also has to read
    // the information on its own.
    Load(file, true);
    EXPECT_TRUE(editor().GetGarmentInfoData().IsEmpty());
    EXPECT_TRUE(editor().GetGarmentInfoTexts().IsEmpty());

    Load(file, false);
    EXPECT_EQ(editor().GetGarmentInfoData().GetValue(1).toString(), QStringLiteral("Trench coat"));
    EXPECT_EQ(editor().GetGarmentInfoTexts().GetText(0), QStringLiteral("ST-9"));
}

TEST_F(GarmentLoadingTest, UndoingAnAddedGarmentTakesItsStylesOutOfTheLibraryAndRedoBringsThemBack)
{
    Build({{0, 100}}, {});
    TopStitchStyleProperty topStitch(QStringLiteral("Added stitch"));
    PuckeringProperty puckering(QStringLiteral("Added ruche"));
    KqVariantMap file = GarmentMapWithStyles(topStitch, puckering);
    Library* library = Library::GetInstance();
    // Counts the matches and does not stop at the first, so a style that Redo() listed twice would
    // fail as well.
    const auto listed = [](const auto& styles, const QString& name) {
        return std::count_if(styles.begin(), styles.end(),
                             [&name](const auto* style) { return style && style->GetName() == name; });
    };
    // Both resets come before the sizes are noted, as the sizes after Undo() are measured against
    // these. The stores are reached by pointer, hence the null checks that follow.
    library->ResetTopStitchStyles();
    library->ResetPuckeringStyles();
    ASSERT_NE(library->GetTopStitchStore(), nullptr);
    ASSERT_NE(library->GetPuckeringStore(), nullptr);
    const size_t topStitchesBefore = library->GetTopStitchStore()->size();
    const size_t puckeringsBefore = library->GetPuckeringStore()->size();

    Load(file, true);
    EXPECT_EQ(listed(library->GetListedTopStitchStyles(), topStitch.GetName()), 1);
    EXPECT_EQ(listed(library->GetListedPuckeringStyles(), puckering.GetName()), 1);

    editor().Undo();
    // The store is checked beside the listing, so a style that is merely no longer listed but
    // still kept does not pass.
    EXPECT_EQ(library->GetTopStitchStore()->size(), topStitchesBefore);
    EXPECT_EQ(library->GetPuckeringStore()->size(), puckeringsBefore);
    EXPECT_EQ(listed(library->GetListedTopStitchStyles(), topStitch.GetName()), 0);
    EXPECT_EQ(listed(library->GetListedPuckeringStyles(), puckering.GetName()), 0);

    editor().Redo();
    EXPECT_EQ(listed(library->GetListedTopStitchStyles(), topStitch.GetName()), 1);
    EXPECT_EQ(listed(library->GetListedPuckeringStyles(), puckering.GetName()), 1);
    // Left undone, the record frees the styles only it still holds.
    editor().Undo();
}
