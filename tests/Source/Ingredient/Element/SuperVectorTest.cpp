/*
 * Checks when SuperVector deletes the pointers it holds and when it merely forgets them. Tracked
 * objects write their number to a log as they are destroyed, so the log shows both what was
 * deleted and in which order. A flag given at construction decides ownership, and it travels with
 * the items on copy and move. Wherever a vector does not own its items, the test has to delete
 * them itself or keep them on the stack.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Source/Ingredient/Element/SuperVector.h"

using Quilvane::SuperVector;

namespace {

// Records its own deletion, so a test sees what a container deleted and in
// which order; a derived class checks deletion goes through the virtual
// destructor.
class Tracked {
public:
    // Keeps a reference to the log, so the log must outlive the object. The tests therefore
    // declare it first.
    Tracked(std::vector<int>& log, int id) : log(log), id(id) {}
    virtual ~Tracked() { log.push_back(id); }

private:
    std::vector<int>& log;
    int id;
};

class DerivedTracked : public Tracked {
public:
    DerivedTracked(std::vector<int>& log, int id, int& derivedDeletions)
        : Tracked(log, id)
        , derivedDeletions(derivedDeletions)
    {
    }
    // Runs before the base destructor writes to the log, so one deletion through a base pointer
    // changes both the counter and the log.
    ~DerivedTracked() override { ++derivedDeletions; }

private:
    int& derivedDeletions;
};

// Converting -1 to unsigned gives the largest value, which cannot be confused with a real index
// here.
constexpr unsigned int kNotFound = static_cast<unsigned int>(-1);

} // namespace

TEST(SuperVector, ClearDeletesWhenOwningOrAsked)
{
    struct Case {
        bool owns;
        bool deleteItems;
        bool deleted;
    };
    // Items are deleted if either the vector owns them or the caller asks for it. They are left
    // alone only when both are false.
    const Case cases[] = {
        {true, false, true},
        {true, true, true},
        {false, true, true},
        {false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "owns " << c.owns << ", delete " << c.deleteItems);
        std::vector<int> log;
        Tracked* a = new Tracked(log, 1);
        Tracked* b = new Tracked(log, 2);
        {
            SuperVector<Tracked*> v(c.owns);
            v.push_back(a);
            v.push_back(nullptr);
            v.push_back(b);
            const std::size_t capacity = v.capacity();
            v.Clear(c.deleteItems);
            EXPECT_TRUE(v.empty());
            // Clearing keeps the allocated storage, so refilling to the same size needs no new
            // allocation.
            EXPECT_EQ(v.capacity(), capacity);
            EXPECT_EQ(log, c.deleted ? std::vector<int>({1, 2}) : std::vector<int>());
        }
        // The container is empty now, so its destruction deletes nothing more.
        EXPECT_EQ(log.size(), c.deleted ? 2u : 0u);
        // Nothing has deleted the objects in this case, so they still belong to the test.
        if (!c.deleted) {
            delete a;
            delete b;
        }
    }
}

TEST(SuperVector, DestructionDeletesOnlyWhenOwning)
{
    std::vector<int> log;
    int derivedDeletions = 0;
    // Held through a base pointer, so the derived counter rises only if deletion goes through the
    // virtual destructor.
    Tracked* a = new DerivedTracked(log, 1, derivedDeletions);
    Tracked* b = new Tracked(log, 2);
    {
        SuperVector<Tracked*> borrowed(false);
        borrowed.push_back(a);
        borrowed.push_back(b);
    }
    EXPECT_TRUE(log.empty());
    {
        SuperVector<Tracked*> owner(true);
        owner.push_back(a);
        owner.push_back(nullptr);
        owner.push_back(b);
    }
    EXPECT_EQ(log, std::vector<int>({1, 2}));
    EXPECT_EQ(derivedDeletions, 1);
}

TEST(SuperVector, CopySharesItemsAndFlag)
{
    std::vector<int> log;
    // Created on the heap so that the test decides when the original dies, after the copy has
    // gone.
    auto* original = new SuperVector<Tracked*>(true);
    original->push_back(new Tracked(log, 1));
    original->push_back(new Tracked(log, 2));

    {
        SuperVector<Tracked*> copy(*original);
        // The flag is copied too, so for a moment two vectors claim the same items. Both would
        // delete them if one did not give up ownership.
        EXPECT_TRUE(copy.OwnsItems());
        ASSERT_EQ(copy.size(), 2u);
        EXPECT_EQ(copy[0], (*original)[0]);
        EXPECT_EQ(copy[1], (*original)[1]);
        // Only one owner may delete the shared items.
        copy.SetOwnsItems(false);
    }
    EXPECT_TRUE(log.empty());

    delete original;
    EXPECT_EQ(log, std::vector<int>({1, 2}));
}

TEST(SuperVector, MoveHandsItemsOverOnce)
{
    std::vector<int> log;
    {
        SuperVector<Tracked*> source(true);
        source.push_back(new Tracked(log, 1));
        SuperVector<Tracked*> target(std::move(source));
        EXPECT_TRUE(source.empty());
        ASSERT_EQ(target.size(), 1u);
        SuperVector<Tracked*> assigned(false);
        assigned = std::move(target);
        EXPECT_TRUE(target.empty());
        // The vector was created as not owning, so the flag must have come over with the items.
        // All three vectors are destroyed at the end of this scope, yet the item is logged once.
        EXPECT_TRUE(assigned.OwnsItems());
    }
    EXPECT_EQ(log, std::vector<int>({1}));
}

TEST(SuperVector, EraseRemovesFirstOccurrence)
{
    std::vector<int> log;
    Tracked a(log, 1);
    Tracked b(log, 2);
    SuperVector<Tracked*> v(false);
    v.push_back(&a);
    v.push_back(&b);
    v.push_back(&a);

    auto it = v.Erase(&a);
    // The result points at the entry after the removed one, which is now the first. The second
    // occurrence of the same pointer stays.
    EXPECT_EQ(it, v.begin());
    EXPECT_EQ(v, (std::vector<Tracked*>{&b, &a}));

    Tracked absent(log, 3);
    // An item that is not held gives the end iterator and leaves the vector as it was.
    EXPECT_EQ(v.Erase(&absent), v.end());
    EXPECT_EQ(v.size(), 2u);
    EXPECT_TRUE(log.empty());
}

TEST(SuperVector, EraseDeletesOnlyWhenOwning)
{
    std::vector<int> log;
    SuperVector<Tracked*> owner(true);
    Tracked* a = new Tracked(log, 1);
    Tracked* b = new Tracked(log, 2);
    owner.push_back(a);
    owner.push_back(nullptr);
    owner.push_back(b);

    // Null can be erased like any other entry, although IndexOf never finds it.
    owner.Erase(nullptr);
    EXPECT_EQ(owner, (std::vector<Tracked*>{a, b}));
    EXPECT_TRUE(log.empty());

    owner.Erase(a);
    EXPECT_EQ(log, std::vector<int>({1}));

    // Only index 0 is valid now; an index past the end is ignored.
    owner.EraseAt(5);
    EXPECT_EQ(owner.size(), 1u);
    owner.EraseAt(0);
    EXPECT_TRUE(owner.empty());
    EXPECT_EQ(log, std::vector<int>({1, 2}));
}

TEST(SuperVector, IndexOf)
{
    std::vector<int> log;
    Tracked a(log, 1);
    Tracked b(log, 2);
    Tracked absent(log, 3);
    SuperVector<Tracked*> v(false);
    v.push_back(nullptr);
    v.push_back(&a);
    v.push_back(&b);
    v.push_back(&a);

    // The first of the two occurrences is reported, and the null entry before it still takes up
    // index 0.
    EXPECT_EQ(v.IndexOf(&a), 1u);
    EXPECT_EQ(v.IndexOf(&b), 2u);
    EXPECT_EQ(v.IndexOf(&absent), kNotFound);
    // Null is never found, not even when the container holds a null entry.
    EXPECT_EQ(v.IndexOf(nullptr), kNotFound);
}
