// The garment record of the editor and its two reduced forms: the editor map
// of garment files, the clipboard copy and the simulation garment. Items
// name patterns and seam groups by their position in the lists written
// first; the button arbiters name heads and holes by their position in the
// save-time registries that the pattern list fills.
//
// Inner layouts of items that have no record of their own:
//   sub-layer      "uiMainPatternIndex", "uiSubPatternIndex", "bDirection"
//   piping         "iPatternIndex", "iPipingKind", "fResolution", "fDiameter"
//                  and with the flag "bUsable"
//   zipper         its own record (Zipper::Save), "iFabricIndex",
//                  "bTapesUsable" and with the flag "mapSliderMaterials",
//                  "mapPullerMaterials"
//   binding        "mapElement", "fResolution", "fWidth", "bArrangement",
//                  "bTurned", "iFoldStrength", "iFoldAngle", "bHidden",
//                  "bUsable" and with the flag "listBindingSegment"
//                  ("iBindingPatternIndex", "iSeamGroupIndex" each)
//   trim object    "mapElement"
//   button arbiter "uiButtonHeadIndex", "uiButtonHoleIndex": positions in
//                  the save-time registries
//   tack line pair "bValid", "bShowBothLines", "listBasting"
//   measure        "enType", "mapElement", "listPoint" ("v3Position" each),
//                  "bClosed", "bShow"
//   block manager  "qsName"
//   cut lines      "uiCutLineVersion" 1, "listCutLinePoint" ("v3Position"
//                  each), "listCutLineShape" ("mapElement", "bOnAvatar",
//                  "listLine": "arrPointIndex", "bClosed")
// Index fields are -1 for an item that names nothing in the lists.

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <set>
#include <vector>

#include <QtGlobal>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/Trim/Binding.h"
#include "Source/Cloth/Trim/ButtonArbiter.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/Cloth/Trim/Piping.h"
#include "Source/Cloth/Trim/TrimObject.h"
#include "Source/Cloth/Trim/TrimPattern.h"
#include "Source/Cloth/Trim/Zipper.h"
#include "Source/Cloth/Trim/ZipperTeethPattern.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/ValueMapText.h"
#include "Source/DXF/GradingRuleTable.h"
#include "Source/GuiBase/View3DToolMode.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Editor/GarmentTrimRecords.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/Fabric/FabricShape2D.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Garment/GarmentMeasure.h"
#include "Source/PatternEditor/Garment/GarmentPatternClass.h"
#include "Source/PatternEditor/Garment/GarmentRecordKinds.h"
#include "Source/PatternEditor/Pattern/IPatternPiece.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/Basting.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/TackLinePair.h"
#include "Source/PatternEditor/Sewing/TackRecords.h"
#include "Source/PatternEditor/Shape/CutLineShape.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Source/PatternEditor/PatternEditorGarmentRecord";
// Goes into the simulation record as "uiVersion". The garment and clipboard forms carry no such
// key from this code, so a change here touches just the simulation form.
constexpr unsigned int kRecordVersion = 1000;
// Files up to this version placed buttons before their style meshes were
// laid at the anchor.
constexpr unsigned int kLastOldButtonVersion = 254;
// Counts apart from the record version, so the layout of the cut lines can change while 1000 stays
// as it is.
constexpr unsigned int kCutLineVersion = 1;

// "enType" of the measures: an open path is a linear distance, a closed one
// a round measure group.
constexpr int kLinearDistanceMeasure = 0;
constexpr int kRoundMeasureGroup = 5;

// The list or map is wrapped in a variant before it goes in, so it must be complete by the time of
// the call. That is why the callers below fill a local container first and insert it last.
void InsertList(KqVariantMap& map, const char* key, const KqVariantArray& list)
{
    KqVariantMapInsert(map, key, KqVariantFromList(list));
}

void InsertMap(KqVariantMap& map, const char* key, const KqVariantMap& value)
{
    KqVariantMapInsert(map, key, KqVariantFromMap(value));
}

// One list entry per item, each map filled by write.
template <class Items, class Write>
KqVariantArray BuildList(const Items& items, Write write)
{
    KqVariantArray list;
    for (auto* item : items) {
        // A null item leaves no gap in the list. From the items A, null, B come two entries, with
        // B at position 1 instead of 2.
        if (!item)
            continue;
        KqVariantMap entry;
        write(*item, entry);
        list.push_back(KqVariantFromMap(entry));
    }
    return list;
}

