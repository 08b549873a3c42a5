// Selection snapshots: comparing two of them and putting one back.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Library/Library.h"

using namespace Quilvane;

namespace {

using Bits = SelectedElement::Bits;

} // namespace

// Each row changes one part of the second record of a snapshot against the
// reference; "same" says whether the snapshots still compare equal.
TEST(SelectedElement, SnapshotsCompareRecordByRecordWithTheirSubItems)
{
    Element shape;
    Element basting;
    Element other;
    const std::vector<Bits> curves{{true, false}};
    // The first record is the same in every snapshot, so a difference can come only from the
    // second one.
    const auto snapshot = [&](const SelectedElement& second) {
        return std::vector<SelectedElement>{SelectedElement(&basting, std::vector<int32_t>{1}), second};
    };
    const std::vector<SelectedElement> reference =
        snapshot(SelectedElement(&shape, Bits{true, false}, Bits{false, true}, curves, {4, 9}));

    struct Row {
        const char* what;
        SelectedElement second;
        bool same;
    };
    // A missing bit equals an unset one, but a missing curve does not equal an empty one. In the
    // "a curve more" row the first curve {true} still matches {true, false}, and the extra empty
    // curve alone makes the snapshots differ.
    const Row rows[] = {
        {"identical", SelectedElement(&shape, Bits{true, false}, Bits{false, true}, curves, {4, 9}), true},
        {"a missing bit reads as unset", SelectedElement(&shape, Bits{true}, Bits{false, true}, curves, {4, 9}), true},
        {"another element", SelectedElement(&other, Bits{true, false}, Bits{false, true}, curves, {4, 9}), false},
        {"a point bit", SelectedElement(&shape, Bits{false, false}, Bits{false, true}, curves, {4, 9}), false},
        {"a line bit", SelectedElement(&shape, Bits{true, false}, Bits{false, false}, curves, {4, 9}), false},
        {"a control point", SelectedElement(&shape, Bits{true, false}, Bits{false, true}, {{true, true}}, {4, 9}),
         false},
        {"a curve more", SelectedElement(&shape, Bits{true, false}, Bits{false, true}, {{true}, {}}, {4, 9}), false},
        {"a curve less", SelectedElement(&shape, Bits{true, false}, Bits{false, true}, {}, {4, 9}), false},
        {"the cloth points", SelectedElement(&shape, Bits{true, false}, Bits{false, true}, curves, {4}), false},
        {"plain record", SelectedElement(&shape), false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(IsSameSelection(reference, snapshot(row.second)), row.same) << row.what;

    // Mode lists compare by their first entry, an empty one matching any.
    const std::vector<SelectedElement> modeTwo{SelectedElement(&basting, std::vector<int32_t>{2})};
    // Writing out the vector type selects the constructor for mode lists and not the one for bits.
    const std::vector<SelectedElement> modeNone{SelectedElement(&basting, std::vector<int32_t>{})};
    const std::vector<SelectedElement> modeTwoMore{SelectedElement(&basting, std::vector<int32_t>{2, 0})};
    EXPECT_FALSE(IsSameSelection(modeTwo, {SelectedElement(&basting, std::vector<int32_t>{1})}));
    EXPECT_TRUE(IsSameSelection(modeTwo, modeNone));
    // The lists {2} and {2, 0} are equal because whatever follows the first entry is not compared.
    EXPECT_TRUE(IsSameSelection(modeTwo, modeTwoMore));
    // Order and count matter.
    EXPECT_FALSE(IsSameSelection(reference, {reference[1], reference[0]}));
    EXPECT_FALSE(IsSameSelection(reference, {reference[0]}));
}

TEST(SelectedElement, ARecordOfADeletedElementNamesNothingAndDiffersOnlyFromALiveOne)
{
    // Held by a pointer so that the element can be destroyed while its record lives on.
    auto doomed = std::make_unique<Element>();
    const std::vector<SelectedElement> before{SelectedElement(doomed.get())};
    EXPECT_EQ(before[0].GetElement(), doomed.get());
    doomed.reset();
    Element later;
    // The record looks its element up when asked and gives null once it is gone, so callers must
    // check the result before using it.
    EXPECT_EQ(before[0].GetElement(), nullptr);
    EXPECT_FALSE(IsSameSelection(before, {SelectedElement(&later)}));
    // Two records of elements deleted since name the same null.
    auto alsoDoomed = std::make_unique<Element>();
    const std::vector<SelectedElement> other{SelectedElement(alsoDoomed.get())};
    alsoDoomed.reset();
    // Comparison goes by what the records resolve to now, not by which element they were made
    // from, so two different deleted elements count as equal.
    EXPECT_TRUE(IsSameSelection(before, other));
    // Restoring it selects nothing and does not fail.
    RestoreSelection(before);
    EXPECT_FALSE(later.IsSelected());
}

TEST(SelectedElement, RestoringMakesTheSelectionExactlyTheRecordedOne)
{
    Element kept;
    Element dropped;
    Element added;
    kept.Select();
    // Recorded while only the first of the three is selected. The next two lines turn that around,
    // so restoring has to select one element and deselect another.
    const std::vector<SelectedElement> recorded{SelectedElement(&kept)};
    dropped.Select();
    kept.Deselect();
    RestoreSelection(recorded);
    EXPECT_TRUE(kept.IsSelected());
    EXPECT_FALSE(dropped.IsSelected());
    EXPECT_FALSE(added.IsSelected());
    std::vector<SelectedElement> now;
    // Asks the Library for the whole selection, so an element left selected anywhere else would
    // also make the comparison fail.
    Library::GetInstance()->CollectSelectedElements(now);
    EXPECT_TRUE(IsSameSelection(now, recorded));
    // The Library outlives these local elements, so the selection is emptied before they go out of
    // scope.
    Library::GetInstance()->ClearSelection();
}
