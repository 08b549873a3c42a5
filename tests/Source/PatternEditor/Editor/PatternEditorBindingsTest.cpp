// The pattern editor's binding upkeep: deleting bindings as one undoable
// step, cutting the part on deleted patterns out, repairs inside every undo
// push, and the refresh before the cloth is recreated.
#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Source/Cloth/Trim/Binding.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Shape/BindingShape2D.h"
#include "Source/PatternEditor/UnRe/UnReAddAndDeleteBinding.h"
#include "Source/PatternEditor/UnRe/UnReChangeBinding.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "support/FreshPatternEditorTest.h"

using namespace Quilvane;

namespace {

// A binding whose rebuild on a line answers as told and counts its calls.
class ScriptedBinding : public Binding {
public:
    bool RebuildOnLine(ThickParametricLine* line) override
    {
        rebuilt.push_back(line);
        return answer;
    }
    bool answer = false;
    std::vector<ThickParametricLine*> rebuilt;
};

template <class T>
bool Holds(const std::vector<T*>& list, const T* item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

// A real pattern editor with garment patterns; bindings run along line 0 of
// the patterns they are given, each segment with its binding pattern, strip
// and sewing group registered as the builder leaves them. No cloth
// controller exists, as after a new garment.
class BindingUpkeepTest : public QuilvanixTest::FreshPatternEditorTest {
protected:
    template <class B = Binding>
    B* AddBinding(const std::vector<Pattern*>& on)
    {
        auto* binding = new B();
        for (Pattern* pattern : on) {
            Line* edge = pattern->GetLineList()[0];
            auto* line = new ThickParametricLine();
            line->Initialize(pattern, edge, edge, 0.0f, 1.0f, true);
            Pattern* bindingPattern = AddPattern();
            auto* strip = new BindingShape2D({vec2(0, 6), vec2(100, 6)}, {0, 0}, pattern, false);
            pattern->listInnerShape.push_back(strip);
            pattern->AddChild(strip);
            auto* group = new SeamLinePairGroup();
            editor->GetSeamLinePairGroups().Append(group);
            binding->GetLines().AddLine(line);
            binding->AddSegment(std::make_unique<BindingSegment>(line, bindingPattern, strip, group));
        }
        editor->GetBindings().push_back(binding);
        return binding;
    }

    // Whether the segment's parts are in the garment.
    bool IsInGarment(const BindingSegment& segment) const
    {
        auto* pattern = dynamic_cast<Pattern*>(segment.GetLine()->GetPattern());
        return editor->GetPatterns().Contains(segment.GetBindingPattern()) &&
               editor->GetSeamLinePairGroups().Contains(segment.GetSeamGroup()) &&
               pattern->listInnerShape.IndexOf(segment.GetStrip()) != static_cast<unsigned int>(-1) &&
               segment.GetStrip()->GetParent() == pattern;
    }

    const UnReMultipleOperations* TopEntry() const
    {
        return dynamic_cast<const UnReMultipleOperations*>(editor->GetUndoStack().back().get());
    }
};

} // namespace

TEST_F(BindingUpkeepTest, DeletingTheSelectedBindingIsOneEntryThatUndoBringsBack)
{
    Pattern* front = AddPattern();
    Pattern* back = AddPattern();
    Binding* binding = AddBinding({front, back});
    Binding* other = AddBinding({back});
    ASSERT_EQ(Library::GetInstance()->GetClothController(), nullptr);
    std::vector<BindingSegment*> segments;
    for (const std::unique_ptr<BindingSegment>& segment : binding->GetSegments())
        segments.push_back(segment.get());
    // Picking a binding pattern selects the binding with it.
    segments[1]->GetBindingPattern()->Select();

    // The Library finds a binding from itself or from its binding patterns.
    EXPECT_EQ(editor->FindBindingOf(segments[0]->GetBindingPattern()), binding);
    EXPECT_EQ(editor->FindBindingOf(binding), binding);
    EXPECT_EQ(editor->FindBindingOf(front), nullptr);

    editor->DeleteSelectedBindings();
    ASSERT_EQ(editor->GetUndoStack().size(), 1u);
    EXPECT_EQ(TopEntry()->GetText(), QStringLiteral("Delete Binding"));
    EXPECT_EQ(editor->GetBindings(), std::vector<Binding*>{other});
    for (BindingSegment* segment : segments)
        EXPECT_FALSE(IsInGarment(*segment));

    for (int round = 0; round < 2; ++round) {
        editor->Undo();
        // The binding that came back is rebuilt on the cloth.
        front->SetUpdateLevel(0);
        EXPECT_EQ(editor->GetUndoStack().back()->PostUpdate(), 5);
        EXPECT_EQ(front->GetUpdateLevel(), 5);
        EXPECT_EQ(editor->GetBindings(), (std::vector<Binding*>{binding, other}));
        for (BindingSegment* segment : segments)
            EXPECT_TRUE(IsInGarment(*segment));
        editor->Redo();
        EXPECT_EQ(editor->GetBindings(), std::vector<Binding*>{other});
        for (BindingSegment* segment : segments)
            EXPECT_FALSE(IsInGarment(*segment));
    }
}

// Before patterns go: a binding on three patterns loses the segment on the
// deleted one and stays; a binding only on it is deleted; undo puts both
// back.
TEST_F(BindingUpkeepTest, PatternsAboutToGoTakeTheirPartOfTheBindings)
{
    Pattern* a = AddPattern();
    Pattern* b = AddPattern();
    Pattern* c = AddPattern();
    Binding* around = AddBinding({a, b, c});
    Binding* only = AddBinding({b});
    BindingSegment* onB = around->GetSegments()[1].get();
    ThickParametricLine* lineOnB = onB->GetLine();

    auto step = std::make_unique<UnReMultipleOperations>(editor.get(), QStringLiteral("Delete"));
    editor->RemoveBindingsOnPattern(b, step.get());
    ASSERT_EQ(step->Count(), 2);
    EXPECT_EQ(editor->GetBindings(), std::vector<Binding*>{around});
    ASSERT_EQ(around->GetSegments().size(), 2u);
    EXPECT_TRUE(around->GetSegments()[0]->IsOnPattern(a));
    EXPECT_TRUE(around->GetSegments()[1]->IsOnPattern(c));
    EXPECT_EQ(around->GetLines().GetLineCount(), 2);
    EXPECT_FALSE(IsInGarment(*onB));
    EXPECT_FALSE(around->IsUsable());
    EXPECT_EQ(a->GetUpdateLevel(), 5);
    EXPECT_TRUE(around->IsValid());

    step->Undo(editor.get());
    EXPECT_EQ(editor->GetBindings(), (std::vector<Binding*>{around, only}));
    EXPECT_EQ(around->FindSegment(lineOnB), onB);
    EXPECT_EQ(around->GetLines().GetLineCount(), 3);
    EXPECT_TRUE(IsInGarment(*onB));
    step->Redo(editor.get());
    EXPECT_EQ(around->FindSegment(lineOnB), nullptr);
    EXPECT_FALSE(IsInGarment(*onB));
    editor->AddUndo(std::move(step));
}

// A binding that lost its lines, or whose patterns left the garment, is
// deleted inside the next push, in the same entry.
TEST_F(BindingUpkeepTest, TheNextPushDeletesABindingThatLostItsLines)
{
    Pattern* kept = AddPattern();
    Pattern* gone = AddPattern();
    Binding* healthy = AddBinding({kept});
    Binding* stranded = AddBinding({gone});
    Binding* empty = AddBinding({});
    editor->GetPatterns().Erase(gone);

    editor->AddUndo(std::make_unique<UnReMultipleOperations>(editor.get(), QStringLiteral("Edit")));
    ASSERT_EQ(editor->GetUndoStack().size(), 1u);
    EXPECT_EQ(editor->GetBindings(), std::vector<Binding*>{healthy});
    const UnReMultipleOperations* entry = TopEntry();
    ASSERT_EQ(entry->Count(), 2);
    const auto* record = dynamic_cast<const UnReAddAndDeleteBinding*>(entry->GetChild(1));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetRemovedBindings(), (std::vector<Binding*>{stranded, empty}));