// The element's own record sits one level down under "mapElement", so its keys cannot collide with
// the keys that the callers write next to it.
void InsertElementRecord(Element& element, KqVariantMap& map)
{
    KqVariantMap record;
    element.Save(record);
    InsertMap(map, "mapElement", record);
}

// The tests run in order and the first match wins, so a class that passes more than one cast gets
// the earlier kind. A pattern that passes none counts as an ordinary garment pattern. A new
// special kind needs its test ahead of any class it derives from.
unsigned int PatternKind(const Shape2D& pattern)
{
    if (dynamic_cast<const ButtonHead*>(&pattern))
        return kButtonHeadKind;
    if (dynamic_cast<const ZipperTeethPattern*>(&pattern))
        return kZipperTeethKind;
    if (dynamic_cast<const TrimPattern*>(&pattern))
        return kTrimStripKind;
    return kGarmentPatternKind;
}

// The zipper writes its own keys straight into the entry, and the fabric, tape and material keys
// join them on the same level. A new key here must therefore not repeat one of the zipper's own.
// The two material maps follow just when the flag is set, so the simulation form ends with
// "bTapesUsable".
void SaveZipper(Zipper& zipper, const FabricLibrary& fabrics, bool withMaterials, KqVariantMap& map)
{
    zipper.Save(map, true);
    // The fabric is named by its place in the fabric library, and a zipper without a fabric gets
    // -1.
    const int fabric = zipper.GetFabric() ? fabrics.IndexOf(zipper.GetFabric().get()) : -1;
    KqVariantMapInsert(map, "iFabricIndex", KqVariantFromInt(fabric));
    KqVariantMapInsert(map, "bTapesUsable", KqVariantFromBool(zipper.AreTapesUsable()));
    if (!withMaterials)
        return;
    KqVariantMap slider;
    zipper.GetSliderMaterials().Save(slider);
    InsertMap(map, "mapSliderMaterials", slider);
    KqVariantMap puller;
    zipper.GetPullerMaterials().Save(puller);
    InsertMap(map, "mapPullerMaterials", puller);
}

// Segments refer to patterns and seam groups by position, so both lists passed in must be the ones
// written into the same record. With other lists the numbers would point at the wrong items.
void SaveBinding(Binding& binding, const PatternList& patterns, const SeamLinePairGroupList& groups, bool withSegments,
                 KqVariantMap& map)
{
    InsertElementRecord(binding, map);
    KqVariantMapInsert(map, "fResolution", KqVariantFromFloat(binding.GetResolution()));
    KqVariantMapInsert(map, "fWidth", KqVariantFromFloat(binding.GetWidth()));
    KqVariantMapInsert(map, "bArrangement", KqVariantFromBool(binding.GetArrangement()));
    KqVariantMapInsert(map, "bTurned", KqVariantFromBool(binding.IsTurned()));
    KqVariantMapInsert(map, "iFoldStrength", KqVariantFromInt(binding.GetFoldStrength()));
    KqVariantMapInsert(map, "iFoldAngle", KqVariantFromInt(binding.GetFoldAngle()));
    KqVariantMapInsert(map, "bHidden", KqVariantFromBool(binding.IsHidden()));
    KqVariantMapInsert(map, "bUsable", KqVariantFromBool(binding.IsUsable()));
    if (!withSegments)
        return;
    KqVariantArray segments;
    for (const std::unique_ptr<BindingSegment>& segment : binding.GetSegments()) {
        if (!segment)
            continue;
        KqVariantMap entry;
        KqVariantMapInsert(entry, "iBindingPatternIndex",
                           KqVariantFromInt(GarmentPatternIndex(patterns, segment->GetBindingPattern())));
        SeamLinePairGroup* group = segment->GetSeamGroup();
        // A segment that has no seam group is still written, with -1, so its pattern index is
        // kept.
        KqVariantMapInsert(entry, "iSeamGroupIndex", KqVariantFromInt(group ? groups.IndexOf(group) : -1));
        segments.push_back(KqVariantFromMap(entry));
    }
    InsertList(map, "listBindingSegment", segments);
}

