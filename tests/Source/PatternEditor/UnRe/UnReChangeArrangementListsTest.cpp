// The undo records of the document's arrangement-point and bounding-volume
// lists, and the Library operations that add and delete their items.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Arrangement.h"
#include "Source/Ingredient/SceneGraph/Pan.h"
#include "Source/PatternEditor/UnRe/UnReChangeArrangement.h"
#include "Source/PatternEditor/UnRe/UnReChangePan.h"
#include "Source/PatternEditor/UnRe/UnReChangeSymmetry.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "support/RecordingMainFrame.h"
#include "support/RecordingUndoStack.h"

using namespace Quilvane;
using QuilvanixTest::RecordingUndoStack;

namespace {

// Records the avatar editor's list rebuilds with their focus element.
class ListFrame : public RecordingMainFrame {
public:
    void RebuildArrangementPointList(Element* focus) override { rebuilds.push_back({QStringLiteral("points"), focus}); }
    void RebuildBoundingVolumeList(Element* focus) override { rebuilds.push_back({QStringLiteral("pans"), focus}); }
    // Kept in call order. The tests read the last entry, so rebuilds from earlier steps do not
    // disturb them.
    std::vector<std::pair<QString, Element*>> rebuilds;
};

// Returns the selection as it is at the moment of the call, so the caller must take one before the
// operation and another after it.
std::vector<SelectedElement> Snapshot()
{
    std::vector<SelectedElement> selection;
    Library::GetInstance()->CollectSelectedElements(selection);
    return selection;
}

// The two lists and their records, for the tests that hold for both.
struct PointKind {
    using Item = Arrangement;
    using Record = UnReChangeArrangement;
    // Returns the library's own list by reference, so pushing or clearing through it changes the
    // library.
    static ElementVector<Arrangement*>& List() { return Library::GetInstance()->GetArrangements(); }
    static void Add(Arrangement* item) { Library::GetInstance()->AddArrangementPoint(item); }
    // Must match the text that ListFrame stores for this list.
    static const char* Rebuild() { return "points"; }
};
// Must offer the same names as PointKind, because the typed tests reach everything through the
// type parameter.
struct PanKind {
    using Item = Pan;
    using Record = UnReChangePan;
    static ElementVector<Pan*>& List() { return Library::GetInstance()->GetPans(); }
    static void Add(Pan* item) { Library::GetInstance()->AddPan(item); }
    static const char* Rebuild() { return "pans"; }
};

// Sets up one selected item in the list. The item is a member of the fixture, so neither the
// library nor a record may delete it.
template <class Kind>
class ArrangementListRecord : public ::testing::Test {
protected:
    void SetUp() override
    {
        Library::GetInstance()->SetMessageBoxesEnabled(false);
        first.SetName(QStringLiteral("First"));
        Kind::List().push_back(&first);
        // Selected at the start so that adding another item visibly moves the selection, which
        // Undo then has to move back.
        first.Select();
    }
    // The library outlives the fixture, so the selection and the list must let go of the item
    // before it is destroyed. Clearing with false empties the list without deleting.
    void TearDown() override
    {
        Library::GetInstance()->ClearSelection();
        Kind::List().Clear(false);
    }

