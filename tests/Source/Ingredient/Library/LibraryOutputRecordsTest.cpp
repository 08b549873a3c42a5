/*
 * Checks the records the library keeps for output and downloads: medium, rendering and point cache
 * settings, online asset items, the current image and button pieces. A new library has them with
 * defaults, and clearing it drops them. The current image is held by a reference count, so the
 * tests follow that count as the image is set, switched and released, and look at which images the
 * purge leaves in the list.
 */
#include <gtest/gtest.h>

#include "Source/Ingredient/Animation/PointCacheOptions.h"
#include "Source/Ingredient/Avatar/FitmapProperties.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Image.h"
#include "Source/Ingredient/Material/MediumProperties.h"
#include "Source/Ingredient/Material/OnlineAssetItem.h"
#include "Source/Ingredient/Material/RenderingProperties.h"
#include "Source/Ingredient/Trim/ButtonPieces.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;

namespace {

TEST(LibraryOutputRecordsTest, NewLibraryHoldsTheRecordsWithTheirDefaults)
{
    Library* library = Library::GetInstance();
    ASSERT_NE(library->GetMediumProperties(), nullptr);
    ASSERT_NE(library->GetRenderingProperties(), nullptr);
    EXPECT_EQ(library->GetMediumProperties()->GetName(), QStringLiteral("Image/Video Property"));
    EXPECT_EQ(library->GetRenderingProperties()->GetName(), QStringLiteral("Render Property"));
    EXPECT_NE(library->GetFitmapProperties().GetRow(2), nullptr);
    EXPECT_TRUE(library->GetAssetItems().empty());
    EXPECT_EQ(library->GetCurrentAssetItem(), 0);
    EXPECT_EQ(library->GetAssetItemCount(), 0);
    EXPECT_EQ(library->GetCurrentImage(), nullptr);

    const PointCacheOptions& options = library->GetPointCacheOptions();
    // The defaults change nothing: unit scales, axes 0, 1, 2 in their own order and none inverted.
    // The preset is the literal text "NULL", not a null string.
    EXPECT_FLOAT_EQ(options.scale, 1.0f);
    EXPECT_EQ(options.axisX, 0);
    EXPECT_EQ(options.axisY, 1);
    EXPECT_EQ(options.axisZ, 2);
    EXPECT_FALSE(options.invertX || options.invertY || options.invertZ);
    EXPECT_FLOAT_EQ(options.framesPerSecond, 30.0f);
    EXPECT_FALSE(options.withRestFrame);
    EXPECT_FLOAT_EQ(options.timeScale, 1.0f);
    EXPECT_EQ(options.presetText, QStringLiteral("NULL"));
}

TEST(LibraryOutputRecordsTest, PendingAssetItemsAreThoseNotDownloaded)
{
    Library* library = Library::GetInstance();
    EXPECT_EQ(library->CountPendingAssetItems(), 0);
    const OnlineAssetItem item =
        Library::MakeOnlineAssetItem(QStringLiteral("Shirt.zprj"), QStringLiteral("2"), QStringLiteral("id7"),
                                     QStringLiteral("Shirts"), QStringLiteral("1024"));
    EXPECT_EQ(item.fileName, QStringLiteral("Shirt.zprj"));
    EXPECT_EQ(item.roomPath, QStringLiteral("Shirts"));
    EXPECT_EQ(item.fileSize, QStringLiteral("1024"));
    EXPECT_FALSE(item.loaded || item.tried);
    std::vector<OnlineAssetItem>& items = library->GetAssetItems();
    // Three copies of one item, of which only the loaded one is not counted, so items 0 and 2 make
    // two.
    items.assign(3, item);
    items[1].loaded = true;
    items[2].tried = true; // a tried file that was not written is still pending
    EXPECT_EQ(library->CountPendingAssetItems(), 2);
}

TEST(LibraryOutputRecordsTest, CurrentImageHoldsOneReference)
{
    Library* library = Library::GetInstance();
    auto* first = new Image(QStringLiteral("a.png"));
    auto* second = new Image(QStringLiteral("b.png"));
    auto* held = new Image(QStringLiteral("c.png"));
    // The test's own reference keeps this image alive through the purge; the other two have none.
    held->IncreaseReferCount();
    library->GetImages().push_back(first);
    library->GetImages().push_back(second);
    library->GetImages().push_back(held);

    library->SetCurrentImage(first);
    EXPECT_EQ(first->GetReferCount(), 1u);
    // Setting the image that is already current must neither add a second reference nor drop the
    // only one.
    library->SetCurrentImage(first);
    EXPECT_EQ(first->GetReferCount(), 1u);

    // Switching purges the image nothing else holds; the unused second one
    // goes with that purge as well.
    library->SetCurrentImage(held);
    // One reference is the test's and one the library's. The first and second images are gone by
    // now, so their pointers must not be used below.
    EXPECT_EQ(held->GetReferCount(), 2u);
    EXPECT_EQ(library->GetCurrentImage(), held);
    ASSERT_EQ(library->GetImages().size(), 1u);
    EXPECT_EQ(library->GetImages()[0], held);

    library->ReleaseCurrentImage();
    EXPECT_EQ(library->GetCurrentImage(), nullptr);
    EXPECT_EQ(held->GetReferCount(), 1u);
    EXPECT_EQ(library->GetImages().size(), 1u);
    // Releasing again finds no current image. Only then does the test give back its own reference,
    // which it took before the image entered the list.
    library->ReleaseCurrentImage();
    held->DecreaseReferCount();
}

TEST(LibraryOutputRecordsTest, ClearDropsTheRecordsAndTheCurrentImage)
{
    Library* library = Library::GetInstance();
    auto* image = new Image(QStringLiteral("a.png"));
    library->GetImages().push_back(image);
    library->SetCurrentImage(image);
    // Null entries are enough, since only the emptiness of the lists is checked after the
    // clearing.
    library->GetButtonPieces().buttonHeadPieces.push_back(nullptr);
    library->GetButtonPieces().buttonHoles.push_back(nullptr);

    // A current image must not be reported as a leak by the clearing.
    library->Clear();
    EXPECT_EQ(library->GetCurrentImage(), nullptr);
    EXPECT_TRUE(library->GetImages().empty());
    // After Clear these getters return null, although a new library has both records, so a caller
    // must not rely on them at that point.
    EXPECT_EQ(library->GetMediumProperties(), nullptr);
    EXPECT_EQ(library->GetRenderingProperties(), nullptr);
    EXPECT_TRUE(library->GetButtonPieces().buttonHeadPieces.empty());
    EXPECT_TRUE(library->GetButtonPieces().buttonHoles.empty());
}

} // namespace
