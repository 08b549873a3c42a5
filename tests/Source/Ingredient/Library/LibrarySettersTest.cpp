// Progress forwarding, display units, gizmo type, mat shapes, sketch
// display state, main-frame forwards and the release of shared items.
#include <gtest/gtest.h>

#include "Source/Common/SettingsUtility.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/GuiBase/ProgressManagerBase.h"
#include "Source/Ingredient/Element/ElementType.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Image.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/SceneGraph/PatternReleaseBatch.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/Ingredient/Trim/ButtonStyleLibrary.h"
#include "Source/PatternEditor/Editor/SketchEditor.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/PuckeringPropertyLibrary.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;

namespace {

// Records what the Library passes on, so a test can check the values after capping. Begin and end
// calls share one list, which lets their relative order be compared as well as their number.
class FakeProgress : public ProgressManagerBase {
public:
    void BeginLevel(bool pause) override { levels.push_back(pause ? "begin pause" : "begin"); }
    void EndLevel(bool all) override { levels.push_back(all ? "end all" : "end"); }
    bool IsVisible() const override { return visible; }
    void SetProgress(const QString& text, int percent) override
    {
        lastText = text;
        lastPercent = percent;
    }
    int SetProgressValue(int percent) override
    {
        lastPercent = percent;
        // Differs from the 0 the Library gives when no events were processed, so a forwarded
        // result can be told from the fallback.
        return 7;
    }
    bool IsProcessEventsEnabled() const override { return processEvents; }
    void SetDisplayMode(int value) override { mode = value; }

    std::vector<std::string> levels;
    bool visible = true;
    bool processEvents = false;
    QString lastText;
    // Lies outside the percent range, so a value that never arrived can't pass for 0.
    int lastPercent = -1;
    int mode = -1;
};

// Keeps the arguments of each forwarded call in call order. The item pointers are only compared,
// never followed or owned, so a null item is recorded like any other.
class FakeMainFrame : public MainFrameBase {
public:
    void ShowItemProperties(Element* element) override { shown.push_back(element); }
    void RefreshPropertyPanel() override { ++refreshes; }
    void ShowPanel(int panel, bool show, bool check) override { panels.push_back({panel, show, check}); }
    void ApplyGizmoType(int type) override { gizmoTypes.push_back(type); }
    void SetView2DSketchState(short state, bool flag) override { sketchStates.push_back({state, flag}); }

    std::vector<Element*> shown;
    int refreshes = 0;
    std::vector<std::tuple<int, bool, bool>> panels;
    std::vector<int> gizmoTypes;
    std::vector<std::pair<short, bool>> sketchStates;
};

class CountingSketchEditor : public SketchEditor {
public:
    void Refresh() override { ++refreshes; }
    int refreshes = 0;
};

class FakeCloth : public Controller {
public:
    // Sets the type on construction because the test registers this controller through
    // AddController alone; nothing else marks it as the cloth.
    FakeCloth() { SetType(ELEMENT_CLOTH_CONTROLLER); }
    void ResetItemState() override { ++resets; }
    int resets = 0;
};

// The Library's main frame for one test.
class MainFrameScope {
public:
    // The frame member is already built when this body runs, so the Library gets a finished
    // object.
    MainFrameScope() { Library::GetInstance()->SetMainFrame(&frame); }
    // Runs before the frame member is destroyed, so the Library never holds a pointer to a dead
    // frame. It sets null rather than the previous frame, so two scopes can't be nested.
    ~MainFrameScope() { Library::GetInstance()->SetMainFrame(nullptr); }
    FakeMainFrame frame;
};

// The count stands for that many holders. With 2, one release leaves 1 and the item stays; with 1,
// a release reaches 0 and the item may be purged.
Element* NewItem(unsigned references)
{
    auto* item = new Element;
    item->SetReferCount(references);
    return item;
}

} // namespace

