#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Element/ElementKindRegistry.h"

using namespace Quilvane;

namespace {

// Kinds of this test only, under codes no folder uses; removed again after
// each test, since the registry lasts for the whole run.
constexpr int kFakeCode = 900;

class FakeTrim : public Element {
public:
    static constexpr const char* kGarmentListKey = "listFakeTrim";
    FakeTrim() { SetType(kFakeCode); }
};

class OtherFakeTrim : public Element {
public:
    OtherFakeTrim() { SetType(kFakeCode + 1); }
};

class ElementKindRegistryTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (const ElementKindKey& key : {plain, variant})
            registry.UnregisterElementKind(key);
        registry.UnregisterGarmentList(FakeTrim::kGarmentListKey);
    }

    ElementKindRegistry& registry = ElementKindRegistry::GetInstance();
    const ElementKindKey plain{kFakeCode, {}};
    const ElementKindKey variant{kFakeCode, "Other"};
};

TEST_F(ElementKindRegistryTest, UnknownKindMakesNothingAndSaysWhich)
{
    QString error;
    EXPECT_FALSE(registry.HasElementKind(variant));
    EXPECT_EQ(registry.CreateElement(variant, &error), nullptr);
    EXPECT_EQ(error, QStringLiteral("unknown element kind 900/Other"));
    EXPECT_EQ(registry.CreateElement(plain), nullptr);
    EXPECT_EQ(registry.CreateGarmentList("listNothing"), nullptr);
}

TEST_F(ElementKindRegistryTest, FactoryMakesTheKindItWasRegisteredFor)
{
    ASSERT_TRUE(registry.RegisterElementKind<FakeTrim>(plain));
    ASSERT_TRUE(registry.RegisterElementKind<OtherFakeTrim>(variant));

    // The variant tells two kinds of one code apart.
    std::unique_ptr<Element> made = registry.CreateElement(plain);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(dynamic_cast<FakeTrim*>(made.get()), nullptr);
    std::unique_ptr<OtherFakeTrim> other = registry.Create<OtherFakeTrim>(variant);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->GetType(), kFakeCode + 1);

    // A reader that keeps only one class gets nothing of another.
    QString error;
    EXPECT_EQ(registry.Create<OtherFakeTrim>(plain, &error), nullptr);
    EXPECT_EQ(error, QStringLiteral("element kind 900 makes elements of another class"));

    registry.UnregisterElementKind(plain);
    EXPECT_EQ(registry.CreateElement(plain), nullptr);
    EXPECT_NE(registry.CreateElement(variant), nullptr);
}

TEST_F(ElementKindRegistryTest, RegisteringTwiceIsHarmlessAndAnotherFactoryIsRefused)
{
    EXPECT_TRUE(registry.RegisterElementKind<FakeTrim>(plain));
    EXPECT_TRUE(registry.RegisterElementKind<FakeTrim>(plain));
    EXPECT_FALSE(registry.RegisterElementKind<OtherFakeTrim>(plain));
    std::unique_ptr<Element> made = registry.CreateElement(plain);
    EXPECT_NE(dynamic_cast<FakeTrim*>(made.get()), nullptr);
    EXPECT_FALSE(registry.RegisterElementKind(variant, nullptr));
    EXPECT_FALSE(registry.HasElementKind(variant));

    const size_t listsBefore = registry.GetGarmentListKeys().size();
    EXPECT_TRUE(registry.RegisterGarmentList<FakeTrim>());
    EXPECT_TRUE(registry.RegisterGarmentList<FakeTrim>());
    // The same key for items of another class.
    EXPECT_FALSE(registry.RegisterGarmentList(FakeTrim::kGarmentListKey, [] {
        return std::unique_ptr<ElementKindList>(std::make_unique<TypedElementKindList<FakeTrim>>());
    }));
    const std::vector<std::string> keys = registry.GetGarmentListKeys();
    ASSERT_EQ(keys.size(), listsBefore + 1);
    EXPECT_EQ(keys.back(), FakeTrim::kGarmentListKey);
}

TEST_F(ElementKindRegistryTest, KindListsShareAppendAndDeleteTheirItems)
{
    ASSERT_TRUE(registry.RegisterGarmentList<FakeTrim>());
    std::unique_ptr<ElementKindList> list = registry.CreateGarmentList(FakeTrim::kGarmentListKey);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetKey(), "listFakeTrim");
    auto& items = static_cast<TypedElementKindList<FakeTrim>&>(*list).GetItems();
    items = {new FakeTrim(), nullptr, new FakeTrim()};

    std::unique_ptr<ElementKindList> copy = list->Clone();
    EXPECT_EQ(copy->GetCount(), 3u);
    EXPECT_EQ(copy->GetElement(2), items[2]);
    EXPECT_EQ(copy->GetElement(3), nullptr);
    // Appending a list to itself doubles it; a start past the end adds nothing.
    copy->AppendFrom(*copy, 1);
    EXPECT_EQ(copy->GetCount(), 5u);
    EXPECT_EQ(copy->GetElement(4), items[2]);
    copy->AppendFrom(*list, 7);
    EXPECT_EQ(copy->GetCount(), 5u);
    copy->Clear();
    EXPECT_EQ(copy->GetCount(), 0u);

    // Deleting frees the items (the test environment reports a leaked element).
    list->DeleteItems();
    EXPECT_EQ(list->GetCount(), 0u);
}

} // namespace
