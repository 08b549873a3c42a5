/*
 * Reads and changes the avatar's body size by single shape key, by preset, or by overall height
 * and fatness. The setters edit currentBody. SetHeight and SetFatness go through
 * SetHeightAndFatness, which blends the four bodies of a matrix cell and has RebuildSkinFromBody
 * carry the result to the skin. The getters measure currentBody or ask for its range, and the
 * ratios place a value within such a range.
 */
#include "Source/Ingredient/Avatar/AvatarRoot.h"

#include <cmath>

namespace Quilvane {

namespace {

constexpr size_t kWaist = 5;

// Records read from a damaged avatar file may be fewer than the keys.
const BodyLengthMeasure kEmptyLengthRecord;
const BodyFatnessMeasure kEmptyWidthRecord;

// The result is not clamped: 170 in a range of 150 to 190 gives 20 / 40 = 0.5, while 200 gives
// 1.25.
float Ratio(float value, float minimum, float maximum)
{
    // An empty range (equal bounds in a file) would divide by zero.
    const float span = maximum - minimum;
    if (!(std::fabs(span) > 0.0f) || !std::isfinite(span))
        return 0.0f;
    return (value - minimum) / span;
}

} // namespace

// A width key or an index past the list yields the shared empty record, so the caller gets a valid
// reference either way.
const BodyLengthMeasure& AvatarRoot::GetLengthRecord(BodyShapeKey key) const
{
    const BodyShapeSlot slot = GetBodyShapeSlot(key);
    if (slot.width || slot.index >= listBodyLengthMeasure.size())
        return kEmptyLengthRecord;
    return listBodyLengthMeasure[slot.index];
}

const BodyFatnessMeasure& AvatarRoot::GetWidthRecord(BodyShapeKey key) const
{
    const BodyShapeSlot slot = GetBodyShapeSlot(key);
    if (!slot.width || slot.index >= listBodyFatnessMeasure.size())
        return kEmptyWidthRecord;
    return listBodyFatnessMeasure[slot.index];
}

void AvatarRoot::SetShapeValue(BodyShapeKey key, float value)
{
    const BodyShapeSlot slot = GetBodyShapeSlot(key);
    std::vector<float>& values =
        slot.width ? currentBody.listBodyFatnessMeasurement : currentBody.listBodyLengthMeasurement;
    // A key for both sides writes two neighbouring entries: index 3 sets 3 and 4 and so needs at
    // least 5 values.
    const size_t last = slot.bothSides ? slot.index + 1 : slot.index;
    // A body too short for the key is left as it is, not half set.
    if (last >= values.size())
        return;
    for (size_t i = slot.index; i <= last; ++i)
        values[i] = value;
    RebuildSkinFromBody();
}

float AvatarRoot::GetFatness() const
{
    return currentBody.GetFatness(kWaist);
}

float AvatarRoot::GetHeight() const
{
    return currentBody.GetTotalHeight();
}

float AvatarRoot::GetMinFatness() const
{
    float minimum = 0.0f, maximum = 0.0f;
    GetFatnessRange(minimum, maximum);
    return minimum;
}

float AvatarRoot::GetMaxFatness() const
{
    float minimum = 0.0f, maximum = 0.0f;
    GetFatnessRange(minimum, maximum);
    return maximum;
}

float AvatarRoot::GetMinHeight() const
{
    float minimum = 0.0f, maximum = 0.0f;
    GetHeightRange(minimum, maximum);
    return minimum;
}

float AvatarRoot::GetMaxHeight() const
{
    float minimum = 0.0f, maximum = 0.0f;
    GetHeightRange(minimum, maximum);
    return maximum;
}

float AvatarRoot::GetFatnessRatio(float width) const
{
    float minimum = 0.0f, maximum = 0.0f;
    GetFatnessRange(minimum, maximum);
    return Ratio(width, minimum, maximum);
}

float AvatarRoot::GetHeightRatio(float height) const
{
    float minimum = 0.0f, maximum = 0.0f;
    GetHeightRange(minimum, maximum);
    return Ratio(height, minimum, maximum);
}

float AvatarRoot::GetLengthRatio(const BodyLengthMeasure& record, float value)
{
    return Ratio(value, record.fMin, record.fMax);
}

float AvatarRoot::GetWidthRatio(const BodyFatnessMeasure& record, float value)
{
    return Ratio(value, record.fMin, record.fMax);
}

// Without reapply only currentBody is replaced and the skin is not rebuilt here. With it, the
// preset's own height and waist fatness go through the usual blend.
void AvatarRoot::SetBodyPreset(unsigned int row, unsigned int column, bool reapply)
{
    const Body* preset = GetMatrixBody(row, column);
    if (!preset)
        return;
    currentBody = *preset;
    if (reapply)
        SetHeightAndFatness(currentBody.GetTotalHeight(), currentBody.GetFatness(kWaist));
}

void AvatarRoot::SetFatness(float width)
{
    SetHeightAndFatness(GetHeight(), width);
}

void AvatarRoot::SetHeight(float height)
{
    SetHeightAndFatness(height, GetFatness());
}

void AvatarRoot::SetHeightAndFatness(float height, float width)
{
    const BodyCell cell = FindBodyCellByHeight(height, width);
    // The blend needs all four corners; with one missing, body and skin stay as they were.
    if (!cell.b00 || !cell.b01 || !cell.b10 || !cell.b11)
        return;
    BlendBodyMeasurements(currentBody, cell);
    RebuildSkinFromBody();
}

// Without a valid body matrix the skin is not touched, though currentBody may already hold new
// values from the caller.
void AvatarRoot::RebuildSkinFromBody()
{
    if (!IsBodyMatrixValid())
        return;
    // The morph and the saved size read the current values; they follow
    // the body before the avatar is resized to it.
    UpdateCurrentMeasurementValues();
    ApplyBodySize();
}

} // namespace Quilvane
