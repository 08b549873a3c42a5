/*
 * Stores a pattern's simulation settings in a variant map and reads them back from such a map or
 * from a garment stream. Map values are looked up by key, while the stream is positional, so its
 * version decides which fields are read and in what order. There are three stream layouts: scanned
 * text, binary with fabric values mixed in, and binary with the pattern's values alone. In the
 * first two the fabric values are gathered apart and copied into a physical property at the end,
 * which the caller's fabric then receives.
 */
#include "Source/PatternEditor/Pattern/PatternDynamicsProperties.h"

#include <cmath>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Common/ValueMapText.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/SceneGraph/GarmentFileVersions.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Garment/ResGarmentData.h"
#include "Source/PatternEditor/Pattern/PatternPhysicalProperty.h"

namespace Quilvane {

namespace {

// The feature switch of garment resolution sets.
constexpr int kResolutionSetsFeature = 75;

void GetFiniteFloat(const KqVariantMap& map, const char* key, float& field)
{
    KqVariantMapGetFiniteFloat(map, key, field, "Pattern dynamics record");
}

// The per-resolution collision thicknesses, when the record holds them as
// two finite floats.
bool GetResolutionThicknesses(const KqVariantMap& map, float (&values)[2])
{
    // On failure values may already hold the first element, so a caller must use them only after a
    // true result.
    KqVariantArray elements;
    if (!KqVariantMapGetArray(map, "arrAdditionalCollisionThicknessArray", elements))
        return false;
    if (elements.size() != 2) {
        qCWarning(lcModel,
                  "Pattern dynamics record: %u per-resolution collision thicknesses instead of 2; the single value is "
                  "read instead",
                  static_cast<unsigned int>(elements.size()));
        return false;
    }
    for (int i = 0; i < 2; ++i) {
        if (!elements[i].toFloat(values[i]) || !std::isfinite(values[i])) {
            qCWarning(lcModel,
                      "Pattern dynamics record: per-resolution collision thickness %d is not a finite number; the "
                      "single value is read instead",
                      i);
            return false;
        }
    }
    return true;
}

// Values read from the stream; each is applied only when it was read.
struct LegacyFabricValues {
    int type = 0;
    float density = 0.0f, suk = 0.0f, svk = 0.0f, hk = 0.0f, buk = 0.0f, bvk = 0.0f, ids = 0.0f;
    float bucklingRatio = 0.0f, friction = 0.0f, bucklingStiffness = 0.0f;
};

} // namespace

// Writes the single collision thickness. The per-resolution array that Load looks for first is not
// written here, so a map holding just these keys loads through the single value.
void PatternDynamicsProperties::Save(KqVariantMap& map) const
{
    KqVariantMapInsert(map, "fLu", KqVariantFromFloat(fLu));
    KqVariantMapInsert(map, "fLv", KqVariantFromFloat(fLv));
    KqVariantMapInsert(map, "iLayer", KqVariantFromInt(iLayer));
    KqVariantMapInsert(map, "bActive", KqVariantFromBool(bActive));
    KqVariantMapInsert(map, "fAdditionalCollisionThickness", KqVariantFromFloat(fAdditionalCollisionThickness));
    KqVariantMapInsert(map, "bFreeze", KqVariantFromBool(bFreeze));
    KqVariantMapInsert(map, "fPressure", KqVariantFromFloat(fPressure));
    KqVariantMapInsert(map, "bSolidified", KqVariantFromBool(bSolidified));
    KqVariantMapInsert(map, "fSolidifyIntensity", KqVariantFromFloat(fSolidifyIntensity));
}

// patternID serves only to address the pattern in the garment's resolution sets. currentResolution
// picks which of the two thicknesses lands in the field.
void PatternDynamicsProperties::Load(unsigned int patternID, const KqVariantMap& map, int currentResolution,
                                     bool garmentPattern)
{
    GetFiniteFloat(map, "fLu", fLu);
    GetFiniteFloat(map, "fLv", fLv);
    KqVariantMapGetInt(map, "iLayer", iLayer);
    KqVariantMapGetBool(map, "bActive", bActive);

    float thicknesses[2] = {0.0f, 0.0f};
    if (GetResolutionThicknesses(map, thicknesses)) {
        if (garmentPattern) {
            Library* library = Library::GetInstance();
            const bool resolutionSets = library->IsPlugInEnabled(kResolutionSetsFeature);
            for (int i = 0; i < 2; ++i) {
                // A negative second thickness means the first applies: {2.5, -1} gives 2.5 for
                // both resolutions. A negative first value is kept as it is.
                const float value = (i == 1 && thicknesses[1] < 0.0f) ? thicknesses[0] : thicknesses[i];
                if (i == currentResolution)
                    fAdditionalCollisionThickness = value;
                // The sets receive both values, not just the current one, so that each resolution
                // has its own thickness.
                if (!resolutionSets)
                    continue;
                // Resolution 1 is the set before the last.
                if (ResGarmentData* set = library->GetDefaultResolutionItem(i == 1))
                    set->SetPatternCollisionThickness(patternID, value);
            }
        } else {
            // A pattern outside the garment takes the first value whichever resolution is current,
            // and no set is touched.
            fAdditionalCollisionThickness = thicknesses[0];
        }
    } else {
        GetFiniteFloat(map, "fAdditionalCollisionThickness", fAdditionalCollisionThickness);
    }

    KqVariantMapGetBool(map, "bFreeze", bFreeze);
    GetFiniteFloat(map, "fPressure", fPressure);
    KqVariantMapGetBool(map, "bSolidified", bSolidified);
    GetFiniteFloat(map, "fSolidifyIntensity", fSolidifyIntensity);
}

void PatternDynamicsProperties::Load(unsigned int patternID, const KqVariantMap& map,
                                     const std::shared_ptr<Fabric>& /*fabric*/, int currentResolution,
                                     bool garmentPattern)
{
    Load(patternID, map, currentResolution, garmentPattern);
}

bool PatternDynamicsProperties::ReadLegacyStream(FILE* file, int version, const std::shared_ptr<Fabric>& fabric)
{
    // The cast selects the pointer overload, which reads the fabric values and then drops them.
    if (!fabric)
        return ReadLegacyStream(file, version, static_cast<PatternPhysicalProperty*>(nullptr));
    PatternPhysicalProperty property = fabric->GetPhysicalProperty();
    const bool ok = ReadLegacyStream(file, version, &property);
    // Later streams hold no fabric values, so the fabric is left alone. For earlier ones the copy
    // is written back even after a failed read, with whatever was read up to then.
    if (version < kGarmentDynamicsWithoutFabricVersion)
        fabric->SetPhysicalProperty(property);
    return ok;
}

// Returns false when an expected value could not be read. Fields read before the failure keep
// their new values, so false does not mean that nothing changed.
bool PatternDynamicsProperties::ReadLegacyStream(FILE* file, int version, PatternPhysicalProperty* fabricProperty)
{
    // The fabric values must be consumed even when nobody wants them, or the fields after them
    // would be read from the wrong place.
    PatternPhysicalProperty dropped;
    PatternPhysicalProperty& fp = fabricProperty ? *fabricProperty : dropped;
    LegacyFabricValues v;
    // Seeding from the current property lets a value the stream does not hold, such as friction in
    // the text layout, be written back unchanged at the end.
    v.type = fp.enFabricType;
    v.density = fp.fDensity;
    v.suk = fp.fSuK;
    v.svk = fp.fSvK;
    v.hk = fp.fHK;
    v.buk = fp.fBuK;
    v.bvk = fp.fBvK;
    v.ids = fp.fIDS;
    v.bucklingRatio = fp.fBuLR;
    v.friction = fp.fFriction;
    v.bucklingStiffness = fp.fBucklingStiffnessU;
    bool ok = true;
    bool readRatio = false;
    bool readStiffness = false;

    if (version < kGarmentBinaryVersion) {
        int layer = iLayer;
        int active = bActive ? 1 : 0;
        int read = 0;
        int expected = 12;
        if (version < kGarmentDynamicsTypeVersion) {
            read = ScanStreamText(file, "DynamicsProperties: %f %f %f %f %f %f %f %f %f %d %d %f\n",
                                  {&v.density, &v.suk, &v.svk, &v.hk, &v.buk, &v.ids, &fLu, &fLv, &v.bucklingRatio,
                                   &layer, &active, &fAdditionalCollisionThickness});
            v.type = 0;
            // The ratio is the ninth value of this format; with the type in front it is the tenth
            // in the other one.
            readRatio = read >= 9;
        } else {
            expected = 13;
            const char* format = "DynamicsProperties: %d %f %f %f %f %f %f %f %f %f %d %d %f\n";
            if (version >= kGarmentPhysicalNameVersion) {
                QString name = fp.qsPhysicalPropertyName;
                // The quoted name stands between the label and the numbers, so the label is
                // consumed alone and the format below starts without it. A name that cannot be
                // read makes the result false, but the numbers are still scanned.
                ScanStreamText(file, "DynamicsProperties: ", {});
                if (ReadQuotedString(file, name))
                    fp.qsPhysicalPropertyName = name;
                else
                    ok = false;
                format = "%d %f %f %f %f %f %f %f %f %f %d %d %f\n";
            }
            read = ScanStreamText(file, format,
                                  {&v.type, &v.density, &v.suk, &v.svk, &v.hk, &v.buk, &v.ids, &fLu, &fLv,
                                   &v.bucklingRatio, &layer, &active, &fAdditionalCollisionThickness});
            readRatio = read >= 10;
        }
        ok = ok && read == expected;
        SetAdditionalCollisionThickness(fAdditionalCollisionThickness);
        // These streams carry no name, so it is derived from the type number; for a type without a
        // name the current one stays.
        if (version < kGarmentPhysicalNameVersion) {
            QString name;
            if (GetFabricTypeName(v.type, name))
                fp.qsPhysicalPropertyName = name;
        }
        // Any nonzero layer becomes 1 in the text layout, so 3 is loaded as 1. The binary layouts
        // keep the number as stored.
        iLayer = layer != 0 ? 1 : 0;
        bActive = active != 0;
        if (version < kGarmentBendingUnitVersion) {
            // Converts the older bending unit and caps the result: 50 becomes 5000, while 1500
            // would give 150000 and is held at 100000.
            v.buk *= 100.0f;
            if (v.buk >= 100000.0f)
                v.buk = 100000.0f;
        }
    } else if (version < kGarmentDynamicsWithoutFabricVersion) {
        // From here each read depends on ok, so the first failure stops the rest; the fields have
        // no markers by which to find the next one. The version tests must stay in stream order
        // for the same reason.
        QString name = fp.qsPhysicalPropertyName;
        ok = ReadLengthPrefixedString(file, name);
        if (ok)
            fp.qsPhysicalPropertyName = name;
        // Read into a local of the stream's exact width and copied over only on success.
        int32_t type = v.type;
        ok = ok && ReadStreamInt32(file, type);
        if (ok)
            v.type = type;
        ok = ok && ReadStreamFloat(file, v.density) && ReadStreamFloat(file, v.suk) && ReadStreamFloat(file, v.svk) &&
             ReadStreamFloat(file, v.hk) && ReadStreamFloat(file, v.buk);
        if (ok && version >= kGarmentBendingPairVersion)
            ok = ReadStreamFloat(file, v.bvk);
        ok = ok && ReadStreamFloat(file, v.ids) && ReadStreamFloat(file, fLu) && ReadStreamFloat(file, fLv);
        ok = ok && ReadStreamFloat(file, v.bucklingRatio);
        // Recorded here because a later failure clears ok though the ratio itself was read.
        readRatio = ok;
        int32_t layer = iLayer;
        ok = ok && ReadStreamInt32(file, layer);
        if (ok)
            iLayer = layer;
        ok = ok && ReadStreamBool(file, bActive) && ReadStreamFloat(file, fAdditionalCollisionThickness);
        if (ok)
            SetAdditionalCollisionThickness(fAdditionalCollisionThickness);
        if (ok && version >= kGarmentFrictionVersion)
            ok = ReadStreamFloat(file, v.friction);
        if (ok && version >= kGarmentBucklingStiffnessVersion) {
            ok = ReadStreamFloat(file, v.bucklingStiffness);
            readStiffness = ok;
        }
        if (ok && version >= kGarmentFreezeVersion)
            ok = ReadStreamBool(file, bFreeze);
        if (ok && version >= kGarmentDynamicsPressureVersion)
            ok = ReadStreamFloat(file, fPressure);
    } else {
        // This layout holds the pattern's own values alone, so the fabric block further down is
        // skipped. The freeze flag is always present here; only the pressure depends on the
        // version.
        int32_t layer = iLayer;
        ok = ReadStreamFloat(file, fLu) && ReadStreamFloat(file, fLv) && ReadStreamInt32(file, layer);
        if (ok)
            iLayer = layer;
        ok = ok && ReadStreamBool(file, bActive) && ReadStreamFloat(file, fAdditionalCollisionThickness);
        if (ok)
            SetAdditionalCollisionThickness(fAdditionalCollisionThickness);
        ok = ok && ReadStreamBool(file, bFreeze);
        if (ok && version >= kGarmentPatternPressureVersion)
            ok = ReadStreamFloat(file, fPressure);
    }

    if (version < kGarmentDynamicsWithoutFabricVersion) {
        fp.enFabricType = v.type;
        fp.fDensity = v.density;
        fp.fSuK = v.suk;
        fp.fSvK = v.svk;
        fp.fHK = v.hk;
        fp.fBuK = v.buk;
        // Before the bending pair a single value served both directions, so the second one takes
        // it over, unit conversion included: a text value of 50 gives 5000 for both.
        fp.fBvK = version < kGarmentBendingPairVersion ? v.buk : v.bvk;
        fp.fIDS = v.ids;
        fp.fFriction = v.friction;
        // One stored ratio sets both directions. Without the flag, a stream that failed before the
        // ratio would overwrite the second direction with the seeded first one. The buckling
        // stiffness below is guarded for the same reason.
        if (readRatio)
            fp.fBuLR = fp.fBvLR = v.bucklingRatio;
        if (readStiffness)
            fp.fBucklingStiffnessU = fp.fBucklingStiffnessV = v.bucklingStiffness;
    }
    // The layer was still read above to keep the stream position, but its value is discarded for
    // these versions.
    if (version < kGarmentLayerVersion)
        iLayer = 0;
    // Older thicknesses are taken as 0.5 larger than the present ones: a stored 1.5 is passed on
    // as 1.0.
    if (version < kGarmentThicknessVersion)
        SetAdditionalCollisionThickness(fAdditionalCollisionThickness - 0.5f);
    return ok;
}

} // namespace Quilvane
