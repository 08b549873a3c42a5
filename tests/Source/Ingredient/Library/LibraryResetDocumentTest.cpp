// The reset to a new document: everything the document held goes, the
// defaults of a fresh one come back, and the Library, the main frame and the
// pattern editor stay.
#include <memory>

#include <QImage>

#include <gtest/gtest.h>

#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/ClothControllerFactoryImpl.h"
#include "Source/Ingredient/Animation/AnimationController.h"
#include "Source/Ingredient/Animation/WindController.h"
#include "Source/Ingredient/Avatar/AvatarManagerBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/FileRecord.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/Ingredient/SceneGraph/SceneProp.h"
#include "Source/Ingredient/Simulate/ClothControllerFactory.h"
#include "Source/Ingredient/Simulate/SimulationProperties.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Editor/SketchEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/Garment/Coordination.h"
#include "Source/PatternEditor/Stitch/PuckeringPropertyLibrary.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"
#include "support/AnimationProbe.h"
#include "support/SewnPatterns.h"
#include "tests/Source/PatternEditor/Editor/Editor2DFixtures.h"
#include "tests/Source/PatternEditor/LibraryPatternEditor.h"

using namespace Quilvane;

namespace {

// Stands in for the avatars and counts the resets. The arrangement points start out shown, so a
// reset that forgot to hide them would be noticed.
class CountingAvatars : public AvatarManagerBase {
public:
    bool IsShowArrangementPoint() const override { return pointsShown; }
    void SetShowArrangementPoint(bool show) override { pointsShown = show; }
    void RefreshSkinning() override {}
    void ResetAvatars() override { ++resets; }
    bool pointsShown = true;
    int resets = 0;
};

class LibraryResetDocumentTest : public QuilvanixTest::WithFabric {
protected:
    // The factory goes in before the document is initialised. InitializeDocument then sets up the
    // defaults, so that FillDocument adds to a complete document and not to an empty one.
    void SetUp() override
    {
        QuilvanixTest::WithFabric::SetUp();
        InstallClothControllerFactory();
        library = Library::GetInstance();
        library->InitializeDocument();
    }
    // The order counts: the factory deletes the cloth controller while the editor it was built
    // from still has its patterns, then the editor is emptied, and only then is the factory itself
    // removed.
    void TearDown() override
    {
        if (ClothControllerFactory* factory = GetClothControllerFactory())
            factory->DeleteClothController(false);
        garment.editor.ClearEditor();
        garment.editor.ClothItems::ReleaseAll();
        SetClothControllerFactory(nullptr);
    }

    // What a worked-on document holds: a garment simulated as cloth, wind,
    // the simulation properties in the 3D tree, a prop, an animation, a
    // collision plane, a sketch, a second colourway and fabric, records of
    // the opened files.
    void FillDocument()
    {
        PatternEditor& editor = garment.editor;
        // release hands the pattern over to the editor, so nothing here deletes it.
        editor.AddPattern(QuilvanixTest::MakeSquarePattern(100.0f).release(), false, nullptr);
        auto* cloth = new ClothController(editor, {}, DeforQuilvaneProperty());
        // Each controller is entered twice, with the library and in the 3D tree. The reset has to
        // take it out of both, or the tree would keep a pointer to a deleted controller.
        library->AddController(cloth);
        scene.GetSimulationRoot()->AddController(cloth);
        auto* wind = new WindController();
        library->AddController(wind);
        scene.GetSimulationRoot()->AddController(wind);
        // The properties belong to the library and are only hung into the tree. The reset must
        // detach them, not delete them, and the test later checks that their parent is null.
        scene.GetSimulationRoot()->AddSceneObject(&library->GetSimulationProperties());

        auto* propRoot = new Transformer3D(QStringLiteral("Scene Prop"));
        scene.AddToSimulationRoot(propRoot);
        // The prop is filed under the ID of its own transformer. SetSceneProp must come first,
        // because looking up an unknown ID gives null and there would be no entry to link the
        // transformer to.
        library->SetSceneProp(propRoot->GetID(), QStringLiteral("/props/chair.obj"));
        library->GetScenePropById(propRoot->GetID())->SetTransformer(propRoot);

        library->GetAnimationController()->AddAnimationAt(new QuilvanixTest::ProbeAnimation(0.0f, 2.0f), 0.0f, true,
                                                          false);
        // This plane is the second collider: the test counts 2 before the reset and 1 after it.
        scene.AddCollisionPlane(vec3(0.0f, 0.0f, 500.0f), vec3(0.0f, 0.0f, -1.0f));
        library->AddSketchEditor(new SketchEditor());
        library->GetColorwaysRef().emplace_back(QStringLiteral("Colorway B"), QImage(), 0);
        library->AddFabric(std::make_shared<Fabric>(), false, false);
        library->GetFileRecord(Library::kProjectFileRecord)->SetFromPath(QStringLiteral("/work/shirt.zprj"));
        library->SetProjectLoadFlag(0, true);
    }

