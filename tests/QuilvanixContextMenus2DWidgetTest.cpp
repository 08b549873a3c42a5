// The 2D window's context menus on the real main window: what each adjusts
// from the pattern editor's selection before it pops up, and that a right
// click without a pattern editor is answered without a crash.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "Quilvanix.h"
#include "QuilvanixContextMenus.h"
#include "Source/Cloth/ClothController.h"
#include "Source/GuiBase/AvatarWindowPickingBase.h"
#include "Source/GuiBase/GL/View3DBase.h"
#include "Source/Ingredient/Action/AvatarWindowToolFactory.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Garment/Coordination.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "support/DocumentPatternEditor.h"
#include "support/FreshQuilvanixForm.h"
#include "support/SquarePattern.h"

using namespace Quilvane;

namespace {

// Each test gets a new window, while the pattern editor belongs to the shared library and carries
// over. TearDown therefore has to empty the editor, or the patterns and the selection of one test
// would decide which entries the next one sees.
class QuilvanixMenus2D : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Library::GetPatternEditor answers through these queries, so they have to be in place
        // before the editor is fetched below.
        QuilvanixTest::InstallPatternEditorQueries();
        Library* library = Library::GetInstance();
        // The library outlives the single test. Once a current fabric exists, later tests keep it
        // and do not add another colorway and fabric.
        if (library->GetCurrentFabric() == nullptr) {
            library->GetColorwaysRef().emplace_back(QStringLiteral("Colorway"), QImage(), 0);
            library->AddFabric(std::make_shared<Fabric>(), false, false);
        }
        window = std::make_unique<Quilvanix>();
        editor = library->GetPatternEditor();
        // A failure here skips the test body but not TearDown, which is why TearDown asks again
        // whether the editor is null.
        ASSERT_NE(editor, nullptr);
    }
    void TearDown() override
    {
        if (editor != nullptr) {
            // Tests leave a shape or a pattern as the current one. It is let go first, so the
            // editor does not keep pointing at something that is about to be released.
            editor->SetCurrentShape(nullptr);
            for (Shape2D* pattern : editor->GetPatterns())
                pattern->DetachFromParent();
            editor->ClearEditor();
            // The qualified name calls the ClothItems version directly, even if a derived class
            // overrides it.
            editor->ClothItems::ReleaseAll();
        }
        for (QMenu* menu : window->findChildren<QMenu*>())
            menu->hide();
        window.reset();
        // Puts the queries back for the next test, also when a test that removed them stopped at a
        // failed assertion before restoring them itself.
        QuilvanixTest::InstallPatternEditorQueries();
    }

    // A square at x, in the editor, which owns it from then on.
    Pattern* AddPattern(float x, bool selected)
    {
        // Shifts the square along x and leaves y alone: with x = 200 each corner moves by 200,
        // which sets a second pattern apart from one at 0.
        std::vector<vec2> square;
        for (const vec2& corner : QuilvanixTest::kSquare)
            square.emplace_back(corner.x + x, corner.y);
        auto* pattern = new Pattern(square);
        editor->AddPattern(pattern, false, nullptr);
        // The pattern and its lines are deselected separately, because the menus look at both
        // kinds of selection. Tests then start from nothing selected and add exactly what they
        // need.
        pattern->Deselect();
        for (Line* line : pattern->GetLineList())
            line->Deselect();
        if (selected)
            pattern->Select();
        return pattern;
    }

    // The struct belongs to the window, so a reference to it must not be used after the window is
    // reset.
    const Quilvanix::ContextMenus& Menus() const { return window->GetContextMenus(); }

    std::unique_ptr<Quilvanix> window;
    PatternEditor* editor = nullptr;
};

