/*
 * Checks how a fabric takes its name from a path, how selecting it can make it the library's
 * current fabric, and how a list of shared fabrics finds, inserts, removes, collects and releases
 * them. One helper makes the named fabrics as shared pointers, since a fabric without a shared
 * owner cannot become current. List lookups go by the object, not by its name.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Source/Ingredient/Library.h"
#include "Source/PatternEditor/FabricLibrary.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::ExpectAssertions;

namespace {

std::shared_ptr<Fabric> Named(const char* name)
{
    auto fabric = std::make_shared<Fabric>();
    fabric->SetFabricName(QString::fromLatin1(name));
    return fabric;
}

} // namespace

TEST(Fabric, NamedAfterTheFileNameUpToItsFirstDot)
{
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"/data/fabrics/Denim.zfab", "Denim"},
        {"/data/fabrics/Silk.v2.fab", "Silk"},
        {"C:\\Fabrics\\Wool Blend.fab", "Wool Blend"},
        {"Linen", "Linen"},
    };
    for (const auto& c : cases) {
        const Fabric fabric(QString::fromLatin1(c.path));
        EXPECT_EQ(fabric.GetFabricName(), c.name) << c.path;
        EXPECT_EQ(fabric.GetType(), 34);
    }
}

TEST(Fabric, SelectingASharedFabricMakesItCurrent)
{
    auto shared = Named("Shared");
    EXPECT_FALSE(shared->SelectUnlessLinkedSelected());
    EXPECT_TRUE(shared->IsSelected());
    EXPECT_EQ(Library::GetInstance()->GetCurrentFabric(), shared);

    // A fabric that no shared owner holds is selected but cannot become current.
    Fabric loose;
    // The library is a singleton, so the fabric selected above is still the current one here.
    EXPECT_FALSE(loose.SelectUnlessLinkedSelected());
    EXPECT_TRUE(loose.IsSelected());
    EXPECT_EQ(Library::GetInstance()->GetCurrentFabric(), shared);
}

TEST(FabricLibrary, FindsInsertsRemovesAndCollectsByIdentity)
{
    auto a = Named("A");
    auto b = Named("B");
    auto c = Named("C");
    FabricLibrary list{a, b};
    list.InsertAt(2, c);
    list.InsertAt(0, c);
    // Inserting at 2, the size, appends, and inserting at 0 shifts the rest: c, a, b, c. Looking
    // up c gives the first.
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list.IndexOf(c.get()), 0);
    EXPECT_EQ(list.IndexOf(b.get()), 2);
    EXPECT_EQ(list.IndexOf(nullptr), -1);

    list.RemoveAt(0);
    EXPECT_EQ(list.IndexOf(c.get()), 2);

    a->Select();
    c->Select();
    // Still selected and in the list, c is now skipped; b stays in front because results are
    // appended.
    c->SetListed(false);
    FabricLibrary selected{b};
    list.CollectSelected(selected);
    ASSERT_EQ(selected.size(), 2u);
    EXPECT_EQ(selected[1], a);

    list.DeselectAll();
    EXPECT_FALSE(a->IsSelected());
    EXPECT_FALSE(c->IsSelected());
}

TEST(FabricLibrary, ClearReleasesTheFabricsItHoldsLast)
{
    std::weak_ptr<Fabric> watched;
    {
        FabricLibrary list{Named("Only")};
        watched = list.front();
        // The copy shares ownership, so the fabric outlives Clear until this scope ends.
        FabricLibrary copy = list;
        list.Clear();
        EXPECT_TRUE(list.empty());
        EXPECT_FALSE(watched.expired());
    }
    EXPECT_TRUE(watched.expired());
}

TEST(FabricLibrary, PositionsOutsideTheListAreProgrammingErrors)
{
    FabricLibrary list{Named("A")};
    ExpectAssertions guard;
    // With one entry, positions 0 and 1 accept an insert and only 0 a removal.
    list.InsertAt(3, Named("B"));
    list.RemoveAt(1);
    list.RemoveAt(-1);
    EXPECT_EQ(guard.Count(), 3);
    EXPECT_EQ(list.size(), 1u);
}
