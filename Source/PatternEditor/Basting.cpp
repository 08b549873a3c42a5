/*
 * Reads a thread length from map or stream and hands it to the caller through output parameters
 * instead of keeping it. Selecting the element as a whole resets the selection to both ends.
 */
#include "Source/PatternEditor/Basting.h"

#include "Simulation/KqVariantMap.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Ingredient/Controller.h"
#include "Source/Ingredient/GarmentFileVersions.h"
#include "Source/Ingredient/Library.h"

namespace Quilvane {

Basting::Basting() { SetName(QStringLiteral("Basting")); }

void Basting::Load(const KqVariantMap& map, int /*version*/, const PatternList& /*patterns*/,
                   unsigned int /*offset*/, bool& found, float& threadLength)
{
    threadLength = 0.0f;
    found = KqVariantMapContains(map, "fThreadLength");
    // An unusable value still counts as found, with length 0.
    if (found && !KqVariantMapGetFiniteFloat(map, "fThreadLength", threadLength, "Basting"))
        threadLength = 0.0f;
}

bool Basting::LoadLegacy(FILE* file, int version, const PatternList& /*patterns*/, unsigned int /*offset*/,
                         bool& found, float& threadLength)
{
    found = true;
    threadLength = 0.0f;
    // Older files lack the field, so nothing is read and the stream position stays right for what
    // follows.
    if (version < kGarmentTackLengthVersion)
        return true;
    if (!ReadStreamFloat(file, threadLength)) {
        threadLength = 0.0f;
        return false;
    }
    // A non-finite length becomes 0 without failing the load, since the stream itself was read
    // correctly.
    if (!std::isfinite(threadLength))
        threadLength = 0.0f;
    return true;
}

void Basting::SetThreadLength(float /*displayValue*/) {}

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

void Basting::Save(KqVariantMap& /*map*/) {}

// Values outside 0 to kBothEnds, such as -1, select both ends.
void Basting::SetSelectMode(int32_t end) { selectMode = end < 0 || end > kBothEnds ? kBothEnds : end; }

void ClearSimulationAfterTackEdit()
{
    Library* library = Library::GetInstance();
    // Does nothing when the library or its controller does not exist.
    if (Controller* controller = library ? library->GetClothController() : nullptr)
        controller->ClearSimulation();
}

} // namespace Quilvane