void SaveTackLinePair(const TackLinePair& pair, KqVariantMap& map)
{
    KqVariantMapInsert(map, "bValid", KqVariantFromBool(pair.IsValid()));
    KqVariantMapInsert(map, "bShowBothLines", KqVariantFromBool(pair.IsShowBothLines()));
    KqVariantArray tacks;
    SaveBastingList(pair.GetBastingList(), tacks);
    InsertList(map, "listBasting", tacks);
}

KqVariantArray PointList(const std::vector<vec3>& points)
{
    KqVariantArray list;
    for (const vec3& point : points) {
        KqVariantMap entry;
        KqVariantMapInsert(entry, "v3Position", KqVariantFromVec3(point));
        list.push_back(KqVariantFromMap(entry));
    }
    return list;
}

void SaveMeasure(GarmentMeasure& measure, KqVariantMap& map)
{
    // The type and "bClosed" both come from the same question, so they agree: a closed path gives
    // 5 with true, an open one 0 with false.
    KqVariantMapInsert(map, "enType",
                       KqVariantFromInt(measure.IsClosed() ? kRoundMeasureGroup : kLinearDistanceMeasure));
    InsertElementRecord(measure, map);
    InsertList(map, "listPoint", PointList(measure.GetPath()));
    KqVariantMapInsert(map, "bClosed", KqVariantFromBool(measure.IsClosed()));
    KqVariantMapInsert(map, "bShow", KqVariantFromBool(measure.IsShown()));
}

// The points of every line of every shape in one list, which the lines
// name by position.
void SaveCutLines(const CutLineShapeList& shapes, KqVariantMap& map)
{
    KqVariantMapInsert(map, "uiCutLineVersion", KqVariantFromUInt(kCutLineVersion));
    std::vector<vec3> points;
    KqVariantArray shapeList;
    for (CutLineShape* shape : shapes) {
        if (!shape)
            continue;
        KqVariantMap entry;
        InsertElementRecord(*shape, entry);
        KqVariantMapInsert(entry, "bOnAvatar", KqVariantFromBool(shape->IsOnAvatar()));
        KqVariantArray lines;
        for (const CutLineShape::Polyline& line : shape->GetLines()) {
            std::vector<uint32_t> indices;
            for (const vec3& point : line.points) {
                // The index is taken before the point is added, so it equals the position the
                // point is about to get. Swapping the two steps would shift the indices by one.
                indices.push_back(static_cast<uint32_t>(points.size()));
                points.push_back(point);
            }
            KqVariantMap lineMap;
            KqVariantMapInsert(lineMap, "arrPointIndex", KqVariantFromArrayOf(indices));
            KqVariantMapInsert(lineMap, "bClosed", KqVariantFromBool(line.bClosed));
            lines.push_back(KqVariantFromMap(lineMap));
        }
        InsertList(entry, "listLine", lines);
        shapeList.push_back(KqVariantFromMap(entry));
    }
    // Written after the loop because the list is complete just when the last shape has added its
    // points.
    InsertList(map, "listCutLinePoint", PointList(points));
    InsertList(map, "listCutLineShape", shapeList);
}

// The avatar root nearest to the centre of the cloth; null, with a log line,
// when the avatar node holds none.
AvatarRoot* FindNearestAvatarRoot(const Transformer3D& container)
{
    vec3 centre(0.0f, 0.0f, 0.0f);
    if (auto* cloth = dynamic_cast<ClothController*>(Library::GetInstance()->GetClothController()))
        centre = cloth->GetCenter();
    AvatarRoot* nearest = nullptr;
    float best = FLT_MAX;
    // GetChild3D ends the loop with its first null answer, so no child count is needed. A child of
    // another class is logged and passed over.
    for (unsigned int i = 0; Transformer3D* child = container.GetChild3D(i); ++i) {
        auto* root = dynamic_cast<AvatarRoot*>(child);
        if (!root) {
            qCWarning(lcModel, "Garment record: child %u of the avatar node is no avatar root", i);
            continue;
        }
        const vec3 d = root->GetWorldPosition() - centre;
        // The squared distance is enough for a comparison and saves the root: offsets of 3, 4, 0
        // give 25, which ranks just as 5 would.
        const float distance = d.x * d.x + d.y * d.y + d.z * d.z;
        // The first root is taken whatever its distance. After that a root must be strictly
        // nearer, so of two equally near ones the earlier child stays.
        if (!nearest || distance < best) {
            nearest = root;
            best = distance;
        }
    }
    if (!nearest)
        qCWarning(lcModel, "Garment record: the avatar node holds no avatar root; the pose is not written");
    return nearest;
}

