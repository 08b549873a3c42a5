// The 2D window's sewing commands (switching, showing, reversing), its
// symmetric-edit switch and the selection of everything sharing a value
// with the current element.
#include <memory>
#include <vector>

#include <QWidget>
#include <gtest/gtest.h>

#include "QtView2D.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "support/LibraryGarmentTest.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;

namespace QuilvanixTest {
namespace {

using Slot = void (QtView2D::*)();

// Every square is built in the same local coordinates, 100 mm on a side, and the number given to
// Add sets it apart from the others. With c added at 400, its top edge runs from (400, 100) to
// (500, 100), which the click at (450, 100) relies on.
std::unique_ptr<Pattern> Square()
{
    return std::make_unique<Pattern>(std::vector<vec2>{{0, 0}, {100, 0}, {100, 100}, {0, 100}});
}

// Three squares side by side; "first" sews a to b and is selected, "second"
// sews b to c.
class QtView2DSewingCommandsTest : public LibraryGarmentTest {
protected:
    void SetUp() override
    {
        LibraryGarmentTest::SetUp();
        view = std::make_unique<QtView2D>(&mainWindow);
        view->SetPatternEditor(&editor());
        // The view's camera measures the pick tolerance.
        garment.frame.Set2DWindowHost(view.get());
        garment.frame.Set2DView(view.get());
        a = Add(Square(), 0);
        b = Add(Square(), 200);
        c = Add(Square(), 400);
        SeamLinePairGroupList groups(false);
        groups.push_back(SewLines(*a, 1, *b, 1));
        groups.push_back(SewLines(*b, 1, *c, 1));
        editor().AddSeamLinePairGroupsDirect(groups, false);
        // A failed ASSERT here leaves first and second null; googletest then skips the test body
        // but still runs TearDown, so TearDown must not use either of them.
        ASSERT_EQ(editor().GetSeamLinePairGroups().size(), 2u);
        first = editor().GetSeamLinePairGroups()[0];
        second = editor().GetSeamLinePairGroups()[1];
        first->Select();
    }

    // Whatever points at other objects goes before what it points at: the selection and the
    // current action first, then the patterns leave their parent, then the editor is emptied. The
    // view is destroyed only after the frame has let go of it, or the frame would keep a dangling
    // pointer.
    void TearDown() override
    {
        Library::GetInstance()->ClearSelection();
        Library::GetInstance()->ClearCurrentAction();
        for (Pattern* pattern : made)
            pattern->DetachFromParent();
        editor().ClearEditor();
        editor().ClothItems::ReleaseAll();
        garment.frame.Set2DWindowHost(nullptr);
        garment.frame.Set2DView(nullptr);
        view.reset();
    }

    // Undo does not lower this count, since the undone record stays until it is replaced or
    // discarded. Starting from 5, a step makes 6, undoing it leaves 6, and a new step then
    // replaces the undone one and leaves 6 again. A test that expects growth after an undo has to
    // discard the redo records first.
    size_t Steps() const { return garment.editor.GetUndoRecordCount(); }

