// The scene's background colour and image with their undo records, the
// camera fits and the chunk readers of the cache reader.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Source/Common/SettingsUtility.h"
#include "Source/Ingredient/Avatar/AvatarManagerBase.h"
#include "Source/Ingredient/Element/ElementType.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/PatternEditor/UnRe/UnReBackground.h"
#include "Source/PatternEditor/UnRe/UndoStackHolder.h"

using namespace Quilvane;

namespace {

// Keeps the records in the order they arrive and runs none of them, so a test can count the undo
// steps and call Undo and Redo itself.
class RecordingUndoStack : public UndoStackHolder {
public:
    void AddUndo(std::unique_ptr<UnReFunction> record) override { records.push_back(std::move(record)); }
    std::vector<std::unique_ptr<UnReFunction>> records;
};

class SceneBackground : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // The Library is a singleton that outlives the fixture, so the address of this member has
        // to be taken out again in TearDown.
        Library::GetInstance()->SetUndoStackHolder(&stack);
        // The two files hold the same red pixels and differ only in name. A switch from a.png to
        // b.png therefore counts as a change because of the path, not the content.
        for (const char* name : {"a.png", "b.png"}) {
            QImage image(4, 4, QImage::Format_RGB32);
            image.fill(Qt::red);
            ASSERT_TRUE(image.save(folder.filePath(QLatin1String(name))));
        }
    }

    void TearDown() override
    {
        // Comes before the members die, so that the Library is not left pointing at a destroyed
        // stack.
        Library::GetInstance()->SetUndoStackHolder(nullptr);
        // The records refer to the scene: they go first.
        stack.records.clear();
        scene.reset();
    }

    QString Path(const char* name) const { return folder.filePath(QLatin1String(name)); }

    QTemporaryDir folder;
    RecordingUndoStack stack;
    // Declared last, the scene would be destroyed before the stack and its records. Holding it by
    // pointer lets TearDown clear the records first and then reset it.
    std::unique_ptr<SceneGraph> scene = std::make_unique<SceneGraph>();
};

TEST_F(SceneBackground, ColourChangeIsUndoneAndRedoneByOneRecord)
{
    // With false as the second argument the colour changes without a record. This gives the later
    // undo a known colour to return to.
    scene->SetBackgroundColor(vec4(0.1f, 0.2f, 0.3f, 1.0f), false);
    EXPECT_TRUE(stack.records.empty());
    scene->SetBackgroundImageShown(false);
    scene->SetBackgroundColor(vec4(1.0f, 0.0f, 0.0f, 1.0f), true);
    ASSERT_EQ(stack.records.size(), 1u);
    // Changes the flag after the record was made. Undo must bring back the hidden state that held
    // when the colour changed, and Redo the shown state set here.
    scene->SetBackgroundImageShown(true);
    UnReFunction& record = *stack.records.front();
    record.Undo(nullptr);
    // Each check reads a channel in which the two colours differ: z is 0.3 before the change and 0
    // after it, x is 0.1 before and 1 after.
    EXPECT_EQ(scene->GetBackgroundColor().z, 0.3f);
    EXPECT_FALSE(scene->IsBackgroundImageShown());
    record.Redo(nullptr);
    EXPECT_EQ(scene->GetBackgroundColor().x, 1.0f);
    EXPECT_TRUE(scene->IsBackgroundImageShown());
    // The default colour is only set together with the colour by the
    // environment file.
    EXPECT_EQ(scene->GetDefaultBackgroundColor().x, 0.4f);
}

