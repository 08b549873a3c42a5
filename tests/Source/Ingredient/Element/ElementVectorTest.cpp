/*
 * Checks how ElementVector and its base containers delete, select and collect the elements they
 * point to. Deletion is observed through the UIDElement registry, which no longer finds an element
 * once it is destroyed. Vectors filled with stack objects are created as not owning, since an
 * owning one would delete them a second time.
 */
#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Element/ElementVector.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Mesh/Symmetry.h"

using namespace Quilvane;

namespace {

// An element that can have a mirrored twin.
class TwinElement : public Element, public Symmetry {
public:
    // The count is set without anything really holding the element, so a test that passes a value
    // above 0 must reset it before the element is deleted.
    explicit TwinElement(unsigned int referCount = 0) { SetReferCount(referCount); }
};

// Asks by ID and not by pointer, so it can be used after the element has been deleted.
bool IsAlive(unsigned int id)
{
    return UIDElement::GetInstance()->Find(id) != nullptr;
}

} // namespace

static_assert(std::is_base_of_v<ElementVector<Element*>, SceneObjectVector<Element*>>);
static_assert(std::is_base_of_v<SceneObjectVector<Element*>, TransformerVector<Element*>>);
static_assert(std::is_base_of_v<ElementVector<Element*>, SymmetryVector<Element*>>);

TEST(ElementVector, DeleteUnreferencedHonoursReferenceCounts)
{
    // The flag does not matter: a purge deletes what nothing holds.
    for (bool owns : {false, true}) {
        SCOPED_TRACE(owns ? "owning" : "not owning");
        ElementVector<TwinElement*> v(owns);
        const unsigned int counts[] = {0, 2, 0, 1};
        std::vector<unsigned int> ids;
        for (unsigned int count : counts) {
            v.push_back(new TwinElement(count));
            ids.push_back(v.back()->GetID());
        }
        // The counts are now 0, 2, null, 0 and 1, which puts the two referenced elements at
        // indexes 1 and 4.
        v.insert(v.begin() + 2, nullptr);
        TwinElement* kept0 = v[1];
        TwinElement* kept1 = v[4];

        v.DeleteUnreferenced();

        // The survivors keep their order, and the null entry is not purged.
        EXPECT_EQ(v, (std::vector<TwinElement*>{kept0, nullptr, kept1}));
        EXPECT_FALSE(IsAlive(ids[0]));
        EXPECT_TRUE(IsAlive(ids[1]));
        EXPECT_FALSE(IsAlive(ids[2]));
        EXPECT_TRUE(IsAlive(ids[3]));

        // The elements are about to be deleted, by the vector's destructor if it owns them and
        // otherwise by the explicit Clear.
        kept0->SetReferCount(0);
        kept1->SetReferCount(0);
        if (!owns)
            v.Clear(true);
    }
}

TEST(ElementVector, OwningRefinementDeletesItsElements)
{
    unsigned int id = 0;
    {
        TransformerVector<Element*> v(true);
        v.push_back(new TwinElement);
        id = v[0]->GetID();
        EXPECT_TRUE(IsAlive(id));
    }
    EXPECT_FALSE(IsAlive(id));
}

TEST(ElementVector, SelectionHelpers)
{
    TwinElement a, b, c;
    ElementVector<TwinElement*> v(false);
    EXPECT_FALSE(v.AnySelected());
    v.push_back(&a);
    // The null entry stays in place for all the calls below, so each helper has to step over it.
    v.push_back(nullptr);
    v.push_back(&b);
    v.push_back(&c);
    EXPECT_FALSE(v.AnySelected());

    c.Select();
    EXPECT_TRUE(v.AnySelected());

    v.DeselectAll();
    EXPECT_FALSE(v.AnySelected());

    v.SelectAll();
    EXPECT_TRUE(a.IsSelected());
    EXPECT_TRUE(b.IsSelected());
    EXPECT_TRUE(c.IsSelected());
}

TEST(ElementVector, SelectAllSelectsOnlyTheFirstOfTwins)
{
    TwinElement a, b, other;
    // The twin stands last, with an unrelated element in between, so it must be recognised by
    // partnership and not by being adjacent.
    a.SetPartner(&b);
    SymmetryVector<TwinElement*> v(false);
    v.push_back(&a);
    v.push_back(&other);
    v.push_back(&b);

    v.SelectAll();

    EXPECT_TRUE(a.IsSelected());
    EXPECT_TRUE(other.IsSelected());
    EXPECT_FALSE(b.IsSelected());
}

TEST(ElementVector, CollectSelectionStatesReturnsTheEntryCount)
{
    TwinElement a, b, c;
    ElementVector<TwinElement*> v(false);
    v.push_back(&a);
    v.push_back(&b);
    v.push_back(nullptr);
    v.push_back(&c);
    c.Select();
    a.Select();

    std::vector<SelectedElement> out;
    // An entry already in the list shows that new states are appended behind it.
    out.push_back(SelectedElement(&b));
    // The result is the size of the vector, null included, and not the two states added.
    EXPECT_EQ(v.CollectSelectionStates(out), 4u);

    ASSERT_EQ(out.size(), 3u);
    // States follow the order of the vector: a comes before c although c was selected first.
    EXPECT_EQ(out[1].GetElementID(), a.GetID());
    EXPECT_EQ(out[2].GetElementID(), c.GetID());
}
