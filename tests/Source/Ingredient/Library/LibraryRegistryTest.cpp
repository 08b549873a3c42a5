/*
 * Checks the bookkeeping of Library's Add methods: which slot or list an item lands in, whether
 * null and duplicates are refused, and what adding does to the selection. Items differ in who
 * keeps them: some are made with new and left to the library, others stay with the test and are
 * only referenced or counted. Where the test keeps them, the library must be destroyed or must
 * give back its references before they go.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/Ingredient/SceneGraph/Arrangement.h"
#include "Source/Ingredient/SceneGraph/Pan.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/PatternEditor/Editor/SketchEditor.h"
#include "Source/PatternEditor/Sewing/SeamAllowanceProperty.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;

// The type code is read when the controller is added, so SetType has to come first. The skin
// controller fills neither slot but is still listed, which makes three controllers in the end.
TEST(LibraryRegistry, ControllersBecomeClothOrWindByTheirTypeCode)
{
    Library* library = Library::GetInstance();
    auto* skin = new Controller;
    skin->SetType(ELEMENT_SKIN_CONTROLLER);
    library->AddController(skin);
    EXPECT_EQ(library->GetClothController(), nullptr);
    EXPECT_EQ(library->GetWindController(), nullptr);

    auto* wind = new Controller;
    wind->SetType(ELEMENT_WIND_CONTROLLER);
    library->AddController(wind);
    EXPECT_EQ(library->GetWindController(), wind);
    EXPECT_EQ(library->GetClothController(), nullptr);

    auto* cloth = new Controller;
    cloth->SetType(ELEMENT_CLOTH_CONTROLLER);
    library->AddController(cloth);
    EXPECT_EQ(library->GetClothController(), cloth);
    EXPECT_EQ(library->GetControllers().size(), 3u);
    EXPECT_TRUE(library->HasDocumentContent());
}

// The Add methods accept null and ignore it, so a caller need not check; a stored null would break
// later walks over the lists.
TEST(LibraryRegistry, NullItemsLeaveEveryListUnchanged)
{
    Library* library = Library::GetInstance();
    library->AddPattern(nullptr);
    library->AddSeamLinePairGroup(nullptr);
    library->AddPendingSeamLinePairGroup(nullptr);
    library->AddPatternBlock(nullptr);
    library->AddMaterial(nullptr);
    library->AddController(nullptr);
    library->AddSketchEditor(nullptr);
    EXPECT_TRUE(library->GetPatterns().empty());
    EXPECT_TRUE(library->GetSewingGroups().empty());
    EXPECT_TRUE(library->GetPendingSewingGroups().empty());
    EXPECT_TRUE(library->GetPatternBlocks().empty());
    EXPECT_TRUE(library->GetMaterials().empty());
    EXPECT_TRUE(library->GetControllers().empty());
    EXPECT_EQ(library->GetSketchEditorCount(), 0);
}

// Adding a material also selects it and takes the selection from the one before.
TEST(LibraryRegistry, ANewMaterialIsTheOnlySelectedOne)
{
    Library* library = Library::GetInstance();
    auto* first = new Material;
    auto* second = new Material;
    library->AddMaterial(first);
    EXPECT_TRUE(first->IsSelected());
    library->AddMaterial(second);
    EXPECT_FALSE(first->IsSelected());
    EXPECT_TRUE(second->IsSelected());
}

TEST(LibraryRegistry, PresetsAreKeptOncePerObjectOrValue)
{
    Library* library = Library::GetInstance();
    auto* allowance = new SeamAllowanceProperty("Narrow");
    library->AddSeamAllowancePreset(allowance);
    // The same object a second time is ignored, so the list does not hold one pointer twice.
    library->AddSeamAllowancePreset(allowance);
    EXPECT_EQ(library->GetSeamAllowancePresets().size(), 1u);

    auto* first = new PuckeringProperty("First");
    // Held by a unique_ptr because the library will refuse it: a refused preset stays with the
    // caller.
    auto equal = std::make_unique<PuckeringProperty>(*first);
    equal->SetName("Second");
    // The two differ in name only, so equality leaves the name out. The refusal below relies on
    // this.
    ASSERT_TRUE(*first == *equal);
    EXPECT_TRUE(library->AddPuckeringPreset(first));
    EXPECT_FALSE(library->AddPuckeringPreset(equal.get()));
    ASSERT_EQ(library->GetPuckeringPresets().size(), 1u);
    EXPECT_EQ(library->GetPuckeringPresets().front(), first);
}

// Two styles of the same name count as equal, so only the first is taken and gets a reference; the
// refused one stays at 0. Destroying the library lowers the count from 1 to 0 without deleting the
// style, which the test still owns and reads.
TEST(LibraryRegistry, TopStitchPresetsHoldAReferenceUntilTheDocumentGoes)
{
    auto preset = std::make_unique<TopStitchStyleProperty>("Satin");
    TopStitchStyleProperty equal("Satin");
    Library* library = Library::GetInstance();
    EXPECT_TRUE(library->AddTopStitchPreset(preset.get()));
    EXPECT_FALSE(library->AddTopStitchPreset(&equal));
    EXPECT_EQ(preset->GetReferCount(), 1u);
    EXPECT_EQ(equal.GetReferCount(), 0u);
    Library::DestroyInstance();
    EXPECT_EQ(preset->GetReferCount(), 0u);
}

// The single selection spans both kinds: a second pan deselects the first, and an arrangement
// deselects the pan.
TEST(LibraryRegistry, PansAndArrangementsAreSelectedAlone)
{
    Library* library = Library::GetInstance();
    Pan first;
    Pan second;
    second.SetName("Left_Hand");
    library->AddPan(&first);
    library->AddPan(&second);
    EXPECT_FALSE(first.IsSelected());
    EXPECT_TRUE(second.IsSelected());
    // The search ignores case, so left_hand finds Left_Hand; a name that no pan has gives null.
    EXPECT_EQ(library->FindPanByName("left_hand"), &second);
    EXPECT_EQ(library->FindPanByName("Right_Hand"), nullptr);

    Arrangement arrangement;
    library->AddArrangement(&arrangement);
    EXPECT_FALSE(second.IsSelected());
    std::vector<Arrangement*> selected;
    library->CollectSelectedArrangements(selected);
    EXPECT_EQ(selected, std::vector<Arrangement*>{&arrangement});
    library->SetArrangementsState(1);
    EXPECT_EQ(arrangement.GetActiveMark(), 1);
    // Pans and arrangement live on the stack, so the library that points to them has to go before
    // they do.
    Library::DestroyInstance();
}

TEST(LibraryRegistry, SketchEditorsHangUnderTheDocumentRootAndBecomeCurrent)
{
    Library* library = Library::GetInstance();
    auto* editor = new SketchEditor;
    library->AddSketchEditor(editor);
    EXPECT_EQ(library->GetCurrentSketchEditor(), editor);
    EXPECT_EQ(editor->GetParent(), &library->GetDocumentRoot());
    EXPECT_EQ(library->GetSketchEditor(0), editor);
    // One editor makes 0 the only valid index. One past the end and a negative index both give
    // null.
    EXPECT_EQ(library->GetSketchEditor(1), nullptr);
    EXPECT_EQ(library->GetSketchEditor(-1), nullptr);
}

// Positions follow the ID and not the order of adding: 7 is added before 3, yet 3 stands at
// position 0. A position past the end gives the ID 0.
TEST(LibraryRegistry, ScenePropsByElementID)
{
    Library* library = Library::GetInstance();
    library->SetSceneProp(7, "/props/chair.obj");
    library->SetSceneProp(3, "/props/table.obj");
    EXPECT_EQ(library->GetScenePropCount(), 2);
    EXPECT_EQ(library->GetScenePropIdAt(0), 3u);
    EXPECT_EQ(library->GetScenePropIdAt(1), 7u);
    EXPECT_EQ(library->GetScenePropIdAt(2), 0u);
    ASSERT_NE(library->GetScenePropById(7), nullptr);

    // An unknown ID gets an empty entry, which names no ID.
    EXPECT_EQ(library->GetScenePropById(5), nullptr);
    EXPECT_EQ(library->GetScenePropCount(), 3);
    // The entry for 5 sorts between 3 and 7, so position 1, which gave 7 before the lookup, now
    // gives 0. Asking for an unknown ID thus shifts positions, which matters to a loop that mixes
    // both kinds of access.
    EXPECT_EQ(library->GetScenePropIdAt(1), 0u);
}

// What counts for a style is its reference count, not whether it is listed. Of the three, the one
// without a reference goes; the unlisted one has a reference and stays in the store, but is not
// offered in the list.
TEST(LibraryRegistry, PurgeAfterImportDropsUnusedStylesAndRenderItems)
{
    Library* library = Library::GetInstance();
    auto store = std::make_unique<TopStitchStylePropertyLibrary>(true);
    auto* used = new TopStitchStyleProperty("Used");
    used->IncreaseReferCount();
    store->push_back(used);
    auto* unlisted = new TopStitchStyleProperty("Unlisted");
    unlisted->IncreaseReferCount();
    unlisted->SetListed(false);
    store->push_back(unlisted);
    store->push_back(new TopStitchStyleProperty("Imported, unused"));
    library->SetTopStitchStore(std::move(store));
    library->AppendTexture(new Texture("unused.png"));

    library->PurgeAfterImport();
    EXPECT_EQ(library->GetTopStitchStore()->size(), 2u);
    ASSERT_EQ(library->GetListedTopStitchStyles().size(), 1u);
    EXPECT_EQ(library->GetListedTopStitchStyles().front(), used);
    EXPECT_TRUE(library->GetTextures().empty());
    // Gives back the two references that the test took to keep the styles through the purge.
    used->DecreaseReferCount();
    unlisted->DecreaseReferCount();
}
