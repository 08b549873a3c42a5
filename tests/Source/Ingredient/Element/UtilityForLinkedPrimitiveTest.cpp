// The linked-primitive walks: instance rings, the symmetric twin found
// directly or across the copies, both rings together, and the flag-chosen
// lists with and without the element itself.
#include <gtest/gtest.h>

#include <vector>

#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/Ingredient/Mesh/Instance.h"
#include "Source/Ingredient/Mesh/Symmetry.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;

namespace {

// Both links, like patterns and lines.
class LinkedElement : public Element, public Symmetry, public Instance {};
// A twin but no copies, like a bounding volume.
class MirroredElement : public Element, public Symmetry {};
// Link sides that are no element, for the type checks.
class BareInstance : public Instance {};
class BareSymmetry : public Symmetry {};

using Elements = std::vector<Element*>;

// Ring a, a2, a3 where only a is paired with b; b in ring b, b2.
class TwinTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        a.LinkWith(&a2);
        a3.LinkWith(&a2);
        b.LinkWith(&b2);
        a.SetPartner(&b);
    }
    void TearDown() override
    {
        a.Instance::Unlink(true);
        b.Instance::Unlink(true);
    }
    LinkedElement a, a2, a3, b, b2;
};

Elements Primitives(Element* element, bool symmetry, bool instances)
{
    Elements out;
    GetLinkedPrimitives<Element>(element, symmetry, instances, out);
    return out;
}

Elements PrimitivesExceptSelf(Element* element, bool symmetry, bool instances)
{
    Elements out;
    GetLinkedPrimitivesExceptSelf<Element>(element, symmetry, instances, out);
    return out;
}

} // namespace

TEST_F(TwinTable, ACopyFindsThePartnerOfItsRingOnlyWhenSearching)
{
    EXPECT_EQ(GetSymmetryTwin<Element>(&a2, false), nullptr);
    EXPECT_EQ(GetSymmetryTwin<Element>(&a2, true), &b);
    EXPECT_EQ(GetSymmetryTwin<Element>(&b2, true), &a);
    EXPECT_EQ(GetSymmetryTwin<Element>(&a, false), &b);

    Elements twins;
    GetLinkedTwins<Element>(&a2, twins);
    EXPECT_EQ(twins, (Elements{&a2, &a3, &a, &b, &b2}));
    twins.clear();
    GetLinkedTwins<Element>(&b2, twins);
    EXPECT_EQ(twins, (Elements{&b2, &b, &a, &a2, &a3}));

    // The concrete type walks through its declared sides.
    std::vector<LinkedElement*> concrete;
    GetLinkedTwins<LinkedElement>(&a3, concrete);
    EXPECT_EQ(concrete, (std::vector<LinkedElement*>{&a3, &a, &a2, &b, &b2}));
}

TEST_F(TwinTable, TheFlagsChooseTheList)
{
    struct Case {
        Element* element;
        bool symmetry;
        bool instances;
        Elements expected;
        Elements exceptSelf;
    };
    const std::vector<Case> cases = {
        {&a2, true, true, {&a2, &a3, &a, &b, &b2}, {&a3, &a, &b, &b2}},
        // The direct partner only: a paired copy's ring-mate is not asked.
        {&a2, true, false, {&a2}, {}},
        {&a, true, false, {&a, &b}, {&b}},
        {&a2, false, true, {&a2, &a3, &a}, {&a3, &a}},
        {&a2, false, false, {&a2}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "symmetry " << c.symmetry << " instances " << c.instances);
        EXPECT_EQ(Primitives(c.element, c.symmetry, c.instances), c.expected);
        EXPECT_EQ(PrimitivesExceptSelf(c.element, c.symmetry, c.instances), c.exceptSelf);
    }
}

