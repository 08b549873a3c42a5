#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Simulation/Base/KqVariant.h"
#include "Source/Cloth/Trim/ZipperSliderInfo.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Image.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/Ingredient/Trim/ButtonHeadStyle.h"
#include "Source/Ingredient/Trim/ButtonHoleStyle.h"
#include "Source/Ingredient/Trim/ButtonStyleLibrary.h"
#include "Source/PatternEditor/Editor/SketchEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/PuckeringPropertyLibrary.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::ExpectAssertions;

namespace {

const QString kNoLeakLine = "Library::Clear() called (No memory leak occurred until this time).\n";

// A document item that holds references of other items while it lives, as
// patterns hold their materials and lines their styles.
class Holder : public Element {
public:
    explicit Holder(std::vector<Element*> held) : held(std::move(held))
    {
        for (Element* element : this->held)
            element->IncreaseReferCount();
    }
    ~Holder() override
    {
        for (Element* element : held)
            element->DecreaseReferCount();
    }

private:
    std::vector<Element*> held;
};

class RecordingMainFrame : public MainFrameBase {
public:
    void ResetView3DTool() override { ++toolResets; }
    void Repaint3DWidget() override { ++repaints; }
    int toolResets = 0;
    int repaints = 0;
};

// Texture -> image chain held by a material: the purge of materials must
// free the texture and then the image in the same call.
struct RenderChain {
    Material* material;
    Texture* texture;
    Image* image;
};

RenderChain AddRenderChain(Library* library)
{
    auto* image = new Image("cloth.png");
    auto* texture = new Texture("cloth.png");
    texture->SetImage(image);
    auto* material = new Material;
    material->AddTexture(texture);
    library->GetImages().push_back(image);
    library->AppendTexture(texture);
    library->AddMaterial(material);
    return {material, texture, image};
}

std::vector<uint32_t> Ids(const ElementVector<Element*>& list)
{
    std::vector<uint32_t> ids;
    for (const Element* element : list)
        ids.push_back(element->GetID());
    return ids;
}

} // namespace

TEST(LibraryPurge, DeletesOnlyUnreferencedItemsKeepingTheOrder)
{
    Library* library = Library::GetInstance();
    ElementVector<Element*>& patterns = library->GetPatterns();
    std::vector<uint32_t> kept;
    for (int i = 0; i < 6; ++i) {
        auto* pattern = new Element;
        if (i % 2 == 0) {
            pattern->IncreaseReferCount();
            kept.push_back(pattern->GetID());
        }
        library->AddPattern(pattern);
    }

    library->PurgePatternsAndMaterials();
    EXPECT_EQ(Ids(patterns), kept);
    // Idempotent: nothing is unreferenced any more.
    library->PurgePatternsAndMaterials();
    EXPECT_EQ(Ids(patterns), kept);

    for (Element* pattern : patterns)
        pattern->DecreaseReferCount();
    library->PurgePatternsAndMaterials();
    EXPECT_TRUE(patterns.empty());
}

TEST(LibraryPurge, MaterialsBeforeTexturesBeforeImagesInOneCall)
{
    Library* library = Library::GetInstance();
    const RenderChain chain = AddRenderChain(library);
    EXPECT_EQ(chain.texture->GetReferCount(), 1u);
    EXPECT_EQ(chain.image->GetReferCount(), 1u);

    library->PurgeMaterialsAndTextures();
    EXPECT_TRUE(library->GetMaterials().empty());
    EXPECT_TRUE(library->GetTextures().empty());
    EXPECT_TRUE(library->GetImages().empty());
}

TEST(LibraryPurge, TexturePurgeKeepsWhatAMaterialStillHolds)
{
    Library* library = Library::GetInstance();
    const RenderChain chain = AddRenderChain(library);
    chain.material->IncreaseReferCount();

    library->PurgeUnreferencedTextures();
    library->PurgeUnreferencedItems();
    ASSERT_EQ(library->GetMaterials().size(), 1u);
    EXPECT_EQ(library->GetTextures().size(), 1u);
    EXPECT_EQ(library->GetImages().size(), 1u);

    chain.material->DecreaseReferCount();
    library->PurgeUnreferencedItems();
    EXPECT_TRUE(library->GetImages().empty());
}

