// Importing a whole 2D garment into the editor from the older
// pattern-and-cloth stream. The sections follow one another without markers,
// so a section that is cut or refused ends the read: the stream cannot be
// followed past it. The editor's lists are then taken back to what they were
// before the read and the items it made are freed.

#include <cstdint>
#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QtGlobal>

#include "Source/Cloth/Trim/ButtonArbiter.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/Cloth/Trim/Piping.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Common/PathUtility.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/SceneGraph/GarmentFileVersions.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Editor/SubLayer.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Garment/Coordination.h"
#include "Source/PatternEditor/Garment/DXFImportOption.h"
#include "Source/PatternEditor/Garment/GarmentInfoData.h"
#include "Source/PatternEditor/Garment/GarmentInfoTexts.h"
#include "Source/PatternEditor/Garment/GarmentReadState.h"
#include "Source/PatternEditor/Garment/GarmentStreamFields.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"
#include "Source/PatternEditor/Sewing/SeamLinePairList.h"
#include "Source/PatternEditor/Sewing/Tack.h"
#include "Source/PatternEditor/Sewing/TackOnAvatar.h"
#include "Source/PatternEditor/Shape/DummyShape2D.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Source/PatternEditor/PatternEditorGarmentStream";

constexpr int kStreamSource = 0;
constexpr int kDxfSource = 1;
constexpr int kAmxSource = 2;
constexpr int kRefusedSource = 3;

// The first stream version of each section (the sections the readers they
// call test themselves are not listed).
constexpr int kColorwaySectionVersion = 249;
constexpr int kButtonStyleSectionVersion = 243;
constexpr int kSubLayerSectionVersion = 94;
constexpr int kPipingSectionVersion = 235;
constexpr int kTackSectionVersion = 237;
constexpr int kDummyShapeSectionFirst = 240;
constexpr int kDummyShapeSectionLast = 262;
constexpr int kArbiterSectionVersion = 243;
constexpr int kUVGuideSectionVersion = 264;
// Linked lines of these versions carry bands that are rebuilt on load.
constexpr int kBandRepairFirst = 251;
constexpr int kBandRepairLast = 258;

// The least bytes of one entry, which bound the counts read.
constexpr uint64_t kSubLayerBytes = 4 + 4 + 1;
constexpr uint64_t kMinPipingBytes = 4 + 4 + 4 + 4 + 4;
constexpr uint64_t kMinTackBytes = 4;
constexpr uint64_t kArbiterBytes = 4 + 4;

// A u32 count of entries that take at least minBytes each.
bool ReadCount(FILE* file, uint64_t minBytes, const char* what, uint32_t& count)
{
    if (!ReadStreamUInt32(file, count))
        return false;
    if (!StreamCanHold(file, count, minBytes)) {
        qCWarning(lcModel, "Garment stream: %u %s do not fit the stream", count, what);
        return false;
    }
    return true;
}

} // namespace

bool PatternEditor::ImportGarment(FILE* file, int version, DXFImportOption& options, bool showMessages)
{
    kqAssert(options.loadKind != kRefusedSource, kSource, __LINE__);
    switch (options.loadKind) {
    case kStreamSource: return ImportGarmentStream(file, version, options);
    case kDxfSource: return ImportDXFGarment(options, showMessages);
    case kAmxSource:
        qCWarning(lcModel, "Garment import: \"%s\" is not read, this program has no AMX pattern reader",
                  qUtf8Printable(options.filePath));
        return false;
    default: return false;
    }
}