TEST(LibrarySetters, ProgressIsForwardedCappedAndSilentWithoutAManager)
{
    Library* library = Library::GetInstance();
    // No manager is installed up to the creation of the fake, so these calls have to do nothing
    // and return null, 0 or false.
    library->BeginProgress();
    library->BeginModelessProgress();
    EXPECT_EQ(library->BeginProgressWithCancelOption(true), nullptr);
    library->SetProgress("Loading Cloth", 40);
    EXPECT_EQ(library->SetProgressValue(50), 0);
    EXPECT_FALSE(library->IsProgressVisible());
    library->EndProgress(true);

    FakeProgress progress;
    // The Library gets the address of a local object, so it has to be taken out again before the
    // test returns.
    library->SetProgressManager(&progress);
    library->BeginProgress();
    // 150 is above the range and reaches the manager as 100, while the text passes unchanged.
    library->SetProgress("Loading Cloth", 150);
    EXPECT_EQ(progress.lastText, "Loading Cloth");
    EXPECT_EQ(progress.lastPercent, 100);
    library->SetProgressMode(3);
    EXPECT_EQ(progress.mode, 3);
    EXPECT_TRUE(library->IsProgressVisible());
    library->EndProgress(false);
    library->BeginModelessProgress();
    // A display without a window of its own has nothing to cancel.
    EXPECT_EQ(library->BeginProgressWithCancelOption(true), nullptr);
    library->EndProgress(true);
    // BeginProgress and the cancel variant open a pausing level, the modeless one a plain level.
    // The third begin shows that the cancel variant opens its level even though it returned null.
    // Calls made before the manager was installed left no entry.
    EXPECT_EQ(progress.levels, (std::vector<std::string>{"begin pause", "end", "begin", "begin pause", "end all"}));

    // The manager's result only when events were processed: that needs the
    // manager's flag and a main frame.
    EXPECT_EQ(library->SetProgressValue(120), 0);
    // The value is still forwarded, capped from 120 to 100, although the caller got 0.
    EXPECT_EQ(progress.lastPercent, 100);
    progress.processEvents = true;
    // The flag alone isn't enough: without a main frame the result stays 0.
    EXPECT_EQ(library->SetProgressValue(10), 0);
    {
        MainFrameScope scope;
        EXPECT_EQ(library->SetProgressValue(10), 7);
        library->SetProgress("Saving", 20);
    }
    // Must come before the local manager goes out of scope, or the Library would keep a dangling
    // pointer.
    library->SetProgressManager(nullptr);
}

TEST(LibrarySetters, LengthsConvertBetweenMillimetresAndTheDisplayUnit)
{
    Library* library = Library::GetInstance();
    struct Case {
        int unit;
        float millimetres;
        float shown;
    };
    // Each row gives the millimetres that make up the shown value: 2500 / 1000 = 2.5 for code 0,
    // and 304.8, 25.4 and 10 each make one unit for codes 1 to 3. Code 4 leaves the length alone,
    // and so does 9, which stands for a code outside the known ones.
    const Case cases[] = {{0, 2500.0f, 2.5f}, {1, 304.8f, 1.0f}, {2, 25.4f, 1.0f},
                          {3, 10.0f, 1.0f},   {4, 12.5f, 12.5f}, {9, 12.5f, 12.5f}};
    for (const Case& c : cases) {
        library->SetUnitCode(c.unit);
        EXPECT_FLOAT_EQ(library->ToDisplayUnit(c.millimetres), c.shown) << c.unit;
        // The same row is read backwards, so the two conversions have to stay inverse to each
        // other when a unit is changed or added.
        EXPECT_FLOAT_EQ(library->FromDisplayUnit(c.shown), c.millimetres) << c.unit;
    }
}

