#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/GarmentFollowsAvatar.h"
#include "support/AvatarScene.h"
#include "support/ClothedPanel.h"

using namespace Quilvane;

namespace {

const QByteArray kTetrahedron = "v 0 0 0\nv 100 0 0\nv 0 100 0\nv 0 0 100\nf 1 3 2\nf 1 2 4\nf 2 3 4\nf 1 4 3\n";

// An OBJ avatar has no joint: it is placed by its root, here moved by the
// load's offset. The move-garment choice rides on the source option.
TEST(GarmentFollowsAvatar, AModelAvatarLoadCarriesTheGarmentOnlyWhenAsked)
{
    QTemporaryDir folder;
    QuilvanixTest::AvatarScene scene;
    const QString path = folder.filePath(QStringLiteral("Mannequin.obj"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kTetrahedron);
    file.close();
    QuilvanixTest::ClothedPanel garment;
    Pattern* panel = garment.panel.get();

    auto load = [&](const vec3& offset, int sourceOption) {
        return scene.scene.LoadAvatar(path, 1.0f, false, 0, 1, 2, false, false, false, 3.0f, 0.8f, 0.05f, true, false,
                                      true, offset, QString(), false, false, 30, 0, sourceOption, false);
    };
    struct Case {
        int sourceOption;
        float shift;
    };
    for (const Case& c : {Case{0, 0.0f}, Case{1, 50.0f}}) {
        SCOPED_TRACE(c.sourceOption);
        ASSERT_TRUE(load(vec3(0.0f, 0.0f, 0.0f), 0));
        const vec3 before = panel->GetMesh3DPosition(0);
        ASSERT_TRUE(load(vec3(50.0f, 0.0f, 0.0f), c.sourceOption));
        const vec3 after = panel->GetMesh3DPosition(0);
        EXPECT_NEAR(after.x - before.x, c.shift, 1e-3f);
        EXPECT_NEAR(after.y, before.y, 1e-3f);
    }
    // Without an earlier avatar there is nothing to follow.
    const vec3 before = panel->GetMesh3DPosition(0);
    MoveGarmentWithAvatar(nullptr, scene.avatar.GetCurrentAvatarRoot());
    EXPECT_NEAR(panel->GetMesh3DPosition(0).x, before.x, 1e-6f);
}

} // namespace