    Library* library = nullptr;
    QuilvanixTest::LibraryPatternEditor garment;
    SceneGraph scene;
};

TEST_F(LibraryResetDocumentTest, TheDocumentAfterTheResetEqualsAFreshOne)
{
    FillDocument();
    CountingAvatars avatars;
    library->SetAvatar(&avatars);
    // These checks come before the reset to make sure that there is something to remove; otherwise
    // the later comparisons could pass on a document that was never filled.
    ASSERT_NE(library->GetClothController(), nullptr);
    ASSERT_EQ(library->GetColliders().size(), 2u);
    // The ID is kept, not the pointer: the old root is deleted, and a new one could get the same
    // address, so only differing IDs prove that it was replaced.
    const uint32_t oldSketchRoot = library->GetSketchDesignRoot()->GetID();
    MainFrameBase* frame = library->GetMainFrame();

    library->ResetDocument();

    // The Library, its main frame and the pattern editor live on.
    EXPECT_EQ(Library::GetInstance(), library);
    EXPECT_EQ(library->GetMainFrame(), frame);
    EXPECT_EQ(library->GetPatternEditor(), &garment.editor);

    EXPECT_TRUE(garment.editor.GetPatterns().empty());
    EXPECT_EQ(library->GetClothController(), nullptr);
    EXPECT_EQ(library->GetWindController(), nullptr);
    EXPECT_TRUE(library->GetControllers().empty());
    // The 3D tree holds nothing the document deleted.
    EXPECT_TRUE(scene.GetSimulationRoot()->GetControllers().empty());
    // Both the simulation properties and the transformer of the prop were in the tree, and neither
    // may remain.
    EXPECT_TRUE(scene.GetSimulationRoot()->GetSceneObjects().empty());
    EXPECT_EQ(library->GetSimulationProperties().GetParent(), nullptr);
    EXPECT_EQ(library->GetScenePropCount(), 0);
    EXPECT_EQ(library->GetAnimationController()->GetInstanceCount(), 0u);
    EXPECT_EQ(library->GetColliders().size(), 1u);
    EXPECT_EQ(library->GetSketchEditorCount(), 0);
    EXPECT_EQ(library->GetCurrentSketchEditor(), nullptr);

    // The defaults of a fresh document.
    ASSERT_EQ(library->GetColorways().size(), 1u);
    EXPECT_EQ(library->GetColorways()[0].GetName(), "Colorway A");
    EXPECT_EQ(library->GetCurrentColorwayIndex(), 0);
    ASSERT_EQ(library->GetFabricCount(), 1);
    EXPECT_EQ(library->GetCurrentFabric(), library->GetFabric(0));
    EXPECT_EQ(library->GetListedFabrics().size(), 1u);
    ASSERT_EQ(library->GetTopStitchStore()->size(), 1u);
    // A count of one shows that the default style is held once, with no reference left over from
    // the document before. The same goes for the puckering style below.
    EXPECT_EQ(library->GetListedTopStitchStyles().front()->GetReferCount(), 1u);
    ASSERT_EQ(library->GetPuckeringStore()->size(), 1u);
    EXPECT_EQ(library->GetListedPuckeringStyles().front()->GetReferCount(), 1u);
    Transformer3D* sketchRoot = library->GetSketchDesignRoot();
    ASSERT_NE(sketchRoot, nullptr);
    EXPECT_NE(sketchRoot->GetID(), oldSketchRoot);
    EXPECT_EQ(sketchRoot->GetName(), "2D Sketch Design");
    EXPECT_EQ(sketchRoot->GetParent(), &library->GetDocumentRoot());
    // A record without a file holds the text NULL as its path, not an empty string, so code that
    // tests for an empty path would take it as set.
    EXPECT_EQ(library->GetFileRecord(Library::kProjectFileRecord)->path, "NULL");
    EXPECT_FALSE(library->GetProjectLoadFlag(0));
    EXPECT_EQ(avatars.resets, 1);
    EXPECT_FALSE(avatars.pointsShown);
    // The avatars are a local of this test, so the library must forget them before they go out of
    // scope.
    library->SetAvatar(nullptr);
}

// The second reset starts from a document that already has its defaults. It must replace them, as
// adding a new set would leave two colourways, fabrics and styles.
TEST_F(LibraryResetDocumentTest, ResettingTwiceLeavesOneOfEachDefault)
{
    FillDocument();
    library->ResetDocument();
    library->ResetDocument();
    EXPECT_EQ(library->GetColorways().size(), 1u);
    EXPECT_EQ(library->GetFabricCount(), 1);
    EXPECT_EQ(library->GetTopStitchStore()->size(), 1u);
    // The document root holds the pattern editor and one sketch root.
    EXPECT_EQ(library->GetDocumentChildren().size(), 2u);
}

// Shows what a reference count does in the reset: a controller with an outside reference loses its
// role as the wind but stays in the list, where its holder can still use it.
TEST_F(LibraryResetDocumentTest, AControllerSomeoneStillHoldsIsNotDeletedUnderIt)
{
    auto* wind = new WindController();
    library->AddController(wind);
    wind->IncreaseReferCount();

    library->ResetDocument();
    // No longer the document's wind, but alive for its holder.
    ASSERT_EQ(library->GetControllers().size(), 1u);
    EXPECT_EQ(library->GetControllers()[0], wind);
    EXPECT_EQ(library->GetWindController(), nullptr);
    // Gives back the reference taken above, which was the only thing that kept the controller from
    // going in the reset.
    wind->DecreaseReferCount();
}

} // namespace
