// A zipper's part of the garment record: its two sides (teeth strip, popup
// flag and tape line with the tape seams), the zip-up state, the zip-up
// groups and the slider. Strips and groups are named by their positions in
// the pattern editor's pattern and sewing lists.
#include "Source/Cloth/Trim/Zipper.h"

#include <algorithm>
#include <cmath>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Cloth/Trim/ZipperSlider.h"
#include "Source/Cloth/Trim/ZipperTeethPattern.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/ValueMapText.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Source/Cloth/Trim/ZipperRecord";
// The version the fabric reader takes for a fabric held in a trim's record.
constexpr int kFabricRecordVersion = 1000;

KqVariant GroupPositions(const SeamLinePairGroupList& groups, const SeamLinePairGroupList& sewing)
{
    std::vector<unsigned int> positions;
    for (SeamLinePairGroup* group : groups) {
        const unsigned int at = sewing.IndexOf(group);
        if (at != static_cast<unsigned int>(-1))
            positions.push_back(at);
    }
    return KqVariantFromArrayOf(positions);
}

// The groups a stored list names, counted from base in the sewing list;
// false when one lies outside it.
bool ReadGroups(const KqVariantMap& map, const char* key, const SeamLinePairGroupList& sewing, unsigned int base,
                std::vector<SeamLinePairGroup*>& out)
{
    if (!KqVariantMapContains(map, key))
        return true;
    std::vector<unsigned int> stored;
    if (!KqVariantMapGetArrayOf(map, key, stored))
        return false;
    for (unsigned int j : stored) {
        if (static_cast<unsigned long long>(base) + j >= sewing.size())
            return false;
        out.push_back(sewing[base + j]);
    }
    return true;
}

} // namespace

void Zipper::Save(KqVariantMap& map, bool renumber)
{
    PatternEditor* editor = Library::GetInstance()->GetPatternEditor();
    kqAssert(editor != nullptr, kSource, __LINE__);
    if (editor == nullptr)
        return;
    PatternList& patterns = editor->GetPatterns();
    const SeamLinePairGroupList& sewing = editor->GetSeamLinePairGroups();
    if (renumber)
        patterns.RenumberSelfIndex();
    // A zipper whose strips are not in the garment has no sides to name.
    if (patterns.IndexOf(GetTeethPattern(0)) < 0 || patterns.IndexOf(GetTeethPattern(1)) < 0)
        return;
    Element::Save(map);
    KqVariantArray sides;
    for (int side = 0; side < kSideCount; ++side) {
        KqVariantMap entry;
        const int at = patterns.IndexOf(GetTeethPattern(side));
        KqVariantMapInsert(entry, "uiZipperTeethPatternSelfIndex", KqVariantFromUInt(static_cast<unsigned int>(at)));
        KqVariantMapInsert(entry, "bReverseZipUpDirectioByPopup",
                           KqVariantFromBool(sideReversed[static_cast<size_t>(side)]));
        ParametricLineGroupElement& tape = tapeLines[static_cast<size_t>(side)];
        SetValueMapString(entry, "qsName", tape.GetName());
        KqVariantArray lines;
        for (ThickParametricLine* line : tape) {
            if (!line)
                continue;
            KqVariantMap record;
            line->ParametricLine::Save(record);
            lines.push_back(KqVariantFromMap(record));
        }
        KqVariantMapInsert(entry, "listParamLine", KqVariantFromList(lines));
        KqVariantMapInsert(entry, "arrPipingSeamLinePairGroup", GroupPositions(tape.GetSeamGroups(), sewing));
        sides.push_back(KqVariantFromMap(entry));
    }
    KqVariantMapInsert(map, "listzipperTeeth", KqVariantFromList(sides));
    KqVariantMapInsert(map, "arrayZipupSeamLinePairGroup", GroupPositions(GetZipupGroupList(), sewing));
    KqVariantMapInsert(map, "bEnableZipup", KqVariantFromBool(enableZipup));
    KqVariantMapInsert(map, "bReversedZipUpDirectionByProperty", KqVariantFromBool(reversedByProperty));
    KqVariantMapInsert(map, "bSecondPosition", KqVariantFromBool(secondPosition == 1));
    KqVariantMapInsert(map, "fZipupRatio", KqVariantFromFloat(zipupRatio));
    if (slider) {
        KqVariantMap record;
        slider->Save(record);
        KqVariantMapInsert(map, "mapZipperSlider", KqVariantFromMap(record));
    }
}

void Zipper::LoadFabric(const KqVariantMap& map, const QString& folder)
{
    Library* library = Library::GetInstance();
    KqVariantMap record;
    const bool stored = KqVariantMapGetMap(map, "mapFabric", record);
    const bool given = fabric != nullptr;
    if (stored || !given) {
        fabric = std::make_shared<Fabric>();
        if (stored)
            fabric->LoadFromRecord(record, folder, kFabricRecordVersion);
        library->AddFabric(fabric, false, false);
    }
    for (int side = 0; side < kSideCount; ++side)
        if (Pattern* teeth = GetTeethPattern(side))
            teeth->SetFabric(fabric);
    if (stored || given) {
        // A fabric saved without a side face of its own shows a copy of the
        // front there, textures included.
        if (fabric->GetFaceMaterialRaw(kFaceSide) == nullptr)
            EnableSideFaces();
        fabric->RefreshSwatches();
    } else {
        SetDefaultMaterial();
    }
    fabric->SetZipperTeethFabric(true);
    UpdateTextureScale(false);
}

