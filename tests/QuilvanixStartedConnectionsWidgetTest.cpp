// What the started program connects: the play-mode switch from the title
// bar and the menus, the 2D mode switch reaching the 3D window and the
// object browser, the linking pastes, the removal of links, select all and
// the map buttons. Each runs on the window that the program's own start-up
// builds.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTabWidget>

#include "InitializeApplication.h"
#include "KqWidget/KqDocking/ObjectBrowserDockWidget.h"
#include "KqWidget/KqTitleBar.h"
#include "QtView2D.h"
#include "Quilvanix.h"
#include "Source/Common/MessagePresenter.h"
#include "Source/GuiBase/GL/View3DBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/Instance.h"
#include "Source/Ingredient/Mesh/Symmetry.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/Ingredient/Simulate/ClothControllerDisplayState.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "TitleFrame.h"
#include "View2DWidget.h"
#include "support/SquarePattern.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::Messages;

namespace {

// A right triangle whose right angle lies at the left: its mirror image has
// it at the right.
const std::vector<vec2> kTriangle = {vec2(0, 0), vec2(100, 0), vec2(0, 50)};

// The window comes from the real start-up code and not from a bare constructor, so the tests see
// the connections that the start-up makes. State in the Library singleton is reachable from every
// test in the process, which is why TearDown clears the selection before the window goes.
class StartedProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        initializer = std::make_unique<InitializeApplication>(nullptr, nullptr, nullptr);
        initializer->CreateMainFrame();
        // The start-up installs the program's message boxes: the test answers.
        SetMessagePresenter(&Messages());
        window = initializer->GetMainWindow();
        // A failed assertion in SetUp makes GoogleTest skip the test body but still run TearDown,
        // so TearDown has to cope with a null window.
        ASSERT_NE(window, nullptr);
        ASSERT_NE(window->Get3DView(), nullptr);
        ASSERT_NE(Editor(), nullptr);
        // Clears the recorder last, so that the message counts and texts a test checks come from
        // its own steps.
        Messages().Reset();
    }

    void TearDown() override
    {
        // Editor() is null when SetUp stopped early. The selection and the copy buffer are emptied
        // while the editor still exists, since the next line that matters destroys the program.
        if (PatternEditor* editor = Editor()) {
            Library::GetInstance()->ClearSelection();
            editor->ClearCopyBuffer();
        }
        // Past this point neither window nor Editor() may be used: window is a plain pointer into
        // what the initializer built.
        initializer.reset();
    }

    // Looked up afresh on each call through the window, its 2D view widget and the scene. A null
    // window or scene gives null instead of a crash, which SetUp and TearDown both rely on.
    PatternEditor* Editor() const
    {
        QtView2D* view = window != nullptr ? window->Get2DViewWidget()->GetScene() : nullptr;
        return view != nullptr ? view->GetPatternEditor() : nullptr;
    }

    // Matches by object name, which does not change with the language of the interface as the
    // visible text can. Returns null when the title bar has no such mode action.
    QAction* ModeAction(const char* name) const
    {
        QList<QAction*> actions;
        window->GetTitleFrame()->GetTitleBar()->GetModeActions(actions);
        for (QAction* action : actions)
            if (action->objectName() == QLatin1String(name))
                return action;
        return nullptr;
    }

    // The outline is in the pattern's own coordinates and the offset moves it in the world before
    // it joins the editor. Tests that count undo steps take their starting count after this call,
    // so whatever adding a pattern records does not disturb them.
    Pattern* AddPattern(const std::vector<vec2>& outline, const vec2& at)
    {
        auto* pattern = new Pattern(outline);
        pattern->TranslateByWorldOffset(at);
        PatternList list(false);
        list.push_back(pattern);
        Editor()->AddPatterns(list, false, nullptr);
        return pattern;
    }

    // Select() adds to what is already selected, as the test that selects both halves of a pair
    // shows, so the selection has to be cleared first.
    static void SelectOnly(Pattern* pattern)
    {
        Library::GetInstance()->ClearSelection();
        pattern->Select();
    }

    // The pattern the last paste added: the editor's last one.
    Pattern* LastPattern() const { return dynamic_cast<Pattern*>(Editor()->GetPatterns().back()); }

    // The fixture's only owner: resetting it in TearDown ends the program under test.
    std::unique_ptr<InitializeApplication> initializer;
    Quilvanix* window = nullptr;
};