TEST(LibrarySetters, PlainValuesAreStoredAndFeatureSwitchesBounded)
{
    Library* library = Library::GetInstance();
    library->SetQuadMeshPreference(true);
    library->SetRefreshTextureType(2);
    library->SetModalDialogOpen(true);
    library->SetScriptConsoleOpen(true);
    library->SetIconScale3D(0.5f);
    library->SetImageLibraryFlag(false);
    EXPECT_TRUE(library->GetQuadMeshPreference());
    EXPECT_EQ(library->GetRefreshTextureType(), 2);
    EXPECT_TRUE(library->IsModalDialogOpen());
    EXPECT_TRUE(library->IsScriptConsoleOpen());
    EXPECT_EQ(library->GetIconScale3D(), 0.5f);
    EXPECT_FALSE(library->GetImageLibraryFlag());

    library->InitPlugIns(1);
    // 122 and -1 lie outside the switches and must be harmless to pass; 121 is inside and does
    // switch off. That 120 stays on shows that its neighbour's change doesn't spill over.
    library->SetPlugInEnabled(122, false);
    library->SetPlugInEnabled(-1, false);
    library->SetPlugInEnabled(121, false);
    EXPECT_FALSE(library->IsPlugInEnabled(121));
    EXPECT_TRUE(library->IsPlugInEnabled(120));
}

TEST(LibrarySetters, TheGizmoTypeFollowsThePreferenceAndReachesTheWindow)
{
    Library* library = Library::GetInstance();
    // Stored without a window, so this call doesn't appear in the list checked at the end.
    library->SetGizmoType(1);
    EXPECT_EQ(library->GetGizmoType(), 1);

    MainFrameScope scope;
    // "Divided" maps to 1, which is already the current type. The window is told all the same,
    // which is why the list starts with 1; "Combined" then adds 0.
    SetSettingValue("preference", "Etc/GizmoType", "Divided");
    library->ApplyGizmoTypePreference();
    EXPECT_EQ(library->GetGizmoType(), 1);
    SetSettingValue("preference", "Etc/GizmoType", "Combined");
    library->ApplyGizmoTypePreference();
    EXPECT_EQ(library->GetGizmoType(), 0);
    EXPECT_EQ(scope.frame.gizmoTypes, (std::vector<int>{1, 0}));
    SetSettingValue("preference", "Etc/GizmoType", QVariant());
}

TEST(LibrarySetters, MatShapesAreHiddenAndShownByMask)
{
    Library* library = Library::GetInstance();
    auto& shapes = library->GetMaterialShapes();
    // 34 shapes take indices 0 to 33, two more than one 32-bit mask word covers, so the second
    // word is used too.
    for (int i = 0; i < 34; ++i)
        shapes.push_back(new MatShape);
    shapes.push_back(nullptr);

    // An empty mask names no shape, so everything stays visible.
    library->HideMatShapes({});
    for (MatShape* shape : shapes) {
        if (shape)
            EXPECT_TRUE(shape->IsVisible());
    }
    // Bits 0, 2 and 33; bit 34 names the empty slot and bits past the list
    // name nothing.
    library->HideMatShapes({0x5u, 0xFFFFFFF6u, 0xFFFFFFFFu});
    // The first word, 0x5, sets bits 0 and 2. The second word starts at index 32, and its low
    // digit 6 sets bits 1 and 2, which are 33 and the empty slot 34.
    for (int i = 0; i < 34; ++i)
        EXPECT_EQ(shapes[i]->IsVisible(), !(i == 0 || i == 2 || i == 33)) << i;
    // Showing touches only the named shapes: 0x4 is index 2, and 0x2 in the second word is 32 + 1
    // = 33. Shape 0 isn't named and stays hidden.
    library->ShowMatShapes({0x4u, 0x2u});
    EXPECT_TRUE(shapes[2]->IsVisible());
    EXPECT_TRUE(shapes[33]->IsVisible());
    EXPECT_FALSE(shapes[0]->IsVisible());
}

TEST(LibrarySetters, SketchStateRefreshesEveryEditorAndTheWindow)
{
    Library* library = Library::GetInstance();
    EXPECT_EQ(library->GetSketchEditorState(), 25);
    auto* first = new CountingSketchEditor;
    auto* second = new CountingSketchEditor;
    library->AddSketchEditor(first);
    library->AddSketchEditor(second);
    {
        MainFrameScope scope;
        library->SetSketchEditorState(9);
        EXPECT_EQ(scope.frame.sketchStates, (std::vector<std::pair<short, bool>>{{9, true}}));
    }
    EXPECT_EQ(library->GetSketchEditorState(), 9);
    // One change of state refreshes each editor exactly once, whether or not it is the current
    // one.
    EXPECT_EQ(first->refreshes, 1);
    EXPECT_EQ(second->refreshes, 1);

    first->Select();
    second->Select();
    library->DeselectSketchEditors();
    EXPECT_FALSE(first->IsSelected());
    EXPECT_FALSE(second->IsSelected());
    EXPECT_EQ(library->GetCurrentSketchEditor(), nullptr);
    // The editors were handed to the Library, so neither pointer is used after this call.
    library->DeleteAllSketchEditors();
}