bool Zipper::Load(const KqVariantMap& map, int version, unsigned int patternBase, unsigned int sewingBase,
                  const QString& folder)
{
    Element::Load(map);
    PatternEditor* editor = Library::GetInstance()->GetPatternEditor();
    kqAssert(editor != nullptr, kSource, __LINE__);
    if (editor == nullptr)
        return false;
    const PatternList& patterns = editor->GetPatterns();
    const SeamLinePairGroupList& sewing = editor->GetSeamLinePairGroups();
    KqVariantArray sides;
    if (!KqVariantMapGetList(map, "listzipperTeeth", sides) || sides.size() != kSideCount) {
        qCWarning(lcModel, "Garment record: zipper %s does not hold two sides; dropped", qUtf8Printable(GetName()));
        return false;
    }
    for (int side = 0; side < kSideCount; ++side) {
        KqVariantMap entry;
        unsigned int index = 0;
        ZipperTeethPattern* teeth = nullptr;
        if (sides[static_cast<size_t>(side)].toMap(entry) &&
            KqVariantMapGetUInt(entry, "uiZipperTeethPatternSelfIndex", index) &&
            static_cast<unsigned long long>(patternBase) + index < patterns.size())
            teeth = dynamic_cast<ZipperTeethPattern*>(patterns[patternBase + index]);
        if (teeth == nullptr) {
            qCWarning(lcModel, "Garment record: zipper %s names no teeth strip for side %d; dropped",
                      qUtf8Printable(GetName()), side);
            return false;
        }
        SetTeethPattern(side, teeth);
        bool flag = false;
        KqVariantMapGetBool(entry, "bReverseZipUpDirectioByPopup", flag);
        sideReversed[static_cast<size_t>(side)] = flag;
        ParametricLineGroupElement& tape = tapeLines[static_cast<size_t>(side)];
        for (ThickParametricLine* line : std::vector<ThickParametricLine*>(tape.begin(), tape.end()))
            tape.DeleteLine(line);
        tape.GetSeamGroups().clear();
        QString name;
        if (GetValueMapString(entry, "qsName", name))
            tape.Element::SetName(name);
        tape.SetTypeAndName(kTapeLineType, tape.GetName());
        KqVariantArray lines;
        KqVariantMapGetList(entry, "listParamLine", lines);
        for (const KqVariant& value : lines) {
            KqVariantMap record;
            auto line = std::make_unique<ThickParametricLine>();
            if (!value.toMap(record) || !line->ParametricLine::Load(record, version, patterns, patternBase)) {
                qCWarning(lcModel, "Garment record: zipper %s has a tape line it cannot place; dropped",
                          qUtf8Printable(GetName()));
                return false;
            }
            tape.AddLine(line.release());
        }
        std::vector<SeamLinePairGroup*> groups;
        if (!ReadGroups(entry, "arrPipingSeamLinePairGroup", sewing, sewingBase, groups)) {
            qCWarning(lcModel, "Garment record: zipper %s names a tape seam the file does not hold; dropped",
                      qUtf8Printable(GetName()));
            return false;
        }
        for (SeamLinePairGroup* group : groups)
            tape.GetSeamGroups().push_back(group);
    }
    if (ZipperTeethPattern* teeth0 = GetTeeth(0)) {
        width = teeth0->GetHeight();
        thickness = teeth0->GetAdditionalRenderingThickness();
        particleDistance = teeth0->GetEdgeLength();
    }
    KqVariantMapGetFloat(map, "fZipupRatio", zipupRatio);
    if (!std::isfinite(zipupRatio))
        zipupRatio = 1.0f;
    zipupRatio = std::clamp(zipupRatio, 0.0f, 1.0f);
    KqVariantMapGetBool(map, "bEnableZipup", enableZipup);
    KqVariantMapGetBool(map, "bReversedZipUpDirectionByProperty", reversedByProperty);
    bool second = false;
    KqVariantMapGetBool(map, "bSecondPosition", second);
    secondPosition = second ? 1 : 0;
    std::vector<SeamLinePairGroup*> zipup;
    if (!ReadGroups(map, "arrayZipupSeamLinePairGroup", sewing, sewingBase, zipup)) {
        qCWarning(lcModel, "Garment record: zipper %s names a zip-up seam the file does not hold; dropped",
                  qUtf8Printable(GetName()));
        return false;
    }
    LoadFabric(map, folder);
    zipupGroups.clear();
    for (SeamLinePairGroup* group : zipup)
        AddZipupGroup(group);
    KqVariantMap record;
    if (KqVariantMapGetMap(map, "mapZipperSlider", record)) {
        auto made = std::make_unique<ZipperSlider>();
        if (made->LoadRecord(record, &patterns, static_cast<int>(patternBase), folder))
            slider = std::move(made);
        else
            qCWarning(lcModel, "Garment record: zipper %s keeps no slider", qUtf8Printable(GetName()));
    }
    return true;
}

} // namespace Quilvane
