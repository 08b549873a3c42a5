// The 2D window's commands that link the selected patterns as symmetric
// twins or instances of the pattern under the last click.
#include <vector>

#include <gtest/gtest.h>

#include "QtView2D.h"
#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/Instance.h"
#include "Source/Ingredient/Mesh/Symmetry.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"
#include "support/ClonePatterns.h"
#include "support/FreshQuilvanixForm.h"
#include "support/TestEnvironment.h"
#include "support/View2DCommandTest.h"

namespace QuilvanixTest {
namespace {

using Quilvane::Instance;
using Quilvane::Library;
using Quilvane::Pattern;
using Quilvane::QtView2D;
using Quilvane::Symmetry;
using Quilvane::vec2;

// Links selected patterns as symmetric twins or as instances and checks the links, the undo count
// and the messages. A test adds trapezoids, plain or mirrored, selects them and picks one with
// PickAt; the pick has to come before the command, which links the rest of the selection to the
// picked pattern. Partner reads the symmetric link and gives null for an unlinked pattern. The
// last test checks that the main window's actions are wired to the slots.
class QtView2DCloneCommandsTest : public View2DCommandTest {
protected:
    void TearDown() override
    {
        Library::GetInstance()->ClearSelection();
        View2DCommandTest::TearDown();
    }

    Pattern* AddTrapezoid(float x, bool mirrored) { return QuilvanixTest::AddTrapezoid(editor(), x, mirrored); }
    static Symmetry* Partner(Pattern* pattern) { return static_cast<Symmetry*>(pattern)->GetPartner(); }
};

TEST_F(QtView2DCloneCommandsTest, WithoutAPatternEditorTheCommandsDoNothing)
{
    // The patterns are a valid mirrored pair, selected and picked, so the missing editor is the
    // only reason for the commands to do nothing.
    Pattern* a = AddTrapezoid(0, false);
    SelectOnly({a, AddTrapezoid(300, true)});
    ASSERT_EQ(editor().PickAt(vec2(50, 0), true), a);
    view->SetPatternEditor(nullptr);
    view->OnInstantiation();
    view->OnSymmetrization();
    view->OnSymmetrizationWithSewing();
    EXPECT_EQ(Partner(a), nullptr);
    EXPECT_FALSE(static_cast<Instance*>(a)->IsLinked());
}

TEST_F(QtView2DCloneCommandsTest, SymmetrizationLinksThePickedPatternWithItsMirrorImageAsOneStep)
{
    Pattern* a = AddTrapezoid(0, false);
    Pattern* b = AddTrapezoid(300, true);
    SelectOnly({a, b});
    ASSERT_EQ(editor().PickAt(vec2(50, 0), true), a);
    const size_t steps = editor().GetUndoRecordCount();
    // Cleared here so that the counts below start at 0: a successful link shows no message, and
    // the refused one shows exactly one.
    Messages().Reset();

    view->OnSymmetrizationWithSewing();
    EXPECT_EQ(Partner(a), static_cast<Symmetry*>(b));
    EXPECT_TRUE(b->bSymmetricSewing);
    ASSERT_EQ(editor().GetUndoRecordCount(), steps + 1);
    // The command has to leave no action open in the library, or later changes could still be
    // taken as part of it.
    EXPECT_EQ(Library::GetInstance()->GetCurrentAction(), 0);
    EXPECT_EQ(Messages().Count(), 0);

    // Instances must be identical: the twins are not.
    view->OnInstantiation();
    EXPECT_FALSE(static_cast<Instance*>(a)->IsLinked());
    EXPECT_EQ(Messages().Count(), 1);
    EXPECT_EQ(editor().GetUndoRecordCount(), steps + 1);
}

TEST_F(QtView2DCloneCommandsTest, InstantiationLinksIdenticalPatternsAndSymmetrizationWithoutSewingKeepsItOff)
{
    Pattern* a = AddTrapezoid(0, false);
    Pattern* b = AddTrapezoid(300, false);
    SelectOnly({a, b});
    ASSERT_EQ(editor().PickAt(vec2(50, 0), true), a);
    view->OnInstantiation();
    std::vector<Pattern*> ring;
    Quilvane::GetInstanceTwins<Pattern>(a, ring);
    // The ring contains the pattern it is asked from, first, followed by its twin.
    EXPECT_EQ(ring, (std::vector<Pattern*>{a, b}));

    Pattern* c = AddTrapezoid(600, true);
    SelectOnly({b, c});
    // The trapezoid at 300 is hit at x 350, the same spot within the shape as x 50 for the one at
    // 0.
    ASSERT_EQ(editor().PickAt(vec2(350, 0), true), b);
    view->OnSymmetrization();
    // The pattern picked here is already an instance of the first one, so this also shows that
    // such a link does not stop it from getting a symmetric partner.
    EXPECT_EQ(Partner(b), static_cast<Symmetry*>(c));
    EXPECT_FALSE(c->bSymmetricSewing);
}

using QtView2DCloneForm = FreshQuilvanixForm;

TEST_F(QtView2DCloneForm, TheMainWindowsActionsReachTheSlots)
{
    window->ConnectActions();
    EXPECT_TRUE(IsWired(FormAction("action_Symmetrization"), Scene2D(), "OnSymmetrization()"));
    EXPECT_TRUE(IsWired(FormAction("action_SymmetrizationwithSewing"), Scene2D(), "OnSymmetrizationWithSewing()"));
    EXPECT_TRUE(IsWired(FormAction("action_Instantiation"), Scene2D(), "OnInstantiation()"));
}

} // namespace
} // namespace QuilvanixTest
