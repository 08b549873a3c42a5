// The 2D window's context menus by kind and its choosers of stacked shapes
// and sewing groups.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <QAction>
#include <QMenu>
#include <QRegularExpression>
#include <QSettings>
#include <gtest/gtest.h>

#include "QtView2D.h"
#include "Source/GuiBase/PatternWindowDummyAction.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/ViewControlInput.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "support/DocumentPatternEditor.h"
#include "support/Fake2DWindow.h"
#include "support/RecordingMainFrame.h"
#include "support/TestEnvironment.h"
#include "support/ViewControlCodes.h"
#include "tests/Source/PatternEditor/Editor/Editor2DFixtures.h"
#include "tests/Source/PatternEditor/LibraryPatternEditor.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// Checks which context menu the 2D view opens for a kind, a tool mode and a play mode, and how its
// choosers pick among stacked shapes or sewing groups. Menus of the main window end up as text in
// the recording frame's calls; the view's own menus go through a menu runner, which MenuAnswer
// replaces with a scripted choice. Both depend on the held mouse button matching the stored view
// control preset, so the fixture writes the preset and holds the right button before each test.
// Buttons, keys and play mode sit in the shared Library and must be set anew.
void UseRegularMouse()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("preference/View Control"));
    // A value left in the settings is removed first, so that the preset written next decides the
    // controls.
    settings.remove(QStringLiteral("3D ViewControl"));
    ASSERT_TRUE(WriteViewControlPreset(settings, ViewControlRegularMouse));
}

void Hold(int buttons)
{
    // Held keys are cleared along with the button change, so a key left from earlier cannot turn
    // the press into another input.
    Library::GetInstance()->SetHeldKeyBits(0);
    Library::GetInstance()->SetHeldMouseButtons(buttons);
}

// Answers the view's own menus: records what was offered where, and picks
// the entry of the text asked for (none for an empty text).
struct MenuAnswer {
    // The returned function keeps a pointer to this object, so the MenuAnswer has to stay in place
    // for as long as the view may open a menu.
    QtView2D::MenuRunner Runner()
    {
        return [this](QMenu& menu, const QPoint& at) -> QAction* {
            ++runs;
            // The lists describe the latest menu only, while the run count adds up over all menus.
            offered.clear();
            colors.clear();
            shownAt = at;
            // Called before the runner returns, when the view still treats the menu as open, so a
            // test can look at state that lasts only that long.
            if (onShow)
                onShow();
            QAction* chosen = nullptr;
            for (QAction* action : menu.actions()) {
                offered << action->text();
                // One pixel inside the 8 by 8 icon stands for the entry's colour.
                colors.push_back(action->icon().pixmap(8, 8).toImage().pixelColor(3, 3));
                // The loop goes on after a match so that the record holds every entry. Without a
                // match the result stays null, which the view sees as a menu closed without a
                // choice.
                if (action->text() == choose)
                    chosen = action;
            }
            return chosen;
        };
    }

    QString choose;
    std::function<void()> onShow;
    int runs = 0;
    QStringList offered;
    std::vector<QColor> colors;
    QPoint shownAt;
};

class QtView2DMenus : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame.Set2DView(&view);
        frame.Set2DWindowHost(&view);
        view.SetPatternEditor(&editor);
        view.SetMenuRunner(answer.Runner());
        UseRegularMouse();
        // The regular mouse opens menus with the right button.
        Hold(kRight);
    }
    // The play mode is shared through the Library and the table test changes it for each row, so
    // it is put back for the tests that follow.
    void TearDown() override { Library::GetInstance()->SetPlayMode(PlayModeSimulation); }

    // The menus the main window was asked to show.
    QStringList Shown() const { return frame.calls.filter(QRegularExpression(QStringLiteral("^Show"))); }

    RecordingMainFrame frame;
    QtView2D view{nullptr};
    DocumentPatternEditor editor;
    MenuAnswer answer;
};

} // namespace

