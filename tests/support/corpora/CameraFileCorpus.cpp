// Camera files: projections (".cmp") of each mode, transformations (".cmt")
// of both types, property maps (".cpt") in the present and the older form
// (without the orientation type), and files each reader must refuse.

#include "support/corpora/CorpusCatalogue.h"

#include <functional>
#include <vector>

#include "Simulation/Base/KqVariantBytes.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/ValueMapText.h"
#include "Source/Ingredient/SceneGraph/Camera.h"

using namespace Quilvane;

namespace QuilvanixTest {

namespace {

// Lists the camera fixtures, each a file name with a builder that runs only when its build
// function is called. Good files are mostly saved by a Camera into a temporary folder and read
// back through WrittenBy, or serialised from a hand-filled value map by MapBytes. Several damaged
// files are cut or edited from those same good bytes, so a change in what the writers emit changes
// them too.
const QString kFolder = QStringLiteral("CameraFile");

// The camera of the present-form files: every saved value away from its
// default.
void Customise(Camera& camera)
{
    camera.SetViewportSize(0, 0, 800, 400);
    camera.LookAt(vec3(100.0f, 200.0f, 3000.0f), vec3(0.0f, 100.0f, 0.0f), vec3(0.0f, 1.0f, 0.0f));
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

QByteArray Projection(const char* name, const std::function<void(Camera&)>& set)
{
    // The callback may hold set by reference because WrittenBy calls it before returning. It
    // reports true whatever the save did: if no file was left, WrittenBy cannot open one and gives
    // empty bytes, which WriteCorpora names as an error.
    return WrittenBy(QString::fromLatin1(name), [&set](const QString& path) {
        Camera camera;
        set(camera);
        camera.SaveProjection(path);
        return true;
    });
}

// Three damaged pose files start from these bytes as well: one is cut short, one has its "Type: 0"
// text replaced, and Singular edits the numbers. They depend on this text containing "Type: 0".
QByteArray Pose()
{
    return WrittenBy(QStringLiteral("pose.cmt"), [](const QString& path) {
        Camera camera;
        Customise(camera);
        camera.SaveTransformation(path);
        return true;
    });
}

QByteArray Properties()
{
    return WrittenBy(QStringLiteral("close-up.cpt"), [](const QString& path) {
        Camera camera;
        Customise(camera);
        // This save reports its own result, so a failure becomes empty bytes in WrittenBy.
        return camera.SaveCameraProperty(path);
    });
}

QByteArray MapBytes(const KqVariantMap& map)
{
    std::vector<uint8_t> bytes;
    if (!KqVariantMapToByteVector(map, bytes))
        return QByteArray();
    // QByteArray copies the data here, which is needed because the vector is destroyed on return.
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// The map older writers made: the same keys without "ViewOrientationType".
QByteArray OlderProperties()
{
    KqVariantMap map;
    SetValueMapString(map, "qsName", QStringLiteral("Older"));
    KqVariantMapInsert(map, "ResolutionGate", KqVariantFromBool(false));
    KqVariantMapInsert(map, "MaintainRatio", KqVariantFromBool(false));
    KqVariantMapInsert(map, "OverScan", KqVariantFromFloat(1.0f));
    KqVariantMapInsert(map, "GateMark", KqVariantFromBool(true));
    KqVariantMapInsert(map, "Fov", KqVariantFromFloat(35.0f));
    KqVariantMapInsert(map, "XFilmOffset", KqVariantFromFloat(0.0f));
    KqVariantMapInsert(map, "YFilmOffset", KqVariantFromFloat(0.0f));
    KqVariantMapInsert(map, "Near", KqVariantFromFloat(20.0f));
    KqVariantMapInsert(map, "Far", KqVariantFromFloat(50000.0f));
    return MapBytes(map);
}

// Values of the wrong kinds and values that give no camera.
QByteArray OddProperties()
{
    // Compared with OlderProperties, the name is an int instead of a string and the gate mark a
    // float instead of a bool. Fov and Near keep the float kind and are odd only in value. The
    // remaining keys, Far among them, are absent.
    KqVariantMap map;
    KqVariantMapInsert(map, "qsName", KqVariantFromInt(4));
    KqVariantMapInsert(map, "Fov", KqVariantFromFloat(200.0f));
    KqVariantMapInsert(map, "Near", KqVariantFromFloat(-1.0f));
    KqVariantMapInsert(map, "GateMark", KqVariantFromFloat(1.0f));
    KqVariantMapInsert(map, "ViewOrientationType", KqVariantFromInt(9));
    return MapBytes(map);
}

QByteArray Cut(const QByteArray& bytes)
{
    // The multiplication has to come before the integer division: 100 bytes give 200 / 3 = 66,
    // while 2 / 3 taken first would give 0.
    return bytes.left(bytes.size() * 2 / 3);
}

// The pose file's numbers with the rotation block zeroed: no inverse.
QByteArray Singular()
{
    QByteArray bytes = Pose();
    // The marker is 11 characters long, 7 for "Type: 0" and 4 for the separator, so start is the
    // first character of the numbers.
    const qsizetype start = bytes.indexOf("Type: 0|^^|") + 11;
    // The closing separator is taken off so that it does not stick to the last number; the return
    // line puts it back.
    QList<QByteArray> numbers = bytes.mid(start).chopped(4).split(' ');
    // The indices are 4 * row + column for rows and columns 0 to 2, so 6 is row 1, column 2. With
    // these nine at zero, the first three columns can differ from zero only in the last row, which
    // makes the determinant 0. The list must hold at least 11 numbers.
    for (const int i : {0, 1, 2, 4, 5, 6, 8, 9, 10})
        numbers[i] = "0.000000";
    return bytes.left(start) + numbers.join(' ') + "|^^|";
}

} // namespace

std::vector<CorpusFile> CameraFileCorpus()
{
    return {
        {kFolder, QStringLiteral("new-camera.cmp"), [] { return Projection("new.cmp", [](Camera&) {}); }},
        {kFolder, QStringLiteral("lens.cmp"),
         [] { return Projection("lens.cmp", [](Camera& c) { c.SetPerspective(55.0f, 5.0f, 5000.0f); }); }},
        {kFolder, QStringLiteral("frustum.cmp"),
         [] {
             // No two of the six values are equal, so two swapped on reading would show.
             return Projection("frustum.cmp", [](Camera& c) { c.SetFrustum(-4.0f, 6.0f, -2.5f, 3.5f, 2.0f, 900.0f); });
         }},
        {kFolder, QStringLiteral("ortho-height.cmp"),
         [] { return Projection("ortho.cmp", [](Camera& c) { c.SetOrthoHeight(250.0f); }); }},
        {kFolder, QStringLiteral("pose.cmt"), Pose},
        {kFolder, QStringLiteral("view-matrix.cmt"),
         [] {
             // Four rows of four numbers: the left 3x3 block is a quarter turn with determinant 1,
             // so this matrix has an inverse, and the fourth column holds the offsets 5, 6 and -7.
             return QByteArray("Version: 1|^^|Type: 1|^^|0.000000 0.000000 1.000000 5.000000 0.000000 1.000000 "
                               "0.000000 6.000000 -1.000000 0.000000 0.000000 -7.000000 0.000000 0.000000 0.000000 "
                               "1.000000|^^|");
         }},
        {kFolder, QStringLiteral("close-up.cpt"), Properties},
        {kFolder, QStringLiteral("older-no-orientation.cpt"), OlderProperties},
        {kFolder, QStringLiteral("broken-cut.cmp"), [] { return Cut(Projection("cut.cmp", [](Camera&) {})); }},
        {kFolder, QStringLiteral("broken-nan.cmp"),
         [] { return QByteArray("Version: 1|^^|Mode: 0|^^|nan 10.000000 100000.000000|^^|"); }},
        {kFolder, QStringLiteral("broken-mode.cmp"), [] { return QByteArray("Version: 1|^^|Mode: 7|^^|"); }},
        {kFolder, QStringLiteral("broken-cut.cmt"), [] { return Cut(Pose()); }},
        {kFolder, QStringLiteral("broken-type.cmt"), [] { return QByteArray(Pose()).replace("Type: 0", "Type: 2"); }},
        {kFolder, QStringLiteral("broken-singular.cmt"), Singular},
        {kFolder, QStringLiteral("broken-cut.cpt"), [] { return Properties().chopped(3); }},
        {kFolder, QStringLiteral("broken-odd-kinds.cpt"), OddProperties},
    };
}

} // namespace QuilvanixTest