// Without an installed avatar, its container or an avatar root, the function returns before it
// inserts anything, so the record then has no "mapPose" key at all, as opposed to an empty one.
void SavePose(KqVariantMap& map)
{
    Avatar* avatar = Avatar::GetInstalled();
    Transformer3D* container = avatar ? avatar->GetAvatarContainer() : nullptr;
    if (!container)
        return;
    AvatarRoot* root = FindNearestAvatarRoot(*container);
    if (!root)
        return;
    KqVariantMap pose;
    root->WritePoseRecord(pose);
    InsertMap(map, "mapPose", pose);
}

// The patterns of the list as the pieces their anchors name.
std::set<const IPatternPiece*> PiecesOf(const PatternList& patterns)
{
    std::set<const IPatternPiece*> pieces;
    for (size_t i = 0; i < patterns.size(); ++i) {
        if (const IPatternPiece* piece = patterns.GetPatternPiece(i))
            pieces.insert(piece);
    }
    return pieces;
}

// One sewing area on a listed piece is enough. A button without sewing areas gives false, so a
// true answer also means that the list of areas is not empty.
bool IsAnchoredOnAny(const ButtonBase& button, const std::set<const IPatternPiece*>& pieces)
{
    for (const ButtonSewingArea& area : button.GetSewingAreas()) {
        if (pieces.count(area.center.GetPattern()) != 0)
            return true;
    }
    return false;
}

} // namespace

// Writes the patterns in list order and, as a side effect, appends their button heads and holes to
// the save-time registries. It does not clear these, so a caller that goes on to write button
// arbiters must empty them first, as SaveGarmentRecord does. The copy flag is handed on to the
// pattern records.
void PatternEditor::SavePatternList(const PatternList& patterns, KqVariantMap& map, bool copy)
{
    Library* library = Library::GetInstance();
    const PieceWriteStores stores = PieceWriteStores::OfLibrary(*library);
    KqVariantArray list;
    for (Shape2D* shape : patterns) {
        auto* pattern = dynamic_cast<Pattern*>(shape);
        if (!pattern)
            continue;
        KqVariantMap entry;
        KqVariantMapInsert(entry, "uiPatternKind", KqVariantFromUInt(PatternKind(*pattern)));
        WritePatternClassCodes(entry, *pattern);
        pattern->SaveRecord(entry, copy, stores);
        list.push_back(KqVariantFromMap(entry));
        // The head is registered after its record is written, in the order of the list. With heads
        // at patterns 2 and 5, an arbiter names them as 0 and 1.
        if (pattern->IsButtonHeadPattern())
            savedButtonHeads.push_back(pattern);
        // The holes the pattern record wrote, in its order: the arbiters
        // name them by position here.
        for (PrintTexture* print : pattern->listPrintTexture) {
            if (print && print->IsButtonHole() && AreButtonHolesWritten())
                savedButtonHoles.push_back(print);
        }
    }
    InsertList(map, "listPattern", list);
    // The size names follow the patterns, and the current size is stored as a number next to them.
    KqVariantArray sizes;
    for (const QString& name : patterns.GetSizeNames()) {
        KqVariantMap entry;
        SetValueMapString(entry, "qsName", name);
        sizes.push_back(KqVariantFromMap(entry));
    }
    InsertList(map, "listSizeName", sizes);
    KqVariantMapInsert(map, "uiCurrentSizeIndex", KqVariantFromUInt(patterns.GetCurrentSizeIndex()));
}

// Brings seam groups, numbering and attached items up to date before a full write. The garment and
// simulation forms both call it before their pattern list, since the records name patterns by self
// index and would otherwise carry stale numbers.
void PatternEditor::PrepareGarmentWrite()
{
    // Aligns groups whose twins drifted slightly; the answers are not kept.
    for (SeamLinePairGroup* group : GetSeamLinePairGroups()) {
        if (group && !group->SyncWithTwin())
            break;
    }
    SetSynchronizedPosition(curStackPos);
    UpdateChildIndices(0);
    GetPatterns().RenumberSelfIndex();
    // The version -1 stands for a write instead of a file being read, and false leaves the button
    // meshes as they are.
    UpdateAttachedItems(-1, GetPatterns(), false);
}