// Exact comparison is sound because 1.0f has an exact float value. The fourth component counts
// too, so a translucent white does not pass.
bool IsWhite(const vec4& colour)
{
    return colour.x == 1.0f && colour.y == 1.0f && colour.z == 1.0f && colour.w == 1.0f;
}

// Compares without a tolerance: a restored background should be the stored value itself and not
// one computed again.
bool SameColour(const vec4& a, const vec4& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

// Applies the world matrix by hand. Its nine values run column by column, with the translation in
// m[6] and m[7]: a point (100, 0) under a pure shift by (300, 0) becomes 1 * 100 + 0 * 0 + 300 =
// 400 and 0. The tolerance of 0.01 absorbs float rounding.
bool HasWorldPoint(const Pattern& pattern, const vec2& wanted)
{
    for (const Point* point : pattern.GetPointList()) {
        const mat3 m = pattern.GetWorldMatrix();
        const vec2& p = point->GetPosition2D();
        const vec2 at(m[0] * p.x + m[3] * p.y + m[6], m[1] * p.x + m[4] * p.y + m[7]);
        if (std::abs(at.x - wanted.x) < 0.01f && std::abs(at.y - wanted.y) < 0.01f)
            return true;
    }
    return false;
}

// The cast picks the Symmetry side of the pattern, because the Instance side keeps a separate link
// with an Unlink of its own. Null means that the pattern has no partner.
Symmetry* PartnerOf(Pattern* pattern)
{
    return static_cast<Symmetry*>(pattern)->GetPartner();
}

} // namespace

TEST_F(StartedProgram, TheTitleBarSwitchesThePlayModeAsOneUndoStepAndTheMenusAskToSwitch)
{
    Library* library = Library::GetInstance();
    ASSERT_EQ(library->GetPlayMode(), PlayModeSimulation);
    // Only differences from this count are checked, so steps recorded during start-up do not
    // matter.
    const size_t steps = Editor()->GetUndoStack().size();

    struct Case {
        const char* action;
        PlayMode mode;
    };
    // The order matters. The program starts in simulation, and each entry differs from the mode
    // before it, so each trigger is a real switch. The last entry returns to simulation, which
    // fixes what the undo steps below must find.
    for (const Case& c : {Case{"UV_Editor", PlayModeUVEditor}, Case{"Animation_Action", PlayModeAnimation},
                          Case{"Simulation_Action", PlayModeSimulation}}) {
        SCOPED_TRACE(c.action);
        QAction* action = ModeAction(c.action);
        ASSERT_NE(action, nullptr);
        action->trigger();
        EXPECT_EQ(library->GetPlayMode(), c.mode);
        EXPECT_TRUE(action->isChecked()) << "the title bar shows the mode";
        EXPECT_EQ(window->menuAnimation->menuAction()->isVisible(), c.mode == PlayModeAnimation);
    }
    EXPECT_EQ(Editor()->GetUndoStack().size(), steps + 3);
    // Undo goes back one mode at a time and records nothing new.
    window->action_EditUndo->trigger();
    // The modes ran simulation, UV editor, animation, simulation. The first undo therefore lands
    // on animation and the second on the UV editor, and the redo returns to animation.
    EXPECT_EQ(library->GetPlayMode(), PlayModeAnimation);
    window->action_EditUndo->trigger();
    EXPECT_EQ(library->GetPlayMode(), PlayModeUVEditor);
    window->action_EditRedo->trigger();
    EXPECT_EQ(library->GetPlayMode(), PlayModeAnimation);
    // The size is the same after two undos and a redo, so the stack keeps undone steps for a redo
    // and its size does not tell the current position.
    EXPECT_EQ(Editor()->GetUndoStack().size(), steps + 3);

    // A request for the mode in force changes nothing and records nothing.
    ModeAction("Animation_Action")->trigger();
    EXPECT_EQ(library->GetPlayMode(), PlayModeAnimation);

    // An entry of the animation menu asks to go to animation mode: No
    // stays, Yes goes.
    ModeAction("Simulation_Action")->trigger();
    ASSERT_EQ(library->GetPlayMode(), PlayModeSimulation);
    ASSERT_NE(window->menuAnimation, nullptr);
    // value(0) gives null for an empty menu, where at(0) would assert.
    QAction* entry = window->menuAnimation->actions().value(0);
    Messages().Reset();
    // The answer is queued before the signal because the question is asked and answered inside the
    // emit. Answer 1 is No here, and the 0 queued further down is Yes, as the mode after each
    // shows.
    Messages().QueueAnswer(1);
    // Emitting the menu's signal runs what is connected to the menu as a whole, without triggering
    // the entry's own action.
    Q_EMIT window->menuAnimation->triggered(entry);
    EXPECT_EQ(Messages().Texts(),
              QStringList{QStringLiteral("This feature is only available in Animation mode. Go to Animation mode?")});
    EXPECT_EQ(library->GetPlayMode(), PlayModeSimulation);
    Messages().QueueAnswer(0);
    Q_EMIT window->menuAnimation->triggered(entry);
    EXPECT_EQ(library->GetPlayMode(), PlayModeAnimation);
    // In its own mode the entry only brings the menus up to date.
    Messages().Reset();
    Q_EMIT window->menuAnimation->triggered(entry);
    EXPECT_EQ(Messages().Count(), 0);

    // The sketch mode gives the 3D view a white background without its
    // image, and the next switch takes both back.
    SceneGraph* scene = window->Get3DSceneGraph();
    // Copied by value before the switch, so that the sketch mode's white cannot change the colour
    // compared later.
    const vec4 background = scene->GetBackgroundColor();
    scene->SetBackgroundImageShown(true);
    window->OnChangeToSketchMode(true);
    EXPECT_EQ(library->GetPlayMode(), PlayModeSketch);
    EXPECT_TRUE(IsWhite(scene->GetBackgroundColor()));
    EXPECT_FALSE(scene->IsBackgroundImageShown());
    ModeAction("Simulation_Action")->trigger();
    EXPECT_EQ(library->GetPlayMode(), PlayModeSimulation);
    EXPECT_TRUE(SameColour(scene->GetBackgroundColor(), background));
    EXPECT_TRUE(scene->IsBackgroundImageShown());
}