// The label of the entry is worked out anew whenever the menu is shown. It depends on the pattern
// that has the focus of the 3D picking tool, so the test has to set up a view, a tool and a cloth
// controller around one pattern.
TEST_F(QuilvanixMenus2D, TheFreezeEntryNamesWhatTheFrozenPickedPatternBecomes)
{
    Pattern* pattern = AddPattern(0, true);
    View3DBase* view = window->Get3DView();
    ASSERT_NE(view, nullptr);
    // The 3D picking tool, as the started program has it.
    AvatarWindowToolFactory::InstallInView3D();
    // Comes after the factory is installed, so that the view has a picking tool when it is asked
    // for one below.
    view->SetEditMode(0, true);
    AvatarWindowPickingBase* picking = view->GetPickingTool();
    ASSERT_NE(picking, nullptr);
    std::vector<Mesh*> noMeshes;
    // Built after the pattern was added to the editor it is constructed from.
    ClothController cloth(*editor, noMeshes, DeforQuilvaneProperty());
    Library::GetInstance()->SetClothController(&cloth);
    // The tool knows its focus as an element ID, not as a pointer; 0, set at the end, stands for
    // no focus.
    picking->SetFocusElementId(pattern->GetID());

    pattern->SetFreeze(true);
    window->ShowPatternContextMenu2D(10, 10);
    EXPECT_TRUE(Menus().patternMenu2D->isVisible());
    // The text names what a click would do, not the present state: a frozen pattern offers
    // Unfreeze. The three leading spaces are part of the label.
    EXPECT_EQ(window->actionFreeze_Only_Pattern->text(), QStringLiteral("   Unfreeze"));
    Menus().patternMenu2D->hide();

    pattern->SetFreeze(false);
    window->ShowPatternContextMenu2D(10, 10);
    EXPECT_EQ(window->actionFreeze_Only_Pattern->text(), QStringLiteral("   Freeze"));
    picking->SetFocusElementId(0);
    // The controller is a local object, so the library must let go of its address before the test
    // returns.
    Library::GetInstance()->SetClothController(nullptr);
    View3DBase::SetToolFactory(nullptr);
}

// The entries are hidden with one selected pattern and shown with two. The actions keep that state
// after the menu closes, so the window menu has to make them visible again, although it is a
// different menu.
TEST_F(QuilvanixMenus2D, SymmetrizationNeedsTwoSelectedAndTheWindowMenuShowsEveryPatternEntryAgain)
{
    Pattern* first = AddPattern(0, false);
    Pattern* second = AddPattern(200, false);
    first->Select();
    QAction* entries[] = {window->action_Symmetrization, window->action_SymmetrizationwithSewing,
                          window->action_Instantiation};

    window->ShowPatternContextMenu2D(10, 10);
    for (QAction* action : entries)
        EXPECT_FALSE(action->isVisible()) << action->objectName().toStdString();
    // Neither pattern has a twin or linked copies.
    EXPECT_FALSE(window->action_Remove_Linked_Editing->isVisible());
    Menus().patternMenu2D->hide();

    second->Select();
    window->ShowPatternContextMenu2D(10, 10);
    for (QAction* action : entries)
        EXPECT_TRUE(action->isVisible()) << action->objectName().toStdString();
    Menus().patternMenu2D->hide();

    second->Deselect();
    window->ShowPatternContextMenu2D(10, 10);
    Menus().patternMenu2D->hide();
    // Guards the check that follows: if the entries were still visible at this point, the window
    // menu could pass without having changed anything.
    ASSERT_FALSE(window->action_Symmetrization->isVisible());
    window->ShowPatternWindowContextMenu(10, 10);
    EXPECT_TRUE(Menus().sceneMenu2D->isVisible());
    for (QAction* action : Menus().patternMenu2D->actions())
        EXPECT_TRUE(action->isVisible()) << action->objectName().toStdString();
    // With patterns the lock entries are offered.
    EXPECT_TRUE(window->action_PatternLock->isVisible());
}

// The editor is empty here, the counterpart of the lock check in the test before. The lock entries
// disappear, whereas the template entry is merely greyed out.
TEST_F(QuilvanixMenus2D, TheWindowMenuHidesTheLocksWithoutPatterns)
{
    window->ShowPatternWindowContextMenu(10, 10);
    EXPECT_TRUE(Menus().sceneMenu2D->isVisible());
    for (QAction* action : {window->action_PatternLock, window->action_InnerShapeLock, window->actionLock_All_Graphic})
        EXPECT_FALSE(action->isVisible()) << action->objectName().toStdString();
    // No block template to remove.
    EXPECT_FALSE(window->action_RemoveAllBlockTemplate->isEnabled());
}

