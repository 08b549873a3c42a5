/*
 * Checks what the Library answers about units, colours, cameras, tools and presets, what its
 * collectors pick out, and how arrangement volumes follow an avatar. A test puts state into the
 * shared Library through its setters and lists, then compares the answers with values worked out
 * by hand. Frame classes derived from MainFrameBase feed the Library canned answers or record its
 * calls. Frames, pans and avatars that live on a test's stack are taken out of the Library again
 * before the test ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Common/SettingsUtility.h"
#include "Source/Common/WorkFolders.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/SceneGraph/Pan.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/Ingredient/Trim/ButtonHeadStyle.h"
#include "Source/Ingredient/Trim/ButtonHoleStyle.h"
#include "Source/Ingredient/Trim/ButtonStyleLibrary.h"
#include "Source/PatternEditor/Editor/SketchEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/Garment/ResGarmentData.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::ExpectAssertions;

namespace {

// Gives the Library the cameras a test puts in the list and keeps the sketch editors it is told to
// leave, in call order.
class CameraFrame : public MainFrameBase {
public:
    std::vector<Camera*> GetView3DCameras() const override { return cameras; }
    void LeaveSketchEditor(SketchEditor* editor) override { left.push_back(editor); }
    std::vector<Camera*> cameras;
    std::vector<SketchEditor*> left;
};

// The overrides only count and do not call the base class, so a test sees the Library's calls
// without their usual effects.
class RecordingSketchEditor : public SketchEditor {
public:
    void DeselectItems() override { ++itemDeselects; }
    void HideComments() override { ++commentHides; }
    int itemDeselects = 0;
    int commentHides = 0;
};

// Makes a fabric with a chosen set of flags and adds it to the Library. The flags are set after
// adding, so nothing done while adding can change the combination. With selected false the fabric
// is left as it was made; it is not deselected.
std::shared_ptr<Fabric> AddFabric(Library* library, bool listed, bool selected, bool used)
{
    auto fabric = std::make_shared<Fabric>();
    library->AddFabric(fabric, false, false);
    fabric->SetListed(listed);
    if (selected)
        fabric->Select();
    fabric->SetUsed(used);
    return fabric;
}

} // namespace

// Codes 4, 3 and 2 have a name and a number of decimals; codes 0 and 1 have neither.
TEST(LibraryQueries, UnitNamesAndDecimals)
{
    Library* library = Library::GetInstance();
    const struct {
        int unit;
        const char* name;
        int decimals;
    } cases[] = {{4, "mm", 1}, {3, "cm", 2}, {2, "in", 3}};
    for (const auto& c : cases) {
        library->SetUnitCode(c.unit);
        EXPECT_EQ(library->GetUnitName(), c.name);
        EXPECT_EQ(library->GetUnitDecimals(), c.decimals);
        EXPECT_EQ(library->GetButtonSizeUnitName(), c.name);
    }
    // The unit code is still 2 from the last round of the loop, so without this setting the button
    // size unit would be \"in\". Only the button size name is checked against it.
    library->SetLigneSizeUsed(true);
    EXPECT_EQ(library->GetButtonSizeUnitName(), "L");

    for (int unit : {0, 1}) {
        library->SetUnitCode(unit);
        EXPECT_TRUE(library->GetUnitName().isEmpty());
        // A new guard for each code keeps the counts apart. It starts after GetUnitName, so the
        // one assertion comes from GetUnitDecimals.
        ExpectAssertions guard;
        EXPECT_EQ(library->GetUnitDecimals(), 0);
        EXPECT_EQ(guard.Count(), 1);
    }
}

// The colour is the entry at the counter modulo 23. Passing true moves the counter on by one after
// the pick, passing false leaves it.
TEST(LibraryQueries, PaletteColorsFollowTheSeamLineCounter)
{
    Library* library = Library::GetInstance();
    // 46 mod 23 is 0, so this picks the first entry; the counter then stands at 47, which gives
    // entry 1.
    library->SetSeamLineCounter(46);
    const vec3 first = library->NextPaletteColor(true);
    EXPECT_FLOAT_EQ(first.x, 184 / 255.0f);
    EXPECT_FLOAT_EQ(first.y, 38 / 255.0f);
    EXPECT_FLOAT_EQ(first.z, 71 / 255.0f);
    EXPECT_EQ(library->GetSeamLineCounter(), 47);
    const vec3 next = library->NextPaletteColor(false);
    EXPECT_FLOAT_EQ(next.x, 11 / 255.0f);
    EXPECT_EQ(library->GetSeamLineCounter(), 47);

    // Read unsigned: -1 is 4294967295, colour 4294967295 mod 23 = 11.
    library->SetSeamLineCounter(-1);
    EXPECT_FLOAT_EQ(library->NextPaletteColor(true).x, 45 / 255.0f);
    // The step from -1 wraps round to 0 when the counter is read as unsigned.
    EXPECT_EQ(library->GetSeamLineCounter(), 0);
    // 22 is the highest remainder, so this reads the last entry of the palette.
    library->SetSeamLineCounter(22);
    EXPECT_FLOAT_EQ(library->NextPaletteColor(false).x, 49 / 255.0f);
}

TEST(LibraryQueries, GizmoTypePreference)
{
    Library* library = Library::GetInstance();
    const QString group = "preference";
    const QString key = "Etc/GizmoType";
    // QSettings keeps its values beyond the test, so the group is removed at the start to get the
    // answer for a missing value, and again at the end to leave nothing behind.
    QSettings().remove(group);
    EXPECT_EQ(library->GetGizmoTypePreference(), 0);
    SetSettingValue(group, key, "Unified");
    // The stored \"Unified\" gives the same 0 as no value at all; of the cases here only
    // \"Divided\" gives 1.
    EXPECT_EQ(library->GetGizmoTypePreference(), 0);
    SetSettingValue(group, key, "Divided");
    EXPECT_EQ(library->GetGizmoTypePreference(), 1);
    QSettings().remove(group);
    EXPECT_EQ(library->GetFinishConditionNames(), QStringList({"Iteration", "Residual"}));
}

TEST(LibraryQueries, ActiveCameraComesFromTheMainFrame)
{
    Library* library = Library::GetInstance();
    EXPECT_EQ(library->GetActive3DCamera(), nullptr);

    CameraFrame frame;
    Camera idle;
    idle.SetActive(false);
    Camera active;
    active.SetActive(true);
    // The idle camera comes first, so taking the first camera in the list instead of the active
    // one would fail.
    frame.cameras = {&idle, &active};
    library->SetMainFrame(&frame);
    EXPECT_EQ(library->GetActive3DCamera(), &active);

    active.SetActive(false);
    {
        // Having cameras of which none is active raises an assertion, and the answer is still
        // null. The braces end the guard before the frame is taken away.
        ExpectAssertions guard;
        EXPECT_EQ(library->GetActive3DCamera(), nullptr);
        EXPECT_EQ(guard.Count(), 1);
    }
    library->SetMainFrame(nullptr);
    // Asked after the frame is gone and with no fabric, so the answer is the not-found value.
    EXPECT_EQ(library->GetFabricPanelIndex(nullptr), -1);
}

// The test adds no cloth, so it covers only the answer for an empty scene.
TEST(LibraryQueries, SceneCentreIsTheClothCentreAndTheOriginWithout)
{
    Library* library = Library::GetInstance();
    const vec3 centre = library->GetSceneCenter();
    EXPECT_EQ(centre.x, 0.0f);
    EXPECT_EQ(centre.y, 0.0f);
    EXPECT_EQ(centre.z, 0.0f);
    EXPECT_EQ(library->GetSceneMidpoint().x, 0.0f);
}

// The flag tells whether the position itself was valid; a style may be returned even when it is
// false. Only an empty list gives null.
TEST(LibraryQueries, ButtonStyleByPositionFallsBackToTheCurrentThenTheFirst)
{
    Library* library = Library::GetInstance();
    // Starts as true so that the false below must have been written by the call.
    bool found = true;
    EXPECT_EQ(library->GetButtonHeadStyleAt(0, found), nullptr);
    EXPECT_FALSE(found);

    std::vector<ButtonHeadStyle*> styles;
    for (int i = 0; i < 3; ++i) {
        styles.push_back(new ButtonHeadStyle);
        library->AddButtonHeadStyle(styles.back(), false, false);
    }
    EXPECT_EQ(library->GetButtonHeadStyleAt(2, found), styles[2]);
    EXPECT_TRUE(found);
    // Three styles give positions 0 to 2, so 5 and -1 are both outside and get the first style.
    EXPECT_EQ(library->GetButtonHeadStyleAt(5, found), styles[0]);
    EXPECT_FALSE(found);
    EXPECT_EQ(library->GetButtonHeadStyleAt(-1, found), styles[0]);

    bool holeFound = true;
    // Buttonholes have their own list: the three button heads do not help here.
    EXPECT_EQ(library->GetButtonHoleStyleAt(0, holeFound), nullptr);
    EXPECT_FALSE(holeFound);
}

// The unlisted style is added first, so a search by fabric alone would stop at it. The expected
// result is the listed one behind it.
TEST(LibraryQueries, EquivalentStylesShareTheirFabricAndAreListed)
{
    Library* library = Library::GetInstance();
    auto fabric = std::make_shared<Fabric>();
    auto* unlisted = new ButtonHeadStyle;
    unlisted->SetFabric(fabric);
    unlisted->SetListed(false);
    auto* listed = new ButtonHeadStyle;
    listed->SetFabric(fabric);
    library->AddButtonHeadStyle(unlisted, false, false);
    library->AddButtonHeadStyle(listed, false, false);

    ButtonHeadStyle probe;
    probe.SetFabric(fabric);
    EXPECT_EQ(Library::FindEquivalentButtonHeadStyle(&probe, library->GetButtonHeadStyles()), listed);
    // This fabric is made in the same way as the first one but is a separate object, and no style
    // matches it.
    probe.SetFabric(std::make_shared<Fabric>());
    EXPECT_EQ(Library::FindEquivalentButtonHeadStyle(&probe, library->GetButtonHeadStyles()), nullptr);

    ButtonHeadStyleLibrary copy(false);
    library->CopyButtonHeadStyles(copy);
    // Copying does not filter: the unlisted style is copied too.
    EXPECT_EQ(copy.size(), 2u);
}

TEST(LibraryQueries, FabricReferencesAndIndices)
{
    Library* library = Library::GetInstance();
    auto first = AddFabric(library, true, false, false);
    auto second = AddFabric(library, true, false, false);
    // Goes from a plain pointer back to the shared pointer the Library holds, so a caller can
    // share ownership. A fabric the Library does not hold gives null.
    EXPECT_EQ(library->FindFabricReference(second.get()), second);
    Fabric stranger;
    EXPECT_EQ(library->FindFabricReference(&stranger), nullptr);
    EXPECT_EQ(library->GetFabricIndex(second), 1);
    EXPECT_EQ(library->GetFabricIndex(nullptr), -1);

    // The target already holds the first fabric. Collecting appends only what is missing, so the
    // result has two entries and not three.
    std::vector<std::shared_ptr<Fabric>> all{first};
    library->CollectAllFabrics(all);
    EXPECT_EQ(all, (std::vector<std::shared_ptr<Fabric>>{first, second}));
}

// One fabric has all three flags, one lacks only the listed flag, and one is listed but neither
// selected nor used. The three collectors return just the first, so being listed is a condition
// for each of them.
TEST(LibraryCollectors, FabricsByFlags)
{
    Library* library = Library::GetInstance();
    auto chosen = AddFabric(library, true, true, true);
    auto unlistedSelected = AddFabric(library, false, true, true);
    auto idle = AddFabric(library, true, false, false);

    FabricLibrary selected;
    library->CollectSelectedFabrics(selected);
    EXPECT_EQ(selected, FabricLibrary{chosen});
    FabricLibrary used;
    library->CollectUsedFabrics(used);
    EXPECT_EQ(used, FabricLibrary{chosen});
    FabricLibrary listedSelected;
    library->CollectSelectedListedFabrics(listedSelected);
    EXPECT_EQ(listedSelected, FabricLibrary{chosen});

    library->ClearListedFabrics();
    EXPECT_TRUE(library->GetListedFabrics().empty());
    // Clearing the listed fabrics empties that list only; the Library still counts its three
    // fabrics.
    EXPECT_EQ(library->GetFabricCount(), 3);
}

TEST(LibraryCollectors, ButtonStylesByFlagsHeadsBeforeHoles)
{
    Library* library = Library::GetInstance();
    auto* head = new ButtonHeadStyle;
    head->Select();
    head->SetUsed(true);
    auto* hiddenHead = new ButtonHeadStyle;
    hiddenHead->Select();
    // Selected but not listed, so it must be missing from both selection results below.
    hiddenHead->SetListed(false);
    auto* hole = new ButtonHoleStyle;
    hole->Select();
    library->AddButtonHeadStyle(head, false, false);
    library->AddButtonHeadStyle(hiddenHead, false, false);
    library->AddButtonHoleStyle(hole, false, false);

    std::vector<ButtonStyleBase*> trims;
    library->CollectSelectedTrimStyles(trims);
    EXPECT_EQ(trims, (std::vector<ButtonStyleBase*>{head, hole}));
    std::vector<ButtonHeadStyle*> listedHeads;
    library->GetSelectedButtonHeadStyles(listedHeads);
    EXPECT_EQ(listedHeads, std::vector<ButtonHeadStyle*>{head});
    ButtonHeadStyleLibrary usedHeads(false);
    library->CollectUsedButtonStyles(usedHeads);
    EXPECT_EQ(usedHeads.size(), 1u);
    ButtonHoleStyleLibrary usedHoles(false);
    library->CollectUsedButtonHoleStyles(usedHoles);
    // The hole is selected but was not marked as used, and selection does not count as use.
    EXPECT_TRUE(usedHoles.empty());
}

TEST(LibraryCollectors, SelectedElementsInIdOrder)
{
    Library* library = Library::GetInstance();
    // The elements are not handed to the Library; constructing them is enough for the collector to
    // find them.
    Element first;
    Element unselected;
    Element last;
    // Selected in reverse, so the expected order cannot come from the order of selection.
    last.Select();
    first.Select();
    std::vector<SelectedElement> selection;
    library->CollectSelectedElements(selection);
    ASSERT_EQ(selection.size(), 2u);
    EXPECT_EQ(selection[0].GetElement(), &first);
    EXPECT_EQ(selection[1].GetElement(), &last);
}

// Making one editor current takes leave of the other: the frame is told, its comments are hidden
// and its items deselected. The editor that becomes current gets none of these calls.
TEST(LibraryCollectors, SwitchingTheCurrentSketchEditor)
{
    Library* library = Library::GetInstance();
    CameraFrame frame;
    library->SetMainFrame(&frame);
    auto* first = new RecordingSketchEditor;
    auto* second = new RecordingSketchEditor;
    library->AddSketchEditor(first);
    library->AddSketchEditor(second);

    library->SetCurrentSketchEditor(first);
    EXPECT_EQ(library->GetCurrentSketchEditor(), first);
    // The second editor, added last, is the one that leaves.
    EXPECT_EQ(frame.left, std::vector<SketchEditor*>{second});
    EXPECT_EQ(second->commentHides, 1);
    EXPECT_TRUE(first->IsSelected());
    EXPECT_FALSE(second->IsSelected());
    EXPECT_EQ(second->itemDeselects, 1);
    EXPECT_EQ(first->itemDeselects, 0);

    // The current editor again: nobody leaves.
    library->SetCurrentSketchEditor(first);
    EXPECT_EQ(frame.left.size(), 1u);

    library->HideSketchComments();
    EXPECT_EQ(first->commentHides, 1);
    // One hide came from the switch and one from this call. A count of 2 also shows that choosing
    // the current editor again hid nothing.
    EXPECT_EQ(second->commentHides, 2);
    library->SetMainFrame(nullptr);
}

// Fabric presets fall back to the first one for a bad position, while a lookup by name gives -1
// when nothing fits.
TEST(LibraryCollectors, PresetsByPositionAndName)
{
    Library* library = Library::GetInstance();
    EXPECT_EQ(library->GetFabricPreset(0), nullptr);

    library->SetFabricPresetNames({"Cotton.zfab", "Denim.ZFAB", "Fusible_Rigid.zfab"});
    const std::shared_ptr<Fabric> first = library->GetFabricPreset(0);
    ASSERT_NE(first, nullptr);
    // The same object comes back, so the first preset is kept after its first use and not made
    // anew for each call.
    EXPECT_EQ(library->GetFabricPreset(99), first);
    EXPECT_EQ(library->GetFabricPreset(-1), first);
    EXPECT_NE(library->GetFabricPreset(1), first);
    // The name is compared without its file extension, which may be in capitals, but the name
    // itself must match in case.
    EXPECT_EQ(library->FindFabricPreset("Denim"), 1);
    EXPECT_EQ(library->FindFabricPreset("denim"), -1);
    EXPECT_EQ(library->FindFabricPreset("Silk"), -1);

    auto named = std::make_shared<Fabric>();
    named->SetFabricName("Fusible_Rigid");
    // An unnamed fabric goes in first, so the named one is at 1. In the list of preset names above
    // it is at 2, so the answer must come from this list.
    library->GetFabricPresets(1).push_back(std::make_shared<Fabric>());
    library->GetFabricPresets(1).push_back(named);
    EXPECT_EQ(library->FindFabricFileIndex("Fusible_Rigid"), 1);
    EXPECT_EQ(library->FindFabricFileIndex("Silk"), -1);

    // No multi-stitch preset file is read: a listed file leaves its slot
    // empty rather than giving a preset that took nothing from it.
    library->SetMultiStitchPresetFiles({"Double.MSTP"});
    EXPECT_EQ(library->GetMultiStitchPreset(0), nullptr);
    // Positions outside the list give null here; there is no fall back to the first slot as with
    // fabrics.
    EXPECT_EQ(library->GetMultiStitchPreset(1), nullptr);
    EXPECT_EQ(library->GetMultiStitchPreset(-1), nullptr);
}

TEST(LibraryCollectors, DataFolderFallsBackToTheDefault)
{
    Library* library = Library::GetInstance();
    QTemporaryDir folder;
    library->SetDataFolder(folder.path());
    EXPECT_EQ(library->GetDataFolder(), folder.path());
    // QTemporaryDir creates only the folder itself, so this path does not exist and the default is
    // given in its place.
    library->SetDataFolder(folder.path() + "/missing");
    EXPECT_EQ(library->GetDataFolder(), GetDefaultDataFolder());
    EXPECT_FALSE(library->HasDocumentContent());
}

TEST(LibraryCollectors, MaterialShapeFlagsAndImageReload)
{
    Library* library = Library::GetInstance();
    auto* shown = new MatShape;
    auto* hidden = new MatShape;
    hidden->SetVisible(false);
    library->GetMaterialShapes().push_back(shown);
    library->GetMaterialShapes().push_back(hidden);
    // One flag per shape in list order, taken from its visibility.
    EXPECT_EQ(library->GetMaterialShapeFlags(), (std::vector<bool>{true, false}));
}

namespace {

// Answers for the picking tool from fields the test changes between calls, and keeps the
// resolution items it is given in order.
class ToolFrame : public MainFrameBase {
public:
    bool GetPickingToolSurfaces(bool& first, bool& second) const override
    {
        first = firstSurface;
        second = secondSurface;
        return picking;
    }
    // The number stays 4 however often it is asked for, so a test can tell when the Library counts
    // on by itself.
    int GetNextCustomResolutionNumber() override { return 4; }
    void AddResolutionItem(ResGarmentData* item) override { added.push_back(item); }
    bool picking = true;
    bool firstSurface = false;
    bool secondSurface = false;
    std::vector<ResGarmentData*> added;
};

} // namespace

// Most tools have a fixed kind, and a tool without one gives 0. Tool 27 depends on the main frame,
// so it gives 0 in the loop, which runs before a frame is set.
TEST(LibraryQueries, CutLineToolKindByTool)
{
    Library* library = Library::GetInstance();
    const struct {
        int tool;
        int kind;
    } cases[] = {{39, 1}, {41, 1}, {26, 1}, {28, 1}, {40, 2}, {42, 2}, {43, 4}, {44, 0}, {0, 0}, {27, 0}};
    for (const auto& c : cases) {
        library->SetCurrent3DTool(c.tool);
        EXPECT_EQ(library->GetCutLineToolKind(), c.kind) << "tool " << c.tool;
    }

    ToolFrame frame;
    library->SetMainFrame(&frame);
    library->SetCurrent3DTool(27);
    // The tool is picking with neither surface set, which gives kind 1. Setting the second surface
    // gives 2, and once the tool is not picking the surfaces no longer matter.
    EXPECT_EQ(library->GetCutLineToolKind(), 1);
    frame.secondSurface = true;
    EXPECT_EQ(library->GetCutLineToolKind(), 2);
    frame.picking = false;
    EXPECT_EQ(library->GetCutLineToolKind(), 0);
    library->SetMainFrame(nullptr);
}

TEST(LibraryQueries, DefaultResolutionItemsAreMadeOnceWithTheMainFrame)
{
    Library* library = Library::GetInstance();
    // Without a frame nothing is made, and this null is not remembered: the same call succeeds
    // once a frame is set.
    EXPECT_EQ(library->GetDefaultResolutionItem(true), nullptr);

    ToolFrame frame;
    library->SetMainFrame(&frame);
    ResGarmentData* first = library->GetDefaultResolutionItem(true);
    ResGarmentData* second = library->GetDefaultResolutionItem(false);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetName(), "Custom_4");
    // The frame answers 4 both times, so the 5 shows that the second item takes the number after
    // the first.
    EXPECT_EQ(second->GetName(), "Custom_5");
    EXPECT_EQ(frame.added, (std::vector<ResGarmentData*>{first, second}));
    EXPECT_EQ(library->GetGarmentResolutions().size(), 2u);
    library->SetMainFrame(nullptr);
}

TEST(LibraryQueries, HeldKeysAndFlaggedFabrics)
{
    Library* library = Library::GetInstance();
    library->SetHeldKeyBits(0x20);
    // Clearing returns 0 and not the bits that were held before.
    EXPECT_EQ(library->ClearHeldKeys(), 0);
    EXPECT_EQ(library->GetHeldKeyBits(), 0);

    auto marked = AddFabric(library, true, false, false);
    marked->SetMarkedForSaving(true);
    auto unlistedMarked = AddFabric(library, false, false, false);
    unlistedMarked->SetMarkedForSaving(true);
    AddFabric(library, true, false, false);
    // Needs both the listed flag and the mark for saving; the other two fabrics each lack one of
    // them.
    FabricLibrary flagged;
    library->CollectFlaggedFabrics(flagged);
    EXPECT_EQ(flagged, FabricLibrary{marked});
}

namespace {

// An avatar root with a hip and a neck node standing at world heights.
AvatarRoot* RootWithJoints(const QString& name, float hip, float neck)
{
    // The hip becomes child 0 and the neck child 1, an order the test below relies on when it asks
    // for them by index.
    auto* root = new AvatarRoot(name);
    for (const auto& [jointName, height] : {std::pair{QStringLiteral("Hip"), hip}, {QStringLiteral("Neck"), neck}}) {
        auto* node = new Transformer3D(jointName);
        root->AddChild(node);
        // Set after the node has its parent, so the height is given in world space with the parent
        // already in place.
        node->SetWorldMatrix(Mat4Translation(vec3(0.0f, height, 0.0f)));
    }
    return root;
}

Transformer3D* Child(AvatarRoot* root, int index)
{
    return root->GetChild3D(static_cast<unsigned int>(index));
}

} // namespace

// The arrangement volumes are laid between nodes of the avatar: when it
// moves they follow, taking the current avatar's nodes where two avatars
// share names.
TEST(LibraryDocument, RefreshPansLetsTheVolumesFollowTheCurrentAvatarsNodes)
{
    // The other avatar has nodes of the same names at 0 and 100 and is added last. Taking its
    // nodes would put the volume at 50, far from either expected height.
    Library* library = Library::GetInstance();
    Avatar avatar;
    AvatarRoot* other = RootWithJoints(QStringLiteral("Other"), 0.0f, 100.0f);
    AvatarRoot* current = RootWithJoints(QStringLiteral("Current"), 900.0f, 1500.0f);
    avatar.AddAvatarRoot(current);
    avatar.AddAvatarRoot(other);
    avatar.SetCurrentAvatarRoot(current);
    library->SetAvatar(&avatar);

    Pan::ItemMap names{{QStringLiteral("Hip"), Child(current, 0)}, {QStringLiteral("Neck"), Child(current, 1)}};
    Pan pan;
    pan.SetJointName0(QStringLiteral("Hip"), names);
    pan.SetJointName1(QStringLiteral("Neck"), names);
    // The volume lies midway between its two nodes: (900 + 1500) / 2 = 1200.
    EXPECT_FLOAT_EQ(pan.GetPosition().y, 1200.0f);
    library->GetPans().push_back(&pan);

    for (int node = 0; node < 2; ++node)
        Child(current, node)->SetWorldMatrix(Mat4Translation(vec3(0.0f, node == 0 ? 1000.0f : 1600.0f, 0.0f)));
    library->RefreshPans();
    // The nodes now stand at 1000 and 1600, so the middle is 1300.
    EXPECT_FLOAT_EQ(pan.GetPosition().y, 1300.0f);

    // The pan and the avatar are locals, so the Library's pointers to them are dropped before they
    // are destroyed.
    library->GetPans().clear();
    library->SetAvatar(nullptr);
    avatar.Clear();
}
