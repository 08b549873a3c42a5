// The texture rows of the property pages over the element kinds that own a
// texture slot.
#include <gtest/gtest.h>

#include "PropertyGrid/KqEditImageNormalMap.h"
#include "PropertyGrid/KqEditImageT.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/PatternEditor/Fabric/Material2D.h"

using namespace Quilvane;

TEST(TextureRowTest, RowsOfEveryTextureOwnerHideTheGapBeforeTheButtons)
{
    const int face = 0;
    KqEditImageT<FaceMaterial> faceTexture(&FaceMaterial::SetBaseColorTexture, &FaceMaterial::GetBaseColorTexture, 0,
                                           true, face, QStringLiteral("Texture"), true, 0, nullptr);
    KqEditImageT<Material> map(&Material::SetRoughnessTexture, &Material::GetRoughnessTexture, 11, true, face,
                               QStringLiteral("Map"), true, 0, nullptr);
    KqEditImageNormalMap<FaceMaterial> normal(&FaceMaterial::SetNormalTexture, &FaceMaterial::GetNormalTexture, 4, true,
                                              face, QStringLiteral("Normal Map"), true, 0, nullptr);
    for (KqEditImage* row :
         {static_cast<KqEditImage*>(&faceTexture), static_cast<KqEditImage*>(&map), static_cast<KqEditImage*>(&normal)})
        EXPECT_TRUE(row->deleteLabel->isHidden());
}
