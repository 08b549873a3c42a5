#include "Source/Ingredient/Animation/DeformableBodyAnimation.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_set>

#include "Simulation/Mesh.h"
#include "Simulation/SkinMesh.h"
#include "Source/Avatar/SkinController.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/Ingredient/Source.h"

namespace Quilvane {

namespace {

// Key times closer than this count as the same time, as the animation
// controller compares its times.
constexpr float kTimeTolerance = 1e-5f;

// The animations made on an avatar skin. The skin belongs to the
// document's controller list, which deletes it once its avatar is gone,
// while the animation may stay in the animation controller: such a target
// is touched only while the list still holds it.
std::unordered_set<const DeformableBodyAnimation*>& SkinAnimations()
{
    static std::unordered_set<const DeformableBodyAnimation*> animations;
    return animations;
}

// Compares addresses only, so a deleted skin is never read.
bool IsListedSkin(const Mesh* target)
{
    Library* library = Library::GetInstance();
    if (library == nullptr)
        return false;
    for (Controller* controller : library->GetControllers())
        if (controller != nullptr && static_cast<const Mesh*>(controller->GetSkinMesh()) == target)
            return true;
    return false;
}

// Copies the points over a three-component source of the same count; false
// for any other source.
bool CopyOver(Source* source, const std::vector<vec3>& points)
{
    if (points.empty() || source == nullptr || source->GetComponentCount() != 3 ||
        source->GetCount() != points.size() || source->GetArray().size() < 3 * points.size())
        return false;
    std::memcpy(source->GetData(), points.data(), points.size() * sizeof(vec3));
    return true;
}

// A posed avatar skin shows its pose: its render shape takes the skin's
// positions and normals, as the skin's own deformation hands them on.
void ShowPose(Mesh& target)
{
    auto* skin = dynamic_cast<SkinController*>(&target);
    Shape* shape = skin != nullptr ? skin->GetShape() : nullptr;
    if (shape == nullptr)
        return;
    if (CopyOver(shape->GetSource(shape->GetPositionSource()), target.arrPosition))
        InvalidateShapePositionBuffer(shape);
    if (CopyOver(shape->GetSource(shape->GetNormalSource()), target.arrVertexNormal))
        InvalidateShapeNormalBuffer(shape);
    skin->UpdateBoundingBox();
}

} // namespace

DeformableBodyAnimation::DeformableBodyAnimation(const QString& name, Mesh* target_,
                                                 const std::vector<std::vector<vec3>>& frames,
                                                 const std::vector<float>& times, uint32_t vertexCount_)
    : target(target_)
    , vertexCount(vertexCount_)
{
    SetName(name);
    if (dynamic_cast<const SkinMesh*>(target) != nullptr)
        SkinAnimations().insert(this);
    const size_t count = std::min(frames.size(), times.size());
    for (size_t i = 0; i < count; ++i) {
        if (frames[i].size() != vertexCount || !std::isfinite(times[i]))
            continue;
        // Times must rise for the blend's search; a key that does not is
        // dropped rather than reordered, as the caller meant it in order.
        if (!frameTimes.empty() && !(times[i] > frameTimes.back()))
            continue;
        frameTimes.push_back(times[i]);
        framePositions.push_back(frames[i]);
    }
    if (!frameTimes.empty()) {
        fStartTime = frameTimes.front();
        fEndTime = frameTimes.back();
    }
}

DeformableBodyAnimation::~DeformableBodyAnimation()
{
    SkinAnimations().erase(this);
}

const std::vector<vec3>& DeformableBodyAnimation::GetFramePositions(uint32_t frame) const
{
    static const std::vector<vec3> none;
    return frame < framePositions.size() ? framePositions[frame] : none;
}

bool DeformableBodyAnimation::AppendFrame(float time, const std::vector<vec3>& positions)
{
    if (positions.size() != vertexCount || !std::isfinite(time))
        return false;
    if (!frameTimes.empty() && !(time > frameTimes.back()))
        return false;
    frameTimes.push_back(time);
    framePositions.push_back(positions);
    if (frameTimes.size() == 1)
        fStartTime = time;
    fEndTime = time;
    return true;
}

bool DeformableBodyAnimation::GetPositionsAt(float time, std::vector<vec3>& out) const
{
    if (frameTimes.empty())
        return false;
    if (!(time > frameTimes.front() + kTimeTolerance)) {
        out = framePositions.front();
        return true;
    }
    if (!(time < frameTimes.back() - kTimeTolerance)) {
        out = framePositions.back();
        return true;
    }
    // The first key after time; the one before it exists since time lies
    // past the first key.
    const size_t next =
        static_cast<size_t>(std::upper_bound(frameTimes.begin(), frameTimes.end(), time) - frameTimes.begin());
    const size_t previous = next - 1;
    const float span = frameTimes[next] - frameTimes[previous];
    const float weight = span > 0.0f ? (time - frameTimes[previous]) / span : 0.0f;
    const std::vector<vec3>& a = framePositions[previous];
    const std::vector<vec3>& b = framePositions[next];
    out.resize(a.size());
    for (size_t i = 0; i < a.size(); ++i)
        out[i] = a[i] + (b[i] - a[i]) * weight;
    return true;
}

void DeformableBodyAnimation::Apply(float localTime, float /*timeStep*/, bool* changed)
{
    if (target == nullptr || !bEnabled || frameTimes.empty())
        return;
    if (SkinAnimations().count(this) != 0 && !IsListedSkin(target))
        return;
    // A mesh that was rebuilt with another vertex count is left alone: the
    // keys no longer name its vertices.
    if (target->uiVertexCount != vertexCount || target->arrPosition.size() != vertexCount)
        return;
    std::vector<vec3> positions;
    if (!GetPositionsAt(localTime, positions))
        return;
    target->arrPosition = std::move(positions);
    target->UpdateNormals();
    ShowPose(*target);
    targetChanged = false;
    if (changed != nullptr)
        *changed = true;
}

bool DeformableBodyAnimation::IsActiveAt(float time) const
{
    return !frameTimes.empty() && time >= frameTimes.front() - kTimeTolerance &&
           time <= frameTimes.back() + kTimeTolerance;
}

bool DeformableBodyAnimation::DrivesAvatar() const
{
    return SkinAnimations().count(this) != 0;
}

void DeformableBodyAnimation::ShiftTime(float offset)
{
    for (float& time : frameTimes)
        time -= offset;
    if (!frameTimes.empty()) {
        fStartTime = frameTimes.front();
        fEndTime = frameTimes.back();
    }
}

void DeformableBodyAnimation::ScaleTime(float factor)
{
    // A factor that is not positive would reverse or collapse the keys.
    if (!(factor > 0.0f) || !std::isfinite(factor))
        return;
    for (float& time : frameTimes)
        time *= factor;
    if (!frameTimes.empty()) {
        fStartTime = frameTimes.front();
        fEndTime = frameTimes.back();
    }
}

int DeformableBodyAnimation::IndexOfBody(const std::vector<Controller*>& bodies) const
{
    if (target == nullptr)
        return -1;
    for (size_t i = 0; i < bodies.size(); ++i) {
        if (bodies[i] != nullptr && static_cast<const Mesh*>(bodies[i]->GetSkinMesh()) == target)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace Quilvane
