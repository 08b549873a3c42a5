// The started program's scene archive import through its own menu action:
// the file comes from the window's open asker, the options from its import
// asker, and the archive becomes the current avatar playing the archive's
// vertex animation on the frame grid. With QV_SCREENSHOT_DIR=<folder> the
// window's picture goes there.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include <QFile>

#include "Quilvanix.h"
#include "SceneExchange/AbcArchiveWriter.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Avatar/SkinController.h"
#include "Source/Ingredient/Animation/AnimationController.h"
#include "Source/Ingredient/Animation/DeformableBodyAnimation.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "support/TestEnvironment.h"
#include "support/widgets/Screenshot.h"
#include "support/widgets/StartedMeshExchange.h"

using namespace Quilvane;

namespace {

// A quad of side 4 whose first corner rises by 1 per sample: 25 samples at
// 24 per second under one transform.
bool WriteWavingQuad(const QString& path)
{
    // The order of calls matters: the time sampling comes before the objects that refer to it, and
    // the transform before the mesh placed under it. A failed Open ends the function at once;
    // otherwise the result is that of Close, so the caller learns whether the file was completed.
    AbcArchiveWriter writer;
    if (!writer.Open(path, AbcArchiveInfo()))
        return false;
    // Sample i lies at i/24 s. The first of the 25 samples is at 0 and the last, number 24, at
    // exactly 1 s.
    const uint32_t sampling = writer.AddTimeSampling(AbcTimeSampling::Uniform(1.0 / 24.0, 0.0));
    const AbcObjectId xform = writer.AddXform(kAbcTopObject, QStringLiteral("body"), sampling);
    // The transform gets a single default sample, so all the motion lies in the vertices of the
    // mesh.
    writer.WriteXformSample(xform, AbcXformSample());
    const AbcObjectId mesh = writer.AddPolyMesh(xform, QStringLiteral("quad"), sampling);
    for (int i = 0; i < 25; ++i) {
        AbcPolyMeshSample sample;
        sample.positions = {vec3(0, 0, static_cast<float>(i)), vec3(4, 0, 0), vec3(4, 4, 0), vec3(0, 4, 0)};
        // The faces do not change, so only the first sample carries them; the later ones hold
        // positions alone.
        if (i == 0) {
            sample.faceIndices = {0, 1, 2, 3};
            sample.faceCounts = {4};
        }
        writer.WritePolyMeshSample(mesh, sample);
    }
    return writer.Close();
}

using StartedProgramAlembicImport = QuilvanixTest::StartedProgramTest;

} // namespace

TEST_F(StartedProgramAlembicImport, AnArchiveLoadsAsAnAvatarWithItsAnimation)
{
    const QString path = program.home.filePath(QStringLiteral("wave.abc"));
    ASSERT_TRUE(WriteWavingQuad(path));
    QuilvanixTest::AnswerOpenFileWith(*window, path);
    // The start value shows whether the question was asked at all, since it stays at -1 otherwise.
    int askedMode = -1;
    window->askImportOptions = [&askedMode](int mode, const QString&, bool) {
        askedMode = mode;
        Quilvanix::ImportOptions options;
        // The scale applies to the positions, which is why the height expected further down has a
        // factor of 100.
        options.scale = 100.0f;
        return options;
    };
    ASSERT_NO_FATAL_FAILURE(QuilvanixTest::TriggerAction(*window, "action_import_Alembic"));

    EXPECT_EQ(askedMode, 21);
    EXPECT_TRUE(QuilvanixTest::NoMessageShown());
    AvatarRoot* root = QuilvanixTest::CurrentAvatarRoot();
    ASSERT_NE(root, nullptr);
    // The avatar takes its name from the file without the extension, and the shape takes its name
    // from the mesh in the archive.
    EXPECT_EQ(root->GetName(), QStringLiteral("wave"));
    std::vector<SkinController*> skins;
    CollectSkinControllersOf(root, skins);
    ASSERT_EQ(skins.size(), 1u);
    ASSERT_NE(skins[0]->GetShape(), nullptr);
    EXPECT_EQ(skins[0]->GetShape()->GetName(), QStringLiteral("quad"));

    const AnimationController* playback = AnimationController::GetPlaybackController();
    ASSERT_NE(playback, nullptr);
    std::vector<const DeformableBodyAnimation*> animations;
    // Playback can hold animations of several types, so only those that move vertices are
    // collected before they are counted.
    for (const AnimationInstance& instance : playback->GetInstances())
        if (const auto* body = dynamic_cast<const DeformableBodyAnimation*>(instance.animation))
            animations.push_back(body);
    ASSERT_EQ(animations.size(), 1u);
    // One second of archive at 30 frames per second gives frames 0 to 29. Frame 30 would fall on 1
    // s, the end of the range, and is not among them.
    EXPECT_EQ(animations[0]->GetFrameCount(), 30u);
    EXPECT_EQ(animations[0]->GetTarget(), static_cast<Mesh*>(skins[0]->GetSkinMesh()));
    // The last frame at 29/30 s: the rising corner blended between samples
    // (the skin's vertex of archive point 0).
    const std::vector<uint32_t>& points = skins[0]->GetShape()->GetRenderToPhysicalMap();
    // The map gives the archive point for each render vertex, so the search finds the first render
    // vertex made from point 0. If there were none, the result would be the size of the map, not a
    // valid index; the next check guards the access.
    const auto corner = static_cast<uint32_t>(std::find(points.begin(), points.end(), 0u) - points.begin());
    ASSERT_LT(corner, animations[0]->GetVertexCount());
    // Frame 29 lies at 29/30 s, which is 23.2 samples into the archive. The blend of samples 23
    // and 24 is 0.8 * 23 + 0.2 * 24 = 23.2, and the scale makes it 2320.
    EXPECT_NEAR(animations[0]->GetFramePositions(29)[corner].z, 100.0f * 29.0f * 24.0f / 30.0f, 0.1f);
    EXPECT_EQ(playback->uiFPS, 30u);
    EXPECT_TRUE(QuilvanixTest::KeepScreenshot(*window->window(), QStringLiteral("alembic-import.png")));
}

TEST_F(StartedProgramAlembicImport, AnArchiveOfTheOtherLayoutIsRefusedByNameAndChangesNothing)
{
    const QString path = program.home.filePath(QStringLiteral("other.abc"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The eight bytes of the HDF5 file signature are followed by 120 zero bytes, 128 in all. Only
    // the start of the file can tell which layout it has, as there is no content behind it.
    file.write(QByteArray("\x89HDF\r\n\x1a\n", 8) + QByteArray(120, '\0'));
    // Closing writes the buffered bytes to disk before the import opens the same path.
    file.close();
    QuilvanixTest::AnswerImportWith(*window, path);
    Avatar* avatar = QuilvanixTest::InstalledAvatar();
    ASSERT_NE(avatar, nullptr);
    // The root is kept as a pointer, so the last check asks for the very same object and would
    // notice a reloaded avatar that merely looks alike.
    const Transformer3D* before = avatar->GetCurrentAvatarRoot();
    QuilvanixTest::Messages().Reset();
    ASSERT_NO_FATAL_FAILURE(QuilvanixTest::TriggerAction(*window, "action_import_Alembic"));

    ASSERT_EQ(QuilvanixTest::Messages().Count(), 1);
    EXPECT_TRUE(QuilvanixTest::Messages().Last().text.contains(QStringLiteral("HDF5")));
    EXPECT_EQ(avatar->GetCurrentAvatarRoot(), before);
}