TEST_F(QtView2DMenus, EachKindShowsItsMainWindowMenu)
{
    // One request and the exact text the main frame should record for it; an empty text means that
    // no menu may be asked for.
    struct Case {
        unsigned kind;
        int mode;
        PlayMode play;
        // Asked by the release handler, else through the view operation.
        bool release;
        // Matters in the modular design rows: with 1 or 3 points no menu is expected, with 2 the
        // default one is. In simulation a single point does not hold the menu back.
        int ghostPoints;
        const char* shown;
    };
    // The number shown is not always the kind asked for: 29 and 55 both open element menu 28, 60
    // opens 59, and 64 to 66 open modular menus 1 to 3. Kind 15 gets the edit menu in modes 13 and
    // 39, but kind 24 only in 13 of the two modes tried. For kind 58 the last number follows the
    // release flag.
    const Case cases[] = {
        {1, 0, PlayModeSimulation, false, 0, "ShowDefaultContextMenu2D 12 34"},
        {1, 0, PlayModeSimulation, true, 0, "ShowDefaultContextMenu2D 12 34"},
        {1, 0, PlayModePlacementOnFabric, false, 0, "ShowArrangementContextMenu2D 12 34"},
        {1, 0, PlayModeUVEditor, true, 0, "ShowUVContextMenu2D 12 34"},
        {1, 56, PlayModeSimulation, false, 0, "ShowBrushContextMenu2D 12 34"},
        {1, 57, PlayModeSimulation, true, 0, "ShowBrushContextMenu2D 12 34"},
        // A free sewing half drawn in modular design shows nothing.
        {1, 7, PlayModeModularDesign, true, 1, ""},
        {1, 8, PlayModeModularDesign, false, 3, ""},
        {1, 7, PlayModeModularDesign, true, 2, "ShowDefaultContextMenu2D 12 34"},
        {1, 7, PlayModeSimulation, true, 1, "ShowDefaultContextMenu2D 12 34"},
        {15, 13, PlayModeSimulation, false, 0, "ShowPatternContextMenu2DInEditMode 12 34"},
        {15, 39, PlayModeSimulation, true, 0, "ShowPatternContextMenu2DInEditMode 12 34"},
        {15, 9, PlayModeSimulation, true, 0, "ShowPatternContextMenu2D 12 34"},
        {17, 9, PlayModeSimulation, true, 0, "ShowElementContextMenu2D 17 12 34"},
        {18, 9, PlayModeSimulation, true, 0, "ShowElementContextMenu2D 18 12 34"},
        {19, 9, PlayModeSimulation, true, 0, "ShowElementContextMenu2D 19 12 34"},
        {24, 13, PlayModeSimulation, true, 0, "ShowElementContextMenu2D 24 12 34 edit"},
        {24, 40, PlayModeSimulation, true, 0, "ShowElementContextMenu2D 24 12 34"},
        {26, 9, PlayModeSimulation, true, 0, ""},
        {27, 9, PlayModeSimulation, true, 0, "ShowElementContextMenu2D 27 12 34"},
        {29, 9, PlayModeSimulation, true, 0, "ShowElementContextMenu2D 28 12 34"},
        {55, 9, PlayModeSimulation, false, 0, "ShowElementContextMenu2D 28 12 34"},
        {32, 9, PlayModeSimulation, true, 0, "ShowElementContextMenu2D 32 12 34"},
        {33, 9, PlayModeSimulation, true, 0, "ShowElementContextMenu2D 33 12 34"},
        {56, 9, PlayModeSimulation, true, 0, "ShowElementContextMenu2D 56 12 34"},
        {57, 9, PlayModeSimulation, true, 0, "ShowElementContextMenu2D 57 12 34"},
        {58, 9, PlayModeSimulation, true, 0, "ShowSeamGroupContextMenu2D 12 34 1 1"},
        {58, 9, PlayModeSimulation, false, 0, "ShowSeamGroupContextMenu2D 12 34 1 0"},
        {60, 9, PlayModeSimulation, true, 0, "ShowElementContextMenu2D 59 12 34"},
        {63, 9, PlayModeSimulation, true, 0, "ShowElementContextMenu2D 63 12 34"},
        {64, 9, PlayModeModularDesign, true, 0, "ShowModularContextMenu 1 12 34"},
        {65, 9, PlayModeModularDesign, true, 0, "ShowModularContextMenu 2 12 34"},
        {66, 9, PlayModeModularDesign, false, 0, "ShowModularContextMenu 3 12 34"},
        // The annotation menu only after a release.
        {75, 9, PlayModeSimulation, true, 0, "ShowAnnotationContextMenu2D 12 34"},
        {75, 9, PlayModeSimulation, false, 0, ""},
        {99, 9, PlayModeSimulation, true, 0, ""},
    };
    // Mode and ghost points are set straight on the view's tool, so no row has to go through a
    // real drawing.
    auto* tool = dynamic_cast<PatternWindowDummyAction*>(view.GetViewTool());
    ASSERT_NE(tool, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " mode " << c.mode << " play " << c.play
                                        << (c.release ? " release" : " view"));
        Library::GetInstance()->SetPlayMode(c.play);
        tool->SetMode(c.mode);
        // Assigning replaces the points of the row before, so a count of 0 really leaves the tool
        // empty.
        tool->GetGhostPoints().assign(static_cast<size_t>(c.ghostPoints), vec2(5, 5));
        frame.calls.clear();
        // The position is truncated to whole pixels.
        const vec2 at(12.7f, 34.9f);
        // The two ways in take the position and the kind in opposite order, and only the first is
        // told about a release.
        if (c.release)
            view.ShowPopupMenuOfKind(c.kind, at, true);
        else
            view.ShowDefaultContextMenu(at, static_cast<int>(c.kind));
        // The calls are joined, so a second menu for the same request would lengthen the text and
        // fail the row.
        EXPECT_EQ(Shown().join(QStringLiteral(" | ")), QString::fromLatin1(c.shown));
    }
}