TEST_F(StartedProgram, AMirroredTwoDModeLeftForAnotherToolTakesTheThreeDWindowAlongAndPicksTheBrowserPage)
{
    const PatternEditor::EditModeWindowHooks& hooks = PatternEditor::GetEditModeWindowHooks();
    // All six hooks must be filled by the start-up; the switches below depend on them to carry a
    // change of the 2D mode to the 3D window and the browser.
    EXPECT_TRUE(hooks.makeCompanionTool && hooks.get3DEditMode && hooks.set3DEditMode && hooks.showBrowserPage &&
                hooks.redraw2D && hooks.hideCursorMessage);
    Library* library = Library::GetInstance();
    View3DBase* view3D = window->Get3DView();
    EXPECT_EQ(hooks.get3DEditMode(), library->GetCurrent3DTool());
    // The 3D box selection with the 2D editor in its twin mode.
    view3D->SetEditMode(16, false);
    Editor()->SetEditMode(35, false, false);
    // Both starting modes are asserted, so that the 5 and the 0 found after the trigger are real
    // changes.
    ASSERT_EQ(Editor()->GetEditMode(), 35);
    ASSERT_EQ(library->GetCurrent3DTool(), 16);

    window->actionSegment_Sewing->trigger();
    // Mode 5 is not the twin of 3D tool 16, so the 3D window cannot stay in that tool and falls
    // back to 0.
    EXPECT_EQ(Editor()->GetEditMode(), 5);
    EXPECT_EQ(library->GetCurrent3DTool(), 0) << "the 3D window leaves the box selection with the 2D editor";
    ObjectBrowserDockWidget* browser = window->GetObjectBrowserDock();
    ASSERT_NE(browser, nullptr);
    // The page can be absent, and then there is no current page to compare.
    if (QWidget* stitches = browser->GetTopStitchStylePage()) {
        EXPECT_EQ(browser->GetTabWidget()->currentWidget(), stitches);
    }

    QtView2D* view2D = window->Get2DViewWidget()->GetScene();
    view2D->OnDefaultPatternEditMode();
    EXPECT_EQ(Editor()->GetEditMode(), 21);
    EXPECT_EQ(browser->GetTabWidget()->currentWidget(), browser->GetFabricPage());
}

