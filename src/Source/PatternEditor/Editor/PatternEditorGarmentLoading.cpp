// Reading a garment map into the editor, as an open or as "Add Garment".
// Stored positions of patterns and seam groups count in the file's lists;
// the items read are appended after the editor's, so every reader gets the
// editor's counts as bases. The inner layouts read here for items without a
// record of their own are those the garment record writes.

#include <algorithm>
#include <cmath>
#include <list>
#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QtGlobal>

#include "Simulation/Base/KqVariantMap.h"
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
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/ValueMapLists.h"
#include "Source/Common/ValueMapText.h"
#include "Source/DXF/GradingRuleTable.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/GrainLineStoreDeferral.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/Symmetry.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Garment/Coordination.h"
#include "Source/PatternEditor/Garment/DXFImportOption.h"
#include "Source/PatternEditor/Garment/GarmentInfoData.h"
#include "Source/PatternEditor/Garment/GarmentInfoTexts.h"
#include "Source/PatternEditor/Garment/GarmentMeasure.h"
#include "Source/PatternEditor/Garment/GarmentPatternClass.h"
#include "Source/PatternEditor/Garment/GarmentReadState.h"
#include "Source/PatternEditor/Garment/GarmentRecordKinds.h"
#include "Source/PatternEditor/Garment/HierarchyDeposit.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/Basting.h"
#include "Source/PatternEditor/Sewing/SeamLine.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/TackLinePair.h"
#include "Source/PatternEditor/Sewing/TackRecords.h"
#include "Source/PatternEditor/Shape/CutLineShape.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/PuckeringPropertyLibrary.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"
#include "Source/PatternEditor/UnRe/UnReChangePatternAndRelatedToPattern.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"