TEST(LinkedPrimitives, AnElementWithoutLinksYieldsItselfAlone)
{
    Element plain;
    MirroredElement unpaired;
    for (Element* element : {static_cast<Element*>(&plain), static_cast<Element*>(&unpaired)}) {
        Elements ring;
        GetInstanceTwins<Element>(element, ring);
        EXPECT_EQ(ring, Elements{element});
        EXPECT_EQ(GetSymmetryTwin<Element>(element, false), nullptr);
        EXPECT_EQ(GetSymmetryTwin<Element>(element, true), nullptr);
        Elements twins;
        GetLinkedTwins<Element>(element, twins);
        EXPECT_EQ(twins, Elements{element});
        EXPECT_EQ(Primitives(element, true, true), Elements{element});
        EXPECT_EQ(Primitives(element, false, true), Elements{element});
        EXPECT_EQ(Primitives(element, false, false), Elements{element});
        EXPECT_TRUE(PrimitivesExceptSelf(element, true, true).empty());
    }
    // Symmetry alone needs a Symmetry side, even an unpaired one.
    EXPECT_TRUE(Primitives(&plain, true, false).empty());
    EXPECT_EQ(Primitives(&unpaired, true, false), Elements{&unpaired});
}

TEST(LinkedPrimitives, APairWithoutCopies)
{
    MirroredElement p, q;
    p.SetPartner(&q);
    std::vector<MirroredElement*> twins;
    GetLinkedTwins<MirroredElement>(&p, twins);
    EXPECT_EQ(twins, (std::vector<MirroredElement*>{&p, &q}));
    EXPECT_EQ(GetSymmetryTwin<MirroredElement>(&p, true), &q);
    EXPECT_EQ(PrimitivesExceptSelf(&p, true, false), Elements{&q});
    EXPECT_TRUE(PrimitivesExceptSelf(&p, false, true).empty());
    EXPECT_TRUE(IsLinkedPrimitive<Element>(&p, &q));
    EXPECT_FALSE(IsLinkedPrimitive<Element>(&p, nullptr));
}

TEST(LinkedPrimitives, ProgrammingErrorsAreReportedWithTheirLines)
{
    const std::string source = "Source/Ingredient/UtilityForLinkedPrimitive";
    auto lines = [&](const QuilvanixTest::ExpectAssertions& recorder) {
        std::vector<int> out;
        for (const auto& failure : recorder.Failures()) {
            EXPECT_EQ(failure.source, source);
            out.push_back(failure.line);
        }
        return out;
    };
    {
        QuilvanixTest::ExpectAssertions recorder;
        Elements out;
        GetLinkedPrimitives<Element>(nullptr, true, true, out);
        GetInstanceTwins<Element>(nullptr, out);
        EXPECT_TRUE(out.empty());
        EXPECT_EQ(GetSymmetryTwin<Element>(nullptr, true), nullptr);
        EXPECT_EQ(lines(recorder), (std::vector<int>{67, 157}));
    }
    {
        // The caller's list must be empty.
        QuilvanixTest::ExpectAssertions recorder;
        Element first, element;
        Elements out{&first};
        GetLinkedPrimitives<Element>(&element, false, false, out);
        EXPECT_EQ(out, (Elements{&first, &element}));
        EXPECT_EQ(lines(recorder), std::vector<int>{90});
    }
    {
        // Two copies of one ring with partners of their own.
        QuilvanixTest::ExpectAssertions recorder;
        LinkedElement a, a2, b, b2;
        a.LinkWith(&a2);
        a.SetPartner(&b);
        a2.SetPartner(&b2);
        GetSymmetryTwin<Element>(&a, true);
        EXPECT_EQ(lines(recorder), std::vector<int>{215});
        a.Instance::Unlink(true);
    }
    {
        // A ring member that is no element is left out.
        QuilvanixTest::ExpectAssertions recorder;
        LinkedElement a;
        BareInstance stranger;
        a.LinkWith(&stranger);
        Elements ring;
        GetInstanceTwins<Element>(&a, ring);
        EXPECT_EQ(ring, Elements{&a});
        EXPECT_EQ(lines(recorder), (std::vector<int>{148, 150}));
        a.Instance::Unlink(true);
    }
    {
        // The twin found points back at something that is no element.
        QuilvanixTest::ExpectAssertions recorder;
        MirroredElement p, twin;
        BareSymmetry stranger;
        p.SetPartnerPointer(&twin);
        twin.SetPartnerPointer(&stranger);
        Elements out;
        GetLinkedTwins<Element>(&p, out);
        EXPECT_EQ(out, (Elements{&p, &twin}));
        EXPECT_EQ(lines(recorder), std::vector<int>{56});
    }
}