// The other way round: a 3D tool with a 2D twin puts the editor in that
// twin mode, and leaving it takes the editor back to the default mode.
TEST_F(StartedProgram, AThreeDToolWithATwoDTwinPutsTheEditorInTheTwinMode)
{
    Library* library = Library::GetInstance();
    View3DBase* view3D = window->Get3DView();
    struct Case {
        int mode3D;
        int mode2D;
    };
    // Each pair is a 3D tool and the 2D mode that must follow it. Going back to tool 0 inside the
    // loop makes every pair start from the default 2D mode 21, so one pair cannot pass on the
    // state left by another.
    for (const Case& c : {Case{16, 35}, Case{19, 38}, Case{23, 67}, Case{25, 66}}) {
        SCOPED_TRACE(c.mode3D);
        view3D->SetEditMode(c.mode3D, false);
        EXPECT_EQ(library->GetCurrent3DTool(), c.mode3D);
        EXPECT_EQ(Editor()->GetEditMode(), c.mode2D);
        view3D->SetEditMode(0, false);
        EXPECT_EQ(Editor()->GetEditMode(), 21);
    }
}

TEST_F(StartedProgram, LinkingPastesMirrorAndLinkTheCopiesToTheirSourcesAsOneUndoStep)
{
    const vec2 at(300.0f, 0.0f);
    struct Case {
        const char* what;
        // A pointer to a member, because the table is built without naming a window; it is applied
        // to this test's window when triggered. Null marks the case that sets the editor's flags
        // itself.
        QAction* Quilvanix::*action;
        bool mirrored;
        bool partner;
        bool instance;
    };
    const Case cases[] = {
        // Without the focus in the 2D window (no window is on a screen
        // here) the mirror paste places nothing itself: its flags are set as
        // its command sets them.
        {"mirror paste", nullptr, true, false, false},
        {"instance paste", &Quilvanix::action_EditInstancePaste, false, false, true},
        {"instance mirror paste", &Quilvanix::action_EditInstanceMirrorPaste, true, true, false},
        {"symmetric paste", &Quilvanix::action_EditSymmetricPaste, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each round adds its own source and the undo removes only the copy, so sources pile up
        // from round to round. That is why both counts are taken again inside the loop.
        Pattern* source = AddPattern(kTriangle, vec2(0.0f, 0.0f));
        SelectOnly(source);
        window->action_EditCopy->trigger();
        const size_t count = Editor()->GetPatterns().size();
        const size_t steps = Editor()->GetUndoStack().size();

        if (c.action != nullptr) {
            (window->*c.action)->trigger();
        } else {
            Editor()->SetPasteFlags(true, false, false);
            Editor()->SetEditMode(19, false, false);
        }
        // Either way of starting the paste must leave the editor waiting for a click before
        // PasteAt is called.
        ASSERT_TRUE(Editor()->IsPlacingCopyMode());
        // The copy's centre lands on the click: the triangle's box centre is
        // (50, 25).
        ASSERT_TRUE(Editor()->PasteAt(at + vec2(50.0f, 25.0f), vec2(0.0f, 0.0f), nullptr));
        ASSERT_EQ(Editor()->GetPatterns().size(), count + 1);
        EXPECT_EQ(Editor()->GetUndoStack().size(), steps + 1);
        Pattern* copy = LastPattern();
        // The right angle: at the right of a mirrored copy, at the left of a
        // plain one.
        EXPECT_EQ(HasWorldPoint(*copy, at + vec2(100.0f, 50.0f)), c.mirrored);
        EXPECT_EQ(HasWorldPoint(*copy, at + vec2(0.0f, 50.0f)), !c.mirrored);
        EXPECT_EQ(PartnerOf(copy) == source, c.partner);
        // The std::string makes this a comparison of text; two char pointers would compare
        // addresses.
        EXPECT_EQ(copy->bSymmetricSewing, c.what == std::string("symmetric paste"));
        // The instance mirror paste expects false here and a partner above: a mirrored copy is
        // tied to its source as a symmetry partner and not as an instance.
        EXPECT_EQ(static_cast<Instance*>(copy)->IsLinked(), c.instance);
        EXPECT_TRUE(copy->IsSelected());

        window->action_EditUndo->trigger();
        EXPECT_EQ(Editor()->GetPatterns().size(), count);
        // Undo has to release the source as well as remove the copy, or the source would stay
        // linked to a pattern that the editor no longer holds.
        EXPECT_EQ(PartnerOf(source), nullptr);
        EXPECT_FALSE(static_cast<Instance*>(source)->IsLinked());
        Editor()->ClearCopyBuffer();
        // Leaves the placing mode, so that the next round's check of it depends on that round's
        // own command.
        Editor()->SetEditMode(21, true, false);
    }
}

TEST_F(StartedProgram, ALinkingPasteOfAPatternThatIsGoneOrPairedIsRefusedWithAMessage)
{
    Pattern* source = AddPattern(kTriangle, vec2(0.0f, 0.0f));
    Pattern* partner = AddPattern(kTriangle, vec2(300.0f, 0.0f));
    SelectOnly(source);
    // The copy is made before the partner is set, so the refusal below must come from the source's
    // state at the time of pasting.
    Editor()->CopySelection(true);
    static_cast<Symmetry*>(source)->SetPartner(partner);
    const size_t count = Editor()->GetPatterns().size();

    Editor()->SetPasteFlags(true, true, false);
    Messages().Reset();
    EXPECT_FALSE(Editor()->PasteAt(vec2(600.0f, 0.0f), vec2(0.0f, 0.0f), nullptr));
    EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("This Pattern or Instance group has Symmetry applied. "
                                                             "Please remove Symmetry and try again.")});
    EXPECT_EQ(Editor()->GetPatterns().size(), count);
    // SetPartner was called on the source alone, yet the link reads the same from the other side,
    // and the refused paste left it whole.
    EXPECT_EQ(PartnerOf(partner), source);

    // A plain paste of both halves of the pair makes a pair of the copies.
    Library::GetInstance()->ClearSelection();
    source->Select();
    partner->Select();
    Editor()->CopySelection(true);
    Editor()->SetPasteFlags(false, false, false);
    ASSERT_TRUE(Editor()->PasteAt(vec2(0.0f, 300.0f), vec2(0.0f, 0.0f), nullptr));
    ASSERT_EQ(Editor()->GetPatterns().size(), count + 2);
    // Pasted patterns are appended, so the two copies sit at the old count and the place after it.
    auto* first = dynamic_cast<Pattern*>(Editor()->GetPatterns()[count]);
    auto* second = dynamic_cast<Pattern*>(Editor()->GetPatterns()[count + 1]);
    EXPECT_EQ(PartnerOf(first), second);

    SymmetryPairVector unpaired;
    static_cast<Symmetry*>(first)->Unlink(unpaired);
    // Both pairs are broken first, since a remaining one could bring up the symmetry message
    // instead of the one expected below.
    static_cast<Symmetry*>(source)->Unlink(unpaired);
    Editor()->SetPasteFlags(false, true, false);
    Editor()->CopySelection(true);
    // Deleting after copying leaves a copy buffer whose sources are gone from the editor, which a
    // linking paste cannot link to.
    Editor()->DeletePatterns();
    Messages().Reset();
    EXPECT_FALSE(Editor()->PasteAt(vec2(0.0f, 600.0f), vec2(0.0f, 0.0f), nullptr));
    EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("Please select a Pattern first.")});
}

