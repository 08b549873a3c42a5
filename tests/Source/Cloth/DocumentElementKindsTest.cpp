/*
 * Checks the process-wide registry that makes document elements from a kind key. The first test
 * runs a table of keys through CreateElement and compares the class and type code of what comes
 * back. The second registers the kinds again and compares the garment list keys before and after,
 * then matches them by position with the lists a new ClothItems holds. Both rely on registration
 * having run before them, since neither starts from an empty registry.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Source/Cloth/DocumentElementKinds.h"
#include "Source/Cloth/Trim/Binding.h"
#include "Source/Cloth/Trim/ButtonArbiter.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/Cloth/Trim/Piping.h"
#include "Source/Cloth/Trim/TrimObject.h"
#include "Source/Cloth/Trim/Zipper.h"
#include "Source/Cloth/Trim/ZipperSlider.h"
#include "Source/Ingredient/Element/ElementKindRegistry.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Garment/ClothItems.h"

using namespace Quilvane;

namespace {

// dynamic_cast also accepts classes derived from T, so a match does not prove the exact class. A
// null element gives false.
template <class T>
bool IsA(const Element* element)
{
    return dynamic_cast<const T*>(element) != nullptr;
}

struct KindCase {
    ElementKindKey key;
    std::function<bool(const Element*)> isExpectedClass;
    // Variants share the code of their base kind: the ButtonHole row expects PrintTexture's code,
    // so only the class check tells the two apart.
    int typeCode;
};

// The test main registered the document's kinds before the first test.
class DocumentElementKindsTest : public ::testing::Test {
protected:
    // Patterns take the document's default fabric when made.
    void SetUp() override { Library::GetInstance()->AddFabric(std::make_shared<Fabric>(), false, false); }
};

TEST_F(DocumentElementKindsTest, EveryRegisteredKindMakesItsClassWithItsTypeCode)
{
    const std::vector<KindCase> cases = {
        {{PrintTexture::kElementType, {}},
         [](const Element* e) { return IsA<PrintTexture>(e) && !IsA<ButtonHole>(e); },
         PrintTexture::kElementType},
        {{PrintTexture::kElementType, PrintTexture::kButtonHoleVariant}, IsA<ButtonHole>, PrintTexture::kElementType},
        {{Pattern::kElementType, Pattern::kButtonHeadVariant}, IsA<ButtonHead>, Pattern::kElementType},
        {{Piping::kElementType, {}}, IsA<Piping>, Piping::kElementType},
        {{Zipper::kElementType, {}}, IsA<Zipper>, Zipper::kElementType},
        {{ZipperSlider::kElementType, {}}, IsA<ZipperSlider>, ZipperSlider::kElementType},
        {{Binding::kElementType, {}}, IsA<Binding>, Binding::kElementType},
    };
    for (const KindCase& kind : cases) {
        SCOPED_TRACE(kind.key.ToString().toStdString());
        std::unique_ptr<Element> made = ElementKindRegistry::GetInstance().CreateElement(kind.key);
        // ASSERT leaves the test at once, because the checks below dereference the element; later
        // rows are then not run.
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(kind.isExpectedClass(made.get()));
        EXPECT_EQ(made->GetType(), kind.typeCode);
    }
}

TEST_F(DocumentElementKindsTest, RegisteringAgainChangesNothing)
{
    ElementKindRegistry& registry = ElementKindRegistry::GetInstance();
    // A copy, so the second registration cannot alter it.
    const std::vector<std::string> before = registry.GetGarmentListKeys();
    RegisterDocumentElementKinds();
    // Vector equality covers length and order, so a key added twice or moved fails here.
    EXPECT_EQ(registry.GetGarmentListKeys(), before);
    // The garment container keeps the trims' lists in the order they were
    // always kept.
    const std::vector<std::string> trimLists = {Piping::kGarmentListKey, Zipper::kGarmentListKey,
                                                Binding::kGarmentListKey, ButtonArbiter::kGarmentListKey,
                                                TrimObject::kGarmentListKey};
    EXPECT_EQ(before, trimLists);
    ClothItems garment;
    // Equal sizes must hold before the loop indexes both lists with the same i.
    ASSERT_EQ(garment.GetKindLists().size(), trimLists.size());
    for (size_t i = 0; i < trimLists.size(); ++i)
        EXPECT_EQ(garment.GetKindLists()[i]->GetKey(), trimLists[i]);
}

} // namespace