TEST(LibraryPurge, AnItemFreedEarlierInThePassFreesALaterOneOfTheSameList)
{
    Library* library = Library::GetInstance();
    auto* later = new Material;
    auto* holder = new Holder({later});
    // The holder stands first, so its deletion leaves `later` unreferenced
    // before the walk reaches it.
    library->GetPatterns().push_back(holder);
    library->GetPatterns().push_back(later);
    library->PurgePatternsAndMaterials();
    EXPECT_TRUE(library->GetPatterns().empty());
}

TEST(LibraryPurge, ButtonStylePurgeClearsTheBorrowingListsAndTheCurrentStyle)
{
    Library* library = Library::GetInstance();
    auto* kept = new ButtonHeadStyle;
    kept->IncreaseReferCount();
    auto* dropped = new ButtonHeadStyle;
    library->AddButtonHeadStyle(kept, false, false);
    library->AddButtonHeadStyle(dropped, false, false);
    bool found = false;
    ASSERT_EQ(library->GetButtonHeadStyleAt(1, found), dropped);

    library->PurgeButtonHeadStylesAndDependents();
    ASSERT_EQ(library->GetButtonHeadStyles().size(), 1u);
    EXPECT_EQ(library->GetListedButtonHeadStyles().size(), 1u);
    EXPECT_EQ(library->GetListedButtonHeadStyles().front(), kept);
    kept->DecreaseReferCount();
}

TEST(LibraryPurge, StoresKeepTheirListedViewsInStep)
{
    Library* library = Library::GetInstance();
    auto store = std::make_unique<TopStitchStylePropertyLibrary>(true);
    auto* used = new TopStitchStyleProperty("Used");
    used->IncreaseReferCount();
    store->push_back(used);
    store->push_back(new TopStitchStyleProperty("Unused"));
    library->SetTopStitchStore(std::move(store));
    library->RebuildListedTopStitchStyles();
    ASSERT_EQ(library->GetListedTopStitchStyles().size(), 2u);

    library->PurgeTopStitchStyles();
    ASSERT_EQ(library->GetListedTopStitchStyles().size(), 1u);
    EXPECT_EQ(library->GetListedTopStitchStyles().front(), used);
    used->DecreaseReferCount();
}

TEST(LibraryPurge, APurgedControllerIsNoLongerTheClothOrTheWind)
{
    Library* library = Library::GetInstance();
    auto* cloth = new Controller;
    cloth->SetType(ELEMENT_CLOTH_CONTROLLER);
    auto* wind = new Controller;
    wind->SetType(ELEMENT_WIND_CONTROLLER);
    wind->IncreaseReferCount();
    library->AddController(cloth);
    library->AddController(wind);

    library->PurgeUnreferencedItems();
    EXPECT_EQ(library->GetClothController(), nullptr);
    EXPECT_EQ(library->GetWindController(), wind);
    wind->DecreaseReferCount();
}

TEST(LibraryClear, EmptyDocumentLogsNoLeak)
{
    Library* library = Library::GetInstance();
    library->Clear();
    EXPECT_EQ(library->GetLeakLog(), kNoLeakLine);
    EXPECT_TRUE(QuilvanixTest::ListBugReports().isEmpty());
}