TEST_F(QtView2DMenus, WithoutThePopupInputNoMenuOpens)
{
    // Replaces the right button held since SetUp; kinds 1 and 15 do open menus while it is held.
    Hold(kLeft);
    view.ShowPopupMenuOfKind(1, vec2(3, 4), true);
    view.ShowDefaultContextMenu(vec2(3, 4), 15);
    EXPECT_TRUE(Shown().isEmpty());
}

TEST_F(QtView2DMenus, TheNotchMenuSaysItIsNotAvailableYetAndTheSeamAllowanceMenuNeedsItsTool)
{
    // True means that the press has been used up, even though only a message came of it.
    EXPECT_TRUE(view.ShowNotchMenu(vec2(0, 0), vec2(5, 5)));
    ASSERT_EQ(Messages().Count(), 1);
    EXPECT_EQ(Messages().Last().text, QStringLiteral("This command is not available in this version."));
    // Without the seam-allowance tool nothing is hovered: no menu.
    EXPECT_TRUE(view.ShowOuterSeamAllowanceMenu(vec2(0, 0), vec2(5, 5)));
    // Still 1, the notch message from before: the seam allowance request stayed silent.
    EXPECT_EQ(Messages().Count(), 1);
    // Without the menu input the press goes on as usual.
    Hold(kLeft);
    EXPECT_FALSE(view.ShowNotchMenu(vec2(0, 0), vec2(5, 5)));
    EXPECT_FALSE(view.ShowOuterSeamAllowanceMenu(vec2(0, 0), vec2(5, 5)));
    EXPECT_EQ(Messages().Count(), 1);
    EXPECT_EQ(answer.runs, 0);
}

TEST_F(QtView2DMenus, StackedShapesAreOfferedLastFirstAndNumbered)
{
    std::unique_ptr<Pattern> a = MakeSquarePattern(100.0f);
    a->SetName(QStringLiteral("A"));
    Shape2D b, c;
    b.SetName(QStringLiteral("B"));
    c.SetName(QStringLiteral("C"));
    PatternEditor::OverlapChoice choice;
    choice.shapes = {a.get(), &b, &c};

    answer.choose = QStringLiteral("B_2");
    // The result is an index into the shapes handed over, not the place in the menu. The menu
    // opens 10 pixels right of and below the position after the fraction is dropped, so (100.6,
    // 200.2) gives (110, 210).
    EXPECT_EQ(view.ChooseOverlappingShape(choice, vec2(100.6f, 200.2f)), 1);
    EXPECT_EQ(answer.offered, QStringList({"C_1", "B_2", "A_3"}));
    EXPECT_EQ(answer.shownAt, QPoint(110, 210));
    // Inner shapes and patterns by the colour settings' hole and inner-shape
    // colours.
    ASSERT_EQ(answer.colors.size(), 3u);
    // The menu runs last first, so entry 0 is the inner shape C and entry 2 the pattern A.
    EXPECT_EQ(answer.colors[0], QColor(51, 51, 140));
    EXPECT_EQ(answer.colors[2], QColor(140, 51, 51));

    answer.choose.clear();
    EXPECT_EQ(view.ChooseOverlappingShape(choice, vec2(0, 0)), -1) << "a closed menu chooses nothing";
    // Two removals leave only the pattern A. The result is -1 as for a closed menu, so the run
    // count is what shows that no menu opened.
    choice.shapes.pop_back();
    choice.shapes.pop_back();
    const int runs = answer.runs;
    EXPECT_EQ(view.ChooseOverlappingShape(choice, vec2(0, 0)), -1);
    EXPECT_EQ(answer.runs, runs) << "one candidate asks nothing";
}

