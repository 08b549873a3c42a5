/*
 * Tests how a camera saves and loads its projection and transformation as text and its properties
 * as a binary value map. Files are written into a temporary folder, and their contents are
 * compared with literal bytes or read into a second camera. For input that must be refused,
 * Customise first moves the camera away from its defaults, StateOf takes a snapshot, and the
 * snapshot has to match after the load. This also catches a reader that applies some values before
 * it meets a bad one.
 */
#include <cmath>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "Simulation/Base/KqVariantBytes.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/MatrixMath.h"
#include "Source/Common/ValueMapText.h"
#include "Source/GuiBase/ProgressManagerBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Camera.h"

using namespace Quilvane;

namespace {

// Keeps the progress reports in the order they arrive; the other overrides do nothing or return a
// fixed or passed-in value, so saving needs no user interface.
struct RecordingProgress : ProgressManagerBase {
    void BeginLevel(bool) override {}
    void EndLevel(bool) override {}
    bool IsVisible() const override { return true; }
    void SetProgress(const QString& text, int percent) override { reports.push_back({text, percent}); }
    int SetProgressValue(int percent) override { return percent; }
    bool IsProcessEventsEnabled() const override { return false; }
    void SetDisplayMode(int) override {}
    std::vector<std::pair<QString, int>> reports;
};

// A file that cannot be opened gives the same empty array as an empty file, so compare the result
// with expected content.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The ASSERT macros return from the function they stand in, which is why this returns void. A
// failure ends this helper only, and the calling test runs on.
void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray MapBytes(const KqVariantMap& map)
{
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(KqVariantMapToByteVector(map, bytes));
    // This QByteArray constructor makes a deep copy, so the result outlives the local vector.
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// Everything the three readers may change, as the camera shows it.
struct CameraState {
    int mode;
    float fov, nearPlane, farPlane, halfWidth, halfHeight;
    std::vector<float> view;
    QString name;
    bool gate, mask;
    float overScan, offsetX, offsetY, shiftX, shiftY;
    int orientation;
    bool maintainRatio;
    // Compares member by member and floats exactly, which suits an "unchanged" check. A NaN in any
    // field would make a state differ even from itself.
    bool operator==(const CameraState&) const = default;
};

CameraState StateOf(const Camera& camera)
{
    const mat4& view = camera.GetViewMatrix();
    // The values fill the struct in declaration order. Many neighbours are floats, so swapping two
    // of them here or in the struct would still compile and only mislabel the fields.
    return {camera.GetProjectionMode(),
            camera.GetFov(),
            camera.GetNear(),
            camera.GetFar(),
            camera.GetHalfWidth(),
            camera.GetHalfHeight(),
            std::vector<float>(view.m, view.m + 16),
            camera.GetName(),
            camera.IsResolutionGateOn(),
            camera.IsGateMaskOn(),
            camera.GetOverScan(),
            camera.GetFilmOffsetX(),
            camera.GetFilmOffsetY(),
            camera.GetFilmShiftX(),
            camera.GetFilmShiftY(),
            camera.GetViewOrientationType(),
            camera.IsMaintainRatio()};
}

// A camera whose every field differs from the defaults.
void Customise(Camera& camera)
{
    camera.SetViewportSize(0, 0, 800, 400);
    camera.LookAt(vec3(100.0f, 200.0f, 3000.0f), vec3(0.0f, 100.0f, 0.0f), vec3(0.0f, 1.0f, 0.0f));
    // A new camera has 40, 10 and 100000 here, so each of the three lens values is distinguishable
    // from its default.
    camera.SetPerspective(55.0f, 5.0f, 5000.0f);
    camera.SetName(QStringLiteral("Close-up"));
    camera.SetResolutionGate(true);
    camera.SetOverScan(1.25f);
    camera.SetGateMask(false);
    camera.SetFilmOffsetX(12.5f);
    camera.SetFilmOffsetY(-3.0f);
    camera.SetViewOrientationType(1);
    camera.SetMaintainRatio(true);
}

void ExpectMatrixNear(const mat4& a, const mat4& b, float tolerance)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(a[i], b[i], tolerance) << "element " << i;
}

class CameraFilesTest : public ::testing::Test {
protected:
    QString Path(const char* name) const { return folder.filePath(QLatin1String(name)); }
    // The folder and its files are removed with the fixture. GoogleTest builds a new fixture for
    // each test, so file names may repeat between tests.
    QTemporaryDir folder;
};

TEST_F(CameraFilesTest, NewCameraProjectionIsThreeRecordsWithSixDecimals)
{
    RecordingProgress progress;
    Library::GetInstance()->SetProgressManager(&progress);
    Camera camera;
    camera.SaveProjection(Path("new.cmp"));
    // The library keeps a pointer to the local recorder, so it is detached before the recorder
    // goes out of scope.
    Library::GetInstance()->SetProgressManager(nullptr);
    // Each record ends with the |^^| separator, the last one included. Mode 0 is followed by the
    // field of view and the near and far distances.
    EXPECT_EQ(ReadAll(Path("new.cmp")), QByteArray("Version: 1|^^|Mode: 0|^^|40.000000 10.000000 100000.000000|^^|"));
    const std::vector<std::pair<QString, int>> expected = {
        {"Saving Camera Projection", 10}, {"Saving Camera Projection", 50}, {"Saving Camera Projection", 80}};
    EXPECT_EQ(progress.reports, expected);
}

TEST_F(CameraFilesTest, ProjectionOfEachModeReadsBack)
{
    Camera perspective;
    perspective.SetViewportSize(0, 0, 800, 400);
    perspective.SetPerspective(55.0f, 5.0f, 5000.0f);
    Camera frustum;
    // The window is off centre on purpose: left and right are -4 and 6, bottom and top -2.5 and
    // 3.5.
    frustum.SetFrustum(-4.0f, 6.0f, -2.5f, 3.5f, 2.0f, 900.0f);
    Camera ortho;
    ortho.SetOrthoHeight(250.0f);

    perspective.SaveProjection(Path("perspective.cmp"));
    frustum.SaveProjection(Path("frustum.cmp"));
    ortho.SaveProjection(Path("ortho.cmp"));
    EXPECT_EQ(ReadAll(Path("frustum.cmp")),
              QByteArray("Version: 1|^^|Mode: 3|^^|-4.000000 6.000000 -2.500000 3.500000 2.000000 900.000000|^^|"));
    EXPECT_EQ(ReadAll(Path("ortho.cmp")), QByteArray("Version: 1|^^|Mode: 2|^^|"));

    Camera read;
    read.SetViewportSize(0, 0, 800, 400);
    read.LoadProjection(Path("perspective.cmp"));
    EXPECT_EQ(read.GetProjectionMode(), Camera::Perspective);
    EXPECT_EQ(read.GetFov(), 55.0f);
    EXPECT_EQ(read.GetNear(), 5.0f);
    EXPECT_EQ(read.GetFar(), 5000.0f);
    // Half the field of view in radians is 55 * pi / 360, and its tangent times the near distance
    // of 5 gives about 2.6. The 800 by 400 viewport then makes the half width twice that.
    EXPECT_FLOAT_EQ(read.GetHalfHeight(), std::tan(55.0f * 3.14159265f / 360.0f) * 5.0f);
    EXPECT_FLOAT_EQ(read.GetHalfWidth(), 2.0f * read.GetHalfHeight());

    read.LoadProjection(Path("frustum.cmp"));
    EXPECT_EQ(read.GetProjectionMode(), Camera::Frustum);
    // Half of the span from -4 to 6 is 5, and half of that from -2.5 to 3.5 is 3.
    EXPECT_EQ(read.GetHalfWidth(), 5.0f);
    EXPECT_EQ(read.GetHalfHeight(), 3.0f);
    EXPECT_EQ(read.GetNear(), 2.0f);
    EXPECT_EQ(read.GetFar(), 900.0f);
    // The half extents no longer show that the window is off centre, so the whole matrix is
    // compared as well.
    ExpectMatrixNear(read.GetProjectionMatrix(false, false), frustum.GetProjectionMatrix(false, false), 1e-6f);

    // An orthographic file holds the mode alone: the extents stay.
    read.LoadProjection(Path("ortho.cmp"));
    // The extents of 5 and 3 come from the frustum loaded just before; the height of 250 set on
    // the saved camera is not in its file.
    EXPECT_EQ(read.GetProjectionMode(), Camera::OrthographicHeight);
    EXPECT_EQ(read.GetHalfWidth(), 5.0f);
    EXPECT_EQ(read.GetHalfHeight(), 3.0f);
}

TEST_F(CameraFilesTest, TransformationIsThePoseRowByRow)
{
    Camera camera;
    camera.SaveTransformation(Path("identity.cmt"));
    const QByteArray identity = "1.000000 0.000000 0.000000 0.000000 0.000000 1.000000 0.000000 0.000000 "
                                "0.000000 0.000000 1.000000 0.000000 0.000000 0.000000 0.000000 1.000000|^^|";
    EXPECT_EQ(ReadAll(Path("identity.cmt")), QByteArray("Version: 1|^^|Type: 0|^^|") + identity);

    // The translation of the pose ends the first three rows.
    camera.SetPosition(vec3(10.0f, -20.0f, 30.5f));
    camera.SaveTransformation(Path("moved.cmt"));
    EXPECT_EQ(ReadAll(Path("moved.cmt")),
              QByteArray("Version: 1|^^|Type: 0|^^|1.000000 0.000000 0.000000 10.000000 0.000000 1.000000 0.000000 "
                         "-20.000000 0.000000 0.000000 1.000000 30.500000 0.000000 0.000000 0.000000 1.000000|^^|"));

    Camera customised;
    Customise(customised);
    customised.SaveTransformation(Path("pose.cmt"));
    Camera read;
    // A transformation file holds neither pivot nor lens, so this pivot and the default field of
    // view of 40 must survive the load.
    read.SetPivot(vec3(1.0f, 2.0f, 3.0f));
    read.LoadTransformation(Path("pose.cmt"));
    // Six decimals round a rotation term by up to 5e-7, and the camera's distance of about 3000
    // turns that into errors of thousandths, hence the wide tolerance.
    ExpectMatrixNear(read.GetViewMatrix(), customised.GetViewMatrix(), 1e-2f);
    EXPECT_EQ(read.GetPivot().y, 2.0f);
    EXPECT_EQ(read.GetProjectionMode(), Camera::Perspective);
    EXPECT_EQ(read.GetFov(), 40.0f);
}

TEST_F(CameraFilesTest, TypeOneFileIsTheViewMatrixItself)
{
    // A turn about the vertical and a shift: inverted, it would give another.
    WriteAll(Path("view.cmt"), "Version: 1|^^|Type: 1|^^|0.000000 0.000000 1.000000 5.000000 0.000000 1.000000 "
                               "0.000000 6.000000 -1.000000 0.000000 0.000000 -7.000000 0.000000 0.000000 0.000000 "
                               "1.000000|^^|");
    Camera camera;
    camera.LoadTransformation(Path("view.cmt"));
    // The file lists the matrix by rows while mat4 stores it by columns. The first row, 0 0 1 5,
    // therefore lands in elements 0, 4, 8 and 12, and the -1 that starts the third row lands in
    // element 2.
    mat4 expected = Mat4Identity();
    expected[0] = 0.0f;
    expected[2] = -1.0f;
    expected[8] = 1.0f;
    expected[10] = 0.0f;
    expected[12] = 5.0f;
    expected[13] = 6.0f;
    expected[14] = -7.0f;
    // A tolerance of zero demands the exact numbers of the file, as type 1 is taken over without
    // an inversion.
    ExpectMatrixNear(camera.GetViewMatrix(), expected, 0.0f);
}

TEST_F(CameraFilesTest, BadTextFilesLeaveTheCameraAsItWas)
{
    const QByteArray numbers = "1.000000 0.000000 0.000000 0.000000 0.000000 1.000000 0.000000 0.000000 "
                               "0.000000 0.000000 1.000000 0.000000 0.000000 0.000000 0.000000 1.000000|^^|";
    struct Case {
        const char* what;
        // Chooses the loader: true for LoadProjection, false for LoadTransformation.
        bool projection;
        QByteArray bytes;
    };
    // The bad matrices are edits of the identity text. Dropping 9 characters removes the first
    // number and its blank, which leaves fifteen. Replacing "1.000000 0" changes three diagonal
    // entries but not the last, which is followed by the separator. Chopping 12 characters removes
    // that last entry with its separator, so that 2 can take its place. 1e39 is a valid decimal
    // number but exceeds the range of a float.
    const std::vector<Case> cases = {
        {"empty", true, ""},
        {"cut", true, "Version: 1|^^|Mode: 0|^^|40.000000 10.0"},
        {"no separator after the numbers", true, "Version: 1|^^|Mode: 0|^^|40.000000 10.000000 1000.000000"},
        {"blank before the separator", true, "Version: 1 |^^|Mode: 0|^^|40.000000 10.000000 1000.000000|^^|"},
        {"not a number", true, "Version: 1|^^|Mode: 0|^^|forty 10.000000 1000.000000|^^|"},
        {"NaN", true, "Version: 1|^^|Mode: 0|^^|nan 10.000000 1000.000000|^^|"},
        {"infinite", true, "Version: 1|^^|Mode: 3|^^|-1 1 -1 1 1 inf|^^|"},
        {"no perspective", true, "Version: 1|^^|Mode: 0|^^|180.000000 10.000000 1000.000000|^^|"},
        {"far before near", true, "Version: 1|^^|Mode: 0|^^|40.000000 100.000000 10.000000|^^|"},
        {"flat frustum", true, "Version: 1|^^|Mode: 3|^^|1 1 -1 1 1 100|^^|"},
        {"unknown mode", true, "Version: 1|^^|Mode: 7|^^|"},
        {"too big", true, "Version: 1|^^|Mode: 1|^^|" + QByteArray(5000, ' ')},
        {"unknown type", false, "Version: 1|^^|Type: 2|^^|" + numbers},
        {"fifteen numbers", false, "Version: 1|^^|Type: 0|^^|" + numbers.mid(9)},
        {"singular pose", false, "Version: 1|^^|Type: 0|^^|" + QByteArray(numbers).replace("1.000000", "0.000000")},
        {"scaled pose", false, "Version: 1|^^|Type: 0|^^|" + QByteArray(numbers).replace("1.000000 0", "2.000000 0")},
        {"sheared pose", false,
         "Version: 1|^^|Type: 0|^^|" + QByteArray(numbers).replace("1.000000 0.000000 0.000000 0.000000 0.000000 1",
                                                                   "1.000000 0.500000 0.000000 0.000000 0.000000 1")},
        {"projective pose", false, "Version: 1|^^|Type: 0|^^|" + numbers.chopped(12) + "2.000000|^^|"},
        {"scaled view", false, "Version: 1|^^|Type: 1|^^|" + QByteArray(numbers).replace("1.000000 0", "2.000000 0")},
        {"infinite view", false, "Version: 1|^^|Type: 1|^^|" + QByteArray(numbers).replace("1.000000 0", "1e39 0")},
        {"no version", false, "Type: 1|^^|" + numbers},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Camera camera;
        Customise(camera);
        const CameraState before = StateOf(camera);
        WriteAll(Path("bad"), c.bytes);
        if (c.projection)
            camera.LoadProjection(Path("bad"));
        else
            camera.LoadTransformation(Path("bad"));
        // Comparing the full state shows partial loads too: in "far before near" the field of view
        // of 40 is valid by itself, yet it must not replace 55.
        EXPECT_TRUE(StateOf(camera) == before);
    }
    Camera camera;
    const CameraState before = StateOf(camera);
    camera.LoadProjection(Path("missing.cmp"));
    // A folder is passed where a file is expected; like a missing file, it must leave the camera
    // alone.
    camera.LoadTransformation(folder.path());
    camera.LoadCameraProperty(Path("missing.cpt"));
    EXPECT_TRUE(StateOf(camera) == before);
}

TEST_F(CameraFilesTest, PropertyFileRoundTripKeepsNameGatesLensAndClipping)
{
    Camera saved;
    Customise(saved);
    ASSERT_TRUE(saved.SaveCameraProperty(Path("saved.cpt")));
    // The optional second argument is stored as the name in place of the camera's own, as the last
    // load of this test shows.
    ASSERT_TRUE(saved.SaveCameraProperty(Path("renamed.cpt"), QStringLiteral("Front")));

    KqVariantMap map;
    ASSERT_TRUE(KqVariantMapLoadFile(map, Path("saved.cpt")));
    // The count pins the set of saved keys, so storing a further property means changing this
    // number.
    EXPECT_EQ(map.Size(), 11u);
    QString name;
    EXPECT_TRUE(GetValueMapString(map, "qsName", name));
    EXPECT_EQ(name, QStringLiteral("Close-up"));
    float offset = 0.0f;
    EXPECT_TRUE(KqVariantMapGetFloat(map, "XFilmOffset", offset));
    EXPECT_EQ(offset, saved.GetFilmOffsetX());
    int orientation = -1;
    EXPECT_TRUE(KqVariantMapGetInt(map, "ViewOrientationType", orientation));
    EXPECT_EQ(orientation, 1);

    // The property map leaves the extents and film shifts alone.
    saved.SetMaintainRatio(false);
    Camera read;
    read.SetViewportSize(0, 0, 800, 400);
    const float halfWidth = read.GetHalfWidth();
    read.LoadCameraProperty(Path("saved.cpt"));
    EXPECT_EQ(read.GetName(), QStringLiteral("Close-up"));
    EXPECT_TRUE(read.IsResolutionGateOn());
    EXPECT_EQ(read.GetOverScan(), 1.25f);
    EXPECT_FALSE(read.IsGateMaskOn());
    EXPECT_EQ(read.GetFov(), 55.0f);
    EXPECT_EQ(read.GetNear(), 5.0f);
    EXPECT_EQ(read.GetFar(), 5000.0f);
    EXPECT_EQ(read.GetFilmOffsetX(), saved.GetFilmOffsetX());
    EXPECT_EQ(read.GetFilmOffsetY(), saved.GetFilmOffsetY());
    EXPECT_EQ(read.GetFilmShiftX(), 0.0f);
    EXPECT_EQ(read.GetViewOrientationType(), 1);
    EXPECT_TRUE(read.IsMaintainRatio());
    // The load changes the field of view and the near distance, but the half width is not
    // recomputed from them.
    EXPECT_EQ(read.GetHalfWidth(), halfWidth);

    read.LoadCameraProperty(Path("renamed.cpt"));
    EXPECT_EQ(read.GetName(), QStringLiteral("Front"));
}

TEST_F(CameraFilesTest, PropertyFileTakesOnlyValuesOfTheirKind)
{
    // An older file: no orientation type, which then means spherical (0).
    KqVariantMap older;
    SetValueMapString(older, "qsName", QStringLiteral("Old"));
    KqVariantMapInsert(older, "Fov", KqVariantFromFloat(30.0f));
    WriteAll(Path("older.cpt"), MapBytes(older));
    Camera camera;
    Customise(camera);
    camera.LoadCameraProperty(Path("older.cpt"));
    // Customise had set 1, so the 0 comes from the load. Other absent keys, such as the resolution
    // gate, keep the camera's value.
    EXPECT_EQ(camera.GetViewOrientationType(), 0);
    EXPECT_EQ(camera.GetName(), QStringLiteral("Old"));
    EXPECT_EQ(camera.GetFov(), 30.0f);
    EXPECT_TRUE(camera.IsResolutionGateOn());

    // Values of another kind, or that give no camera, are passed over.
    KqVariantMap odd;
    // Several entries fail by kind alone: a far distance of 10 would fit behind the near distance
    // of 5, but it is stored as an integer. Others have the right kind and a useless value, such
    // as a field of view of 200. The orientation 5 is present but unknown and keeps the camera's
    // 1, whereas a missing orientation resets it to 0.
    KqVariantMapInsert(odd, "qsName", KqVariantFromInt(4));
    KqVariantMapInsert(odd, "ResolutionGate", KqVariantFromFloat(0.0f));
    KqVariantMapInsert(odd, "Fov", KqVariantFromFloat(200.0f));
    KqVariantMapInsert(odd, "OverScan", KqVariantFromFloat(NAN));
    KqVariantMapInsert(odd, "Near", KqVariantFromFloat(-1.0f));
    KqVariantMapInsert(odd, "Far", KqVariantFromInt(10));
    KqVariantMapInsert(odd, "ViewOrientationType", KqVariantFromInt(5));
    KqVariantMapInsert(odd, "MaintainRatio", KqVariantFromInt(0));
    WriteAll(Path("odd.cpt"), MapBytes(odd));
    Camera kept;
    Customise(kept);
    const CameraState before = StateOf(kept);
    kept.LoadCameraProperty(Path("odd.cpt"));
    EXPECT_TRUE(StateOf(kept) == before);

    // A map that does not parse changes nothing, not even the orientation.
    const QByteArray whole = ReadAll(Path("older.cpt"));
    // The first input lacks only its last byte. `kept` and `before` still serve here because the
    // odd file changed nothing.
    for (const QByteArray& bytes : {whole.left(whole.size() - 1), QByteArray("not a map")}) {
        WriteAll(Path("broken.cpt"), bytes);
        kept.LoadCameraProperty(Path("broken.cpt"));
        EXPECT_TRUE(StateOf(kept) == before);
    }
}

TEST_F(CameraFilesTest, FailedSaveReportsFalseAndWritesNothing)
{
    Camera camera;
    // Saving does not create missing folders; the last check of this test confirms that none has
    // appeared.
    EXPECT_FALSE(camera.SaveCameraProperty(Path("no-folder/x.cpt")));
    EXPECT_FALSE(camera.SaveCameraProperty(folder.path()));
    EXPECT_FALSE(camera.SaveProjection(Path("no-folder/x.cmp")));
    EXPECT_FALSE(camera.SaveTransformation(Path("no-folder/x.cmt")));
    // The same camera saves under a usable path, so the refusals above come from the paths and not
    // from the camera.
    EXPECT_TRUE(camera.SaveProjection(Path("x.cmp")));
    EXPECT_TRUE(camera.SaveTransformation(Path("x.cmt")));
    EXPECT_FALSE(QDir(Path("no-folder")).exists());
}

} // namespace