TEST(LibraryClear, HeadlessExitWithAFilledDocumentLeavesNoLeakRecord)
{
    Library* library = Library::GetInstance();
    ASSERT_EQ(library->GetMainFrame(), nullptr);
    QuilvanixTest::RecordingReportSender* sender = QuilvanixTest::InstallRecordingReportSender();
    library->InitPlugIns(0);
    library->InitializeDocument();

    // Fabrics, styles held by a pattern, a default button, render items and
    // the presets that hold references of their own.
    auto fabric = std::make_shared<Fabric>();
    library->AddFabric(fabric, false, false);
    TopStitchStylePropertyLibrary* store = library->GetTopStitchStore();
    ASSERT_NE(store, nullptr);
    auto* topStitch = new TopStitchStyleProperty("Satin");
    store->push_back(topStitch);
    library->RebuildListedTopStitchStyles();
    auto* defaultButton = new ButtonHeadStyle;
    defaultButton->SetDefaultStyle(true);
    defaultButton->IncreaseReferCount();
    library->AddButtonHeadStyle(defaultButton, false, false);
    const RenderChain chain = AddRenderChain(library);
    library->AddPattern(new Holder({topStitch, library->GetTopStitchStore()->front(), chain.material, defaultButton}));
    library->AddTopStitchPreset(topStitch);
    library->AddPuckeringPreset(new PuckeringProperty("Preset"));
    library->AddSketchEditor(new SketchEditor);

    ExpectAssertions guard;
    library->Clear();
    EXPECT_TRUE(library->GetLeakRecords().empty()) << library->GetMemoryLeakReport().toStdString();
    EXPECT_EQ(guard.Count(), 0);
    EXPECT_TRUE(sender->reports.empty());
    EXPECT_TRUE(QuilvanixTest::ListBugReports().isEmpty());
    EXPECT_TRUE(library->GetLeakLog().startsWith(kNoLeakLine));
    EXPECT_EQ(library->GetTopStitchStore(), nullptr);
    EXPECT_TRUE(library->GetFabrics().empty());
    EXPECT_EQ(library->GetCurrentFabric(), nullptr);
    EXPECT_EQ(library->GetSketchEditorCount(), 0);
    EXPECT_EQ(library->GetDefaultMaterial(), nullptr);
}

TEST(LibraryClear, AStyleStillHeldAtClearingIsReportedWithoutStoppingTheClearing)
{
    Library* library = Library::GetInstance();
    library->InitializeDocument();
    // Someone outside the document keeps the default style.
    library->GetTopStitchStore()->front()->IncreaseReferCount();

    ExpectAssertions guard;
    library->Clear();
    ASSERT_EQ(guard.Count(), 1);
    EXPECT_TRUE(guard.Failures()[0].message.contains("Element Memory Leak"));
    EXPECT_EQ(library->GetLeakRecords().size(), 1u);
    // The later steps still ran.
    EXPECT_EQ(library->GetSketchDesignRoot(), nullptr);
    EXPECT_EQ(library->GetPuckeringStore(), nullptr);
    Library::DestroyInstance();
}

TEST(LibraryClear, LeakBeforeClearingIsLoggedAsSuch)
{
    Library* library = Library::GetInstance();
    library->AddLeakRecord("Source/Ingredient/Element.cpp", 102, "leak");
    ExpectAssertions guard;
    library->Clear();
    EXPECT_TRUE(library->GetLeakLog().startsWith("Library::Clear() called (Memory leak already occurred).\n"));
    EXPECT_EQ(guard.Count(), 1);
    Library::DestroyInstance();
}

TEST(LibrarySketchEditors, DeleteAllDetachesAndDeletesEveryEditor)
{
    Library* library = Library::GetInstance();
    library->InitializeDocument();
    auto* first = new SketchEditor;
    auto* second = new SketchEditor;
    library->AddSketchEditor(first);
    library->AddSketchEditor(second);
    // One hangs under the sketch-design root, as the sketch reader puts them.
    library->GetSketchDesignRoot()->AddChild(second);
    ASSERT_EQ(library->GetCurrentSketchEditor(), second);

    library->DeleteAllSketchEditors();
    EXPECT_EQ(library->GetSketchEditorCount(), 0);
    EXPECT_EQ(library->GetCurrentSketchEditor(), nullptr);
    EXPECT_TRUE(library->GetSketchDesignRoot()->GetChildren().empty());
    EXPECT_EQ(library->GetDocumentChildren().size(), 1u);
}

TEST(LibrarySketchEditors, WithoutARootOnlyTheListEmpties)
{
    Library* library = Library::GetInstance();
    library->AddSketchEditor(new SketchEditor);
    library->DeleteAllSketchEditors();
    EXPECT_EQ(library->GetSketchEditorCount(), 0);
    EXPECT_TRUE(library->GetDocumentChildren().empty());
}