// Writes what follows the pattern list in the garment and simulation forms. The full form adds the
// pattern blocks, tack line pairs, button arbiters, measures, rule tables, cut lines and pose, and
// gives pipings and zippers their longer entries. SavePatternList must have run on the same editor
// first, because the arbiters look their heads and holes up in the registries it fills.
void PatternEditor::SaveSharedGarmentEntries(KqVariantMap& map, bool garmentForm)
{
    // The whole pattern list of the editor serves as the base for the index fields, so the pattern
    // list in the record must come from this same list.
    const PatternList& patterns = GetPatterns();
    const ClothItems& items = *this;
    const PieceWriteStores stores = PieceWriteStores::OfLibrary(*Library::GetInstance());

    KqVariantMap groups;
    GetSeamLinePairGroups().Save(groups);
    InsertMap(map, "mapSeamLinePairGroup", groups);
    if (garmentForm) {
        KqVariantMap blocks;
        GetPatternBlocks().SaveManagerRecord(blocks, true);
        InsertMap(map, "mapPatternBlockManager", blocks);
    }
    KqVariantArray subLayers;
    for (const SubLayer& layer : GetSubLayers()) {
        KqVariantMap entry;
        SaveSubLayerRecord(layer, patterns, entry);
        subLayers.push_back(KqVariantFromMap(entry));
    }
    InsertList(map, "listSubLayer", subLayers);
    InsertList(map, "listPiping", BuildList(items.GetKindItems<Piping>(), [&](Piping& piping, KqVariantMap& entry) {
                   SavePipingRecord(piping, patterns, garmentForm, entry);
               }));
    InsertList(map, "listZipper", BuildList(items.GetKindItems<Zipper>(), [&](Zipper& zipper, KqVariantMap& entry) {
                   SaveZipper(zipper, stores.fabrics, garmentForm, entry);
               }));
    KqVariantArray bastings;
    SaveBastingList(GetBastings(), bastings);
    InsertList(map, "listBasting", bastings);
    if (garmentForm) {
        InsertList(map, "listTackLine", BuildList(GetTackLinePairs(), SaveTackLinePair));
    }
    InsertList(map, "listTrimObject",
               BuildList(items.GetKindItems<TrimObject>(),
                         [](TrimObject& trim, KqVariantMap& entry) { trim.Save(entry, false); }));
    // Left out of the simulation form, where the registries are filled but not read.
    if (garmentForm)
        InsertList(map, "listButtonArbiter",
                   SaveButtonArbiterRecords(items.GetKindItems<ButtonArbiter>(), savedButtonHeads, savedButtonHoles));
    KqVariantMapInsert(map, "v2UVGuideBoxMin", KqVariantFromVec2(uvGuideBox.GetMin()));
    KqVariantMapInsert(map, "v2UVGuideBoxMax", KqVariantFromVec2(uvGuideBox.GetMax()));
    KqVariantMapInsert(map, "bUVGuideLock", KqVariantFromBool(uvGuideLock));
    if (garmentForm) {
        InsertList(map, "list3DGarmentMeasure", BuildList(GetGarmentMeasures(), SaveMeasure));
        // Without a table the key is left out.
        if (!gradingRuleTables.empty())
            InsertList(
                map, "listRuleTables",
                BuildList(gradingRuleTables, [](GradingRuleTable& table, KqVariantMap& entry) { table.Save(entry); }));
        SaveCutLines(GetCutLineShapes(), map);
    }
    // Unlike pipings and zippers, bindings pass true instead of the form flag, so their segments
    // are written in both forms.
    InsertList(map, "listBinding", BuildList(items.GetKindItems<Binding>(), [&](Binding& binding, KqVariantMap& entry) {
                   SaveBinding(binding, patterns, GetSeamLinePairGroups(), true, entry);
               }));
    if (garmentForm)
        SavePose(map);
}

