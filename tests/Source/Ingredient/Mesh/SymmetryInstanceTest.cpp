/*
 * Exercises the two links an element can carry: the circular ring of linked copies behind Instance
 * and the one-to-one mirror pairing behind Symmetry. Ring collects the members from a starting
 * point, and ExpectRing compares that walk with an expected order and then checks the back links.
 * The fixture near the end combines both links to see how a selection counts for an element's
 * relatives. Linked objects are plain locals that point at one another, so the ring tests take
 * their rings apart while the members still exist.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/Ingredient/Mesh/Instance.h"
#include "Source/Ingredient/Mesh/Symmetry.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;

namespace {

// An element that carries both links, like lines and shapes.
class LinkedElement : public Element, public Symmetry, public Instance {};

// An element with a mirrored twin but no linked copies, like a pan.
class MirroredElement : public Element, public Symmetry {};

// The walk begins with `start` itself, so an unlinked member yields a vector holding just that
// member.
std::vector<Instance*> Ring(Instance* start)
{
    std::vector<Instance*> ring;
    GetInstanceTwins<Instance>(start, ring);
    return ring;
}

// Checks the ring from `start` in next order and that previous links run the
// other way.
void ExpectRing(Instance* start, const std::vector<Instance*>& expected)
{
    EXPECT_EQ(Ring(start), expected);
    for (size_t i = 0; i < expected.size(); ++i) {
        Instance* member = expected[i];
        // Adding the size before subtracting one keeps the unsigned index from wrapping: with
        // three members, i = 0 gives (0 + 3 - 1) % 3 = 2, the last one. A lone member gives 0 and
        // must be its own previous.
        Instance* before = expected[(i + expected.size() - 1) % expected.size()];
        EXPECT_EQ(member->GetPrevious(), before) << "member " << i;
    }
}

} // namespace

TEST(InstanceTest, LinkingTwoLoneMembersMakesARingOfTwoOnce)
{
    LinkedElement a, b;
    EXPECT_FALSE(a.IsLinked());
    a.LinkWith(&b);
    EXPECT_TRUE(a.IsLinked());
    EXPECT_TRUE(b.IsLinked());
    ExpectRing(&a, {&a, &b});
    // Both are already in one ring, so a repeated link must leave the order and the back links as
    // they were.
    a.LinkWith(&b);
    ExpectRing(&a, {&a, &b});
    // Symmetry and Instance both declare Unlink, so the call has to name its base or it is
    // ambiguous.
    a.Instance::Unlink(true);
}

TEST(InstanceTest, LoneMemberJoinsRightAfterTheOther)
{
    LinkedElement a, b, c;
    a.LinkWith(&b);
    c.LinkWith(&a);
    ExpectRing(&a, {&a, &c, &b});
    a.Instance::Unlink(true);
}

TEST(InstanceTest, TwoRingsJoinWithTheOtherRingAfterThisMember)
{
    LinkedElement a, b, x, y;
    a.LinkWith(&b);
    x.LinkWith(&y);
    // The ring a, b opens after a and takes in x's ring starting at x; b then follows y, the last
    // of the joined members.
    a.LinkWith(&x);
    ExpectRing(&a, {&a, &x, &y, &b});
    a.Instance::Unlink(true);
}

TEST(InstanceTest, UnlinkOneOrAll)
{
    LinkedElement a, b, c;
    a.LinkWith(&b);
    a.LinkWith(&c);
    // False takes out b alone and closes the gap between the others; true, further down, dissolves
    // the whole ring.
    b.Instance::Unlink(false);
    EXPECT_FALSE(b.IsLinked());
    ExpectRing(&b, {&b});
    ExpectRing(&a, {&a, &c});

    a.LinkWith(&b);
    a.Instance::Unlink(true);
    for (LinkedElement* member : {&a, &b, &c}) {
        EXPECT_FALSE(member->IsLinked());
        ExpectRing(member, {member});
    }
}

TEST(InstanceTest, RelinkKeepsEveryMemberInOneRing)
{
    LinkedElement a, b, c;
    a.LinkWith(&b);
    a.LinkWith(&c);
    a.Instance::Relink();
    // Relink may reorder the members, so the actual order is captured and only its size, start and
    // contents are checked. Passing it to ExpectRing afterwards tests the back links against that
    // same order.
    const std::vector<Instance*> ring = Ring(&a);
    ASSERT_EQ(ring.size(), 3u);
    EXPECT_EQ(ring[0], &a);
    for (Instance* member : {static_cast<Instance*>(&b), static_cast<Instance*>(&c)})
        EXPECT_EQ(std::count(ring.begin(), ring.end(), member), 1);
    ExpectRing(&a, ring);
    a.Instance::Unlink(true);
}

TEST(InstanceTest, CopyStartsAloneAndOwnedItemsDieWithTheOwner)
{
    LinkedElement a, b;
    a.LinkWith(&b);
    LinkedElement copy(a);
    EXPECT_FALSE(copy.IsLinked());
    ExpectRing(&a, {&a, &b});

    // A snapshot keeps its copies as owned items; they go with it.
    static int destroyed;
    // A local struct cannot use automatic variables of its function, hence the static counter. It
    // keeps its value when the test is repeated in one process, hence the reset.
    destroyed = 0;
    struct Item : Instance {
        ~Item() override { ++destroyed; }
    };
    {
        Instance owner;
        owner.Items().push_back(new Item);
        owner.Items().push_back(new Item);
    }
    EXPECT_EQ(destroyed, 2);
    a.Instance::Unlink(true);
}

TEST(SymmetryTest, UnlinkReturnsPartnerAndRecordsOnePair)
{
    LinkedElement a, b;
    a.SetPartner(&b);
    EXPECT_EQ(a.GetPartner(), &b);
    EXPECT_EQ(b.GetPartner(), &a);

    SymmetryPairVector record;
    EXPECT_EQ(a.Symmetry::Unlink(record), &b);
    EXPECT_EQ(a.GetPartner(), nullptr);
    EXPECT_EQ(b.GetPartner(), nullptr);
    ASSERT_EQ(record.size(), 1u);
    // The pair keeps its order: the element that was asked to unlink comes first, its former
    // partner second.
    EXPECT_EQ(record[0].first, &a);
    EXPECT_EQ(record[0].second, &b);

    EXPECT_EQ(a.Symmetry::Unlink(record), nullptr);
    EXPECT_EQ(record.size(), 1u);

    record.LinkAll();
    EXPECT_EQ(a.GetPartner(), &b);
    EXPECT_EQ(b.GetPartner(), &a);

    SymmetryPairVector broken;
    record.UnlinkAll(broken);
    EXPECT_EQ(broken.size(), 1u);
    EXPECT_EQ(b.GetPartner(), nullptr);
}

TEST(SymmetryTest, RelinkPairsAgain)
{
    MirroredElement a, b;
    a.SetPartner(&b);
    a.Relink();
    EXPECT_EQ(a.GetPartner(), &b);
    EXPECT_EQ(b.GetPartner(), &a);
    MirroredElement lone;
    lone.Relink();
    EXPECT_EQ(lone.GetPartner(), nullptr);
}

TEST(SymmetryTest, UnlinkingACopyLeavesTheSourcePairIntact)
{
    MirroredElement source, partner;
    source.SetPartner(&partner);
    // The copy takes over the partner pointer, but the partner still points back at the source.
    // Unlinking the copy may therefore clear only its own side.
    MirroredElement copy(source);
    EXPECT_EQ(copy.GetPartner(), &partner);

    SymmetryPairVector record;
    EXPECT_EQ(copy.Unlink(record), &partner);
    EXPECT_EQ(copy.GetPartner(), nullptr);
    EXPECT_EQ(partner.GetPartner(), &source);
    EXPECT_EQ(source.GetPartner(), &partner);
}

namespace {

// Left half a with linked copy a2; right half b with linked copy b2; the
// mirror pair is recorded on the copies only.
class LinkedFamilyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        a.LinkWith(&a2);
        b.LinkWith(&b2);
        a2.SetPartner(&b2);
    }
    void TearDown() override
    {
        a.Instance::Unlink(true);
        b.Instance::Unlink(true);
    }
    LinkedElement a, a2, b, b2;
    Element plain;
};

} // namespace

TEST_F(LinkedFamilyTest, SelectionOfLinkedElements)
{
    EXPECT_FALSE(a.IsAnyInstanceSelected());
    EXPECT_FALSE(IsSymmetricTwinSelected(&a));

    b.Select();
    // b is in the ring of a's twin: a may not be picked on its own.
    EXPECT_TRUE(IsSymmetricTwinSelected(&a));
    // The selection is reached from a by way of a2, its mirror b2 and b's ring. a's own ring holds
    // nothing selected, and a has no direct partner, so the two narrower questions say no.
    EXPECT_FALSE(a.IsAnyInstanceSelected());
    EXPECT_FALSE(a.IsSymmetricPartnerSelected());
    // True means something related was already selected, and a is then left alone; false, as
    // below, means a has just been selected.
    EXPECT_TRUE(a.SelectUnlessLinkedSelected());
    EXPECT_FALSE(a.IsSelected());

    b.Deselect();
    b2.Select();
    EXPECT_TRUE(a2.IsSymmetricPartnerSelected());
    EXPECT_FALSE(b2.IsSymmetricPartnerSelected());
    b2.Deselect();

    EXPECT_FALSE(a.SelectUnlessLinkedSelected());
    EXPECT_TRUE(a.IsSelected());
    EXPECT_TRUE(a2.IsAnyInstanceSelected());
    EXPECT_FALSE(IsSymmetricTwinSelected(&plain));
}

TEST(LinkedSelectionTest, ElementsWithoutLinks)
{
    Element plain;
    EXPECT_FALSE(plain.IsSymmetricPartnerSelected());
    EXPECT_FALSE(plain.IsAnyInstanceSelected());
    plain.Select();
    // Without a ring the element still counts itself, which is also why SelectUnlessLinkedSelected
    // returns true here.
    EXPECT_TRUE(plain.IsAnyInstanceSelected());
    EXPECT_FALSE(plain.IsSymmetricPartnerSelected());
    EXPECT_TRUE(plain.SelectUnlessLinkedSelected());

    MirroredElement pan, mirror;
    pan.SetPartner(&mirror);
    EXPECT_FALSE(pan.IsSymmetricPartnerSelected());
    mirror.Select();
    EXPECT_TRUE(pan.IsSymmetricPartnerSelected());
    EXPECT_TRUE(IsSymmetricTwinSelected(&pan));
}

TEST(LinkedAssertionTest, LinkingWithNothingIsReportedAndChangesNothing)
{
    {
        QuilvanixTest::ExpectAssertions recorder;
        LinkedElement a, b;
        a.LinkWith(&b);
        a.LinkWith(nullptr);
        Instance::Splice(&a, nullptr);
        ExpectRing(&a, {&a, &b});
        ASSERT_EQ(recorder.Failures().size(), 2u);
        for (const auto& failure : recorder.Failures()) {
            // Both null calls must report this same source name and line, so the literals have to
            // follow the reported values.
            EXPECT_EQ(failure.source, "Source/Ingredient/Instance");
            EXPECT_EQ(failure.line, 68);
        }
        a.Instance::Unlink(true);
    }
}