TEST(LibraryClearSelection, ResetsTheToolAndRepaintsOnlyInAnimationMode)
{
    Library* library = Library::GetInstance();
    RecordingMainFrame frame;
    library->SetMainFrame(&frame);
    Element element;
    element.Select();

    library->ClearSelection();
    EXPECT_FALSE(element.IsSelected());
    EXPECT_EQ(frame.toolResets, 1);
    EXPECT_EQ(frame.repaints, 0);

    library->SetPlayMode(PlayModeAnimation);
    library->ClearSelection();
    EXPECT_EQ(frame.toolResets, 2);
    EXPECT_EQ(frame.repaints, 1);
    library->SetMainFrame(nullptr);
}

TEST(LibraryPresets, ClearingEmptiesEachPresetList)
{
    Library* library = Library::GetInstance();
    library->GetButtonPresets().push_back(std::make_unique<ButtonHeadStyle>());
    library->GetButtonHolePresets().push_back(std::make_unique<ButtonHoleStyle>());
    library->GetZipperSliderPresets().push_back(std::make_unique<ZipperSliderInfo>("a.zsd"));
    library->GetZipperPullerPresets().push_back(std::make_unique<ZipperSliderInfo>("a.zpl"));
    library->ClearButtonPresets();
    library->ClearButtonholePresets();
    library->ClearZipperSliderPresets();
    library->ClearZipperPullerPresets();
    EXPECT_TRUE(library->GetButtonPresets().empty());
    EXPECT_TRUE(library->GetButtonHolePresets().empty());
    EXPECT_TRUE(library->GetZipperSliderPresets().empty());
    EXPECT_TRUE(library->GetZipperPullerPresets().empty());
}

TEST(LibraryClear, ADocumentWrittenAndReadIntoAFreshLibraryClearsWithoutLeaks)
{
    KqVariantArray fabricRecords;
    KqVariantArray topStitchRecords;
    KqVariantArray puckeringRecords;
    {
        Library* library = Library::GetInstance();
        library->InitializeDocument();
        for (const char* name : {"Denim", "Lining"}) {
            auto fabric = std::make_shared<Fabric>();
            fabric->SetFabricName(name);
            fabric->SetUsed(true);
            library->AddFabric(fabric, false, false);
        }
        auto* satin = new TopStitchStyleProperty("Satin");
        satin->SetUsed(true);
        library->GetTopStitchStore()->push_back(satin);
        library->RebuildListedTopStitchStyles();
        auto* ripple = new PuckeringProperty("Ripple");
        ripple->SetIntensity(40);
        ripple->SetUsed(true);
        library->GetPuckeringStore()->push_back(ripple);
        library->RebuildListedPuckeringStyles();

        library->SaveFabricList(fabricRecords);
        library->SaveTopStitchStyleList(topStitchRecords);
        library->SavePuckeringStyleList(puckeringRecords);
        Library::DestroyInstance();
    }
    ASSERT_EQ(fabricRecords.size(), 2u);
    ASSERT_EQ(topStitchRecords.size(), 1u);
    ASSERT_EQ(puckeringRecords.size(), 1u);

    Library* library = Library::GetInstance();
    library->InitializeDocument();
    FabricLibrary loadedFabrics;
    int firstIndex = -1;
    library->LoadFabricList(fabricRecords, QString(), 0, loadedFabrics, false, firstIndex);
    std::vector<TopStitchStyleProperty*> loadedTopStitch;
    library->LoadTopStitchStyleList(topStitchRecords, QString(), 0, loadedTopStitch, false);
    std::vector<PuckeringProperty*> loadedPuckering;
    library->LoadPuckeringStyleList(puckeringRecords, QString(), 0, loadedPuckering, false);
    ASSERT_EQ(loadedFabrics.size(), 2u);
    EXPECT_EQ(loadedFabrics[1]->GetFabricName(), "Lining");
    ASSERT_EQ(loadedTopStitch.size(), 1u);
    EXPECT_EQ(loadedTopStitch[0]->GetName(), "Satin");
    ASSERT_EQ(loadedPuckering.size(), 1u);
    EXPECT_EQ(loadedPuckering[0]->GetIntensity(), 40);

    library->Clear();
    EXPECT_TRUE(library->GetLeakRecords().empty()) << library->GetMemoryLeakReport().toStdString();
    EXPECT_TRUE(library->GetLeakLog().startsWith(kNoLeakLine));
}