TEST_F(StartedProgram, TheRemoveLinkCommandsTakeTheSelectedPatternOutOfItsPairOrRing)
{
    // Remove Linked Editing is the form's action; the other three are the
    // window's commands that its menus reach.
    struct Case {
        const char* what;
        // The lambdas capture nothing, so they convert to plain function pointers and receive the
        // window as an argument.
        void (*run)(Quilvanix&);
        // True sets up a symmetry pair, false a ring of linked instances.
        bool pair;
    };
    const Case cases[] = {
        {"remove linked editing, a pair", [](Quilvanix& w) { w.action_Remove_Linked_Editing->trigger(); }, true},
        {"remove linked editing, a ring", [](Quilvanix& w) { w.action_Remove_Linked_Editing->trigger(); }, false},
        {"remove symmetry", [](Quilvanix& w) { w.OnRemoveSymmetry(); }, true},
        {"remove this instance", [](Quilvanix& w) { w.OnRemoveInstanceOnSelectedPatternOnly(); }, false},
        {"remove all instances", [](Quilvanix& w) { w.OnRemoveAllinstancesOnSelectedPattern(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pattern* a = AddPattern(QuilvanixTest::kSquare, vec2(0.0f, 0.0f));
        Pattern* b = AddPattern(QuilvanixTest::kSquare, vec2(300.0f, 0.0f));
        if (c.pair)
            static_cast<Symmetry*>(a)->SetPartner(b);
        else
            static_cast<Instance*>(a)->LinkWith(b);
        SelectOnly(a);
        // Counted after the link is made directly on the patterns, so that only the command's own
        // step is measured.
        const size_t steps = Editor()->GetUndoStack().size();
        Messages().Reset();

        c.run(*window);
        EXPECT_EQ(Messages().Count(), 0) << "no \"not available\"";
        EXPECT_EQ(PartnerOf(a), nullptr);
        EXPECT_FALSE(static_cast<Instance*>(a)->IsLinked());
        EXPECT_EQ(Editor()->GetUndoStack().size(), steps + 1);
        window->action_EditUndo->trigger();
        // The undo must bring back the kind of link that this case started with.
        EXPECT_EQ(c.pair ? PartnerOf(a) == b : static_cast<Instance*>(a)->IsLinked(), true);

        // The undo has just restored the link, so it is taken off again before the next round.
        // Both kinds are unlinked, whichever the case used.
        SymmetryPairVector unpaired;
        static_cast<Symmetry*>(a)->Unlink(unpaired);
        static_cast<Instance*>(a)->Unlink(true);
    }
    // Outside simulation and modular design the links stay.
    Pattern* a = AddPattern(QuilvanixTest::kSquare, vec2(0.0f, 300.0f));
    Pattern* b = AddPattern(QuilvanixTest::kSquare, vec2(300.0f, 300.0f));
    static_cast<Symmetry*>(a)->SetPartner(b);
    SelectOnly(a);
    // Set directly on the Library, without the title bar's switch. The mode is put back at the end
    // because the Library is shared.
    Library::GetInstance()->SetPlayMode(PlayModeColorway);
    window->action_Remove_Linked_Editing->trigger();
    EXPECT_EQ(PartnerOf(a), b);
    Library::GetInstance()->SetPlayMode(PlayModeSimulation);
}

TEST_F(StartedProgram, SelectAllBringsTheArrangementActionsUpToDate)
{
    AddPattern(QuilvanixTest::kSquare, vec2(0.0f, 0.0f));
    // Disabled by hand first, so that finding it enabled afterwards shows that Select All updated
    // it.
    window->actionSmart_Arrangement->setEnabled(false);
    window->action_Select_All->trigger();
    EXPECT_TRUE(window->actionSmart_Arrangement->isEnabled());
}

TEST_F(StartedProgram, AMapButtonWithNoClothToShowItOnLeavesEveryMapUnchecked)
{
    ClothControllerDisplayState& display = Library::GetInstance()->GetClothDisplayState();
    // Remembered so that a refused map can be seen to leave the ordinary display mode as it was.
    const int renderMode = display.GetDisplayMode();
    for (QAction* action : {window->actionFit_Map, window->action_ClothPressure, window->actionStrain_Map}) {
        SCOPED_TRACE(action->objectName().toStdString());
        action->trigger();
        EXPECT_FALSE(action->isChecked());
        EXPECT_EQ(display.GetFitMapMode(), -1);
        EXPECT_EQ(display.GetDisplayMode(), renderMode);
    }
}
