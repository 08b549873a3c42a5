// The camera file corpus: each projection, transformation and property file
// read by its reader with the outcome its row expects. A refused file leaves
// every value of the camera as it was.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "support/corpora/CorpusTable.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// Shared by Load and the coverage check, so the files read and the names checked belong to the
// same folder.
const QString kFolder = QStringLiteral("CameraFile");

// What the readers may change, as the camera shows it.
QList<float> StateOf(const Camera& camera)
{
    // Modes and flags are cast to float so that one list comparison covers every value at once.
    // The camera's name doesn't fit in a list of floats, so the test compares it on its own.
    QList<float> state{static_cast<float>(camera.GetProjectionMode()),
                       camera.GetFov(),
                       camera.GetNear(),
                       camera.GetFar(),
                       camera.GetHalfWidth(),
                       camera.GetHalfHeight(),
                       camera.GetOverScan(),
                       camera.GetFilmOffsetX(),
                       camera.GetFilmOffsetY(),
                       static_cast<float>(camera.IsResolutionGateOn()),
                       static_cast<float>(camera.IsGateMaskOn()),
                       static_cast<float>(camera.GetViewOrientationType()),
                       static_cast<float>(camera.IsMaintainRatio())};
    // The view matrix follows the single values, because a .cmt file acts on the pose: without
    // these entries, a refused file that had still moved the camera could compare as unchanged.
    for (const float value : camera.GetViewMatrix().m)
        state << value;
    return state;
}

// Picks the reader by the end of the name, case-sensitively; a name ending in neither .cmp nor
// .cmt goes to the property reader. Nothing is returned, so the test judges the outcome from the
// camera alone.
void Load(Camera& camera, const QString& name)
{
    const QString path = CorpusPath(kFolder, name);
    if (name.endsWith(QLatin1String(".cmp")))
        camera.LoadProjection(path);
    else if (name.endsWith(QLatin1String(".cmt")))
        camera.LoadTransformation(path);
    else
        camera.LoadCameraProperty(path);
}

} // namespace

// Each row gets a new camera with known values, takes a snapshot with StateOf, loads the file and
// compares a second snapshot with the first.
TEST(CameraFileCorpus, EachFileLoadsOrIsRefusedAsItsRowSays)
{
    struct Row {
        QString name;
        Expect expect;
        // May be null only in a Refused row: the loop calls it for every other outcome, and
        // calling an empty std::function throws.
        std::function<void(const Camera&)> check;
    };
    const std::vector<Row> rows = {
        {"new-camera.cmp", Expect::Loads,
         [](const Camera& c) {
             EXPECT_EQ(c.GetProjectionMode(), Camera::Perspective);
             EXPECT_EQ(c.GetFov(), 40.0f);
             EXPECT_EQ(c.GetFar(), 100000.0f);
         }},
        {"lens.cmp", Expect::Loads,
         [](const Camera& c) {
             EXPECT_EQ(c.GetFov(), 55.0f);
             EXPECT_EQ(c.GetNear(), 5.0f);
             EXPECT_EQ(c.GetFar(), 5000.0f);
         }},
        {"frustum.cmp", Expect::Loads,
         [](const Camera& c) {
             EXPECT_EQ(c.GetProjectionMode(), Camera::Frustum);
             EXPECT_EQ(c.GetHalfWidth(), 5.0f);
             EXPECT_EQ(c.GetHalfHeight(), 3.0f);
         }},
        {"ortho-height.cmp", Expect::Loads,
         [](const Camera& c) { EXPECT_EQ(c.GetProjectionMode(), Camera::OrthographicHeight); }},
        {"pose.cmt", Expect::Loads,
         [](const Camera& c) {
             const vec3 p = c.GetPosition();
             // Floats near 3000 lie about 0.00024 apart, so a tolerance of 0.01 allows some 40
             // steps of rounding but no real shift.
             EXPECT_NEAR(p.x, 100.0f, 1e-2f);
             EXPECT_NEAR(p.y, 200.0f, 1e-2f);
             EXPECT_NEAR(p.z, 3000.0f, 1e-2f);
         }},
        {"view-matrix.cmt", Expect::Loads,
         [](const Camera& c) {
             // The numbers themselves, not their inverse.
             EXPECT_EQ(c.GetViewMatrix()[8], 1.0f);
             EXPECT_EQ(c.GetViewMatrix()[12], 5.0f);
             EXPECT_EQ(c.GetViewMatrix()[14], -7.0f);
         }},
        {"close-up.cpt", Expect::Loads,
         [](const Camera& c) {
             // The name is checked here because StateOf leaves it out.
             EXPECT_EQ(c.GetName(), QStringLiteral("Close-up"));
             EXPECT_EQ(c.GetFov(), 55.0f);
             EXPECT_EQ(c.GetOverScan(), 1.25f);
             EXPECT_FALSE(c.IsGateMaskOn());
             EXPECT_EQ(c.GetViewOrientationType(), 1);
             EXPECT_TRUE(c.IsMaintainRatio());
         }},
        {"older-no-orientation.cpt", Expect::LoadsAsOld,
         [](const Camera& c) {
             EXPECT_EQ(c.GetName(), QStringLiteral("Older"));
             EXPECT_EQ(c.GetNear(), 20.0f);
             // The camera holds 1 before the load, so 0 shows that the reader sets this value for
             // an older file and doesn't leave the previous one standing.
             EXPECT_EQ(c.GetViewOrientationType(), 0);
         }},
        {"broken-cut.cmp", Expect::Refused, nullptr},
        {"broken-nan.cmp", Expect::Refused, nullptr},
        {"broken-mode.cmp", Expect::Refused, nullptr},
        {"broken-cut.cmt", Expect::Refused, nullptr},
        {"broken-type.cmt", Expect::Refused, nullptr},
        {"broken-singular.cmt", Expect::Refused, nullptr},
        {"broken-cut.cpt", Expect::Refused, nullptr},
        {"broken-odd-kinds.cpt", Expect::Refused, nullptr},
    };
    ExpectTableCoversCorpus(kFolder, NamesOf(rows));
    for (const Row& row : rows) {
        SCOPED_TRACE(qPrintable(row.name));
        // A camera away from every value the files hold.
        Camera camera;
        camera.SetViewportSize(0, 0, 640, 480);
        camera.SetOrthoWidth(300.0f);
        camera.SetPosition(vec3(-50.0f, 10.0f, 20.0f));
        camera.SetName(QStringLiteral("Kept"));
        camera.SetViewOrientationType(1);
        // Taken after the last setter, so any difference found later comes from the load and not
        // from the preparation.
        const QList<float> before = StateOf(camera);
        Load(camera, row.name);
        if (row.expect == Expect::Refused) {
            EXPECT_EQ(StateOf(camera), before);
            EXPECT_EQ(camera.GetName(), QStringLiteral("Kept"));
        } else {
            // Loads and LoadsAsOld both come here. A file whose values all equalled the prepared
            // ones would fail, which is why the camera is first moved away from them.
            EXPECT_NE(StateOf(camera), before);
            row.check(camera);
        }
    }
}
