#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Source/Avatar/SkinController.h"
#include "Source/Cloth/ClothPinGroups.h"
#include "Source/Common/MessagePresenter.h"
#include "Source/Ingredient/AnimationController.h"
#include "Source/Ingredient/ArticulatedBodyAnimation.h"
#include "Source/Ingredient/AvatarRoot.h"
#include "Source/Ingredient/AvatarTapeSource.h"
#include "Source/Ingredient/ButtonStyleBase.h"
#include "Source/Ingredient/ClothControllerFactory.h"
#include "Source/Ingredient/Element.h"
#include "Source/Ingredient/Library.h"
#include "Source/Ingredient/MaterialUsers.h"
#include "Source/Ingredient/Services.h"
#include "Source/PatternEditor/DocumentMaterialUsers.h"
#include "Source/PatternEditor/Shape2DServices.h"
#include "support/FakePatternEditor.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::CastFakePatternEditor;
using QuilvanixTest::FakePatternEditor;
using QuilvanixTest::FakePatternEditorItems;

namespace {

class NoTapes : public AvatarTapeSource {
public:
    void CollectTapeVertexCounts(std::vector<unsigned int>&) const override {}
};

class NoCloth : public ClothControllerFactory {
public:
    void RenumberGarmentTree(ClothItems*, bool) override {}
    void CollectCollisionObjects(Controller*, std::vector<Mesh*>&) const override {}
    void DeleteClothController(bool) override {}
    Controller* CreateClothController(ClothItems*, const std::vector<Mesh*>&, const DeforQuilvaneProperty&,
                                      bool) override
    {
        return nullptr;
    }
    void SetUpClothController(Controller*, ClothItems*, Transformer3D*) override {}
};

int hookCalls = 0;

ButtonStyleBase* CountingStyleReader(const QString&, bool, bool)
{
    ++hookCalls;
    return nullptr;
}

bool CountingUpdate(PatternEditor*, int, int)
{
    ++hookCalls;
    return true;
}

void CountingSceneReset(PatternEditor*)
{
    ++hookCalls;
}

} // namespace

TEST(Services, EveryInstallPointIsListedOnceWithWhoInstallsItOrWhatItWaitsFor)
{
    std::set<std::string> names;
    for (const ServiceEntry& entry : GetServices()) {
        SCOPED_TRACE(entry.name);
        EXPECT_TRUE(names.insert(entry.name).second) << "listed twice";
        EXPECT_NE(std::string(entry.provider), "");
        // Only what goes with the Library or the process has no reset of its
        // own: the main frame's forwards, the document hooks, the render
        // layer's context query.
        const std::string name = entry.name;
        const bool withoutReset = name.starts_with("MainFrameBase::") || name == "SetDocumentHooks"
                                  || name == "Library::SetGLContextQuery";
        EXPECT_EQ(entry.reset == nullptr, withoutReset);
    }
}

TEST(Services, ResetServicesEmptiesEveryInstallPoint)
{
    QuilvanixTest::RecordingMessagePresenter presenter;
    NoTapes tapes;
    NoCloth cloth;
    Shape2DServices shapeServices;
    SetMessagePresenter(&presenter);
    SetButtonLikeElementTest([](const Element*) { return true; });
    SetButtonStyleReader(&CountingStyleReader);
    SetAvatarTapeSource(&tapes);
    InstallAvatarSkinQueries();
    // Real skin controllers answer for themselves; the installed queries
    // serve other kinds of skin, and the reset takes those answers away.
    AvatarSkinQueries answering;
    answering.jointCount = [](const Controller*) { return 5u; };
    SetAvatarSkinQueries(answering);
    Controller plainSkin;
    ASSERT_EQ(GetAvatarSkinQueries().jointCount(&plainSkin), 5u);
    SetClothControllerFactory(&cloth);
    SetShape2DServices(&shapeServices);
    SetShapeLineColorSource([](ShapeLineColorKind) { return vec3(1, 0, 1); });
    SetPatternEditorCast(&CastFakePatternEditor);
    SetPatternEditorItemsQuery(&FakePatternEditorItems);
    SetPatternEditorUpdate(&CountingUpdate);
    SetPatternEditorSceneReset(&CountingSceneReset);
    InstallDocumentMaterialUsers();
    InstallClothPinGroups();
    AnimationController::SetAnimationMaker([](int) -> Animation* { return new ArticulatedBodyAnimation(QString()); });
    Library* library = Library::GetInstance();
    FakePatternEditor editor;
    library->GetDocumentRoot().AddChild(&editor);
    ASSERT_NE(library->GetPatternEditor(), nullptr);

    ResetServices();

    EXPECT_EQ(GetMessagePresenter(), nullptr);
    Element element;
    EXPECT_FALSE(IsButtonLikeElement(&element));
    EXPECT_EQ(ReadButtonStyle(QStringLiteral("style.btn"), true, false), nullptr);
    EXPECT_EQ(GetAvatarTapeSource(), nullptr);
    EXPECT_EQ(GetAvatarSkinQueries().jointCount(&plainSkin), 0u);
    EXPECT_EQ(GetClothControllerFactory(), nullptr);
    EXPECT_EQ(GetShape2DServices(), nullptr);
    EXPECT_EQ(GetMaterialUsers(), nullptr);
    EXPECT_EQ(GetPinGroupAccess(), nullptr);
    EXPECT_EQ(AnimationController::MakeAnimation(AnimationController::kCameraFileType), nullptr);
    EXPECT_FLOAT_EQ(GetShapeLineColor(ShapeLineColorKind::PatternOutline).x, 0.2f);
    EXPECT_EQ(library->GetPatternEditor(), nullptr);
    // The editor's other hooks are gone too, though a cast is installed again.
    SetPatternEditorCast(&CastFakePatternEditor);
    ASSERT_NE(library->GetPatternEditor(), nullptr);
    EXPECT_EQ(library->GetPatternEditorItems(), nullptr);
    EXPECT_FALSE(library->MarkCurrentPatternModified(1, 0, false));
    library->ResetAnimationsAndViews();
    EXPECT_EQ(hookCalls, 0);
    editor.DetachFromParent();
}
