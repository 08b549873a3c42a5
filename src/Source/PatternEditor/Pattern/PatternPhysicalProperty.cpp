/*
 * Holds a pattern's fabric values and reads them from presets in several file versions, besides
 * saving and loading them through a variant map. Loading tries the path as a container first and
 * falls back to a plain text file when the header is not valid. Both routes meet in
 * ReadLegacyStream, which takes the version, then the name, then the values in the layout of that
 * version. Values go straight into the object's fields, so a read that breaks off leaves the
 * earlier ones changed. Two small lookups serve the editor: from a field to its slider kind and
 * from a code to a fabric name.
 */
#include "Source/PatternEditor/Pattern/PatternPhysicalProperty.h"

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/FabricSliderTables.h"
#include "Source/Common/FileUtility.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/KqFile.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/ValueMapText.h"
#include "Source/PatternEditor/Fabric/PhysicalPropertyFileVersions.h"

namespace Quilvane {

namespace {

const char* const kSource = "Source/PatternEditor/PatternPhysicalProperty";

// Cuts the last four characters, which fits a dot and a three-letter extension: "Silk.abc" becomes
// "Silk". A file name shorter than four characters gives an empty name, and an empty path leaves
// the name alone.
void ApplyFileName(const QString& path, QString& name)
{
    if (path.isEmpty())
        return;
    const QString fileName = GetFileName(path);
    name = fileName.size() >= 4 ? fileName.chopped(4) : QString();
}

// The value line of a text preset; a value the line does not supply keeps
// the field's current value.
bool ReadTextValues(FILE* file, int version, PatternPhysicalProperty& p)
{
    // The text layouts carry one buckling ratio and one stiffness for both directions, so they are
    // read into locals and then copied to the two fields of each pair.
    float bucklingRatio = p.fBuLR;
    float bucklingStiffness = p.fBucklingStiffnessU;
    float skipped = 0.0f;
    int read = 0;
    int expected = 0;
    if (version == kPhysicalFileFirstVersion) {
        expected = 7;
        read = ScanStreamText(file, " %f %f %f %f %f %f %f\n",
                              {&p.fDensity, &p.fSuK, &p.fSvK, &p.fHK, &p.fBuK, &p.fIDS, &bucklingRatio});
    } else if (version == kPhysicalFileBendingPairVersion) {
        expected = 10;
        read = ScanStreamText(file, " %f %f %f %f %f %f %f %f %f %f|^^|",
                              {&p.fDensity, &p.fSuK, &p.fSvK, &p.fHK, &p.fBuK, &p.fIDS, &bucklingRatio, &p.fFriction,
                               &bucklingStiffness, &p.fBvK});
    } else {
        expected = 11;
        read = ScanStreamText(file, " %f %f %f %f %f %f %f %f %f %f %f|^^|",
                              {&p.fDensity, &p.fSuK, &p.fSvK, &p.fHK, &p.fBuK, &p.fIDS, &bucklingRatio, &p.fFriction,
                               &bucklingStiffness, &p.fBvK, &skipped});
    }
    // The first layout has a single bending value, which then serves both directions: an fBuK of
    // 12 also sets fBvK to 12.
    if (version < kPhysicalFileBendingPairVersion)
        p.fBvK = p.fBuK;
    p.fBuLR = bucklingRatio;
    p.fBvLR = bucklingRatio;
    // Only these two versions store the stiffness. The first has none in its line, and another
    // version that takes the 11-value branch reads past it and keeps the current fields.
    if (version == kPhysicalFileBendingPairVersion || version == kPhysicalFileExtraValueVersion) {
        p.fBucklingStiffnessU = bucklingStiffness;
        p.fBucklingStiffnessV = bucklingStiffness;
    }
    return read == expected;
}

bool ReadBinaryValues(FILE* file, int version, PatternPhysicalProperty& p)
{
    // The order of these reads is the file layout and must not change. The chain stops at the
    // first failure, so later fields are not read from a wrong position.
    bool ok = ReadStreamFloat(file, p.fDensity) && ReadStreamFloat(file, p.fSuK) && ReadStreamFloat(file, p.fSvK) &&
              ReadStreamFloat(file, p.fHK) && ReadStreamFloat(file, p.fBuK) && ReadStreamFloat(file, p.fIDS);
    if (ok && version >= kPhysicalFileBucklingPairVersion) {
        ok = ReadStreamFloat(file, p.fBuLR) && ReadStreamFloat(file, p.fBvLR);
    } else if (ok) {
        // Earlier binary versions hold one ratio for both directions. It goes through a local so
        // that the pair is set together, and only after a successful read.
        float ratio = p.fBuLR;
        ok = ReadStreamFloat(file, ratio);
        if (ok)
            p.fBuLR = p.fBvLR = ratio;
    }
    ok = ok && ReadStreamFloat(file, p.fFriction);
    if (ok && version >= kPhysicalFileBucklingPairVersion) {
        ok = ReadStreamFloat(file, p.fBucklingStiffnessU) && ReadStreamFloat(file, p.fBucklingStiffnessV);
    } else if (ok) {
        float stiffness = p.fBucklingStiffnessU;
        ok = ReadStreamFloat(file, stiffness);
        if (ok)
            p.fBucklingStiffnessU = p.fBucklingStiffnessV = stiffness;
    }
    ok = ok && ReadStreamFloat(file, p.fBvK);
    // Older binary versions end with one more float. It is read and dropped, but its absence still
    // makes the read fail.
    if (ok && version < kPhysicalFileNoExtraValueVersion) {
        float skipped = 0.0f;
        ok = ReadStreamFloat(file, skipped);
    }
    // The binary values read here include no nonlinear lists, so those of the previous fabric are
    // removed and do not stay beside the new constants. This happens even after a failed read; the
    // text route leaves the lists alone.
    p.listNonlinearSuK.clear();
    p.listNonlinearSvK.clear();
    p.listNonlinearHK.clear();
    return ok;
}

} // namespace

// Compares pointers to members, so the caller names a field and not a value. A field without a row
// in the table gives kSliderNone; a new slider needs its row here.
FabricSliderKind SliderKindOf(float PhysicalProperty::*value)
{
    struct Pair {
        float PhysicalProperty::*value;
        FabricSliderKind kind;
    };
    static const Pair kPairs[] = {
        {&PhysicalProperty::fSuK, kSliderStretchWeft},
        {&PhysicalProperty::fSvK, kSliderStretchWarp},
        {&PhysicalProperty::fHK, kSliderShear},
        {&PhysicalProperty::fBuK, kSliderBendingWeft},
        {&PhysicalProperty::fBvK, kSliderBendingWarp},
        {&PhysicalProperty::fBuLR, kSliderBucklingRatioWeft},
        {&PhysicalProperty::fBvLR, kSliderBucklingRatioWarp},
        {&PhysicalProperty::fBucklingStiffnessU, kSliderBucklingStiffnessWeft},
        {&PhysicalProperty::fBucklingStiffnessV, kSliderBucklingStiffnessWarp},
        {&PhysicalProperty::fIDS, kSliderInternalDamping},
        {&PhysicalProperty::fDensity, kSliderSolverDensity},
        {&PhysicalProperty::fFriction, kSliderFriction},
    };
    for (const Pair& pair : kPairs) {
        if (pair.value == value)
            return pair.kind;
    }
    return kSliderNone;
}

// Accepts codes 0 to 4, so 2 gives "Cotton". Any other code returns false and leaves name as it
// was. The limit is written out and must change together with the list.
bool GetFabricTypeName(int code, QString& name)
{
    static const char* const kNames[] = {"Default", "Silk", "Cotton", "Wool", "Denim"};
    if (code < 0 || code > 4)
        return false;
    name = QString::fromLatin1(kNames[code]);
    return true;
}

// Adds the preset name under its own key and leaves the physical values to the base class. Load
// uses the same key, so the two must change together.
void PatternPhysicalProperty::Save(KqVariantMap& map) const
{
    SetValueMapString(map, "qsPhysicalPropertyName", qsPhysicalPropertyName);
    PhysicalProperty::Save(map);
}

void PatternPhysicalProperty::Load(const KqVariantMap& map)
{
    GetValueMapString(map, "qsPhysicalPropertyName", qsPhysicalPropertyName);
    PhysicalProperty::Load(map);
}

bool PatternPhysicalProperty::LoadFromFile(const QString& path)
{
    {
        // Presets of version 4 and above are containers with binary content.
        KqFile container(path, KQFILE_USING_FILEPOINTER, KqFileTypePhysicalProperty, QStringLiteral("r"));
        // A valid header settles the matter: a container of the wrong type fails here and is not
        // tried as text. The content pointer comes from the container and is used while that is
        // still alive. The enclosing block ends the container before the path is opened again
        // below.
        if (container.IsHeaderValid()) {
            FILE* content = nullptr;
            // A container of another kind holds no preset.
            if (container.GetType() != KqFileTypePhysicalProperty || !container.GetContentFilePointer(&content))
                return false;
            ReadLegacyStream(content, path, true);
            return true;
        }
    }
    FILE* file = OpenFileWide(path, "r");
    if (file == nullptr)
        return false;
    ReadLegacyStream(file, path, false);
    std::fclose(file);
    return true;
}

// Reads version, name and values in file order. The stored name has to be read even though a
// non-empty path replaces it, because the values follow it in the stream.
bool PatternPhysicalProperty::ReadLegacyStream(FILE* file, const QString& path, bool binary)
{
    kqAssert(file != nullptr, kSource, __LINE__);
    if (file == nullptr)
        return false;
    int version = 0;
    if (binary) {
        int32_t value = 0;
        if (!ReadStreamInt32(file, value))
            return false;
        version = value;
    } else if (ScanStreamText(file, "Version: %d\n", {&version}) != 1) {
        return false;
    }

    if (version < kPhysicalFileBinaryVersion) {
        const bool named = ReadQuotedString(file, qsPhysicalPropertyName);
        ApplyFileName(path, qsPhysicalPropertyName);
        // The value read stands first in the condition so that it runs even when the name could
        // not be read; the result is still false then.
        return ReadTextValues(file, version, *this) && named;
    }
    const bool named = ReadLengthPrefixedString(file, qsPhysicalPropertyName);
    ApplyFileName(path, qsPhysicalPropertyName);
    return ReadBinaryValues(file, version, *this) && named;
}

} // namespace Quilvane