    ListFrame frame;
    typename Kind::Item first;
};

using Kinds = ::testing::Types<PointKind, PanKind>;
// Runs each typed test twice, once for arrangement points and once for pans.
TYPED_TEST_SUITE(ArrangementListRecord, Kinds);

TYPED_TEST(ArrangementListRecord, AddThenUndoRestoresListAndSelectionAndRedoBringsTheSameItemBack)
{
    using Item = typename TypeParam::Item;
    const std::vector<SelectedElement> before = Snapshot();
    // Plain auto drops the reference, so this is a copy holding just the first item and the later
    // Add does not reach it.
    const auto oldList = TypeParam::List();
    // Not deleted by the test: it is handed to the record as an added item, and the record deletes
    // it at its end.
    auto* added = new Item();
    TypeParam::Add(added);
    ASSERT_TRUE(added->IsSelected());
    // The item sits in a base class that depends on the type parameter, so it is found only
    // through this.
    ASSERT_FALSE(this->first.IsSelected());
    // Built after the addition, so it starts in the done state and Undo has to come first. The
    // last argument is the selection with the new item in it.
    typename TypeParam::Record record(nullptr, QStringLiteral("Add"), oldList, std::vector<Item*>{added}, before,
                                      Snapshot());

    // The list goes from two items back to one, the selection returns to the first item, and the
    // rebuild gets that item as its focus.
    record.Undo(nullptr);
    ASSERT_EQ(TypeParam::List().size(), 1u);
    EXPECT_EQ(TypeParam::List()[0], &this->first);
    EXPECT_TRUE(this->first.IsSelected());
    EXPECT_FALSE(added->IsSelected());
    ASSERT_FALSE(this->frame.rebuilds.empty());
    EXPECT_EQ(this->frame.rebuilds.back().first, QString::fromLatin1(TypeParam::Rebuild()));
    EXPECT_EQ(this->frame.rebuilds.back().second, &this->first);

    // Puts back the same object and not a copy, as the pointer comparison shows.
    record.Redo(nullptr);
    ASSERT_EQ(TypeParam::List().size(), 2u);
    EXPECT_EQ(TypeParam::List()[1], added);
    EXPECT_TRUE(added->IsSelected());
    EXPECT_FALSE(this->first.IsSelected());
    EXPECT_EQ(this->frame.rebuilds.back().second, added);
    // Destroyed while done: the record takes its item out of the list.
}

// Covers three ends of a record: destroyed while done, destroyed after Undo, and a deletion's
// record, which has no added items.
TYPED_TEST(ArrangementListRecord, TheRecordDeletesOnlyItsAddedItemsAndTakesThemOutOfTheList)
{
    using Item = typename TypeParam::Item;
    const auto oldList = TypeParam::List();
    auto* added = new Item();
    TypeParam::Add(added);
    {
        // Destroyed while done.
        typename TypeParam::Record record(nullptr, QString(), oldList, std::vector<Item*>{added}, {}, {});
    }
    ASSERT_EQ(TypeParam::List().size(), 1u);
    EXPECT_EQ(TypeParam::List()[0], &this->first);

    auto* later = new Item();
    TypeParam::Add(later);
    {
        // Destroyed after undo: the item is no longer listed, and goes.
        typename TypeParam::Record record(nullptr, QString(), oldList, std::vector<Item*>{later}, {}, {});
        // Takes the item out of the list, so from here on the record is the only one left to free
        // it.
        record.Undo(nullptr);
    }
    ASSERT_EQ(TypeParam::List().size(), 1u);

    {
        // A deletion's record names the deleted item but never deletes it.
        const auto withFirst = TypeParam::List();
        // Stands for a deletion: the list is emptied while the item itself stays alive.
        TypeParam::List().Clear(false);
        typename TypeParam::Record record(nullptr, QString(), withFirst, {}, {}, {});
        record.Undo(nullptr);
        ASSERT_EQ(TypeParam::List().size(), 1u);
    }
    // Reads the item after the record has gone, which needs the item to be still there.
    EXPECT_EQ(TypeParam::List()[0]->GetName(), QStringLiteral("First"));
}

class ArrangementPointDeletion : public ::testing::Test {
protected:
    void SetUp() override
    {
        left.SetName(QStringLiteral("Left"));
        right.SetName(QStringLiteral("Right"));
        alone.SetName(QStringLiteral("Alone"));
        // One call links both points. The tests count on this, since deleting the right point
        // alone must also clear the partner of the left one.
        left.SetPartner(&right);
        // This order gives the indexes 0, 1 and 2 that the tests check after Undo.
        for (Arrangement* point : {&left, &right, &alone})
            library->GetArrangements().push_back(point);
    }
    // The points are members of the fixture, so the list must be emptied without deleting before
    // the library is destroyed.
    void TearDown() override
    {
        library->GetArrangements().Clear(false);
        Library::DestroyInstance();
    }