TEST(QtView2DOverlapChooser, TheInstalledChooserAsksTheMainFramesView)
{
    LibraryPatternEditor garment;
    Fake2DWindow window;
    QtView2D view(nullptr);
    garment.frame.Set2DWindowHost(&window);
    garment.frame.Set2DView(&view);
    view.SetPatternEditor(&garment.editor);
    MenuAnswer answer;
    view.SetMenuRunner(answer.Runner());
    QtView2D::InstallOverlapChooser();

    // A pattern whose corner lies within the pick distance of an inner
    // shape's corner.
    std::vector<std::unique_ptr<Pattern>> owned;
    Pattern* p = AddSquareToEditor(garment.editor, owned, 0.0f);
    p->SetName(QStringLiteral("Front"));
    Shape2D inner({vec2(60, 60), vec2(96, 60), vec2(96, 96), vec2(60, 96)}, p, true, false, false);
    inner.SetName(QStringLiteral("Pocket"));
    p->listInnerShape.push_back(&inner);
    inner.SetOwnerPattern(p);
    p->AddChild(&inner);
    inner.RefreshBounds(true, false);
    p->RefreshBounds(true, false);

    window.SetMode(9);
    answer.choose = QStringLiteral("Front_2");
    int cursor = -1;
    // The first position is where the pattern is pressed, 3 units in x and in y from the inner
    // shape's corner at (96, 96). The second is the window position, from which the menu is placed
    // 10 pixels on, at (310, 410).
    garment.editor.SelectAt(9, vec2(93, 93), vec2(300, 400), nullptr, cursor, false, false);
    EXPECT_EQ(answer.offered, QStringList({"Pocket_1", "Front_2"}));
    EXPECT_EQ(answer.shownAt, QPoint(310, 410));
    bool patternPointSelected = false;
    // The pattern was the second entry, so a selected point on it shows that the answer of the
    // menu decided the selection.
    for (Point* point : p->GetPointList())
        patternPointSelected = patternPointSelected || (point != nullptr && point->IsSelected());
    EXPECT_TRUE(patternPointSelected);

    // The chooser is set for the whole PatternEditor class and would outlast this test's view, so
    // it is taken out again.
    PatternEditor::SetOverlapChooser(nullptr);
    // The inner shape is a local and the pattern belongs to the owned list, which is destroyed
    // before the editor. Both are taken off the lists that point to them while they still exist.
    p->listInnerShape.clear();
    garment.editor.GetPatterns().clear();
}

TEST_F(QtView2DMenus, SewingGroupsOfOneNameAreNumberedAndLightUpWhileOffered)
{
    std::vector<std::unique_ptr<SeamLinePairGroup>> owned;
    SeamLinePairGroupList groups;
    for (const char* name : {"S", "S", "T"}) {
        owned.push_back(std::make_unique<SeamLinePairGroup>());
        owned.back()->SetName(QString::fromLatin1(name));
        owned.back()->SetColor(vec3(1.0f, 0.0f, 0.0f));
        groups.push_back(owned.back().get());
    }
    // A name counted more than once gets a number, starting at 0, unlike the stacked shapes, which
    // start at 1. T occurs once and stays plain.
    const std::map<QString, int> counts = {{"S", 2}, {"T", 1}};
    std::vector<bool> lit;
    answer.onShow = [&] {
        lit.clear();
        for (auto& group : owned)
            lit.push_back(group->IsSelecting());
    };

    int index = -1;
    answer.choose = QStringLiteral("S_1");
    EXPECT_TRUE(view.ChooseSeamLinePairGroup(groups, {0, 1, 2}, {}, counts, vec2(5, 6), index));
    EXPECT_EQ(answer.offered, QStringList({"S_0", "S_1", "T"}));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(answer.shownAt, QPoint(15, 16));
    // Recorded while the menu was open: each offered group is lit, not just the one chosen.
    EXPECT_EQ(lit, std::vector<bool>({true, true, true}));
    EXPECT_FALSE(owned[0]->IsSelecting()) << "the light goes with the menu";
    EXPECT_EQ(answer.colors[0], QColor(255, 0, 0));

    // A left-out position is not offered; the numbers run over those offered.
    answer.choose = QStringLiteral("T");
    // Position 0 is left out, so the S at position 1 is now offered as S_0; it keeps a number
    // because the counts still give two of that name. T is the second entry, yet the index comes
    // back as 2, its position in the group list.
    EXPECT_TRUE(view.ChooseSeamLinePairGroup(groups, {0, 1, 2}, {true, false, false}, counts, vec2(0, 0), index));
    EXPECT_EQ(answer.offered, QStringList({"S_0", "T"}));
    EXPECT_EQ(index, 2);

    // Nothing chosen leaves the index as it was.
    answer.choose.clear();
    // No group has position 7, so the value can only remain if the call leaves the index alone.
    index = 7;
    EXPECT_FALSE(view.ChooseSeamLinePairGroup(groups, {0, 2}, {}, counts, vec2(0, 0), index));
    EXPECT_EQ(index, 7);
}