// One condition changes at a time: nothing selected, a line of a plain inner shape, the same line
// once the shape is a hole, and finally an outline line with the hole's line deselected.
TEST_F(QuilvanixMenus2D, SeamTapingNeedsASelectedOutlineOrHoleLine)
{
    QMenu* menu = window->GetSeamTapeMenu();
    ASSERT_NE(menu, nullptr);
    Pattern* pattern = AddPattern(0, false);
    // The third argument closes the shape and the fourth would make it a hole, so this one starts
    // as a closed inner shape that is no hole.
    auto* hole = new Shape2D(std::vector<vec2>{vec2(10, 10), vec2(30, 10), vec2(30, 30)}, nullptr, true, false, false);
    pattern->listInnerShape.push_back(hole);
    pattern->listInnerShapeOwned.push_back(hole);
    // The shape is entered in two lists, and this one is told to own its items, so the shape is
    // freed with it and the test does not delete it.
    pattern->listInnerShapeOwned.SetOwnsItems(true);
    pattern->AddChild(hole);
    for (Line* line : hole->GetLineList())
        line->Deselect();

    window->ShowContextMenu2DType33(10, 10);
    EXPECT_FALSE(menu->isVisible());

    hole->GetLineList()[0]->Select();
    window->ShowContextMenu2DType33(10, 10);
    EXPECT_FALSE(menu->isVisible()) << "the line of an inner shape that is no hole";
    // The menu should be hidden already. Hiding it anyway keeps a failure above from spoiling the
    // steps that follow.
    menu->hide();

    hole->SetHole(true);
    window->ShowContextMenu2DType33(10, 10);
    EXPECT_TRUE(menu->isVisible());
    menu->hide();

    hole->GetLineList()[0]->Deselect();
    pattern->GetLineList()[1]->Select();
    window->ShowContextMenu2DType33(10, 10);
    EXPECT_TRUE(menu->isVisible());
}

