// Background colour and image with their undo steps, the camera fits and
// the chunk readers of the Maya cache reader.
#include <QtEndian>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>

#include <QIODevice>
#include <QImageReader>

#include "Simulation/Base/VectorMath.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/SettingsUtility.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Avatar/AvatarManagerBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/PatternEditor/UnRe/UnReBackground.h"
#include "Source/PatternEditor/UnRe/UndoStackHolder.h"

namespace Quilvane {

namespace {

// Does nothing when the Library has no main frame, so the camera fits also work in a run without a
// window.
void RedrawViews()
{
    if (MainFrameBase* frame = Library::GetInstance()->GetMainFrame())
        frame->Repaint3DWidget();
}

// A box worth aiming at: every axis filled, finite, and a size above 0.
bool IsUsableBox(const vec3& minimum, const vec3& maximum)
{
    // The finite test comes before the order test because a comparison with NaN is false: a box
    // with a NaN corner would not be caught by the greater-than checks below.
    const float values[6] = {minimum.x, minimum.y, minimum.z, maximum.x, maximum.y, maximum.z};
    for (const float value : values) {
        if (!std::isfinite(value))
            return false;
    }
    // FitCamera starts from an inverted box, FLT_MAX down to -FLT_MAX. Those values are finite, so
    // it is this test that turns down a box nothing was added to.
    if (minimum.x > maximum.x || minimum.y > maximum.y || minimum.z > maximum.z)
        return false;
    // A flat box passes: from (0, 0, 0) to (10, 0, 0) the diagonal is 10. The finite test is
    // repeated because the difference or the squares of very large finite corners can overflow to
    // infinity.
    const float diagonal = Vec3Length(maximum - minimum);
    return std::isfinite(diagonal) && diagonal > 0.0f;
}

// Passes over exactly count bytes. A device that ends early skips fewer than asked, which counts
// as failure; a count of 0 succeeds without touching the device.
bool Discard(QIODevice& device, int64_t count)
{
    if (count < 0)
        return false;
    return count == 0 || device.skip(count) == count;
}

} // namespace

void SceneGraph::SetBackgroundColor(const vec4& color, bool recordUndo)
{
    // Read before the assignment, since the undo step has to carry the old colour.
    const vec4 previous = backgroundColor;
    backgroundColor = color;
    UndoStackHolder* stack = Library::GetInstance()->GetUndoStackHolder();
    if (recordUndo && stack != nullptr)
        stack->AddUndo(std::make_unique<UnReBackgroundColor>(nullptr, this, previous, showBackgroundImage));
}

// The empty string stands for "no image"; SetBackgroundImage relies on that both to compare paths
// and to decide whether there is something to undo.
QString SceneGraph::GetBackgroundImagePath() const
{
    return backgroundImage != nullptr ? backgroundImage->GetFilePath() : QString();
}

void SceneGraph::SetBackgroundImage(const QString& path, bool recordUndo)
{
    // Taken before the old image is cleared, because the undo step below needs the path of the
    // image that was shown.
    const QString previous = GetBackgroundImagePath();
    // The same path again neither reloads the file nor adds an undo step. This also covers an
    // empty path while no image is shown.
    if (path == previous)
        return;
    // A file that does not read as an image changes nothing: the image
    // shown so far stays.
    if (!path.isEmpty() && !QImageReader(path).canRead()) {
        qCWarning(lcModel, "Background image not read, not a picture: %s", qUtf8Printable(path));
        return;
    }
    // Reached only once the new file has passed the check, or when the path is empty, which
    // removes the image.
    ClearBackgroundImage();
    if (!path.isEmpty()) {
        auto* texture = new Texture(path);
        Library::GetInstance()->AppendTexture(texture);
        // The scene graph counts its own use of the texture on top of the Library's listing.
        texture->IncreaseReferCount();
        backgroundImage = texture;
    }
    if (!path.isEmpty())
        SetSettingValue(QStringLiteral("Path"), QStringLiteral("LastBgTextureImageFilePath"), GetFileDirectory(path));
    UndoStackHolder* stack = Library::GetInstance()->GetUndoStackHolder();
    // A step is added only when an image was replaced or removed; the first image set on an empty
    // background adds none.
    if (recordUndo && stack != nullptr && !previous.isEmpty())
        stack->AddUndo(std::make_unique<UnReBackgroundTexture>(nullptr, this, previous, showBackgroundImage));
}

// Gathers a box from the cloth items and, if asked, the avatars, then aims the camera at it and
// shifts it along the view direction. True means the camera was aimed at a usable box. The
// fallback of a scene fit, FrameScene, may have moved the view and still returns false.
bool SceneGraph::FitCamera(CameraFitSource::Items clothItems, bool withAvatars, bool sceneFit, bool markFitted,
                           bool redraw)
{
    if (currentCamera == nullptr)
        return false;
    const bool hasCloth = Library::GetInstance()->GetClothController() != nullptr;
    if (!hasCloth) {
        if (sceneFit) {
            currentCamera->FrameScene();
            if (redraw)
                RedrawViews();
        }
        return false;
    }
    // Inverted on purpose, so that the first point added replaces both ends: for x = 5,
    // min(FLT_MAX, 5) and max(-FLT_MAX, 5) both give 5.
    vec3 minimum(FLT_MAX, FLT_MAX, FLT_MAX);
    vec3 maximum(-FLT_MAX, -FLT_MAX, -FLT_MAX);
    float clothDistance = FLT_MAX;
    const bool clothItemsFound =
        clothFitSource != nullptr && clothFitSource->ExtendFitBox(clothItems, minimum, maximum, clothDistance);
    // A scene fit goes on without cloth items, because the avatars alone may fill the box; the
    // other fits leave the view as it is.
    if (!clothItemsFound && !sceneFit)
        return false;
    float distance = clothItemsFound ? clothDistance : FLT_MAX;
    if (withAvatars) {
        // Counts only if the avatar source reports a find. The smaller distance wins: cloth at
        // 2500 and avatars at 3000 give 2500.
        float avatarDistance = 3000.0f;
        if (avatarFitSource != nullptr &&
            avatarFitSource->ExtendFitBox(CameraFitSource::Items::AvatarRoots, minimum, maximum, avatarDistance))
            distance = std::min(distance, avatarDistance);
    }
    // An empty, endless or single-point box has nothing to aim at: aiming
    // would put the camera on its target and fill the view matrix with NaN.
    if (!IsUsableBox(minimum, maximum)) {
        if (sceneFit) {
            currentCamera->FrameScene();
            if (redraw)
                RedrawViews();
        }
        return false;
    }
    currentCamera->AimAtBox(minimum, maximum);
    // FLT_MAX is itself finite and here means that no distance was found, so it needs its own
    // test. The view direction is read after the aiming, not before it.
    if (std::isfinite(distance) && distance != FLT_MAX)
        currentCamera->Translate(currentCamera->GetViewDirection() * distance);
    if (markFitted)
        currentCamera->SetFitted(true);
    if (redraw)
        RedrawViews();
    return true;
}

void SceneGraph::FitCameraToScene(bool redraw)
{
    FitCamera(CameraFitSource::Items::PatternsAndTrims, true, true, false, redraw);
}

void SceneGraph::FitCameraToGarment(bool redraw)
{
    FitCamera(CameraFitSource::Items::PatternsAndTrims, false, false, false, redraw);
}

void SceneGraph::FitCameraToPatterns(bool redraw)
{
    FitCamera(CameraFitSource::Items::Patterns, false, false, false, redraw);
}

// Unlike the garment and pattern fits, the two trim fits pass markFitted, so a successful one sets
// the camera's fitted flag.
void SceneGraph::FitCameraToSelectedTrims(bool redraw)
{
    FitCamera(CameraFitSource::Items::SelectedTrims, false, false, true, redraw);
}

void SceneGraph::FitCameraToShownTrims(bool redraw)
{
    FitCamera(CameraFitSource::Items::ShownTrims, false, false, true, redraw);
}

// The padding is skipped only after the whole body was. On failure the device stays where the
// skipping stopped, so the caller can't read on as if at a chunk border.
bool SceneGraph::SkipChunk(QIODevice& device, int64_t length, int padding)
{
    return Discard(device, length) && Discard(device, padding);
}

// The bytes 00 00 01 02 give 258 on any host. The value is stored before the padding is skipped,
// so it may have changed even when the result is false.
bool SceneGraph::ReadBigEndianU32(QIODevice& device, uint32_t& value, int padding)
{
    uchar bytes[4];
    if (device.read(reinterpret_cast<char*>(bytes), 4) != 4)
        return false;
    value = qFromBigEndian<quint32>(bytes);
    return Discard(device, padding);
}

// The size of the list, set by the caller, says how many 4-byte values to pass over: 3 entries and
// a padding of 4 skip 16 bytes. It has to be read before the list is cleared. The list ends up
// empty, even on failure.
bool SceneGraph::SkipU32List(QIODevice& device, std::vector<uint32_t>& list, int padding)
{
    const int64_t count = static_cast<int64_t>(list.size());
    list.clear();
    return Discard(device, count * 4) && Discard(device, padding);
}

} // namespace Quilvane
