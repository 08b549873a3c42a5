// The button's record in the garment: its own map in the place of a
// pattern record, and the older binary stream.

#include <cstring>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/SceneGraph/GarmentFileVersions.h"
#include "Source/Ingredient/Trim/ButtonHeadStyle.h"
#include "Source/Ingredient/Trim/ButtonHoleStyle.h"
#include "Source/Ingredient/Trim/ButtonStyleLibrary.h"
#include "Source/PatternEditor/Pattern/PatternList.h"

namespace Quilvane {

namespace {

constexpr unsigned int kNoStyleIndex = 0xffffffffu;

} // namespace

ButtonHeadStyle* ButtonHead::SelectLoadedStyle(bool stored, int64_t index, int offset)
{
    Library* library = Library::GetInstance();
    const ButtonHeadStyleLibrary& styles = library->GetListedButtonHeadStyles();
    const int64_t position = index + offset;
    styleFound = false;
    if (stored && index >= 0 && offset >= 0 && position < static_cast<int64_t>(styles.size()) &&
        styles[static_cast<size_t>(position)] != nullptr) {
        styleFound = true;
        return styles[static_cast<size_t>(position)];
    }
    if (stored)
        qCWarning(lcModel,
                  "Button record: style %lld is not among the document's styles; the button takes the "
                  "current style and is placed anew",
                  static_cast<long long>(index));
    if (ButtonHeadStyle* current = library->GetCurrentButtonHeadStyle())
        return current;
    return styles.empty() ? nullptr : styles.front();
}

void ButtonHead::SaveRecord(KqVariantMap& map, bool /*compactSteam*/, const PieceWriteStores& /*stores*/)
{
    const ButtonHeadStyleLibrary& styles = Library::GetInstance()->GetListedButtonHeadStyles();
    unsigned int styleIndex = kNoStyleIndex;
    for (size_t i = 0; i < styles.size(); ++i) {
        if (styles[i] != nullptr && styles[i] == GetHeadStyle())
            styleIndex = static_cast<unsigned int>(i);
    }
    if (styleIndex == kNoStyleIndex)
        qCWarning(lcModel, "Button record: the style of %s is not among the saved styles", qUtf8Printable(GetName()));
    KqVariantMapInsert(map, "uiButtonHeadStyleIndex", KqVariantFromUInt(styleIndex));
    SetButtonName(GetName());
    ButtonBase::Save(map);
    KqVariantMapInsert(map, "fHeightOffset", KqVariantFromFloat(heightOffset));
    const uint32_t count = GetOwnVertexCount();
    KqVariantMapInsert(map, "uiVertexCount3D", KqVariantFromUInt(count));
    if (count > 0)
        KqVariantMapInsert(map, "baPosition3D",
                           KqVariantFromByteArray(reinterpret_cast<const char*>(GetPositions()), 12u * count));
    KqVariantMapInsert(map, "m4OffsetMatrix", KqVariantFromMat4(GetTransformMatrix()));
    KqVariantMapInsert(map, "bSimulatable", KqVariantFromBool(simulatable));
}

bool ButtonHead::LoadRecord(const KqVariantMap& map, int version, const PatternRecordOptions& options)
{
    loadedVersion = version;
    unsigned int stored = kNoStyleIndex;
    const bool hasIndex = KqVariantMapGetUInt(map, "uiButtonHeadStyleIndex", stored) && stored != kNoStyleIndex;
    ButtonHeadStyle* style =
        SelectLoadedStyle(hasIndex, hasIndex ? static_cast<int64_t>(stored) : -1, options.buttonHeadStyleOffset);
    if (style == nullptr) {
        qCWarning(lcModel, "Button record: no button style to read the button with; it is left unplaced");
        return false;
    }
    const PatternList none;
    ButtonBase::Load(map, version, none, static_cast<unsigned int>(options.patternIndexOffset));
    unresolvedAnchors = true;
    if (!GetButtonName().isEmpty())
        SetName(GetButtonName());
    simulatable = true;
    InitFromStyle(style, {}, {}, false);
    KqVariantMapGetFiniteFloat(map, "fHeightOffset", heightOffset, "ButtonHead");
    bool read = true;
    if (styleFound) {
        unsigned int count = 0;
        std::vector<char> bytes;
        mat4 matrix = Mat4Identity();
        KqVariantMapGetUInt(map, "uiVertexCount3D", count);
        const bool hasBytes = count == 0 || KqVariantMapGetByteArray(map, "baPosition3D", bytes);
        // Saved vertices stand only when they are the style model's, one
        // for one; otherwise the button is laid anew from its style.
        if (count != GetOwnVertexCount() || !hasBytes || bytes.size() != 12u * static_cast<size_t>(count)) {
            qCWarning(lcModel,
                      "Button record: %u saved vertices do not match the %u of the style's model; the "
                      "button is placed anew",
                      count, GetOwnVertexCount());
            styleFound = false;
            read = false;
        } else {
            if (count > 0)
                std::memcpy(GetPositions(), bytes.data(), bytes.size());
            if (KqVariantMapGetMat4(map, "m4OffsetMatrix", matrix))
                ButtonBase::SetTransformMatrix(matrix);
        }
    }
    if (styleFound) {
        ParametricPoint none;
        mat4 placement;
        ComputePlacement(placement, false, none);
    }
    bool value = false;
    KqVariantMapGetBool(map, "bSimulatable", value);
    simulatable = value;
    return read;
}

bool ButtonHead::ReadLegacyStream(FILE* file, int version, const PatternRecordOptions& options)
{
    loadedVersion = version;
    int32_t stored = -1;
    if (!ReadStreamInt32(file, stored))
        return false;
    ButtonHeadStyle* style = SelectLoadedStyle(stored >= 0, stored, options.buttonHeadStyleOffset);
    const PatternList none;
    if (!ButtonBase::LoadLegacy(file, version, none, static_cast<unsigned int>(options.patternIndexOffset)))
        return false;
    unresolvedAnchors = true;
    if (style == nullptr)
        return true;
    simulatable = true;
    InitFromStyle(style, {}, {}, false);
    if (version < kGarmentButtonHeightOffsetVersion)
        return true;
    uint32_t count = 0;
    if (!ReadStreamFloat(file, heightOffset) || !ReadStreamUInt32(file, count))
        return false;
    if (version < kGarmentButtonMeshVersion)
        return true;
    // The vertices are read whole before they are taken, so a count that
    // is not the model's leaves the button to be placed anew.
    std::vector<vec3> points;
    if (count > (1u << 24))
        return false;
    points.resize(count);
    if (count > 0 && std::fread(points.data(), 12u, count, file) != count)
        return false;
    mat4 matrix;
    if (std::fread(matrix.m, sizeof(matrix.m), 1, file) != 1)
        return false;
    if (styleFound && count == GetOwnVertexCount()) {
        std::copy(points.begin(), points.end(), GetPositions());
        ButtonBase::SetTransformMatrix(matrix);
        ParametricPoint empty;
        mat4 placement;
        ComputePlacement(placement, false, empty);
    } else {
        styleFound = false;
    }
    return true;
}

void ButtonHead::ResolveAnchors(const PatternList& patterns)
{
    if (!unresolvedAnchors)
        return;
    unresolvedAnchors = false;
    ResolveSewingAreaPatterns(patterns);
    if (IsAnchoredOnLine())
        Replace(styleFound && loadedVersion >= kGarmentButtonMeshVersion);
    // A button without collision rides glued on its cloth.
    if (!simulatable)
        SetGlued(true);
}

void ButtonHead::ResolveAfterLoad(unsigned int version)
{
    loadedVersion = static_cast<int>(version);
    ButtonBase::ResolveAfterLoad(version);
    unresolvedAnchors = false;
    if (IsAnchoredOnLine())
        Replace(styleFound && static_cast<int>(version) >= kGarmentButtonMeshVersion);
    if (!simulatable)
        SetGlued(true);
}

} // namespace Quilvane