TEST_F(QuilvanixMenus2D, TheInternalShapeMenuFollowsWhetherTheShapeIsClosedOrAHole)
{
    Pattern* pattern = AddPattern(0, false);
    // The last three columns are the expected visibility of the entries for changing the length,
    // converting to a hole and converting to an internal shape. In each row exactly one of them is
    // shown.
    const struct {
        const char* name;
        std::vector<vec2> points;
        bool closed;
        bool hole;
        bool changeLength;
        bool toHole;
        bool toInternalShape;
    } cases[] = {
        {"open line", {vec2(10, 10), vec2(60, 40)}, false, false, true, false, false},
        {"closed shape", {vec2(10, 10), vec2(30, 10), vec2(30, 30)}, true, false, false, true, false},
        {"hole", {vec2(10, 10), vec2(30, 10), vec2(30, 30)}, true, true, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* shape = new Shape2D(c.points, nullptr, c.closed, c.hole, false);
        shape->SetType(17);
        pattern->listInnerShape.push_back(shape);
        pattern->listInnerShapeOwned.push_back(shape);
        pattern->listInnerShapeOwned.SetOwnsItems(true);
        pattern->AddChild(shape);
        // The earlier shapes stay on the pattern, so the inner shapes add up to three. The current
        // shape is what decides which entries appear.
        editor->SetCurrentShape(shape);
        window->ShowInternalShapeContextMenu2D(10, 10);
        EXPECT_TRUE(Menus().segmentMenu2D->isVisible());
        EXPECT_EQ(window->actionChange_Length->isVisible(), c.changeLength);
        EXPECT_EQ(window->action_Convert_to_Hole->isVisible(), c.toHole);
        EXPECT_EQ(window->action_Convert_to_InternalShape->isVisible(), c.toInternalShape);
        EXPECT_TRUE(window->action_Convert_to_Baseline->isVisible());
        Menus().segmentMenu2D->hide();
    }
    // The pattern itself is no internal shape: no menu.
    editor->SetCurrentShape(pattern);
    window->ShowInternalShapeContextMenu2D(10, 10);
    EXPECT_FALSE(Menus().segmentMenu2D->isVisible());
}

// One selected line, then every line of the pattern. The two entries react differently: flipping
// stays in the menu but is greyed out, whereas changing the length disappears and conversion to a
// baseline takes the opposite course.
TEST_F(QuilvanixMenus2D, FlipMirrorAndChangeLengthNeedOneShapeWithAtMostOneSelectedLine)
{
    Pattern* pattern = AddPattern(0, false);
    pattern->GetLineList()[0]->Select();
    window->ShowOutlineLineContextMenu2D(10, 10);
    EXPECT_TRUE(Menus().lineMenu2D->isVisible());
    EXPECT_TRUE(window->action_FlipMirror->isEnabled());
    EXPECT_TRUE(window->actionChange_Length->isVisible());
    EXPECT_FALSE(window->action_Convert_to_Baseline->isVisible());
    Menus().lineMenu2D->hide();

    for (Line* line : pattern->GetLineList())
        line->Select();
    window->ShowOutlineLineContextMenu2D(10, 10);
    EXPECT_FALSE(window->action_FlipMirror->isEnabled());
    EXPECT_FALSE(window->actionChange_Length->isVisible());
    EXPECT_TRUE(window->action_Convert_to_Baseline->isVisible());
}

TEST_F(QuilvanixMenus2D, EachElementKindPopsUpItsMenu)
{
    const Quilvanix::ContextMenus& menus = Menus();
    // Member function pointers let one loop run operations that share the signature (int, int).
    // The seam group menu takes two more flags and is therefore called separately below.
    const struct {
        const char* name;
        void (Quilvanix::*show)(int, int);
        QMenu* menu;
    } cases[] = {
        {"fabric", &Quilvanix::ShowPatternContextMenu2DInEditMode, menus.fabricMenu2D},
        {"graphic", &Quilvanix::ShowLineContextMenu2DType24, menus.graphicMenu2D},
        {"texture-mode graphic", &Quilvanix::ShowLineContextMenu2DType24InEditMode, menus.transformMenu2D},
        {"point", &Quilvanix::ShowPointContextMenu2D, menus.pointMenu2D},
        {"annotation", &Quilvanix::ShowAnnotationContextMenu2D, menus.annotationMenu},
        {"seam group", &Quilvanix::ShowModularContextMenu2, menus.secondSeamLineMenu},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Ends the test on a null menu, since the pointer is used a few lines further on.
        ASSERT_NE(c.menu, nullptr);
        (window.get()->*c.show)(10, 10);
        EXPECT_TRUE(c.menu->isVisible());
        c.menu->hide();
    }
    window->ShowSeamGroupContextMenu2D(10, 10, true, true);
    EXPECT_TRUE(menus.seamLineMenu2D->isVisible());
    EXPECT_FALSE(window->actionMergePattern2DBySeamLine->isVisible());
    // No seam pair picked: no split entries.
    EXPECT_FALSE(window->actionAdd_Point_Split_Line_On_Start_Point->isVisible());
    menus.seamLineMenu2D->hide();
    // The pair and segment menus wait for the modular hidden functions.
    Library::GetInstance()->SetModularHiddenFunctions(false);
    window->ShowModularContextMenu3(10, 10);
    EXPECT_FALSE(menus.thirdSeamLineMenu->isVisible());
}

TEST_F(QuilvanixMenus2D, WithoutAPatternEditorTheMenusThatNeedOneStayAwayAndNothingFails)
{
    // The selected outline line would be enough to bring up the seam tape menu if there were an
    // editor. Its absence below is thus due to the editor and not to an empty selection.
    Pattern* pattern = AddPattern(0, false);
    pattern->GetLineList()[0]->Select();
    // An empty function leaves the library unable to find the editor. The fixture still holds its
    // own pointer, so TearDown can empty the editor as usual.
    SetPatternEditorCast({});
    ASSERT_EQ(Library::GetInstance()->GetPatternEditor(), nullptr);
    window->ShowPatternWindowContextMenu(10, 10);
    EXPECT_TRUE(Menus().sceneMenu2D->isVisible());
    Menus().sceneMenu2D->hide();
    window->ShowContextMenu2DType33(10, 10);
    EXPECT_FALSE(window->GetSeamTapeMenu()->isVisible());
    window->ShowInternalShapeContextMenu2D(10, 10);
    EXPECT_FALSE(Menus().segmentMenu2D->isVisible());
    window->ShowModularContextMenu2(10, 10);
    EXPECT_FALSE(Menus().secondSeamLineMenu->isVisible());
    window->ShowOutlineLineContextMenu2D(10, 10);
    // This menu does not depend on the editor and has to appear even now.
    EXPECT_TRUE(Menus().lineMenu2D->isVisible());
    QuilvanixTest::InstallPatternEditorQueries();
}

} // namespace