bool PatternEditor::SaveGarmentRecord(KqVariantMap& map)
{
    PrepareGarmentWrite();
    // Both registries are emptied here because the clipboard and simulation writes append to them
    // too. Entries left from such a write would shift the positions that the arbiters store.
    savedButtonHeads.clear();
    savedButtonHoles.clear();
    KqVariantMap patterns;
    // Must come before the shared entries, which read the registries filled here.
    SavePatternList(GetPatterns(), patterns, false);
    InsertMap(map, "mapPatternList", patterns);
    SaveSharedGarmentEntries(map, true);
    return true;
}

// Writes the selected patterns with the seam groups and sub-layers that lie among them. It changes
// the self index of the live patterns for the time of the write and sets it back at the end, so no
// path may leave the method in between.
void PatternEditor::SaveCopyRecord(KqVariantMap& map)
{
    UpdateChildIndices(0);
    UpdateAttachedItems(-1, GetPatterns(), false);

    PatternList copied;
    for (Shape2D* shape : GetPatterns()) {
        // A pattern is copied when it is wholly selected, of a copyable kind and not curved. The
        // order of the garment is kept.
        if (shape && shape->IsWhollySelected(true) && IsCopyablePattern(shape) && !shape->IsCurvedPattern())
            copied.push_back(shape);
    }
    // The records inside name patterns by their self index: while the copy
    // is written it is their position among the copied patterns.
    copied.RenumberSelfIndex();
    KqVariantMap patternMap;
    SavePatternList(copied, patternMap, true);
    InsertMap(map, "mapPatternList", patternMap);

    const auto onCopied = [&copied](const SeamLine& line) { return copied.Contains(line.GetPattern()); };
    SeamLinePairGroupList groups(false);
    for (SeamLinePairGroup* group : GetSeamLinePairGroups()) {
        if (!group)
            continue;
        for (SeamLinePair* pair : group->GetSeamLinePairs()) {
            // A pair counts when both of its sides lie on copied patterns. One such pair brings in
            // its whole group, and the break keeps a group with several of them from being listed
            // twice.
            if (pair && onCopied(pair->GetSide(0)) && onCopied(pair->GetSide(1))) {
                groups.push_back(group);
                break;
            }
        }
    }
    KqVariantMap groupMap;
    groups.Save(groupMap);
    InsertMap(map, "mapSeamLinePairGroup", groupMap);

    KqVariantArray subLayers;
    for (const SubLayer& layer : GetSubLayers()) {
        kqAssertWithMessage(layer.GetMainPattern() && layer.GetSubPattern(), kSource, __LINE__,
                            QStringLiteral("a sub-layer without its main or its sub pattern"));
        // Both patterns must be in the copy, since the entry names them by position there and a
        // missing one would have none.
        if (!copied.Contains(layer.GetMainPattern()) || !copied.Contains(layer.GetSubPattern()))
            continue;
        KqVariantMap entry;
        // The copied list is passed instead of the garment's, so the indices fit the pattern list
        // of this record.
        SaveSubLayerRecord(layer, copied, entry);
        subLayers.push_back(KqVariantFromMap(entry));
    }
    InsertList(map, "listSubLayer", subLayers);
    // Gives the garment its own numbering back. If patterns 1 and 3 of five were copied, they were
    // 0 and 1 while the record was written and become 1 and 3 again here.
    GetPatterns().RenumberSelfIndex();
}

// Writes the fabrics of the source's patterns and its reduced editor map; with a null source the
// editor writes itself. The preparation, patterns and shared entries all run on the source, so the
// registries that get filled are the source's too.
bool PatternEditor::SaveSimulationRecord(KqVariantMap& map, PatternEditor* source)
{
    if (!source)
        source = this;
    Library* library = Library::GetInstance();
    // The simulation takes no texture images.
    library->WriteMaterialTextureList(false);
    KqVariantMapInsert(map, "uiVersion", KqVariantFromUInt(kRecordVersion));
    KqVariantArray fabrics;
    library->SavePatternFabricList(source->GetPatterns(), fabrics);
    InsertList(map, "listFabric", fabrics);
    source->PrepareGarmentWrite();
    KqVariantMap editorMap;
    KqVariantMap patterns;
    source->SavePatternList(source->GetPatterns(), patterns, true);
    InsertMap(editorMap, "mapPatternList", patterns);
    source->SaveSharedGarmentEntries(editorMap, false);
    InsertMap(map, "mapPatternEditor", editorMap);
    // Turns the texture images back on for later writes. The setting belongs to the shared
    // library, so an early return added above would leave it off for other records as well.
    library->WriteMaterialTextureList(true);
    return true;
}

