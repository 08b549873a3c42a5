/*
 * Tests the registry that gives each Element its ID and maps the ID back to the live object, and
 * SelectedElement, which remembers an element by pointer and ID together. Constructing an Element
 * takes the next ID and registers it; destroying it makes a lookup of that ID return null. The
 * registry is one instance shared by all the tests, so they compare IDs and entry counts with each
 * other and never expect absolute values.
 */
#include <gtest/gtest.h>

#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Element/UIDElement.h"

using namespace Quilvane;

namespace {

// Counts live elements only. The map's own size would be too high, since At can leave entries
// holding null.
size_t NonNullEntries()
{
    size_t count = 0;
    for (const auto& entry : UIDElement::GetInstance()->Elements()) {
        if (entry.second)
            ++count;
    }
    return count;
}

} // namespace

TEST(UIDElementTest, IdsGrowByOneAndCopiesTakeTheNext)
{
    Element first;
    Element second;
    Element copy(first);
    EXPECT_EQ(second.GetID(), first.GetID() + 1);
    EXPECT_EQ(copy.GetID(), first.GetID() + 2);
    EXPECT_EQ(UIDElement::GetInstance()->Find(first.GetID()), &first);
    EXPECT_EQ(UIDElement::GetInstance()->Find(copy.GetID()), &copy);
}

TEST(UIDElementTest, DestroyedIdIsGoneAndNeverReused)
{
    uint32_t oldId = 0;
    {
        Element doomed;
        oldId = doomed.GetID();
    }
    EXPECT_EQ(UIDElement::GetInstance()->Find(oldId), nullptr);
    Element next;
    EXPECT_GT(next.GetID(), oldId);
}

TEST(UIDElementTest, IdsStayUniqueWhenTheRegistryIsMadeAgain)
{
    Element before;
    UIDElement::DestroyInstance();
    Element after;
    // The ID counter has to survive DestroyInstance; starting over could hand out an ID that
    // `before` still carries.
    EXPECT_GT(after.GetID(), before.GetID());
    EXPECT_EQ(UIDElement::GetInstance()->Find(after.GetID()), &after);
    // `before` was registered in the old map; unregistering it from the new
    // one must change nothing.
}

TEST(UIDElementTest, AtOfUnknownIdAddsNullEntryThatWalksSkip)
{
    UIDElement* registry = UIDElement::GetInstance();
    Element live;
    const uint32_t unknown = registry->GetNextID() + 1000;
    const size_t entriesBefore = registry->Elements().size();
    const size_t liveBefore = NonNullEntries();

    EXPECT_EQ(registry->At(unknown), nullptr);
    EXPECT_EQ(registry->Elements().size(), entriesBefore + 1);
    EXPECT_EQ(NonNullEntries(), liveBefore);
    // Unlike At, Find leaves no entry behind for an unknown ID.
    EXPECT_EQ(registry->Find(unknown + 1), nullptr);
    EXPECT_EQ(registry->Elements().size(), entriesBefore + 1);
}

TEST(UIDElementTest, WalkIsInAscendingIdOrder)
{
    Element a, b, c;
    uint32_t last = 0;
    for (const auto& entry : UIDElement::GetInstance()->Elements()) {
        EXPECT_GT(entry.first, last);
        last = entry.first;
    }
    // Not an equality: a null entry added by At in another test may lie above c's ID.
    EXPECT_GE(last, c.GetID());
}

TEST(UIDElementTest, SelectionRecordOfDestroyedElementFindsNothing)
{
    auto* element = new Element;
    const SelectedElement record(element);
    EXPECT_EQ(record.GetElement(), element);
    EXPECT_EQ(record.GetElementID(), element->GetID());
    delete element;
    // A new element may reuse the freed memory but never the ID.
    Element replacement;
    EXPECT_EQ(record.GetElement(), nullptr);
}

TEST(UIDElementTest, SelectionRecordRejectsAnotherPointerUnderTheId)
{
    Element element;
    Element other;
    const SelectedElement record(&element);
    // At returns a reference to the map's slot, so this swaps the registered pointer while the ID
    // stays valid.
    UIDElement::GetInstance()->At(element.GetID()) = &other;
    EXPECT_EQ(record.GetElement(), nullptr);
    UIDElement::GetInstance()->At(element.GetID()) = &element;
    EXPECT_EQ(record.GetElement(), &element);
    EXPECT_EQ(SelectedElement(nullptr).GetElement(), nullptr);
}
