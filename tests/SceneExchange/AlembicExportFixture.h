/*
 * Builds a small sewn garment, publishes it through the Library singleton and supplies the
 * options, paths and lookups with which a test exports it and reads the archive back. The setup
 * connects patterns, seam, cloth controller, render shapes and main frame by raw pointers, so the
 * fixture owns them and takes the shared Library state back at the end. A test that wants motion
 * adds the cloth animation before it exports. The main frame then answers the request for a
 * recording with a copy of those keys and counts the request.
 */
#pragma once

// A garment of two sewn squares in a cloth controller of the Library, a main
// frame that prepares an export as the window does, and a folder for the
// archives: what the scene archive export tests start from.

#include <memory>
#include <vector>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "SceneExchange/AbcArchiveReader.h"
#include "SceneExchange/AlembicExport.h"
#include "SceneExchange/MeshIndexMaps.h"
#include "Source/Ingredient/Animation/AnimationController.h"
#include "Source/Ingredient/Animation/DeformableBodyAnimation.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/MeshExchangeOption.h"
#include "Source/Ingredient/Simulate/ClothControllerDisplayState.h"
#include "Source/Ingredient/Simulate/ClothShape.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "tests/Source/Cloth/ClothControllerFixture.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"
#include "tests/support/RecordingMainFrame.h"

namespace QuilvanixTest {

using namespace Quilvane;

// The window's preparation and a recording that is the cloth animation's
// own keys, so the export runs as the program runs it.
class ExportFrame : public RecordingMainFrame {
public:
    void PrepareMeshExport(std::vector<MatShape*>& cloth, std::vector<MatShape*>& skinned, MeshIndexMaps& maps,
                           const MeshExchangeOption& options) override
    {
        PrepareMeshExportShapes(cloth, skinned, maps, options);
    }
    // The two float arguments are ignored, and the first animation alone is looked at. An empty
    // list or a first entry of another type gives null. Otherwise the result is a new object with
    // the same target, times and vertex count as the keys.
    Animation* RecordClothAnimation(const std::vector<Animation*>& animations, float, float) override
    {
        // Counted before the checks, so a request that ends in null shows up too and a test can
        // assert that none was made.
        ++recordings;
        const auto* keys = animations.empty() ? nullptr : dynamic_cast<DeformableBodyAnimation*>(animations.front());
        if (!keys)
            return nullptr;
        std::vector<std::vector<vec3>> frames;
        for (uint32_t f = 0; f < keys->GetFrameCount(); ++f)
            frames.push_back(keys->GetFramePositions(f));
        return new DeformableBodyAnimation(QStringLiteral("recording"), keys->GetTarget(), frames,
                                           keys->GetFrameTimes(), keys->GetVertexCount());
    }
    int recordings = 0;
};

// Two squares (10 mm, at z 0 and 100) sewn along one side: vertices 1 and 3
// of the first to 0 and 2 of the second. Each renders through its own shape.
class AlembicExportFixture : public QuilvanixTest::ClothControllerFixture {
protected:
    // Members are destroyed in reverse order: the controller and shapes go before the seams and
    // patterns whose raw pointers they were given.
    std::vector<std::unique_ptr<Pattern>> patterns;
    std::vector<std::unique_ptr<SeamLinePairGroup>> seams;
    std::unique_ptr<ClothController> cloth;
    std::vector<std::unique_ptr<MatShape>> shapes;
    std::unique_ptr<ExportFrame> frame;
    QTemporaryDir folder;
    int savedMode = 0;