// Moves tacks and buttons along with the patterns they are anchored on. A negative version means
// that a record is about to be written; otherwise the work ends after the buttons. The pattern
// list limits just the buttons, while the tacks are all anchored again.
void PatternEditor::UpdateAttachedItems(int version, const PatternList& patterns, bool buttonMeshes)
{
    for (Basting* tack : GetBastings()) {
        if (tack)
            tack->Reanchor();
    }
    for (TackLinePair* pair : GetTackLinePairs()) {
        if (!pair)
            continue;
        for (Basting* tack : pair->GetBastingList()) {
            if (tack)
                tack->Reanchor();
        }
    }
    UpdateButtons(version, patterns, buttonMeshes);
    if (version >= 0)
        return;
    // The 3D tools 39 to 43 pick by the garment's triangle numbers, which a
    // write must see current.
    const EditModeWindowHooks& hooks = GetEditModeWindowHooks();
    // Without a hook the mode is -1, which lies outside the tool range, so the mesh indices are
    // not rebuilt.
    const int mode3D = hooks.get3DEditMode ? hooks.get3DEditMode() : -1;
    if (mode3D >= Tool3DDrawCutLineOnPattern && mode3D <= Tool3DEditCutLineOnSeam)
        RebuildPatternMeshIndices();
}

// Sets heads and holes again on their anchors, then refastens the arbiters and, when asked or for
// an old version, lays the style meshes again. Buttons anchored on none of the given patterns keep
// their place.
void PatternEditor::UpdateButtons(int version, const PatternList& patterns, bool buttonMeshes)
{
    const std::set<const IPatternPiece*> pieces = PiecesOf(patterns);
    std::vector<Pattern*> heads;
    CollectButtonHeads(heads);
    for (Pattern* pattern : heads) {
        auto* head = dynamic_cast<ButtonHead*>(pattern);
        if (!head || !IsAnchoredOnAny(*head, pieces))
            continue;
        head->CollapseBoundsToAnchor();
        head->UpdateAnchorMeasures();
        if (head->IsAnchoredOnLine()) {
            // Reading the first area needs no check for an empty list, because a head without
            // areas was skipped above. Further sewing areas play no part in the placement.
            ParametricPoint anchor = head->GetSewingAreas().front().center;
            mat4 placement;
            // When no placement can be computed, the head keeps the transform it had.
            if (head->ComputePlacement(placement, 0, anchor))
                head->SetTransformMatrix(placement);
        }
    }
    std::vector<PrintTexture*> holes;
    ClothItems::CollectButtonHoles(holes);
    for (PrintTexture* print : holes) {
        auto* hole = dynamic_cast<ButtonHole*>(print);
        const ParametricPoint* anchor = hole ? hole->GetParametricPoint() : nullptr;
        if (!anchor || pieces.count(anchor->GetPattern()) == 0)
            continue;
        hole->CollapseBoundsToAnchor();
        hole->UpdateMeasures();
    }
    // Comes after both loops, so that the arbiters are fastened to heads and holes that have
    // already been updated.
    RefastenButtonArbiters();
    // The cast makes a negative version very large: -1 becomes 4294967295, which is above 254, so
    // a write stops here unless meshes are asked for. Version 254 goes on to the meshes even
    // without the flag, and 255 stops.
    if (static_cast<unsigned int>(version) > kLastOldButtonVersion && !buttonMeshes)
        return;
    const PatternList& own = GetPatterns();
    // The sizes are compared first because std::equal reads as many items from the own list as the
    // given list has, and would run past the end of a shorter one.
    const bool ownList = patterns.size() == own.size() && std::equal(patterns.begin(), patterns.end(), own.begin());
    kqAssertWithMessage(ownList, kSource, __LINE__,
                        QStringLiteral("button meshes are laid again only over the editor's own patterns"));
    if (!ownList)
        return;
    // Runs over all collected heads, including those that the first loop skipped, which is why the
    // list given must be the editor's own.
    for (Pattern* head : heads)
        head->ApplyStyleMesh(nullptr);
}

} // namespace Quilvane