TEST(LibrarySetters, MainFrameForwardsAndThePatternChangeReachTheirTargets)
{
    Library* library = Library::GetInstance();
    // Without an editor or a window: no result, nothing shown.
    EXPECT_FALSE(library->MarkCurrentPatternModified(1, 2, false));
    library->ShowPropertiesAndRefresh(nullptr);
    library->ShowMainFramePanel(3, true, false);

    auto* cloth = new FakeCloth;
    library->AddController(cloth);
    // The result is still false without an editor, yet the cloth is reset: the return value
    // doesn't tell whether controllers were affected.
    EXPECT_FALSE(library->MarkCurrentPatternModified(1, 2, true));
    EXPECT_EQ(cloth->resets, 1);

    MainFrameScope scope;
    library->ShowMainFramePanel(3, true, false);
    // A null item still reaches the window's property display, but the panel is not refreshed for
    // it. The later call with the cloth does both.
    library->ShowPropertiesAndRefresh(nullptr);
    EXPECT_EQ(scope.frame.refreshes, 0);
    library->ShowPropertiesAndRefresh(cloth);
    EXPECT_EQ(scope.frame.refreshes, 1);
    EXPECT_EQ(scope.frame.shown, (std::vector<Element*>{nullptr, cloth}));
    // A size of one shows that the call made before the window existed was dropped, not queued.
    // The assertion also guards the index below.
    ASSERT_EQ(scope.frame.panels.size(), 1u);
    EXPECT_EQ(scope.frame.panels[0], std::make_tuple(3, true, false));
}

TEST(LibrarySetters, ReleasingKeepsWhatIsStillUsedAndPurgesTheRest)
{
    Library* library = Library::GetInstance();
    Element* shared = NewItem(2);
    Element* unused = NewItem(0);
    library->AddPattern(shared);
    library->AddPattern(unused);
    auto* material = new Material;
    library->GetMaterials().push_back(material);
    // Takes the count from 2 to 1, so this pattern stays. The purge that follows covers the whole
    // document: it removes the other pattern, whose count was 0 from the start, and the unused
    // material.
    library->ReleasePattern(shared);
    library->ReleasePattern(nullptr);
    EXPECT_EQ(shared->GetReferCount(), 1u);
    ASSERT_EQ(library->GetPatterns().size(), 1u);
    EXPECT_EQ(library->GetPatterns()[0], shared);
    EXPECT_TRUE(library->GetMaterials().empty());

    // One reference each, so a single release empties the list concerned. The two kinds of seam
    // group live in separate lists, each with its own release call.
    Element* group = NewItem(1);
    Element* pending = NewItem(1);
    Element* block = NewItem(1);
    library->AddSeamLinePairGroup(group);
    library->AddPendingSeamLinePairGroup(pending);
    library->AddPatternBlock(block);
    library->ReleaseSeamLinePairGroup(group);
    library->ReleaseSecondListSeamGroup(pending);
    library->ReleasePatternBlock(block);
    EXPECT_TRUE(library->GetSewingGroups().empty());
    EXPECT_TRUE(library->GetPendingSewingGroups().empty());
    EXPECT_TRUE(library->GetPatternBlocks().empty());

    auto* head = new ButtonHeadStyle;
    head->SetReferCount(1);
    library->GetButtonHeadStyles().push_back(head);
    library->ReleaseButtonHeadStyle(head);
    EXPECT_TRUE(library->GetButtonHeadStyles().empty());
    // The test's own reference goes before the document is cleared.
    shared->SetReferCount(0);
}

