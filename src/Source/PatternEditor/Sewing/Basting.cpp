#include "Source/PatternEditor/Sewing/Basting.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/SceneGraph/GarmentFileVersions.h"
#include "Source/Ingredient/Simulate/Controller.h"

namespace Quilvane {

Basting::Basting()
{
    SetName(QStringLiteral("Basting"));
}

void Basting::Load(const KqVariantMap& map, int /*version*/, const PatternList& /*patterns*/, unsigned int /*offset*/,
                   bool& found, float& threadLength)
{
    threadLength = 0.0f;
    found = KqVariantMapContains(map, "fThreadLength");
    if (found && !KqVariantMapGetFiniteFloat(map, "fThreadLength", threadLength, "Basting"))
        threadLength = 0.0f;
}

bool Basting::LoadLegacy(FILE* file, int version, const PatternList& /*patterns*/, unsigned int /*offset*/, bool& found,
                         float& threadLength)
{
    found = true;
    threadLength = 0.0f;
    if (version < kGarmentTackLengthVersion)
        return true;
    if (!ReadStreamFloat(file, threadLength)) {
        threadLength = 0.0f;
        return false;
    }
    if (!std::isfinite(threadLength))
        threadLength = 0.0f;
    return true;
}

void Basting::SetThreadLength(float /*displayValue*/) {}

void Basting::SetPairThreadLengths(const std::vector<float>& /*millimetres*/) {}

void Basting::Select()
{
    Element::Select();
    selectMode = kBothEnds;
}

bool Basting::SelectUnlessLinkedSelected()
{
    const bool linked = Element::SelectUnlessLinkedSelected();
    selectMode = kBothEnds;
    return linked;
}

void Basting::CollectSelectionStates(std::vector<SelectedElement>& out)
{
    if (IsSelected())
        out.emplace_back(this, std::vector<int32_t>{selectMode});
}

void Basting::SelectFromRecord(const SelectedElement& record)
{
    if (record.GetModes().empty())
        Select();
    else
        SetMode(record.GetModes().front());
}

void Basting::SetMode(int32_t end)
{
    Element::SelectUnlessLinkedSelected();
    SetSelectMode(end);
}

void Basting::DeselectEnd(int32_t end)
{
    if (!IsSelected())
        return;
    const int32_t e = end < 0 || end > kBothEnds ? kBothEnds : end;
    if (selectMode == kBothEnds && e == kFirstEnd)
        selectMode = kSecondEnd;
    else if (selectMode == kBothEnds && e == kSecondEnd)
        selectMode = kFirstEnd;
    else if (selectMode == e)
        Deselect();
}

void Basting::Save(KqVariantMap& /*map*/) {}

void Basting::PickEnd(const Camera* /*camera*/, const vec2& /*windowPoint*/)
{
    SelectUnlessLinkedSelected();
}

void Basting::PickNearestEnd(const Camera* camera, const vec2& windowPoint, const std::vector<PickableEnd>& first,
                             const std::vector<PickableEnd>& second)
{
    Element::SelectUnlessLinkedSelected();
    if (!camera)
        return;
    constexpr float kPickPixels = 6.0f;
    const vec3 eye = camera->GetPosition();
    const auto nearest = [&](const std::vector<PickableEnd>& ends) {
        float best = std::numeric_limits<float>::max();
        for (const PickableEnd& end : ends) {
            if (!end.valid)
                continue;
            const vec2 p = camera->ProjectToWindow(end.position);
            if (std::fabs(p.x - windowPoint.x) <= kPickPixels && std::fabs(p.y - windowPoint.y) <= kPickPixels)
                best = std::min(best, Vec3Length(end.position - eye));
        }
        return best;
    };
    const float d0 = nearest(first);
    const float d1 = nearest(second);
    constexpr float kNone = std::numeric_limits<float>::max();
    if (d1 > d0 && d0 != kNone)
        selectMode = kFirstEnd;
    else if (d0 > d1 && d1 != kNone)
        selectMode = kSecondEnd;
    else
        selectMode = kBothEnds;
}

void Basting::SetSelectMode(int32_t end)
{
    selectMode = end < 0 || end > kBothEnds ? kBothEnds : end;
}

void ClearSimulationAfterTackEdit()
{
    Library* library = Library::GetInstance();
    if (Controller* controller = library ? library->GetClothController() : nullptr)
        controller->ClearSimulation();
}

} // namespace Quilvane