    // Fetched anew for each test, because TearDown destroys the instance.
    Library* library = Library::GetInstance();
    Arrangement left;
    Arrangement right;
    Arrangement alone;
};

TEST_F(ArrangementPointDeletion, SymmetricPartnersGoAsOneStepWhoseUndoRestoresBothAndTheirLink)
{
    ListFrame frame;
    left.Select();
    right.Select();
    const std::vector<SelectedElement> before = Snapshot();
    // A copy taken before the deletion. It keeps the order, which is how Undo can put the pair
    // back at the front.
    const ElementVector<Arrangement*> oldList = library->GetArrangements();
    UnReMultipleOperations group(nullptr, QStringLiteral("Delete Arrangement Point"));
    // The library takes the points out and records just the broken link in the group. The list
    // change is left to the caller, whose record comes afterwards because it needs the selection
    // left by the deletion.
    library->DeleteArrangementPoints({&left, &right}, &group);
    group.Add(std::make_unique<UnReChangeArrangement>(nullptr, QStringLiteral("Delete Point"), oldList,
                                                      std::vector<Arrangement*>(), before, Snapshot()));

    ASSERT_EQ(library->GetArrangements().size(), 1u);
    EXPECT_EQ(library->GetArrangements()[0], &alone);
    EXPECT_EQ(left.GetPartner(), nullptr);
    EXPECT_EQ(right.GetPartner(), nullptr);
    EXPECT_FALSE(left.IsSelected());
    // One nested group for the broken link (one pair), then the list record.
    ASSERT_EQ(group.Count(), 2);
    // This count also looks inside the nested group, hence more than the two direct members.
    EXPECT_EQ(group.CountRecords(), 3);

    group.Undo(nullptr);
    ASSERT_EQ(library->GetArrangements().size(), 3u);
    EXPECT_EQ(library->GetArrangements()[0], &left);
    EXPECT_EQ(library->GetArrangements()[1], &right);
    // Checked from both sides, as a link restored on one point alone would leave the pair half
    // joined.
    EXPECT_EQ(left.GetPartner(), &right);
    EXPECT_EQ(right.GetPartner(), &left);
    EXPECT_TRUE(left.IsSelected());
    EXPECT_TRUE(right.IsSelected());

    group.Redo(nullptr);
    EXPECT_EQ(library->GetArrangements().size(), 1u);
    EXPECT_EQ(left.GetPartner(), nullptr);
}

TEST_F(ArrangementPointDeletion, APointWithoutPartnerRecordsNothingOfItsOwnAndOtherElementsAreLeft)
{
    RecordingUndoStack stack;
    Pan board;
    // Three listed points become two. The pan is no arrangement point and is passed over, and with
    // no link to break nothing reaches the stack.
    library->DeleteArrangementPoints({&alone, &board}, nullptr);
    EXPECT_TRUE(stack.records.empty());
    EXPECT_EQ(library->GetArrangements().size(), 2u);

    // Without an enclosing group the link's group goes onto the stack.
    library->DeleteArrangementPoints({&right}, nullptr);
    ASSERT_EQ(stack.records.size(), 1u);
    EXPECT_EQ(stack.records[0]->GetText(), QStringLiteral("Delete Arrangement Point"));
    EXPECT_EQ(stack.records[0]->GetKind(), UnReKindComposite);
    ASSERT_EQ(library->GetArrangements().size(), 1u);
    EXPECT_EQ(library->GetArrangements()[0], &left);
    EXPECT_EQ(left.GetPartner(), nullptr);
}

TEST_F(ArrangementPointDeletion, DeletingVolumesTakesOnlyListedPansOut)
{
    Pan kept;
    Pan gone;
    library->GetPans().push_back(&kept);
    library->GetPans().push_back(&gone);
    gone.Select();
    // The arrangement point in the request must be ignored, and of the two pans just the named one
    // leaves the list.
    library->DeleteArrangementVolumes({&gone, &left});
    ASSERT_EQ(library->GetPans().size(), 1u);
    EXPECT_EQ(library->GetPans()[0], &kept);
    EXPECT_FALSE(gone.IsSelected());
    // An empty request changes nothing.
    library->DeleteArrangementVolumes({});
    EXPECT_EQ(library->GetPans().size(), 1u);
    // Both pans are locals that are gone before TearDown runs, so the library must forget the
    // remaining one here.
    library->GetPans().Clear(false);
}

} // namespace