// Inside a batch, nested or not, releases only drop references; the last
// batch to end purges as each release would have.
TEST(LibrarySetters, ABatchOfReleasesPurgesOnceItEnds)
{
    Library* library = Library::GetInstance();
    // After the releases below, this pattern is left with 1 reference, while the other pattern and
    // the group drop to 0.
    Element* kept = NewItem(2);
    Element* released = NewItem(1);
    Element* group = NewItem(1);
    library->AddPattern(kept);
    library->AddPattern(released);
    library->AddSeamLinePairGroup(group);
    library->GetMaterials().push_back(new Material);
    {
        const PatternReleaseBatch outer;
        {
            const PatternReleaseBatch inner;
            library->ReleasePattern(kept);
            library->ReleasePattern(released);
            library->ReleaseSeamLinePairGroup(group);
        }
        // Checked after the inner batch ended but while the outer is open: ending a nested batch
        // must not purge, so everything is still listed.
        EXPECT_EQ(library->GetPatterns().size(), 2u);
        EXPECT_EQ(library->GetSewingGroups().size(), 1u);
        EXPECT_EQ(library->GetMaterials().size(), 1u);
        // Has to be read before the outer batch ends, because the purge then removes this pattern.
        EXPECT_EQ(released->GetReferCount(), 0u);
    }
    EXPECT_EQ(library->GetPatterns().size(), 1u);
    EXPECT_EQ(library->GetPatterns().front(), kept);
    EXPECT_TRUE(library->GetSewingGroups().empty());
    EXPECT_TRUE(library->GetMaterials().empty());

    // A batch without releases purges nothing.
    library->GetMaterials().push_back(new Material);
    {
        const PatternReleaseBatch idle;
    }
    // The material has no user and would go in any purge, so its survival shows that none ran.
    EXPECT_EQ(library->GetMaterials().size(), 1u);
    kept->SetReferCount(0);
}

TEST(LibrarySetters, ReleasingAStyleRebuildsItsListedView)
{
    Library* library = Library::GetInstance();
    library->SetPuckeringStore(std::make_unique<PuckeringPropertyLibrary>(true));
    auto* kept = new PuckeringProperty("Kept");
    auto* released = new PuckeringProperty("Released");
    kept->SetReferCount(1);
    released->SetReferCount(1);
    library->GetPuckeringStore()->push_back(kept);
    library->GetPuckeringStore()->push_back(released);
    // The listed view is separate from the store, and adding to the store directly doesn't update
    // it, so it is built by hand here.
    library->RebuildListedPuckeringStyles();
    ASSERT_EQ(library->GetListedPuckeringStyles().size(), 2u);

    // No rebuild is called after this. The release has to do it itself, or the view would still
    // list the style that left the store.
    library->ReleasePuckeringStyle(released);
    ASSERT_EQ(library->GetPuckeringStore()->size(), 1u);
    ASSERT_EQ(library->GetListedPuckeringStyles().size(), 1u);
    EXPECT_EQ(library->GetListedPuckeringStyles()[0], kept);
    kept->SetReferCount(0);
}

TEST(LibrarySetters, TheWebcamTextureGivesBackItsReference)
{
    Library* library = Library::GetInstance();
    // With no webcam texture set, the release must do nothing.
    library->ReleaseWebcamTexture();
    auto* texture = new Texture("webcam");
    // Stands for the webcam's own reference. Setting and then releasing the texture takes the
    // count from 1 to 0, so the setter is not expected to add one.
    texture->SetReferCount(1);
    library->AppendTexture(texture);
    // Nothing refers to this image, so its removal shows that releasing the webcam texture also
    // purges unused images.
    library->GetImages().push_back(new Image("unused.png"));
    library->SetWebcamTexture(texture);
    library->ReleaseWebcamTexture();
    EXPECT_EQ(library->GetWebcamTexture(), nullptr);
    EXPECT_EQ(texture->GetReferCount(), 0u);
    EXPECT_TRUE(library->GetImages().empty());
}