TEST_F(SceneBackground, ImageChangesRecordUndoOnlyWithAPreviousImage)
{
    // Undo is asked for, but there is no earlier image to return to, so the stack stays empty.
    scene->SetBackgroundImage(Path("a.png"), true);
    ASSERT_NE(scene->GetBackgroundImage(), nullptr);
    // The scene holds the single reference to the texture. Replacing or clearing the image is then
    // enough to purge it.
    EXPECT_EQ(scene->GetBackgroundImage()->GetReferCount(), 1u);
    EXPECT_TRUE(stack.records.empty());
    // The setting keeps the folder with a trailing slash, not the path of the image file.
    EXPECT_EQ(ReadSettingValue(QStringLiteral("Path"), QStringLiteral("LastBgTextureImageFilePath")).toString(),
              folder.path() + QLatin1Char('/'));
    // The same image again does nothing.
    Texture* first = scene->GetBackgroundImage();
    scene->SetBackgroundImage(Path("a.png"), true);
    // The same pointer shows that the texture was kept, not loaded a second time under the same
    // path.
    EXPECT_EQ(scene->GetBackgroundImage(), first);
    EXPECT_TRUE(stack.records.empty());

    scene->SetBackgroundImage(Path("b.png"), true);
    ASSERT_EQ(stack.records.size(), 1u);
    EXPECT_EQ(scene->GetBackgroundImagePath(), Path("b.png"));
    // The first image lost its only reference and was purged.
    EXPECT_EQ(Library::GetInstance()->GetTextures().size(), 1u);
    // The texture of a.png has already left the Library, so the undo cannot just point back at a
    // texture that is still listed there. The path is compared, since a texture loaded again may
    // have another address.
    stack.records.front()->Undo(nullptr);
    EXPECT_EQ(scene->GetBackgroundImagePath(), Path("a.png"));
    stack.records.front()->Redo(nullptr);
    EXPECT_EQ(scene->GetBackgroundImagePath(), Path("b.png"));
    // Drops the last reference, so the Library's list of textures ends up empty and not merely
    // unused.
    scene->ClearBackgroundImage();
    EXPECT_EQ(scene->GetBackgroundImage(), nullptr);
    EXPECT_TRUE(Library::GetInstance()->GetTextures().empty());
}