    editor->Undo();
    EXPECT_EQ(editor->GetBindings(), (std::vector<Binding*>{healthy, stranded, empty}));
    editor->Redo();
    EXPECT_EQ(editor->GetBindings(), std::vector<Binding*>{healthy});
    // Undone and then discarded by a new push, the record leaves the
    // bindings to the editor, whose next repair deletes them again.
    editor->Undo();
    editor->AddUndo(std::make_unique<UnReMultipleOperations>(editor.get(), QStringLiteral("Edit")));
    ASSERT_EQ(editor->GetUndoStack().size(), 1u);
    EXPECT_EQ(editor->GetBindings(), std::vector<Binding*>{healthy});
    EXPECT_EQ(TopEntry()->Count(), 2);
    editor->GetPatterns().push_back(gone);
}

// The pattern under one line got a linked copy and the pattern under the
// other left the garment: the push rebuilds the binding in the same entry,
// dropping the stranded segment; undo gives it back.
TEST_F(BindingUpkeepTest, TheNextPushRebuildsABindingWhosePatternsChangedLinks)
{
    Pattern* a = AddPattern();
    Pattern* b = AddPattern();
    Binding* binding = AddBinding({a, b});
    BindingSegment* onB = binding->GetSegments()[1].get();
    Pattern* copy = AddPattern();
    a->LinkWith(copy);
    ASSERT_TRUE(binding->NeedsRebuild());
    editor->GetPatterns().Erase(b);

    editor->AddUndo(std::make_unique<UnReMultipleOperations>(editor.get(), QStringLiteral("Instance")));
    const UnReMultipleOperations* entry = TopEntry();
    ASSERT_EQ(entry->Count(), 2);
    const auto* record = dynamic_cast<const UnReChangeBinding*>(entry->GetChild(1));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetText(), QStringLiteral("Edit Binding"));
    EXPECT_EQ(editor->GetBindings(), std::vector<Binding*>{binding});
    ASSERT_EQ(binding->GetSegments().size(), 1u);
    EXPECT_EQ(binding->GetLines().GetLineCount(), 1);

    editor->Undo();
    EXPECT_EQ(binding->GetSegments().size(), 2u);
    EXPECT_EQ(binding->FindSegment(onB->GetLine()), onB);
    EXPECT_EQ(binding->GetLines().GetLineCount(), 2);
    editor->Redo();
    EXPECT_EQ(binding->GetSegments().size(), 1u);
    // Without a trim builder the copy gets no segment: a push that can change
    // nothing records nothing.
    editor->AddUndo(std::make_unique<UnReMultipleOperations>(editor.get(), QStringLiteral("Edit")));
    EXPECT_EQ(TopEntry()->Count(), 1);
    static_cast<Instance*>(a)->Unlink(true);
    editor->GetPatterns().push_back(b);
}