bool PatternEditor::ImportGarmentStream(FILE* file, int version, const DXFImportOption& options)
{
    if (file == nullptr)
        return false;
    Library* library = Library::GetInstance();
    const bool add = options.add;
    const QString folder = options.filePath.isEmpty() ? QString() : GetFileDirectory(options.filePath);
    GarmentReadState state(*this, add);
    PrepareGarmentRead(state);
    library->ResetStyleIndexBases();
    std::vector<Shape2D*> created;

    // Everything the sections read is checked; the first that fails ends
    // the read here.
    const auto refused = [&](const char* what) {
        if (what)
            qCWarning(lcModel, "Garment stream (version %d): %s; nothing of the garment is kept", version, what);
        TakeBackGarmentRead(state);
        return false;
    };

    // 1: the garment information; an added garment's is dropped.
    GarmentInfoTexts infoTexts = *garmentInfoTexts;
    if (!infoTexts.ReadStream(file, version))
        return refused("the garment information is cut");
    // 2: the colourways; an added garment's are read and dropped.
    if (version >= kColorwaySectionVersion) {
        ColorWay scratch;
        ColorWay& colorways = add ? scratch : library->GetColorwaysRef();
        if (!colorways.ReadStream(file, version, state.colorwayIndex))
            return refused("the colourways are cut or refused");
        if (add)
            state.colorwayIndex = 0;
    }
    // 4 to 7: fabrics and styles.
    if (!library->ReadFabricList(file, folder, version, state.newFabrics, add, state.fabricBase))
        return refused("the fabrics are cut or refused");
    EnsureCurrentFabric();
    if (version >= kButtonStyleSectionVersion) {
        std::vector<ButtonHeadStyle*> headStyles;
        std::vector<ButtonHoleStyle*> holeStyles;
        if (!library->ReadButtonStylesFromStream(file, folder, version, headStyles, add) ||
            !library->ReadButtonHoleStylesFromStream(file, folder, version, holeStyles, add))
            return refused("the button styles are cut or refused");
    }
    if (!library->ReadTopStitchStyleList(file, folder, version, state.newTopStitchStyles, add))
        return refused("the topstitch styles are cut or refused");
    if (!library->ReadPuckeringStyleList(file, folder, version, state.newPuckeringStyles, add))
        return refused("the puckering styles are cut or refused");

    // 8: the patterns.
    if (!GetPatterns().LoadFromStream(file, version, folder, this, add, state.patternBase, created,
                                      static_cast<unsigned int>(state.fabricBase)))
        return refused("the pattern list is cut or refused");
    for (size_t i = state.patternBase; i < GetPatterns().size(); ++i) {
        auto* pattern = dynamic_cast<Pattern*>(GetPatterns()[i]);
        if (!pattern)
            continue;
        if (pattern->IsButtonHeadPattern())
            state.loadedHeads.push_back(pattern);
        for (PrintTexture* print : pattern->listPrintTexture) {
            if (print && print->IsButtonHole())
                state.loadedHoles.push_back(print);
        }
    }

    // 9: the sewing, as 1:1 pairs (each becomes a group of its own) or as
    // groups.
    if (version < kGarmentSeamGroupVersion) {
        SeamLinePairList pairs(false);
        if (!pairs.LoadLegacy(file, version, nullptr, &GetSeamLinePairGroups(), GetPatterns(), state.patternBase, 0, 0,
                              folder, add, state.newTopStitchStyles))
            return refused("the seam pairs are cut or refused");
    } else if (!GetSeamLinePairGroups().LoadLegacy(file, version, GetPatterns(), state.patternBase, state.groupBase, 0,
                                                   folder, add, 0, state.newTopStitchStyles, state.symmetryProblem)) {
        return refused("the seam groups are cut or refused");
    }
    GetSeamLinePairGroups().UpdateAllPairs(true);
    library->SetSeamLinePairGroupCount(static_cast<int>(GetSeamLinePairGroups().size()));

    // 10: sub-layers.
    if (version >= kSubLayerSectionVersion) {
        uint32_t count = 0;
        if (!ReadCount(file, kSubLayerBytes, "sub-layers", count))
            return refused("the sub-layers are cut");
        for (uint32_t i = 0; i < count; ++i) {
            SubLayer layer;
            if (!layer.ReadStream(file, GetPatterns(), state.patternBase))
                return refused("the sub-layers are cut");
            if (layer.IsComplete())
                GetSubLayers().push_back(layer);
        }
    }
    RefreshReadPatterns(state);

    // 11: pipings, each named by default until the stream names it.
    if (version >= kPipingSectionVersion) {
        uint32_t count = 0;
        if (!ReadCount(file, kMinPipingBytes, "pipings", count))
            return refused("the pipings are cut");
        for (uint32_t i = 0; i < count; ++i) {
            auto piping = std::make_unique<Piping>();
            if (!piping->LoadLegacy(file, version, GetPatterns(), state.patternBase, GetSeamLinePairGroups(),
                                    state.groupBase))
                return refused("the pipings are cut or refused");
            GetKindItems<Piping>().push_back(piping.release());
        }
    }

    // 12: tacks, on the cloth or on the avatar.
    if (version >= kTackSectionVersion) {
        uint32_t count = 0;
        if (!ReadCount(file, kMinTackBytes, "tacks", count))
            return refused("the tacks are cut");
        for (uint32_t i = 0; i < count; ++i) {
            uint32_t kind = 0;
            if (!ReadStreamUInt32(file, kind))
                return refused("the tacks are cut");
            std::unique_ptr<Basting> tack;
            if (kind != 0)
                tack = std::make_unique<TackOnAvatar>();
            else
                tack = std::make_unique<Tack>();
            bool found = false;
            float threadLength = 0.0f;
            if (!tack->LoadLegacy(file, version, GetPatterns(), state.patternBase, found, threadLength))
                return refused("the tacks are cut or refused");
            GetBastings().push_back(tack.release());
        }
    }

    // 13: the dummy shapes of these versions are read and dropped.
    if (version >= kDummyShapeSectionFirst && version <= kDummyShapeSectionLast) {
        DummyShape2DList dummies;
        const bool read = dummies.ReadLegacy(file, version, nullptr, folder);
        for (DummyShape2D* dummy : dummies)
            delete dummy;
        if (!read)
            return refused("the dummy shapes are cut or refused");
    }

    // 14: button arbiters; only those pairing a styled head with a styled
    // hole are kept.
    if (version >= kArbiterSectionVersion) {
        uint32_t count = 0;
        if (!ReadCount(file, kArbiterBytes, "button arbiters", count))
            return refused("the button arbiters are cut");
        for (uint32_t i = 0; i < count; ++i) {
            auto arbiter = std::make_unique<ButtonArbiter>();
            if (!arbiter->LoadLegacy(file, state.loadedHeads, state.loadedHoles))
                return refused("the button arbiters are cut");
            if (!arbiter->HasStyledPair()) {
                qCWarning(lcModel, "Garment stream: a button arbiter without a styled head and hole is dropped");
                continue;
            }
            state.readArbiters.push_back(arbiter.get());
            GetKindItems<ButtonArbiter>().push_back(arbiter.release());
        }
    }

    // 15: the UV guide box.
    vec2 guideMin = uvGuideBox.GetMin();
    vec2 guideMax = uvGuideBox.GetMax();
    bool guideLock = uvGuideLock;
    if (version >= kUVGuideSectionVersion) {
        if (!ReadStreamVec2(file, guideMin) || !ReadStreamVec2(file, guideMax) || !ReadStreamBool(file, guideLock))
            return refused("the UV guide box is cut");
    }

    // The whole garment was read: from here on nothing is refused.
    uvGuideBox.SetCorners(guideMin, guideMax);
    uvGuideLock = guideLock;
    if (!add)
        *garmentInfoTexts = infoTexts;
    DropUnanchoredButtonHeads(version, state);
    library->RefreshTopStitchStylePanel();
    library->RefreshSecondLibraryList();

    std::unique_ptr<UnReMultipleOperations> group;
    if (add)
        group = std::make_unique<UnReMultipleOperations>(this, QStringLiteral("Add Garment"));
    // Streams below the record version hold no symmetric twins of their own.
    RecordGarmentRead(state, version >= kGarmentRecordVersion, group.get());

    if (version >= kBandRepairFirst && version <= kBandRepairLast) {
        std::vector<Pattern*> patterns;
        for (Shape2D* shape : GetPatterns()) {
            if (auto* pattern = dynamic_cast<Pattern*>(shape))
                patterns.push_back(pattern);
        }
        ChildShapeRecordMap childRecords;
        BandRegionMap regions;
        BandLineMap lines;
        PrepareTapedLineBands(patterns, childRecords, regions, lines);
        RebuildChildShapeMeshes(patterns, childRecords, regions, lines);
        RemoveTapedLineBands(patterns, childRecords, regions, lines);
    }
    FinishGarmentRead(state);
    if (group)
        PushUndoRecord(group.release());
    return true;
}

void PatternEditor::TakeBackGarmentRead(GarmentReadState& state)
{
    ClothItems made;
    made.CollectNewItems(state.snapshot, *this);
    ClothItems::AssignFrom(state.snapshot, false);
    for (Shape2D* shape : made.GetPatterns()) {
        if (shape)
            shape->DetachFromParent();
    }
    // Frees the trims and tacks made and lets go of the patterns and seam
    // groups, which the document library then frees.
    made.DeleteAll();
    GetPatterns().RenumberSelfIndex();
    Library* library = Library::GetInstance();
    library->SetFabricList(state.fabricsBefore);
    library->SetSeamLinePairGroupCount(static_cast<int>(GetSeamLinePairGroups().size()));
    state.hierarchyBefore.reset();
}

} // namespace Quilvane