TEST_F(SceneBackground, UnreadableImageChangesNothing)
{
    QFile broken(Path("broken.png"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The file exists and can be opened, but its bytes do not decode as an image. That is a
    // different failure from the missing file tried further down.
    broken.write("not an image");
    broken.close();
    scene->SetBackgroundImage(Path("broken.png"), true);
    EXPECT_EQ(scene->GetBackgroundImage(), nullptr);
    // A failed load must not leave a half-made texture behind in the Library.
    EXPECT_TRUE(Library::GetInstance()->GetTextures().empty());

    // The image shown so far stays, with no undo step.
    scene->SetBackgroundImage(Path("a.png"), true);
    Texture* shown = scene->GetBackgroundImage();
    ASSERT_NE(shown, nullptr);
    // Covers a file that does not decode and a file that does not exist, both while a good image
    // is on show.
    for (const char* name : {"broken.png", "missing.png"}) {
        scene->SetBackgroundImage(Path(name), true);
        EXPECT_EQ(scene->GetBackgroundImage(), shown) << name;
        // A count of 1 shows that the failed attempt neither released the shown image nor added a
        // reference to it.
        EXPECT_EQ(shown->GetReferCount(), 1u) << name;
    }
    EXPECT_TRUE(stack.records.empty());
    EXPECT_EQ(Library::GetInstance()->GetTextures().size(), 1u);
    scene->ClearBackgroundImage();
}

TEST(SceneGraphCacheChunks, ReadersSkipWhatTheyAreToldAndStopAtTheEnd)
{
    // The buffer holds 28 bytes: a tag of 4, padding of 8, a number of 4, padding of 4 and two
    // entries of 4. The zero bytes are added with fromHex because a plain C string would end at
    // the first of them.
    QByteArray bytes("TAGX");
    bytes += QByteArray::fromHex("0000000000000000"); // padding
    bytes += QByteArray::fromHex("0102030400000000"); // u32 then padding
    bytes += QByteArray::fromHex("AAAAAAAABBBBBBBB"); // two list entries
    QBuffer device(&bytes);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    // Skips the 4 bytes of the tag and then the 8 of padding, which leaves the device at byte 12.
    EXPECT_TRUE(SceneGraph::SkipChunk(device, 4, 8));
    uint32_t value = 0;
    // Reads bytes 12 to 15 with the highest byte first, so 01 02 03 04 gives 0x01020304, then
    // skips 4 more to reach byte 20.
    EXPECT_TRUE(SceneGraph::ReadBigEndianU32(device, value, 4));
    EXPECT_EQ(value, 0x01020304u);
    // The size of the list on entry tells how many entries to skip: 2 times 4 bytes leads from
    // byte 20 to the end at 28. The sevens only fill the list, which comes back empty.
    std::vector<uint32_t> list(2, 7u);
    EXPECT_TRUE(SceneGraph::SkipU32List(device, list, 0));
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(device.atEnd());
    // Nothing is left to read, so even a request for a single byte has to report failure.
    EXPECT_FALSE(SceneGraph::ReadBigEndianU32(device, value, 0));
    EXPECT_FALSE(SceneGraph::SkipChunk(device, 1, 0));
    // Goes back to the start so that the next two failures come from the sizes themselves: one is
    // negative, the other is larger than the 28 bytes present.
    device.seek(0);
    EXPECT_FALSE(SceneGraph::SkipChunk(device, -1, 0));
    EXPECT_FALSE(SceneGraph::SkipChunk(device, 1000, 0));
}

// Checks the 16 elements one by one and refuses infinities as well as NaN.
void ExpectFinite(const Camera& camera)
{
    const mat4& view = camera.GetViewMatrix();
    for (int i = 0; i < 16; ++i)
        EXPECT_TRUE(std::isfinite(view[i])) << "element " << i;
}

// Compares with a small tolerance, because a fit reaches its view through float arithmetic and
// need not match to the last bit.
void ExpectSameView(const Camera& camera, const mat4& expected)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(camera.GetViewMatrix()[i], expected[i], 1e-3f) << "element " << i;
}

// A cloth side for the camera fits that reports one box.
class FixedFitSource : public CameraFitSource {
public:
    // Widens the caller's box to include this one and keeps the smaller distance, so several
    // sources can add to the same box. Without items it returns false and leaves all three values
    // as they were, but the requested kind is still noted.
    bool ExtendFitBox(Items items, vec3& minimum, vec3& maximum, float& distance) override
    {
        lastItems = items;
        if (!hasItems)
            return false;
        minimum = vec3(std::min(minimum.x, boxMinimum.x), std::min(minimum.y, boxMinimum.y),
                       std::min(minimum.z, boxMinimum.z));
        maximum = vec3(std::max(maximum.x, boxMaximum.x), std::max(maximum.y, boxMaximum.y),
                       std::max(maximum.z, boxMaximum.z));
        distance = std::min(distance, boxDistance);
        return true;
    }

    bool hasItems = true;
    vec3 boxMinimum{0.0f, 0.0f, 0.0f};
    vec3 boxMaximum{0.0f, 0.0f, 0.0f};
    float boxDistance = 0.0f;
    Items lastItems = Items::PatternsAndTrims;
};

class SceneGraphFit : public ::testing::Test {
protected:
    void SetUp() override
    {
        camera = scene.GetCurrentCamera();
        // Frames the scene once to record the reference view that the tests expect a fit to return
        // to or to keep.
        camera->FrameScene();
        defaultView = camera->GetViewMatrix();
    }

    // Gives the scene a garment side: a cloth controller registered in the Library and the fake
    // source that reports its box. Tests that do not call it run without a garment.
    void AddClothController()
    {
        auto* cloth = new Controller();
        cloth->SetType(ELEMENT_CLOTH_CONTROLLER);
        Library::GetInstance()->AddController(cloth);
        scene.SetClothFitSource(&fitSource);
    }

    SceneGraph scene;
    // Borrowed from the scene, which is declared above it and owns the camera.
    Camera* camera = nullptr;
    mat4 defaultView;
    FixedFitSource fitSource;
};

TEST_F(SceneGraphFit, SceneWithoutGarmentFramesTheSceneFrom3000)
{
    // Moves the camera away first, since a fit that did nothing would otherwise pass unnoticed.
    camera->Translate(vec3(500.0f, 0.0f, 0.0f));
    scene.FitCameraToScene(false);
    ExpectSameView(*camera, defaultView);
    // The other fits do nothing without a garment.
    camera->Translate(vec3(500.0f, 0.0f, 0.0f));
    // Here the moved view is the expected one, as both calls have to leave the camera where it is.
    const mat4 moved = camera->GetViewMatrix();
    scene.FitCameraToGarment(false);
    scene.FitCameraToSelectedTrims(false);
    ExpectSameView(*camera, moved);
}

TEST_F(SceneGraphFit, GarmentBoxIsFramedFromItsDistance)
{
    AddClothController();
    fitSource.boxMinimum = vec3(-100.0f, 800.0f, -100.0f);
    fitSource.boxMaximum = vec3(100.0f, 1000.0f, 100.0f);
    fitSource.boxDistance = -200.0f;
    scene.FitCameraToGarment(false);
    // The box is a cube with sides of 200, so its diagonal is about 346.4. The camera stands that
    // far from the middle plus 200 for the distance of -200, at z of about 546.4, and at the
    // middle height of 900.
    const float diagonal = std::sqrt(3.0f) * 200.0f;
    EXPECT_NEAR(camera->GetPosition().z, diagonal + 200.0f, 1e-2f);
    EXPECT_NEAR(camera->GetPosition().y, 900.0f, 1e-2f);
    EXPECT_NEAR(camera->GetPivot().y, 900.0f, 1e-3f);
    // The garment fit leaves the fitted flag off, while the fit to the shown trims below turns it
    // on.
    EXPECT_FALSE(camera->IsFitted());
    scene.FitCameraToShownTrims(false);
    EXPECT_EQ(fitSource.lastItems, CameraFitSource::Items::ShownTrims);
    EXPECT_TRUE(camera->IsFitted());
}

// An avatar manager whose avatars stand in one box.
class BoxedAvatars : public AvatarManagerBase {
public:
    bool IsShowArrangementPoint() const override { return false; }
    void SetShowArrangementPoint(bool /*show*/) override {}
    void RefreshSkinning() override {}
    bool GetBoundingBox(vec3& minimum, vec3& maximum) const override
    {
        // The box is 500 wide, 1800 high and 300 deep, with its middle at a height of 900 and at
        // zero in x and z.
        minimum = vec3(-250.0f, 0.0f, -150.0f);
        maximum = vec3(250.0f, 1800.0f, 150.0f);
        return true;
    }
};

TEST_F(SceneGraphFit, TheSceneFitFramesTheWholeAvatarWithoutAGarment)
{
    AddClothController();
    // The garment side is present but reports nothing, so the avatar's box alone decides the view.
    fitSource.hasItems = false;
    BoxedAvatars avatars;
    Library::GetInstance()->SetAvatar(&avatars);
    scene.FitCameraToScene(false);
    // The avatars are a local object, so the Library must let go of them before the test returns.
    Library::GetInstance()->SetAvatar(nullptr);
    ExpectFinite(*camera);
    // Aimed at the middle of the body, not at the floor by its feet, from
    // one diagonal away.
    EXPECT_NEAR(camera->GetPivot().y, 900.0f, 1e-2f);
    EXPECT_NEAR(camera->GetPosition().y, 900.0f, 1e-2f);
    // The root of 3,580,000 is about 1892, the expected z of the camera because the middle of the
    // box lies at z 0.
    const float diagonal = std::sqrt(500.0f * 500.0f + 1800.0f * 1800.0f + 300.0f * 300.0f);
    EXPECT_NEAR(camera->GetPosition().z, diagonal, 1e-1f);
}

TEST_F(SceneGraphFit, EmptyOrPointBoxesKeepTheDefaultCamera)
{
    AddClothController();
    // Nothing in the garment, a single point, and a box with NaN: never a
    // NaN in the camera; the scene fit keeps the default framing.
    struct Case {
        bool hasItems;
        vec3 minimum;
        vec3 maximum;
    };
    const float nan = std::nanf("");
    // The second case has a box whose corners coincide, so its diagonal is 0 and gives no distance
    // to stand back by.
    for (const Case& c : {Case{false, {0, 0, 0}, {0, 0, 0}}, Case{true, {50, 900, 0}, {50, 900, 0}},
                          Case{true, {nan, 0, 0}, {1, 1, 1}}}) {
        fitSource.hasItems = c.hasItems;
        fitSource.boxMinimum = c.minimum;
        fitSource.boxMaximum = c.maximum;
        scene.FitCameraToScene(false);
        ExpectFinite(*camera);
        ExpectSameView(*camera, defaultView);
        // These fits must not move the camera either, so the view is still the default one left by
        // the scene fit.
        scene.FitCameraToGarment(false);
        scene.FitCameraToPatterns(false);
        ExpectFinite(*camera);
        ExpectSameView(*camera, defaultView);
    }
}

} // namespace