    void SetUp() override
    {
        ClothControllerFixture::SetUp();
        // The Library outlives a single test, so the render mode is kept here and put back in
        // TearDown.
        ClothControllerDisplayState& display = Library::GetInstance()->GetClothDisplayState();
        savedMode = display.GetClothRenderMode();
        display.SetRenderMode(1);
        patterns.push_back(MakeSquare({{0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {10, 10, 0}}));
        patterns.push_back(MakeSquare({{10, 0, 0}, {20, 0, 0}, {10, 10, 0}, {20, 10, 0}}));
        // Corners 1 and 3 of the first square are given as (10, 0, 0) and (10, 10, 0), the same
        // points as corners 0 and 2 of the second.
        seams.push_back(QuilvanixTest::MakeDrapedSeam(patterns[0].get(), {1, 3}, patterns[1].get(), {0, 2}));
        ClothItems items;
        for (auto& pattern : patterns)
            items.GetPatterns().push_back(pattern.get());
        items.GetSeamLinePairGroups().push_back(seams[0].get());
        cloth = std::make_unique<ClothController>(items, std::vector<Mesh*>{}, DeforQuilvaneProperty());
        cloth->GetPatterns().RenumberSelfIndex();
        Library::GetInstance()->SetClothController(cloth.get());
        // Shapes follow the pattern order, so shapes[0] belongs to patterns[0]; tests rely on the
        // shared index.
        for (auto& pattern : patterns)
            shapes.push_back(RenderShape(pattern.get(), 4));
        // A playback controller left by an earlier test is reused, which is why TearDown removes
        // its animations and leaves the controller itself in place.
        if (!AnimationController::GetPlaybackController())
            Library::GetInstance()->SetAnimationController(std::make_unique<AnimationController>());
        frame = std::make_unique<ExportFrame>();
        ASSERT_TRUE(folder.isValid());
    }

    void TearDown() override
    {
        // The animations hold a raw pointer to the cloth as their target, so they must go while
        // the cloth is still alive.
        if (AnimationController* playback = AnimationController::GetPlaybackController())
            playback->RemoveDeformableBodyAnimations();
        frame.reset();
        // The Library holds a plain pointer to the controller, which is destroyed with the
        // fixture's members after this method, so it is cleared first.
        Library::GetInstance()->SetClothController(nullptr);
        Library::GetInstance()->GetClothDisplayState().SetRenderMode(savedMode);
        ClothControllerFixture::TearDown();
    }

    static std::unique_ptr<MatShape> RenderShape(Pattern* pattern, uint32_t n)
    {
        // Every vertex is a placeholder at (1, 1, 1) with one triangle, so n must be at least 3.
        // The exported positions and faces come from the pattern instead: vertex 1 of the first
        // square is read back from x = 10, not 1.
        const std::vector<float> positions(3 * n, 1.0f);
        const std::vector<uint32_t> indices{0, 1, 2};
        auto* shape =
            new ClothShape(n, positions.data(), nullptr, nullptr, {3u}, {indices.data()}, nullptr, pattern, pattern);
        Library::GetInstance()->GetShapes().push_back(shape);
        return std::make_unique<MatShape>(shape, nullptr, nullptr);
    }

    // The default weld type merges the sewn vertices, 8 to 6. The options borrow the shapes, so
    // they must not be used after the fixture is gone.
    MeshExchangeOption GarmentOptions(int weldType = 2) const
    {
        MeshExchangeOption options;
        options.weldType = weldType;
        options.includeAvatarShape = false;
        for (const auto& shape : shapes)
            options.objects.push_back(shape.get());
        return options;
    }

    QString Path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }

    // Looks at direct children and returns the first with this name, or kAbcNoObject. A deeper
    // object is reached by nesting calls, one per level.
    static AbcObjectId Child(const AbcArchiveReader& reader, AbcObjectId parent, const QString& name)
    {
        for (AbcObjectId child : reader.GetChildren(parent)) {
            if (reader.GetHeader(child).name == name)
                return child;
        }
        return kAbcNoObject;
    }

    // The cloth animation of three keys at 30 frames per second, each key
    // lifting the solver's copy of the vertices.
    void AddClothAnimation()
    {
        FakeSimulationMesh(*cloth);
        // Read after the simulation mesh is set up, because the size of arrPosition decides how
        // many positions each key must hold.
        const auto n = static_cast<uint32_t>(cloth->arrPosition.size());
        cloth->uiVertexCount = n;
        std::vector<std::vector<vec3>> frames;
        // Key k puts all n vertices at (0, 0, k), so z runs 0, 1, 2 and a sample can be told apart
        // by its height.
        for (int k = 0; k < 3; ++k)
            frames.emplace_back(n, vec3(0.0f, 0.0f, static_cast<float>(k)));
        auto* animation = new DeformableBodyAnimation(QStringLiteral("cloth keys"), cloth.get(), frames,
                                                      {0.0f, 1.0f / 30.0f, 2.0f / 30.0f}, n);
        // Needs the playback controller that SetUp provides. The animation stays on the shared
        // time line until TearDown or the test removes it.
        AnimationController::GetPlaybackController()->AddAnimationAt(animation, 0.0f, true, false);
    }
};

} // namespace QuilvanixTest