namespace Quilvane {

namespace {

// The styles the library held before a read appended the new ones.
template <class Style>
std::vector<Style*> StylesBefore(const ElementPointerLibrary<Style>* store, const std::vector<Style*>& added)
{
    // By the time this is called the store already holds the read's styles, so the earlier ones
    // are found by leaving out those in the added list. A store of A, B, C with C added gives A,
    // B, in the store's order.
    std::vector<Style*> before;
    // A missing store counts as one that held nothing before the read.
    if (store == nullptr)
        return before;
    for (Style* style : *store) {
        if (std::find(added.begin(), added.end(), style) == added.end())
            before.push_back(style);
    }
    return before;
}

// The place name handed to the assertion macro together with the line number.
constexpr const char* kSource = "Source/PatternEditor/PatternEditorGarmentLoading";

// "enType" of the measures that are read; other kinds are skipped.
constexpr int kLastLinearDistanceMeasure = 3;
// Together with the limit above, types 0 to 3 and 5 pass the filter in LoadGarmentRecord; 4, 6 and
// higher are skipped.
constexpr int kRoundMeasureGroup = 5;

// The pattern at a stored position shifted by the base; null (with a log
// line) for a position that names no pattern of the list.
Pattern* StoredPattern(const PatternList& patterns, unsigned int base, unsigned int stored, const char* what)
{
    // The sum is taken in 64 bits so that it cannot wrap: base 10 with a stored 4294967295 lands
    // far past the end of the list instead of on pattern 9.
    const unsigned long long index = static_cast<unsigned long long>(base) + stored;
    // The cast also gives null for a shape in the list that is not a Pattern, so that case is
    // logged and refused like a position past the end.
    Pattern* pattern = index < patterns.size() ? dynamic_cast<Pattern*>(patterns[index]) : nullptr;
    if (!pattern)
        qCWarning(lcModel, "Garment record: %s names pattern %u, which the file does not hold", what, stored);
    return pattern;
}

// Collects the positions of the map's entries in their stored order. An entry without a readable
// position, or with a NaN or infinite coordinate, leaves no point behind.
std::vector<vec3> ReadPointList(const KqVariantMap& map, const char* key)
{
    std::vector<vec3> points;
    for (const KqVariantMap& entry : ReadMapList(map, key)) {
        vec3 point(0.0f, 0.0f, 0.0f);
        if (KqVariantMapGetVec3(entry, "v3Position", point) && std::isfinite(point.x) && std::isfinite(point.y) &&
            std::isfinite(point.z))
            points.push_back(point);
    }
    return points;
}

// Fills the base part that elements share from its nested map. Without that map the element keeps
// the values it was constructed with, so a caller need not check for it.
void LoadElementRecord(const KqVariantMap& map, Element& element)
{
    KqVariantMap record;
    if (KqVariantMapGetMap(map, "mapElement", record))
        element.Load(record);
}

// Rebuilds cut lines from one point list shared by all shapes of the map; each line stores indices
// into that list, not coordinates. The shapes are appended, so those already in the output list
// stay.
void LoadCutLines(const KqVariantMap& map, CutLineShapeList& out)
{
    // Leaving here spares reading the shared points when no shape could refer to them.
    if (!KqVariantMapContains(map, "listCutLineShape"))
        return;
    const std::vector<vec3> points = ReadPointList(map, "listCutLinePoint");
    for (const KqVariantMap& entry : ReadMapList(map, "listCutLineShape")) {
        // The shape stays owned here while its lines are read and passes to the raw pointer list
        // only at the end of the round.
        auto shape = std::make_unique<CutLineShape>();
        LoadElementRecord(entry, *shape);
        bool onAvatar = false;
        // The flag changes nothing in how the shape is read; it only leaves a trace in the log
        // that the line was moved to the cloth.
        if (KqVariantMapGetBool(entry, "bOnAvatar", onAvatar) && onAvatar)
            qCWarning(lcModel, "Garment record: a cut line drawn on an avatar is read onto the cloth");
        for (const KqVariantMap& lineMap : ReadMapList(entry, "listLine")) {
            std::vector<uint32_t> indices;
            KqVariantMapGetArrayOf(lineMap, "arrPointIndex", indices);
            CutLineShape::Polyline line;
            KqVariantMapGetBool(lineMap, "bClosed", line.bClosed);
            for (uint32_t index : indices) {
                // An index past the points is passed over and the line keeps the rest: with 5
                // points, the indices 0, 2, 9 give a line through points 0 and 2.
                if (index < points.size())
                    line.points.push_back(points[index]);
            }
            shape->GetLines().push_back(std::move(line));
        }
        out.push_back(shape.release());
    }
}

template <class T>
std::vector<Shape2D*> AsShapes(const std::vector<T*>& items)
{
    return std::vector<Shape2D*>(items.begin(), items.end());
}

// A stored index that may be -1 for "none"; null for none or one that
// names no pattern.
Pattern* OptionalStoredPattern(const PatternList& patterns, unsigned int base, int stored, const char* what)
{
    // Minus one is a legitimate "none" and gives null silently; only a non-negative position that
    // finds no pattern reaches the log. The test also keeps a negative number from turning into a
    // huge unsigned one.
    return stored < 0 ? nullptr : StoredPattern(patterns, base, static_cast<unsigned int>(stored), what);
}

// A finite positive size from the entry; the default otherwise.
float ReadSize(const KqVariantMap& map, const char* key, float fallback)
{
    // The read and the range test are separate conditions because a stored 0, a negative number or
    // NaN is read successfully and must still give way to the fallback.
    float value = fallback;
    if (KqVariantMapGetFloat(map, key, value) && std::isfinite(value) && value > 0.0f)
        return value;
    return fallback;
}

// Starts from a default piping and replaces just what the record holds, so the result is never
// null. A piping whose pattern is absent or not found is returned all the same, with a null
// pattern.
std::unique_ptr<Piping> LoadPiping(const KqVariantMap& map, const PatternList& patterns, unsigned int patternBase)
{
    auto piping = std::make_unique<Piping>();
    // The start value of -1 makes an entry without the key read as "no pattern".
    int stored = -1;
    KqVariantMapGetInt(map, "iPatternIndex", stored);
    piping->SetPattern(OptionalStoredPattern(patterns, patternBase, stored, "a piping"));
    int kind = 0;
    if (KqVariantMapGetInt(map, "iPipingKind", kind))
        piping->SetKind(kind);
    // The piping's own default serves as the fallback, so an unusable stored size leaves it
    // unchanged.
    piping->SetResolution(ReadSize(map, "fResolution", piping->GetResolution()));
    piping->SetDiameter(ReadSize(map, "fDiameter", piping->GetDiameter()));
    bool usable = piping->IsUsable();
    if (KqVariantMapGetBool(map, "bUsable", usable))
        piping->SetUsable(usable);
    return piping;
}

// Builds a zipper from its record, or returns null when the record lists its sides and they cannot
// be loaded; the caller then adds nothing. A fabric that cannot be found is milder: it is logged
// and the zipper keeps the fabric it was constructed with.
std::unique_ptr<Zipper> LoadZipper(const KqVariantMap& map, const QString& folder, int version, int fabricBase,
                                   unsigned int patternBase, unsigned int groupBase)
{
    auto zipper = std::make_unique<Zipper>();
    const FabricLibrary& fabrics = Library::GetInstance()->GetFabrics();
    int stored = -1;
    if (KqVariantMapGetInt(map, "iFabricIndex", stored) && stored >= 0) {
        // Stored fabric positions count within the file's list. With a base of 4, the file's
        // fabric 2 is the library's fabric 6, which is why the fabric list has to be loaded before
        // any zipper.
        const long long index = static_cast<long long>(fabricBase) + stored;
        if (index < static_cast<long long>(fabrics.size()))
            zipper->SetFabric(fabrics[static_cast<size_t>(index)]);
        else
            qCWarning(lcModel, "Garment record: a zipper names fabric %d, which the file does not hold", stored);
    }
    // A record with its sides must name them rightly, or the zipper goes.
    if (KqVariantMapContains(map, "listzipperTeeth") && !zipper->Load(map, version, patternBase, groupBase, folder))
        return nullptr;
    bool usable = zipper->AreTapesUsable();
    if (KqVariantMapGetBool(map, "bTapesUsable", usable))
        zipper->SetTapesArranged(usable);
    KqVariantMap materials;
    if (KqVariantMapGetMap(map, "mapSliderMaterials", materials))
        zipper->GetSliderMaterials().Load(materials, folder, version, false, false);
    if (KqVariantMapGetMap(map, "mapPullerMaterials", materials))
        zipper->GetPullerMaterials().Load(materials, folder, version, false, false);
    return zipper;
}

// Like a piping, a binding starts from its defaults and is never null. The flag and the number are
// shared between the keys below, which works because each setter runs only after its own key was
// read.
std::unique_ptr<Binding> LoadBinding(const KqVariantMap& map)
{
    auto binding = std::make_unique<Binding>();
    LoadElementRecord(map, *binding);
    binding->SetResolution(ReadSize(map, "fResolution", binding->GetResolution()));
    binding->SetWidth(ReadSize(map, "fWidth", binding->GetWidth()));
    bool flag = false;
    if (KqVariantMapGetBool(map, "bArrangement", flag))
        binding->SetArrangement(flag);
    if (KqVariantMapGetBool(map, "bTurned", flag))
        binding->SetTurned(flag);
    if (KqVariantMapGetBool(map, "bHidden", flag))
        binding->SetHidden(flag);
    if (KqVariantMapGetBool(map, "bUsable", flag))
        binding->SetUsable(flag);
    int value = 0;
    if (KqVariantMapGetInt(map, "iFoldStrength", value))
        binding->SetFoldStrength(value);
    if (KqVariantMapGetInt(map, "iFoldAngle", value))
        binding->SetFoldAngle(value);
    // A segment is rebuilt from the binding's lines by the trim builder;
    // the record's segments only say where they were.
    if (!ReadMapList(map, "listBindingSegment").empty())
        qCWarning(lcModel, "Garment record: binding %s is read without its segments",
                  qUtf8Printable(binding->GetName()));
    return binding;
}

// The arbiter of the entry when its positions name a head with a head style
// and a hole with a hole style among those the pattern list brought; null
// otherwise.
std::unique_ptr<ButtonArbiter> LoadButtonArbiter(const KqVariantMap& map, const std::vector<Pattern*>& heads,
                                                 const std::vector<PrintTexture*>& holes)
{
    // Load resolves the stored positions against the two lists, so the check for a styled pair can
    // only follow it. On either refusal the arbiter is freed on return and nothing refers to it.
    auto arbiter = std::make_unique<ButtonArbiter>();
    if (!arbiter->Load(map, heads, holes)) {
        qCWarning(lcModel, "Garment record: a button arbiter naming no button or buttonhole of the garment is dropped");
        return nullptr;
    }
    if (!arbiter->HasStyledPair()) {
        qCWarning(lcModel, "Garment record: a button arbiter without a styled head and hole is dropped");
        return nullptr;
    }
    return arbiter;
}

// Appends the styles to the list, each with one more reference.
template <class Style>
void AppendHeldStyles(const std::vector<Style*>& styles, std::vector<Style*>& list, std::list<HeldElement>& holds)
{
    // Null styles are skipped before either container grows, so each pointer put in the list has
    // its own holder. The holders live in a std::list, where an element keeps its address as more
    // are appended; ReleaseOpenedStyles lets them go together.
    for (Style* style : styles) {
        if (!style)
            continue;
        holds.emplace_back().Set(style);
        list.push_back(style);
    }
}

} // namespace

// Reads the record in the order its references demand: library lists first, since patterns name
// fabrics and button styles by position; then the patterns; then seam groups, blocks and trims,
// which name patterns; then the arbiters, which name buttons and holes. Only when all items are in
// place, and buttons without an anchor are out, is the read recorded and the document refreshed.
void PatternEditor::LoadGarmentRecord(const KqVariantMap& garment, const QString& path, int version,
                                      const DXFImportOption& options, UnReMultipleOperations* parent)
{
    // The check comes before anything is changed, so a request with another load kind leaves the
    // editor as it was.
    kqAssert(options.loadKind == 0, kSource, __LINE__);
    if (options.loadKind != 0)
        return;
    Library* library = Library::GetInstance();
    const bool add = options.add;
    // The folder handed to the readers is derived from the options' file path, not from the path
    // argument. With no file path it stays empty.
    const QString folder = options.filePath.isEmpty() ? QString() : GetFileDirectory(options.filePath);
    Q_UNUSED(path);

    // The state carries what the steps share: the bases, the new styles and fabrics, the snapshot
    // and the problem flag. It has to be made before the first item is appended, or the bases
    // would count the file's own items. With 12 patterns in the editor, the file's pattern 3
    // becomes pattern 15.
    GarmentReadState state(*this, add);
    PrepareGarmentRead(state);
    const unsigned int patternBase = state.patternBase;
    const unsigned int groupBase = state.groupBase;
    // Taken now for the same reason as the other bases: the block record read further down appends
    // to this very list.
    const int blockBase = static_cast<int>(GetPatternBlocks().GetBlocks().size());

    // Garment-level keys. An added garment's information is read and
    // dropped: the open garment keeps its own.
    KqVariantMap info;
    if (KqVariantMapGetMap(garment, "mapGarmentDescriptionInfo", info)) {
        GarmentInfoTexts scratch;
        (add ? scratch : *garmentInfoTexts).Load(info);
    }
    if (KqVariantMapGetMap(garment, "mapGarmentInformation", info)) {
        GarmentInfoData scratch;
        (add ? scratch : *garmentInfoData).Load(info);
    }
    KqVariantMap colorways;
    // The colourway index returned by the load is only kept here; FinishGarmentRead makes it
    // current once the fabrics and patterns with their colourway entries exist.
    if (!add && KqVariantMapGetMap(garment, "mapColorWay", colorways)) {
        state.colorwayIndex = library->GetColorwaysRef().Load(colorways);
        // A file's empty list must not leave the fabrics and patterns read
        // next without an entry for the first colourway.
        library->EnsureFirstColorway();
    }
    // These are references into the state, so what the library appends here is seen later by
    // RecordGarmentRead without being handed over again.
    FabricLibrary& newFabrics = state.newFabrics;
    int& fabricBase = state.fabricBase;
    // One array per list: reading an empty list leaves the array as it was,
    // so a shared one would hand the entries of the list before it on.
    KqVariantArray fabricList;
    // Comes before the patterns and zippers because both add the fabric base to the positions they
    // store.
    if (KqVariantMapGetList(garment, "listFabric", fabricList))
        library->LoadFabricList(fabricList, folder, version, newFabrics, add, fabricBase);
    // Placed between the fabric list and the patterns so that a file without fabrics still has one
    // in the library when its patterns are read.
    EnsureCurrentFabric();
    std::vector<TopStitchStyleProperty*>& newTopStitchStyles = state.newTopStitchStyles;
    KqVariantArray topStitchList;
    if (KqVariantMapGetList(garment, "listTopStitchStyleProperty", topStitchList))
        library->LoadTopStitchStyleList(topStitchList, folder, version, newTopStitchStyles, add);
    std::vector<PuckeringProperty*>& newPuckeringStyles = state.newPuckeringStyles;
    KqVariantArray puckeringList;
    if (KqVariantMapGetList(garment, "listPuckeringProperty", puckeringList))
        library->LoadPuckeringStyleList(puckeringList, folder, version, newPuckeringStyles, add);
    // The button styles: from their maps when the record has them, else from
    // their packages; buttons name them from where the record's style 0
    // landed.
    int buttonStyleBase = 0;
    int buttonHoleStyleBase = 0;
    std::vector<ButtonHeadStyle*> newButtonStyles;
    std::vector<ButtonHoleStyle*> newButtonHoleStyles;
    KqVariantArray buttonStyleMaps;
    KqVariantArray buttonStylePackages;
    // The packages are fetched first because both branches need them: the loader of the maps takes
    // them as a second source. When both keys exist the maps decide; with neither, the base stays
    // 0 and no style is added.
    const bool hasButtonStylePackages = KqVariantMapGetList(garment, "listButtonHeadStyle", buttonStylePackages);
    if (KqVariantMapGetList(garment, "listButtonHeadStyleMap", buttonStyleMaps))
        library->LoadButtonStylesFromMaps(buttonStyleMaps, buttonStylePackages, folder, version, newButtonStyles,
                                          buttonStyleBase, add);
    else if (hasButtonStylePackages)
        library->LoadButtonStylesFromPackages(buttonStylePackages, folder, version, newButtonStyles, buttonStyleBase,
                                              add);
    KqVariantArray buttonHoleStylePackages;
    if (KqVariantMapGetList(garment, "listButtonHoleStyle", buttonHoleStylePackages))
        library->LoadButtonHoleStylesFromPackages(buttonHoleStylePackages, folder, version, newButtonHoleStyles,
                                                  buttonHoleStyleBase, add);
    // Buttons and buttonholes are gathered in the order the pattern list brings them, since the
    // arbiters name them by their place in these two lists.
    std::vector<Pattern*>& loadedHeads = state.loadedHeads;
    std::vector<PrintTexture*>& loadedHoles = state.loadedHoles;
    std::vector<ButtonArbiter*>& readArbiters = state.readArbiters;
    // Raised by the seam group load when the file's symmetry does not hold together;
    // FinishGarmentRead then tells the user and unlinks the symmetries.
    bool& symmetryProblem = state.symmetryProblem;
    KqVariantMap editorMap;
    if (KqVariantMapGetMap(garment, "mapPatternEditor", editorMap)) {
        bool hdMode = false;
        // The mode is a key of the garment itself, not of the editor map, and counts as off when
        // absent. Both the patterns and the blocks are read with it.
        KqVariantMapGetBool(garment, "bSavedInHDGarmentMode", hdMode);

        KqVariantMap patternMap;
        if (KqVariantMapGetMap(editorMap, "mapPatternList", patternMap)) {
            // The colourways' grain lines are stored once, after the last
            // pattern, rather than at each pattern's fabric piece.
            const GrainLineStoreDeferral grainLineStore;
            // One set of options serves all entries: the offsets turn the file's positions into
            // the editor's and do not change while the loop appends patterns.
            PatternRecordOptions recordOptions;
            recordOptions.folder = folder;
            recordOptions.patternIndexOffset = static_cast<int>(patternBase);
            recordOptions.fabricIndexOffset = static_cast<unsigned int>(fabricBase);
            recordOptions.hdGarmentMode = hdMode;
            recordOptions.buttonHeadStyleOffset = buttonStyleBase;
            recordOptions.buttonHoleStyleOffset = buttonHoleStyleBase;
            for (const KqVariantMap& entry : ReadMapList(patternMap, "listPattern")) {
                // Every entry becomes a pattern, so that the positions the
                // other entries store keep naming the patterns they named.
                std::unique_ptr<Pattern> pattern = MakeRecordPattern(entry);
                if (!pattern->LoadRecord(entry, version, recordOptions))
                    qCWarning(lcModel, "Garment record: pattern %s was read in part",
                              qUtf8Printable(pattern->GetName()));
                // Ownership leaves the smart pointer here; the pattern belongs to the list and the
                // editor's children from now on, and the plain pointer serves the checks below.
                Pattern* added = pattern.release();
                GetPatterns().AddPattern(added, nullptr);
                AddChild(added);
                if (added->IsButtonHeadPattern())
                    loadedHeads.push_back(added);
                // Holes are numbered pattern by pattern and, within one, in print order: two holes
                // on the first pattern and one on the second take the places 0, 1 and 2.
                for (PrintTexture* print : added->listPrintTexture) {
                    if (print && print->IsButtonHole())
                        loadedHoles.push_back(print);
                }
            }
            // Size names and the current size belong to the open garment, so an added file does
            // not touch them.
            if (!add) {
                std::vector<QString>& sizes = GetPatterns().GetSizeNames();
                // Cleared before the read, so a file without size names leaves none of the
                // previous document's behind.
                sizes.clear();
                for (const KqVariantMap& entry : ReadMapList(patternMap, "listSizeName")) {
                    QString name;
                    // A size without a name is still appended, as an empty text, because the
                    // current size is stored as a position in this list.
                    GetValueMapString(entry, "qsName", name);
                    sizes.push_back(name);
                }
                unsigned int sizeIndex = 0;
                if (KqVariantMapGetUInt(patternMap, "uiCurrentSizeIndex", sizeIndex))
                    GetPatterns().SetCurrentSizeIndex(sizeIndex);
            }
            // A button's or buttonhole's anchor may name a pattern written
            // after it.
            for (Pattern* head : loadedHeads) {
                // Done in a second pass over the collected buttons, when the whole pattern list
                // can be searched.
                if (auto* button = dynamic_cast<ButtonHead*>(head))
                    button->ResolveAnchors(GetPatterns());
            }
            for (PrintTexture* print : loadedHoles) {
                if (auto* hole = dynamic_cast<ButtonHole*>(print))
                    hole->ResolveAnchor(GetPatterns());
            }
        }

        KqVariantMap groupMap;
        // A seam group's sides lie on patterns, so the groups can be loaded only after the whole
        // pattern list. The stored positions of both patterns and groups are shifted by their
        // bases.
        if (KqVariantMapGetMap(editorMap, "mapSeamLinePairGroup", groupMap)) {
            GetSeamLinePairGroups().Load(groupMap, version, GetPatterns(), patternBase, groupBase, 0, folder, add,
                                         symmetryProblem);
            // The pairs are brought up to date for all groups at once, after the last one is
            // loaded.
            GetSeamLinePairGroups().UpdateAllPairs(true);
        }
        // Set even when the file has no groups, so the library's number matches the editor's list
        // in either case.
        library->SetSeamLinePairGroupCount(static_cast<int>(GetSeamLinePairGroups().size()));

        KqVariantMap blockMap;
        // Blocks are read only if the caller asks for them. Their options repeat the folder,
        // offsets and mode of the patterns, but leave the button style offsets at their defaults.
        if (options.blocks && KqVariantMapGetMap(editorMap, "mapPatternBlockManager", blockMap)) {
            PatternRecordOptions blockOptions;
            blockOptions.folder = folder;
            blockOptions.patternIndexOffset = static_cast<int>(patternBase);
            blockOptions.fabricIndexOffset = static_cast<unsigned int>(fabricBase);
            blockOptions.hdGarmentMode = hdMode;
            GetPatternBlocks().LoadManagerRecord(blockMap, options, version, this, static_cast<int>(patternBase),
                                                 blockBase, static_cast<int>(groupBase), blockOptions);
        }

        for (const KqVariantMap& entry : ReadMapList(editorMap, "listSubLayer")) {
            unsigned int mainIndex = 0;
            unsigned int subIndex = 0;
            bool direction = false;
            KqVariantMapGetUInt(entry, "uiMainPatternIndex", mainIndex);
            KqVariantMapGetUInt(entry, "uiSubPatternIndex", subIndex);
            KqVariantMapGetBool(entry, "bDirection", direction);
            Pattern* mainPattern = StoredPattern(GetPatterns(), patternBase, mainIndex, "a sub-layer");
            Pattern* subPattern = StoredPattern(GetPatterns(), patternBase, subIndex, "a sub-layer");
            // A sub-layer relates two patterns, so it is dropped when either is not found;
            // StoredPattern has then already logged which position failed.
            if (mainPattern && subPattern)
                GetSubLayers().emplace_back(mainPattern, subPattern, direction);
        }

        // The refresh needs the patterns, seam groups, blocks and sub-layers in place, and comes
        // before the pipings, bastings and trims that are laid on those patterns.
        RefreshReadPatterns(state);

        for (const KqVariantMap& entry : ReadMapList(editorMap, "listPiping"))
            GetKindItems<Piping>().push_back(LoadPiping(entry, GetPatterns(), patternBase).release());
        KqVariantArray bastingList;
        if (KqVariantMapGetList(editorMap, "listBasting", bastingList)) {
            for (std::unique_ptr<Basting>& basting : LoadBastingList(bastingList, version, GetPatterns(), patternBase))
                GetBastings().push_back(basting.release());
        }
        for (const KqVariantMap& entry : ReadMapList(editorMap, "listTackLine")) {
            // The bastings of a tack line go into the pair and not into the editor's own basting
            // list, which is filled separately above.
            auto pair = std::make_unique<TackLinePair>();
            bool flag = false;
            if (KqVariantMapGetBool(entry, "bValid", flag))
                pair->SetValid(flag);
            if (KqVariantMapGetBool(entry, "bShowBothLines", flag))
                pair->SetShowBothLines(flag);
            // A fresh array for each entry keeps a tack line without bastings from taking over
            // those of the entry before it.
            KqVariantArray tacks;
            KqVariantMapGetList(entry, "listBasting", tacks);
            for (std::unique_ptr<Basting>& basting : LoadBastingList(tacks, version, GetPatterns(), patternBase))
                pair->AddBasting(basting.release());
            pair->IncreaseUseCount();
            GetTackLinePairs().push_back(pair.release());
        }
        for (const KqVariantMap& entry : ReadMapList(editorMap, "listTrimObject")) {
            auto trim = std::make_unique<TrimObject>();
            // A trim that fails to load is freed at the end of the round and leaves no gap in the
            // list.
            if (trim->Load(entry, &GetPatterns(), static_cast<int>(patternBase), folder))
                GetKindItems<TrimObject>().push_back(trim.release());
        }
        for (const KqVariantMap& entry : ReadMapList(editorMap, "listZipper"))
            if (std::unique_ptr<Zipper> zipper = LoadZipper(entry, folder, version, fabricBase, patternBase, groupBase))
                GetKindItems<Zipper>().push_back(zipper.release());
        for (const KqVariantMap& entry : ReadMapList(editorMap, "listBinding"))
            GetKindItems<Binding>().push_back(LoadBinding(entry).release());
        for (const KqVariantMap& entry : ReadMapList(editorMap, "list3DGarmentMeasure")) {
            // The start value of -1 lets an entry without a type fall out through the same test as
            // an unknown one.
            int type = -1;
            if (!KqVariantMapGetInt(entry, "enType", type) || type < 0 ||
                (type > kLastLinearDistanceMeasure && type != kRoundMeasureGroup))
                continue;
            auto measure = std::make_unique<GarmentMeasure>();
            LoadElementRecord(entry, *measure);
            measure->GetPath() = ReadPointList(entry, "listPoint");
            // The type sets the default: a round measure is closed and the linear ones are open,
            // unless the record says otherwise. Without the key, type 5 gives a closed path and
            // type 2 an open one.
            bool flag = type == kRoundMeasureGroup;
            KqVariantMapGetBool(entry, "bClosed", flag);
            measure->SetClosed(flag);
            // The variable is reused, so it is first set to the measure's own state.
            flag = measure->IsShown();
            if (KqVariantMapGetBool(entry, "bShow", flag))
                measure->SetShown(flag);
            GetGarmentMeasures().push_back(measure.release());
        }
        for (const KqVariantMap& entry : ReadMapList(editorMap, "listButtonArbiter")) {
            if (std::unique_ptr<ButtonArbiter> arbiter = LoadButtonArbiter(entry, loadedHeads, loadedHoles)) {
                // Noted before the ownership moves to the editor's list. DropUnanchoredButtonHeads
                // uses these notes to tell arbiters made by this read, which it may delete, from
                // those that were there before.
                readArbiters.push_back(arbiter.get());
                GetKindItems<ButtonArbiter>().push_back(arbiter.release());
            }
        }

        vec2 corner;
        // Each corner falls back to the present one on its own: a file holding only the maximum
        // keeps the old minimum. Both are then set together.
        vec2 minimum = uvGuideBox.GetMin();
        vec2 maximum = uvGuideBox.GetMax();
        if (KqVariantMapGetVec2(editorMap, "v2UVGuideBoxMin", corner))
            minimum = corner;
        if (KqVariantMapGetVec2(editorMap, "v2UVGuideBoxMax", corner))
            maximum = corner;
        uvGuideBox.SetCorners(minimum, maximum);
        KqVariantMapGetBool(editorMap, "bUVGuideLock", uvGuideLock);
        LoadCutLines(editorMap, GetCutLineShapes());
        KqVariantMap pose;
        // The stored pose belongs to the open garment, so an added one brings none.
        if (!add && KqVariantMapGetMap(editorMap, "mapPose", pose))
            LoadPose(pose);
        for (const KqVariantMap& entry : ReadMapList(editorMap, "listRuleTables")) {
            auto* table = new GradingRuleTable();
            // The table is in the editor's list before it is filled, so it has its place there
            // whatever its record holds.
            gradingRuleTables.push_back(table);
            table->Load(entry);
        }

        // Has to follow the arbiters, since it removes those belonging to the buttons it takes
        // out, and to precede RecordGarmentRead, so that the record does not count these buttons
        // among the new items.
        DropUnanchoredButtonHeads(version, state);
    }

    // The style panels show what the lists read brought.
    library->RefreshTopStitchStylePanel();
    library->RefreshSecondLibraryList();
    // The items are recorded before the final refresh. Passing true has the record note the
    // symmetry partners of the added patterns.
    RecordGarmentRead(state, true, parent);
    FinishGarmentRead(state);
}

// Captures what the undo record of an added garment needs from before the read, then puts the
// editor into a neutral state. It must run before the first item is loaded, as the fabric list and
// the hierarchy are copied as they stand at this moment.
void PatternEditor::PrepareGarmentRead(GarmentReadState& state)
{
    Library* library = Library::GetInstance();
    // The selection has to be collected before the next step clears it. An open makes no undo
    // record, so it has nothing to remember.
    if (state.add)
        library->CollectSelectedElements(state.selectionBefore);
    library->ClearSelection();
    if (state.add)
        SetEditMode(EditModeTransformPattern, true, false);
    SetDisplayFlagBits(1u);
    library->CopyFabricList(state.fabricsBefore);
    // The counterpart of the deposit that RecordGarmentRead makes after the read; an add hands on
    // both, an open discards this one.
    state.hierarchyBefore = std::make_unique<HierarchyDeposit>(this);
}

// Makes sure the library has a fabric and that a listed one is current. The default is created
// only for an empty library; the first listed fabric becomes current whether or not one was
// created.
void PatternEditor::EnsureCurrentFabric()
{
    Library* library = Library::GetInstance();
    if (library->GetFabrics().empty())
        library->CreateDefaultFabric();
    // The listed fabrics are a separate list that may be empty even when the library holds
    // fabrics, and front() on an empty list is undefined.
    if (!library->GetListedFabrics().empty())
        library->SetCurrentFabric(library->GetListedFabrics().front(), false);
}

// Rebuilds what is derived from the patterns' shapes. The indices are renumbered first, then the
// voxels and mesh attachments are made for the read patterns alone, and last the line mesh points
// for all patterns.
void PatternEditor::RefreshReadPatterns(const GarmentReadState& state)
{
    GetPatterns().RenumberSelfIndex();
    for (size_t i = state.patternBase; i < GetPatterns().size(); ++i) {
        if (auto* pattern = dynamic_cast<Pattern*>(GetPatterns()[i])) {
            pattern->RebuildVoxels();
            pattern->UpdateMeshAttachments(true, true, true, true);
        }
    }
    // This pass starts from the first pattern, not from the base: with 12 patterns present and 5
    // read, the loop above covers 12 to 16 and this one 0 to 16. It waits until the attachments of
    // all read patterns are done.
    for (Shape2D* shape : GetPatterns()) {
        if (auto* pattern = dynamic_cast<Pattern*>(shape))
            pattern->UpdateLineMeshPoints();
    }
}

// Gives the buttons another chance to find their anchor and takes out those that still have none,
// along with their arbiters and their places in the pattern and block lists.
void PatternEditor::DropUnanchoredButtonHeads(int version, const GarmentReadState& state)
{
    std::vector<Shape2D*> anchored;
    // The minimum keeps the start iterator within the list even if it is shorter than the base;
    // the range is then empty.
    if (state.add)
        anchored.assign(GetPatterns().begin() + std::min<size_t>(state.patternBase, GetPatterns().size()),
                        GetPatterns().end());
    else
        anchored.assign(GetPatterns().begin(), GetPatterns().end());
    ReanchorButtonHeads(version, anchored);
    ReanchorButtonHoles(version, anchored);

    std::vector<Shape2D*> unanchored;
    // The buttons are gathered first and removed later, because erasing from the list while
    // walking it would invalidate the loop.
    for (Shape2D* shape : GetPatterns()) {
        auto* head = dynamic_cast<ButtonHead*>(shape);
        if (head && !head->IsAnchoredOnLine())
            unanchored.push_back(head);
    }
    if (unanchored.empty())
        return;
    qCWarning(lcModel, "Garment read: %zu button heads without an anchor are taken out", unanchored.size());
    // A copy, not a reference: the next call shrinks the list itself, and the difference between
    // the two shows which arbiters were taken out.
    const std::vector<ButtonArbiter*> arbitersBefore = GetKindItems<ButtonArbiter>();
    RemoveArbitersOfButtonHeads(unanchored);
    // Arbiters this read made and took out again belong to nothing else;
    // those that were there before stay with their records.
    const std::vector<ButtonArbiter*>& kept = GetKindItems<ButtonArbiter>();
    for (ButtonArbiter* arbiter : arbitersBefore) {
        // Both conditions must hold before deleting: the arbiter is gone from the list and this
        // read made it. With A from before and B from this read both taken out, only B is freed.
        if (std::find(kept.begin(), kept.end(), arbiter) == kept.end() &&
            std::find(state.readArbiters.begin(), state.readArbiters.end(), arbiter) != state.readArbiters.end())
            delete arbiter;
    }
    for (Shape2D* head : unanchored) {
        head->DecreaseReferCount();
        // Looked up anew for each button, since every erase moves the later ones down. A result of
        // -1 means the list does not hold it.
        const int index = GetPatterns().IndexOf(head);
        if (index >= 0)
            GetPatterns().erase(GetPatterns().begin() + index);
        PatternBlockList& blockPatterns = GetPatternBlocks().GetBlocks();
        const int blockIndex = blockPatterns.IndexOf(head);
        // A button that is also in the block list gives up a second reference for that place. The
        // parent is left last, after both lists have let go.
        if (blockIndex >= 0) {
            blockPatterns.erase(blockPatterns.begin() + blockIndex);
            head->DecreaseReferCount();
        }
        // The document library frees it once nothing holds it.
        head->DetachFromParent();
    }
    // The erased places shifted the patterns behind them, so their stored indices no longer match
    // their positions until this runs.
    GetPatterns().RenumberSelfIndex();
}

// Takes as new whatever the editor holds beyond the snapshot. An added garment becomes an undo
// record with the states before and after; an opened one is noted as the document's loaded content
// and gives no undo step.
void PatternEditor::RecordGarmentRead(GarmentReadState& state, bool pairTwins, UnReMultipleOperations* parent)
{
    Library* library = Library::GetInstance();
    // Taken here, when the items are all in and the unanchored buttons are out, so that it shows
    // the hierarchy the read ended with.
    auto hierarchyAfter = std::make_unique<HierarchyDeposit>(this);
    ClothItems newItems;
    newItems.CollectNewItems(state.snapshot, *this);
    if (state.add) {
        // The added patterns end up selected, except the trim kinds, which follow from other
        // items.
        for (Shape2D* pattern : newItems.GetPatterns()) {
            if (pattern && !pattern->IsTrimKind())
                pattern->Select();
        }

        UnReChangePatternAndRelatedToPattern::Parts parts = state.TakeRecordParts(
            QCoreApplication::translate("PatternEditor", "Add Garment"), newItems, std::move(hierarchyAfter));
        parts.addedFabrics = state.newFabrics;
        parts.stylesGiven = true;
        parts.addedTopStitchStyles = state.newTopStitchStyles;
        parts.addedPuckeringStyles = state.newPuckeringStyles;
        // The store already includes the new styles, so the ones that were there before are worked
        // out by exclusion.
        parts.exchangedTopStitchStyles = StylesBefore(library->GetTopStitchStore(), state.newTopStitchStyles);
        parts.exchangedPuckeringStyles = StylesBefore(library->GetPuckeringStore(), state.newPuckeringStyles);
        for (Shape2D* shape : newItems.GetPatterns()) {
            // Without the pairing the pointer stays null and no pair is noted. If A and B are both
            // new and partners of each other, both (A, B) and (B, A) go in, as each is visited.
            auto* pattern = pairTwins ? dynamic_cast<Pattern*>(shape) : nullptr;
            auto* twin = pattern ? dynamic_cast<Pattern*>(pattern->GetPartner()) : nullptr;
            if (twin)
                parts.pairsAfter.emplace_back(pattern, twin);
        }
        auto record = std::make_unique<UnReChangePatternAndRelatedToPattern>(this, std::move(parts));
        // As part of a larger operation the record joins its parent and is undone with it;
        // otherwise it becomes a step of its own on the undo stack.
        if (parent)
            parent->Add(std::move(record));
        else
            PushUndoRecord(record.release());
        ResetChangeLevels(false);
    } else {
        // A record of what the file brought; it holds no references.
        loadedItems.Clear(false);
        // The list is emptied first, so nothing of a previously opened file remains in it. Both
        // calls pass false because it holds plain pointers without counting references.
        loadedItems.AssignFrom(newItems, false);
        // The styles the file brought are the editor's own as well.
        AppendHeldStyles(state.newTopStitchStyles, openedTopStitchStyles, openedStyleHolds);
        AppendHeldStyles(state.newPuckeringStyles, openedPuckeringStyles, openedStyleHolds);
        // Only an undo record would need the hierarchy from before, and an open makes none.
        state.hierarchyBefore.reset();
        ResetChangeLevels(true);
        SetSynchronizedPosition(curStackPos);
    }
}

// Brings the document in line after the items are recorded: colourways first, then broken
// symmetries, then the cloth, and the buttons last, as they sit on patterns that the steps before
// may change.
void PatternEditor::FinishGarmentRead(const GarmentReadState& state)
{
    Library* library = Library::GetInstance();
    // A garment without colourways leaves the document its first one.
    library->EnsureFirstColorway();
    // Comes after the first colourway is ensured, so that the fabrics' entries are matched against
    // a list that has at least one.
    for (const std::shared_ptr<Fabric>& fabric : library->GetFabrics()) {
        if (fabric)
            fabric->RefreshColorwayEntries();
    }
    if (MainFrameBase* frame = library->GetMainFrame())
        frame->RefreshFabricList();
    library->RebuildColorways();
    // Only an open switches to the file's colourway, and only after the rebuild; an added garment
    // leaves the current one alone.
    if (!state.add)
        library->SetCurrentColorway(static_cast<unsigned int>(state.colorwayIndex), false, true);
    if (state.symmetryProblem) {
        ShowMessageBox(QCoreApplication::translate(
            "PatternEditor", "All symmetries are removed due to file issue. Please resymmetrize it again."));
        // Unlinking covers all patterns of the editor, including those there before an add, as the
        // message announces. The local list only receives the dissolved pairs and is discarded.
        SymmetryPairVector dropped;
        for (Shape2D* shape : GetPatterns()) {
            if (auto* pattern = dynamic_cast<Pattern*>(shape))
                pattern->Symmetry::Unlink(dropped);
        }
    }
    // The costly synchronisation is skipped when the two sides of each built seam pair already
    // match in their number of mesh vertices.
    if (!AreSeamLinePairGroupsConsistent())
        SynchronizeCloth(true, true);
    // The buttons and buttonholes of every pattern follow it in one pass:
    // a pass per pattern walks the whole garment once per pattern.
    PatternList loaded;
    for (Shape2D* shape : GetPatterns()) {
        if (dynamic_cast<Pattern*>(shape))
            loaded.push_back(shape);
    }
    // Without patterns there is nothing for the buttons to follow.
    if (!loaded.empty())
        UpdateButtons(-1, loaded, false);
}

// Reads the avatar's identity and its two stored poses. The named transformers are reset first, so
// the poses are read into a clean start.
void PatternEditor::LoadPose(const KqVariantMap& map)
{
    ResetNamedTransformers();
    GetValueMapString(map, "qsAvatarID", storedAvatarId);
    // Starting from the present value keeps the stored pelvis unchanged when the record has none.
    int pelvis = storedPelvisId;
    if (KqVariantMapGetInt(map, "iPelvisID", pelvis))
        storedPelvisId = pelvis;
    // Fills one pose slot from its own map. A missing key returns before the slot is touched;
    // otherwise a new root replaces the old tree, which the smart pointer frees, and the hierarchy
    // is read below it.
    const auto readTree = [&map](const char* key, std::unique_ptr<Transformer3D>& slot) {
        KqVariantMap hierarchy;
        if (!KqVariantMapGetMap(map, key, hierarchy))
            return;
        slot = std::make_unique<Transformer3D>();
        AvatarRoot::ReadPoseHierarchy(slot.get(), hierarchy);
    };
    readTree("mapDefaultTransformer3D", storedDefaultPose);
    readTree("mapTransformer3D", storedPose);
}

// The pointer lists are emptied before the holders, so that no list still names a style whose last
// reference has just been given up.
void PatternEditor::ReleaseOpenedStyles()
{
    openedTopStitchStyles.clear();
    openedPuckeringStyles.clear();
    openedStyleHolds.clear();
}

// Finds the centre of each sewing area again on its pattern and then updates the button's measures
// once, since they depend on all of its areas. Shapes that are not buttons are passed over.
void PatternEditor::ReanchorButtonHeads(int /*version*/, const std::vector<Shape2D*>& patterns)
{
    for (Shape2D* shape : patterns) {
        auto* head = dynamic_cast<ButtonHead*>(shape);
        if (!head)
            continue;
        for (ButtonSewingArea& area : head->GetSewingAreas())
            area.center.Relocate();
        head->UpdateAnchorMeasures();
    }
}

// Works in two stages: all holes are relocated and measured first, and then each pattern that has
// one gets its mesh attachments updated. A pattern with three holes is updated once, not three
// times.
void PatternEditor::ReanchorButtonHoles(int /*version*/, const std::vector<Shape2D*>& patterns)
{
    std::vector<Pattern*> owners;
    for (Shape2D* shape : patterns) {
        auto* pattern = dynamic_cast<Pattern*>(shape);
        if (!pattern)
            continue;
        bool hasHole = false;
        for (PrintTexture* print : pattern->listPrintTexture) {
            auto* hole = dynamic_cast<ButtonHole*>(print);
            // A hole without a parametric point has no place on the pattern to be relocated from.
            if (!hole || !hole->GetParametricPoint())
                continue;
            hole->RelocateAnchor();
            hole->UpdateMeasures();
            hasHole = true;
        }
        if (hasHole)
            owners.push_back(pattern);
    }
    // Each owner once, in list order.
    for (Pattern* owner : owners)
        owner->UpdateMeshAttachments(true, true, true, true);
}

// Takes the arbiters out of the editor's list but does not free them. Whether one may be deleted
// is left to the caller, which has to remember the list from before; see
// DropUnanchoredButtonHeads.
void PatternEditor::RemoveArbitersOfButtonHeads(const std::vector<Shape2D*>& heads)
{
    std::vector<ButtonArbiter*>& arbiters = GetKindItems<ButtonArbiter>();
    for (Shape2D* shape : heads) {
        if (!dynamic_cast<ButtonHead*>(shape))
            continue;
        // The remaining arbiters keep their order, and null entries stay because the test does not
        // match them.
        arbiters.erase(
            std::remove_if(arbiters.begin(), arbiters.end(),
                           [shape](const ButtonArbiter* arbiter) { return arbiter && arbiter->HasHead(shape); }),
            arbiters.end());
    }
}

// Tells whether both sides of each built seam pair have the same number of mesh vertices, as they
// must to be joined vertex to vertex. One pair with 40 against 41 is enough for false. Null groups
// and pairs do not count, and a garment without seams is consistent.
bool PatternEditor::AreSeamLinePairGroupsConsistent() const
{
    for (const SeamLinePairGroup* group : GetSeamLinePairGroups()) {
        if (!group)
            continue;
        for (const SeamLinePair* pair : group->GetBuiltPairs()) {
            if (pair && pair->GetSide1().GetMeshVertices().size() != pair->GetSide2().GetMeshVertices().size())
                return false;
        }
    }
    return true;
}

} // namespace Quilvane