    QWidget mainWindow;
    std::unique_ptr<QtView2D> view;
    Pattern* a = nullptr;
    Pattern* b = nullptr;
    Pattern* c = nullptr;
    SeamLinePairGroup* first = nullptr;
    SeamLinePairGroup* second = nullptr;
};

// Read and Write translate these to the matching getter and setter, so one test body can run over
// all three. A new flag needs a case in both.
enum class Flag { Active, Shown, SeamShown };

bool Read(const SeamLinePairGroup& group, Flag flag)
{
    switch (flag) {
    case Flag::Active: return group.IsActive();
    case Flag::Shown: return group.IsShown();
    case Flag::SeamShown: return group.IsSeamShown();
    }
    return false;
}

// Sets the state on the group itself, past the view's commands, so it leaves no undo step and can
// prepare a test without disturbing its count.
void Write(SeamLinePairGroup& group, Flag flag, bool value)
{
    switch (flag) {
    case Flag::Active: group.SetActive(value); break;
    case Flag::Shown: group.SetShow(value); break;
    case Flag::SeamShown: group.SetShowSeam(value); break;
    }
}

// Where the command looks for its groups: the selection, the current
// pattern (c), the picked pattern (c) or everywhere.
enum class Scope { Selected, CurrentC, PickedC, All };

// One command with the flag it changes and the scope it searches. Both groups get the start value
// first, so it has to be the opposite of what the command sets; otherwise nothing would change and
// no step would be recorded.
struct SwitchRow {
    const char* name;
    Slot slot;
    Flag flag;
    bool start;
    Scope scope;
};

// For example, "deactivate on pattern" starts with both groups active and c as the current
// pattern: the group from a to b stays active and the one from b to c goes inactive.
const SwitchRow kSwitchRows[] = {
    {"activate selected", &QtView2D::OnActivateSeamLine, Flag::Active, false, Scope::Selected},
    {"deactivate selected", &QtView2D::OnDeActivateSeamLine, Flag::Active, true, Scope::Selected},
    {"activate on pattern", &QtView2D::OnActivateAllConnectedSeamLine, Flag::Active, false, Scope::CurrentC},
    {"deactivate on pattern", &QtView2D::OnDeActivateAllConnectedSeamLine, Flag::Active, true, Scope::CurrentC},
    {"activate all", &QtView2D::OnActivateAllSeamLinePairList, Flag::Active, false, Scope::All},
    {"show selected", &QtView2D::OnShowSeamLine, Flag::Shown, false, Scope::Selected},
    {"hide selected", &QtView2D::OnHideSeamLine, Flag::Shown, true, Scope::Selected},
    {"show on pattern", &QtView2D::OnShowSeamLineConnectedToPattern, Flag::Shown, false, Scope::PickedC},
    {"hide on pattern", &QtView2D::OnHideSeamLineConnectedToPattern, Flag::Shown, true, Scope::PickedC},
    {"show all", &QtView2D::OnShowAllSeamLines, Flag::Shown, false, Scope::All},
    {"show seams", &QtView2D::OnShowSeam, Flag::SeamShown, false, Scope::Selected},
    {"hide seams", &QtView2D::OnHideSeam, Flag::SeamShown, true, Scope::Selected},
};

TEST_F(QtView2DSewingCommandsTest, EachSwitchChangesItsGroupsAsOneUndoStepAndOnlyWhenSomethingChanges)
{
    for (const SwitchRow& row : kSwitchRows) {
        SCOPED_TRACE(row.name);
        // An undo step may leave another selection behind.
        Library::GetInstance()->ClearSelection();
        first->Select();
        Write(*first, row.flag, row.start);
        Write(*second, row.flag, row.start);
        // Cleared for the other scopes, because a c left current by an earlier row would otherwise
        // carry over into this one.
        editor().SetCurrentShape(row.scope == Scope::CurrentC ? c : nullptr);
        // These commands work from the picked pattern and not from the current one, so the row
        // makes a real pick after the current shape was set to null.
        if (row.scope == Scope::PickedC)
            ASSERT_EQ(editor().PickAt(vec2(450, 100), true), c) << "a click on c's top edge";
        const size_t steps = Steps();

        (view.get()->*row.slot)();
        // The group first joins a and b, so a search from c misses it. The group second joins b
        // and c and is missed only by the selection, which holds first alone.
        const bool firstChanges = row.scope == Scope::Selected || row.scope == Scope::All;
        const bool secondChanges = row.scope != Scope::Selected;
        EXPECT_EQ(Read(*first, row.flag), firstChanges ? !row.start : row.start);
        EXPECT_EQ(Read(*second, row.flag), secondChanges ? !row.start : row.start);
        // Fatal, because the Undo below would otherwise take back some other step than this row's.
        ASSERT_EQ(Steps(), steps + 1);

        // Run again: nothing left to change, nothing recorded.
        (view.get()->*row.slot)();
        EXPECT_EQ(Steps(), steps + 1);

        editor().Undo();
        EXPECT_EQ(Read(*first, row.flag), row.start);
        EXPECT_EQ(Read(*second, row.flag), row.start);
        // The next row's step replaces the one undone; the count then grows.
        editor().DiscardRedoRecords();
    }
}

TEST_F(QtView2DSewingCommandsTest, WithoutACurrentOrPickedPatternThePatternSwitchesChangeNothing)
{
    editor().SetCurrentShape(nullptr);
    // Each command is left a group it could change: first is inactive and second is hidden, so a
    // command that fell back on every group would flip one of them.
    first->SetActive(false);
    second->SetShow(false);
    const size_t steps = Steps();
    view->OnActivateAllConnectedSeamLine();
    view->OnShowSeamLineConnectedToPattern();
    EXPECT_FALSE(first->IsActive());
    EXPECT_FALSE(second->IsShown());
    EXPECT_EQ(Steps(), steps);
}

TEST_F(QtView2DSewingCommandsTest, ReverseSewingTurnsTheFirstSideOfTheSelectedGroupAndUndoTurnsItBack)
{
    const bool before = first->GetSideLines(0)[0]->GetDirection();
    // The unselected group is sampled too, because turning it as well could still leave a single
    // undo step.
    const bool untouched = second->GetSideLines(0)[0]->GetDirection();
    const size_t steps = Steps();
    view->OnReverseSeamLine();
    EXPECT_NE(first->GetSideLines(0)[0]->GetDirection(), before);
    EXPECT_EQ(second->GetSideLines(0)[0]->GetDirection(), untouched);
    ASSERT_EQ(Steps(), steps + 1);
    editor().Undo();
    EXPECT_EQ(first->GetSideLines(0)[0]->GetDirection(), before);

    Library::GetInstance()->ClearSelection();
    view->OnReverseSeamLine();
    EXPECT_EQ(Steps(), steps + 1);
}

TEST_F(QtView2DSewingCommandsTest, SymmetricEditFlipsTheEditorsSwitchWithoutAnUndoStep)
{
    const size_t steps = Steps();
    ASSERT_FALSE(editor().IsSymmetricEditOn());
    view->OnSymmetricEdit();
    EXPECT_TRUE(editor().IsSymmetricEditOn());
    view->OnSymmetricEdit();
    EXPECT_FALSE(editor().IsSymmetricEditOn());
    EXPECT_EQ(Steps(), steps);
}

TEST_F(QtView2DSewingCommandsTest, WithoutAPatternEditorOrButtonToolNoCommandDoesAnything)
{
    const size_t steps = Steps();
    // No 3D button tool: the copies onto the twins make nothing.
    view->OnDuplicateButtonToSymmetricPattern_HeadToHead();
    view->OnDuplicateButtonToSymmetricPattern_HeadToHole();
    EXPECT_EQ(Steps(), steps);

    view->SetPatternEditor(nullptr);
    // The group is still selected and is sewn to a, the current shape, so both the commands on the
    // selection and those on the current pattern would find something to change if they still
    // reached the editor.
    first->SetActive(false);
    first->SetShow(false);
    editor().SetCurrentShape(a);
    for (const SwitchRow& row : kSwitchRows)
        (view.get()->*row.slot)();
    for (Slot slot : {&QtView2D::OnReverseSeamLine, &QtView2D::OnSplitMtoNSewing, &QtView2D::OnSymmetricEdit,
                      &QtView2D::OnSymmetricMerge, &QtView2D::OnDuplicateButtonToSymmetricPattern_HeadToHead,
                      &QtView2D::OnDuplicateToSymmetricPattern, &QtView2D::OnSelectAllWithSameLayer,
                      &QtView2D::OnSelectAllWithSameFabric, &QtView2D::OnSelectAllWithSameParticleDistance,
                      &QtView2D::OnSelectAllShapeWithSameFoldAngle, &QtView2D::OnSelectAllSeamWithSameFoldStrength})
        (view.get()->*slot)();
    EXPECT_FALSE(first->IsActive());
    EXPECT_FALSE(first->IsShown());
    EXPECT_FALSE(editor().IsSymmetricEditOn());
    EXPECT_EQ(Steps(), steps);
}

// A print named name on the pattern, selected or not.
PrintTexture* Print(Pattern& pattern, const char* name, bool selected)
{
    auto* print = new PrintTexture();
    print->BuildPolygon({{10, 10}, {40, 10}, {40, 40}, {10, 40}}, &pattern, true, false, false);
    print->SetName(QString::fromLatin1(name));
    print->SetOwningPattern(&pattern);
    // The print goes into both lists, and the owned list is switched to owning its items, since
    // nothing in the tests deletes the print. PrintNames reads the other list.
    pattern.listPrintTexture.push_back(print);
    pattern.listPrintTextureOwned.push_back(print);
    pattern.listPrintTextureOwned.SetOwnsItems(true);
    pattern.AddChild(print);
    if (selected)
        print->Select();
    return print;
}

// The names keep the list's order, so comparing two results checks the order of the prints as well
// as which ones are there.
QStringList PrintNames(const Pattern& pattern)
{
    QStringList names;
    for (const PrintTexture* print : pattern.listPrintTexture)
        names << print->GetName();
    return names;
}

TEST_F(QtView2DSewingCommandsTest, DuplicateToSymmetricPatternCopiesTheSelectedGraphicsOntoThePartnerInOrder)
{
    // a and b are twins; c has no partner.
    a->SetPartner(b);
    // A failed ASSERT returns from the test at once; the destructor still runs then and unlinks
    // both twins before TearDown takes the patterns apart.
    struct Unpair {
        Pattern* a;
        Pattern* b;
        ~Unpair()
        {
            a->SetPartner(nullptr);
            b->SetPartner(nullptr);
        }
    } unpair{a, b};
    Library::GetInstance()->ClearSelection();
    Print(*a, "first", true);
    // Standing between two selected prints, this one shows that the copy skips what is not
    // selected without upsetting the order of the rest.
    Print(*a, "left out", false);
    Print(*a, "second", true);
    Print(*c, "alone", true);
    ASSERT_EQ(PrintNames(*a), (QStringList{"first", "left out", "second"}));
    ASSERT_EQ(PrintNames(*c), QStringList{"alone"});
    // The stack position falls back on Undo, unlike the count from Steps, so after the undo below
    // it equals steps again and the last check can compare with that.
    const int steps = editor().GetCurrentStackPosition();

    view->OnDuplicateToSymmetricPattern();
    EXPECT_EQ(PrintNames(*b), (QStringList{"first", "second"}));
    EXPECT_EQ(PrintNames(*c), QStringList{"alone"});
    EXPECT_EQ(editor().GetCurrentStackPosition(), steps + 1);
    editor().Undo();
    EXPECT_TRUE(PrintNames(*b).isEmpty());

    // Nothing selected: no step.
    Library::GetInstance()->ClearSelection();
    editor().DiscardRedoRecords();
    view->OnDuplicateToSymmetricPattern();
    EXPECT_TRUE(PrintNames(*b).isEmpty());
    EXPECT_EQ(editor().GetCurrentStackPosition(), steps);
}

TEST_F(QtView2DSewingCommandsTest, UnlinkMToNSewingSplitsTheSelectedGroupIntoOneToOneGroups)
{
    // The split removes and adds groups through the editor's own operations.
    InstallPatternEditorServices();
    Pattern* d = Add(Square(), 600);
    Pattern* e = Add(Square(), 800);
    SeamLinePairGroupList groups(false);
    // The 2 for d sets this call apart from the ones in SetUp, which pass 1 on both sides; the
    // assertion on IsManyToMany confirms that there is something to split.
    groups.push_back(SewLines(*d, 2, *e, 1));
    editor().AddSeamLinePairGroupsDirect(groups, false);
    ASSERT_EQ(editor().GetSeamLinePairGroups().size(), 3u);
    SeamLinePairGroup* manyToMany = editor().GetSeamLinePairGroups()[2];
    ASSERT_TRUE(manyToMany->IsManyToMany());
    Library::GetInstance()->ClearSelection();
    manyToMany->Select();
    const size_t steps = Steps();

    view->OnSplitMtoNSewing();
    // The split group leaves the list as its parts come in, so a count above 3 takes at least two
    // parts: 3 - 1 + 2 = 4.
    EXPECT_GT(editor().GetSeamLinePairGroups().size(), 3u);
    EXPECT_EQ(Steps(), steps + 1);
    editor().Undo();
    EXPECT_EQ(editor().GetSeamLinePairGroups().size(), 3u);
}

TEST_F(QtView2DSewingCommandsTest, SelectAllWithTheSameLayerSelectsTheMatchingPatternsAsOneStep)
{
    a->SetLayer(1);
    b->SetLayer(1);
    c->SetLayer(2);
    Library::GetInstance()->ClearSelection();
    // c is selected while a is the current shape, so the result tells which one supplies the
    // layer: taken from c it would be 2, and only c would match.
    c->Select();
    editor().SetCurrentShape(a);
    const size_t steps = Steps();

    view->OnSelectAllWithSameLayer();
    EXPECT_TRUE(a->IsSelected());
    EXPECT_TRUE(b->IsSelected());
    EXPECT_FALSE(c->IsSelected());
    EXPECT_FALSE(first->IsSelected());
    ASSERT_EQ(Steps(), steps + 1);

    // The same selection again: no step.
    view->OnSelectAllWithSameLayer();
    EXPECT_EQ(Steps(), steps + 1);

    editor().Undo();
    EXPECT_TRUE(c->IsSelected());
    EXPECT_FALSE(a->IsSelected());
}

TEST_F(QtView2DSewingCommandsTest, SelectAllWithTheSameValueMatchesEachPropertyOfItsKind)
{
    struct Case {
        const char* name;
        Slot slot;
        // The lambdas below capture nothing, so they convert to this plain function pointer. Each
        // gives the first two patterns the same value and the third another.
        void (*prepare)(Pattern&, Pattern&, Pattern&);
    };
    const Case cases[] = {
        {"particle distance", &QtView2D::OnSelectAllWithSameParticleDistance,
         [](Pattern& x, Pattern& y, Pattern& z) {
             x.SetEdgeLength(12.0f);
             y.SetEdgeLength(12.0f);
             z.SetEdgeLength(20.0f);
         }},
        {"fold rendering", &QtView2D::OnSelectAllShapeWithSameFoldRendering,
         [](Pattern& x, Pattern& y, Pattern& z) {
             x.SetRenderFolded(false);
             y.SetRenderFolded(false);
             z.SetRenderFolded(true);
         }},
    };
    editor().SetCurrentShape(a);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        test.prepare(*a, *b, *c);
        // Both rows expect the same patterns, so a selection left by the first would satisfy the
        // second even if its command did nothing.
        Library::GetInstance()->ClearSelection();
        (view.get()->*test.slot)();
        EXPECT_TRUE(a->IsSelected());
        EXPECT_TRUE(b->IsSelected());
        EXPECT_FALSE(c->IsSelected());
    }
}

TEST_F(QtView2DSewingCommandsTest, SelectAllWithTheSameSeamFoldAngleTakesTheCurrentSewing)
{
    // Both groups get the same angle but only second is made the current sewing, so first can be
    // selected only through the matching value.
    first->SetFoldAngle(90);
    second->SetFoldAngle(90);
    Library::GetInstance()->ClearSelection();
    editor().SetEditedSeamGroup(second);
    ASSERT_EQ(editor().GetCurrentSeamGroupIfValid(), second);
    view->OnSelectAllSeamWithSameFoldAngle();
    EXPECT_TRUE(first->IsSelected());
    EXPECT_TRUE(second->IsSelected());
    EXPECT_FALSE(a->IsSelected());
}

TEST_F(QtView2DSewingCommandsTest, SelectAllWithTheSameFabricNeedsAPatternAsTheCurrentShape)
{
    Library::GetInstance()->ClearSelection();
    // Without a current shape there is no fabric to compare with, so nothing is selected and no
    // step is recorded.
    editor().SetCurrentShape(nullptr);
    const size_t steps = Steps();
    view->OnSelectAllWithSameFabric();
    EXPECT_FALSE(a->IsSelected());
    EXPECT_EQ(Steps(), steps);

    // Every square took the library's fabric.
    editor().SetCurrentShape(b);
    view->OnSelectAllWithSameFabric();
    EXPECT_TRUE(a->IsSelected());
    EXPECT_TRUE(c->IsSelected());
    EXPECT_EQ(Steps(), steps + 1);
}

} // namespace
} // namespace QuilvanixTest