TEST_F(BindingUpkeepTest, RefreshRebuildsByTheAllFlagAndTheLevelsOfTheLinkedPatterns)
{
    struct Case {
        const char* name;
        bool all;
        bool usable;
        // Level of the partner's instance (the pattern under the line and
        // its partner stay at 0).
        int level;
        bool answer;
        bool expectRebuild;
        bool expectAllRaised;
    };
    const Case cases[] = {
        {"all flag, nothing changed", true, false, 0, false, true, false},
        {"all flag, a segment rebuilt", true, false, 0, true, true, true},
        {"levels of 4 and less", false, true, 4, true, false, false},
        {"a partner's instance changed", false, true, 5, true, true, true},
        {"changed but nothing rebuilt", false, true, 5, false, true, false},
        {"not usable and changed", false, false, 5, true, false, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        TearDown();
        SetUp();
        Pattern* under = AddPattern();
        Pattern* partner = AddPattern();
        Pattern* partnerCopy = AddPattern();
        Pattern* elsewhere = AddPattern();
        static_cast<Symmetry*>(under)->SetPartner(partner);
        Instance::Splice(partner, partnerCopy);
        auto* binding = AddBinding<ScriptedBinding>({under});
        binding->answer = test.answer;
        binding->SetUsable(test.usable);
        for (Shape2D* shape : editor->GetPatterns())
            shape->SetUpdateLevel(0);
        partnerCopy->SetUpdateLevel(test.level);

        editor->RefreshBindings(test.all);
        EXPECT_EQ(binding->rebuilt.size(), test.expectRebuild ? 1u : 0u);
        if (test.all)
            EXPECT_TRUE(binding->IsUsable());
        EXPECT_EQ(elsewhere->GetUpdateLevel(), test.expectAllRaised ? 5 : 0);
        EXPECT_EQ(under->GetUpdateLevel(), test.expectAllRaised ? 5 : 0);
        static_cast<Instance*>(partner)->Unlink(true);
        SymmetryPairVector pairs;
        static_cast<Symmetry*>(under)->Unlink(pairs);
    }
}

// The cloth synchronisation lays the bindings along their lines again before
// it recreates the cloth: the whole garment's forced one every binding, a
// plain one only bindings on changed patterns.
TEST_F(BindingUpkeepTest, TheClothSynchronisationRefreshesTheBindingsBeforeItRecreates)
{
    Pattern* garment = AddPattern();
    auto* binding = AddBinding<ScriptedBinding>({garment});
    binding->SetUsable(false);
    for (Shape2D* shape : editor->GetPatterns())
        shape->SetUpdateLevel(0);

    editor->SynchronizeCloth(false, false);
    EXPECT_TRUE(binding->rebuilt.empty()) << "nothing changed";

    editor->SynchronizeCloth(true, true);
    EXPECT_EQ(binding->rebuilt.size(), 1u);
    EXPECT_TRUE(binding->IsUsable());
}

// A pair of a binding's own sewing group that runs around the whole outline
// of a segment's binding pattern goes; the other pairs stay matched.
TEST_F(BindingUpkeepTest, WholeLoopSeamsOnBindingPatternsGo)
{
    Pattern* garment = AddPattern();
    Pattern* other = AddPattern();
    Binding* binding = AddBinding({garment});
    BindingSegment* segment = binding->GetSegments()[0].get();
    const auto whole = [](Pattern* pattern) {
        const LineList& lines = pattern->GetLineList();
        auto* line = new ThickParametricLine();
        line->Initialize(pattern, lines.front(), lines.back(), 0.0f, 1.0f, true);
        return line;
    };
    const auto edge = [](Pattern* pattern, size_t k) {
        auto* line = new ThickParametricLine();
        line->Initialize(pattern, pattern->GetLineList()[k], pattern->GetLineList()[k], 0.0f, 1.0f, true);
        return line;
    };
    SeamLinePairGroup* group = segment->GetSeamGroup();
    group->AddSideLine(whole(segment->GetBindingPattern()), 0, false);
    group->AddSideLine(edge(garment, 1), 0, false);
    group->AddSideLine(whole(other), 1, false);
    group->AddSideLine(edge(other, 1), 1, false);
    ASSERT_EQ(group->GetSeamLinePairs().size(), 2u);

    editor->RemoveWholeLoopBindingSeams();
    ASSERT_EQ(group->GetSide(0).size(), 1u);
    ASSERT_EQ(group->GetSide(1).size(), 1u);
    EXPECT_EQ(group->GetSide(0)[0]->GetShape(), garment);
    EXPECT_EQ(group->GetSide(1)[0]->GetShape(), other);
    ASSERT_EQ(group->GetSeamLinePairs().size(), 1u);
    EXPECT_EQ(group->GetSeamLinePairs()[0]->GetSide(0).GetShape(), garment);
    EXPECT_EQ(group->GetSeamLinePairs()[0]->GetSide(1).GetShape(), other);
}
