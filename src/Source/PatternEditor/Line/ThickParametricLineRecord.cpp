// The thick line's value-map record and the binary streams of older files.
// Presets are named by their place among the listed presets in use, counted
// from the index base of the preset lists read with the same document.
#include <cmath>
#include <memory>

#include <QtGlobal>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/ValueMapText.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Fabric/LegacyMaterialStream.h"
#include "Source/PatternEditor/Garment/GarmentStreamFields.h"
#include "Source/PatternEditor/Line/InstructionLine.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Mesh/Mesh2D.h"
#include "Source/PatternEditor/Stitch/MultiStitchProperty.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/PuckeringPropertyLibrary.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"

namespace Quilvane {

namespace {

// These strings are the record format itself: SaveAttributes writes under them and LoadAttributes
// looks them up again. Changing a spelling would make that entry of an existing record count as
// absent, and the line would silently keep its default for it.
const char* const kParamLine = "mapParamLine";
const char* const kFlip = "bFlip";
const char* const kBothSideOnInnerShape = "bBothSideOnInnserShape";
const char* const kExtendStart = "bExtendStart";
const char* const kExtendEnd = "bExtendEnd";
const char* const kType = "enThickLineType";
const char* const kCurved = "bCurved";
const char* const kCurveRadius = "fCurveRadius";
const char* const kRightAngled = "bRightAngled";
const char* const kStartCorner = "enStartOuterSeamAllowanceType";
const char* const kEndCorner = "enEndOuterSeamAllowanceType";
const char* const kOffset = "fOuterSeamAllowanceOffset";
const char* const kIndex = "iIndex";
// The span's keys, as the parametric line's record names them.
const char* const kColorKey = "v3Color";
const char* const kStartIndex = "uiStartIndex";
const char* const kEndIndex = "uiEndIndex";
const char* const kRatioStart = "fRatioStart";
const char* const kRatioEnd = "fRatioEnd";
const char* const kDirection = "bDirection";
// The instruction line's own keys, in the same map.
const char* const kInstructionType = "enInstructionLineType";
const char* const kInstructionScale = "fScale";

// Streams before this version hold no thick-line data.
constexpr int kFirstThickLineStreamVersion = 228;
// The comparison is strict, so the type is read from version 230 on, and the curved byte from
// version 250 on. A stream of version 228 or 229 holds three flags and the preset index.
constexpr int kTypeInStreamAfter = 229;
constexpr int kCurvedInStreamAfter = 249;
// Below this version the list reader sets every line to the stitch type after reading it, whatever
// type the stream held.
constexpr int kStoredTypesFrom = 277;
// The oldest decorative stitch: after this version it embeds a whole stitch
// record before its span; up to it, the span comes first, then the stitch's
// material and mesh blocks and its values.
constexpr int kDecorStitchRecordAfter = 81;
// Up to kDecorStitchRecordAfter: the stitch preset name after this version,
// the flip byte after kDecorStitchFlipAfter, and the curved and extension
// bytes from kDecorStitchEndFlagsFrom.
constexpr int kDecorStitchNameAfter = 80;
// Traced through the old layout: version 78 has neither name, flip byte nor end flags; 79 adds the
// flip byte; 80 adds the curved and extension bytes; 81 adds the preset name in front of them.
constexpr int kDecorStitchFlipAfter = 78;
constexpr int kDecorStitchEndFlagsFrom = 80;

// Read through the enum reader so that a value of another kind gives the
// value map's "toEnum" message.
enum class StoredEnum : int32_t {};

// Assigns the output only when the getter succeeds, so callers pass in the present value and keep
// it when the key is missing. The number is not checked against any range here; a caller that
// needs limits has to apply them, as ReadInstructionKeys does.
bool ReadEnum(const KqVariantMap& map, const char* key, int32_t& value)
{
    StoredEnum stored{};
    if (!KqVariantMapGetEnum(map, key, stored))
        return false;
    value = static_cast<int32_t>(stored);
    return true;
}

void WriteInstructionKeys(KqVariantMap& map, const InstructionLine& line)
{
    KqVariantMapInsert(map, kInstructionType, KqVariantFromInt(line.GetInstructionType()));
    KqVariantMapInsert(map, kInstructionScale, KqVariantFromFloat(line.GetScale()));
}

// Absent keys leave the defaults; a type outside the icons' range shows no
// symbol.
void ReadInstructionKeys(const KqVariantMap& map, InstructionLine& line)
{
    int32_t type = line.GetInstructionType();
    if (ReadEnum(map, kInstructionType, type))
        line.SetInstructionType(
            type >= InstructionLine::kFoldArcs && type <= InstructionLine::kNone ? type : InstructionLine::kNone);
    float scale = line.GetScale();
    if (KqVariantMapGetFloat(map, kInstructionScale, scale))
        line.SetScale(scale);
}

// Decides, together with the puckering test below, which preset list a stored index counts in.
// Saving, map loading and the legacy reader all ask these two functions, so a type moved between
// them changes the meaning of indices already stored.
bool UsesTopStitchIndex(int type)
{
    return type == 1 || type == 3 || type == 5;
}

bool UsesPuckeringIndex(int type)
{
    return type == 7 || type == 8 || type == 9;
}

// Covers the types whose records carry corner types and an offset, and for which LoadAttributes
// makes a band. Writer and reader share the test so that they agree on when these keys matter.
bool HasAllowanceKeys(int type)
{
    return UsesPuckeringIndex(type) || type == ThickParametricLine::kOuterSeamAllowance;
}

// The position of the preset among the listed presets marked as used in the
// document; 0 when it is not among them.
template <class List>
int UsedIndexOf(const List& list, const void* preset)
{
    if (preset == nullptr)
        return 0;
    // Counts only presets that are listed and used. With A used, B unused and C used, C is at
    // position 1, because B is passed over without advancing the count. The reader adds its index
    // base to this number.
    int position = 0;
    for (const auto* item : list) {
        if (item == nullptr || !item->IsListed() || !item->IsUsed())
            continue;
        if (item == preset)
            return position;
        ++position;
    }
    return 0;
}

// The listed preset at base + index; null for a negative index or one past
// the list.
template <class List>
typename List::value_type PresetAt(const List& list, int base, int index)
{
    // The sum is formed in 64 bits so that a large index from a file cannot overflow. With base 4,
    // index 2 means slot 6, which needs a list of at least seven entries.
    const int64_t at = int64_t(base) + index;
    // A negative index is refused on its own, not just a negative sum: base 4 with index -1 would
    // give slot 3, a valid entry that lies before the base.
    if (index < 0 || at < 0 || at >= int64_t(list.size()))
        return nullptr;
    return list[static_cast<size_t>(at)];
}

} // namespace

// Takes the lists and their index bases from one library together, since an index can be resolved
// only against the base that belongs to its list.
ThickLineStyles ThickLineStyles::OfLibrary(Library& library)
{
    return {library.GetListedTopStitchStyles(), library.GetListedPuckeringStyles(), library.GetTopStitchIndexBase(),
            library.GetPuckeringIndexBase()};
}

// Writes everything but the outline span, which Save or SaveSpanOn adds under its own key. The
// corner types and offset go in only for the types that LoadAttributes reads them for.
void ThickParametricLine::SaveAttributes(KqVariantMap& map, const ThickLineStyles& styles) const
{
    KqVariantMapInsert(map, kFlip, KqVariantFromBool(bFlip));
    KqVariantMapInsert(map, kBothSideOnInnerShape, KqVariantFromBool(bBothSideOnInnserShape));
    KqVariantMapInsert(map, kExtendStart, KqVariantFromBool(bExtendStart));
    KqVariantMapInsert(map, kExtendEnd, KqVariantFromBool(bExtendEnd));
    KqVariantMapInsert(map, kType, KqVariantFromInt(enThickLineType));
    KqVariantMapInsert(map, kCurved, KqVariantFromBool(bCurved));
    KqVariantMapInsert(map, kCurveRadius, KqVariantFromFloat(fCurveRadius));
    KqVariantMapInsert(map, kRightAngled, KqVariantFromBool(bRightAngled));
    if (HasAllowanceKeys(enThickLineType)) {
        KqVariantMapInsert(map, kStartCorner, KqVariantFromInt(enStartOuterSeamAllowanceType));
        KqVariantMapInsert(map, kEndCorner, KqVariantFromInt(enEndOuterSeamAllowanceType));
        // The offset comes from the band, not from a field of the line, and is 0 unless the line
        // has exactly one region.
        KqVariantMapInsert(map, kOffset, KqVariantFromFloat(GetSingleRegionOffset()));
    }
    // The index is written for every type, with 0 where no preset applies, because LoadAttributes
    // stops at a record that lacks it and would then skip the band, the name and the element type.
    int index = 0;
    if (UsesTopStitchIndex(enThickLineType))
        index = UsedIndexOf(styles.topStitch, GetTopStitchStyle());
    else if (UsesPuckeringIndex(enThickLineType))
        index = UsedIndexOf(styles.puckering, GetPuckering());
    KqVariantMapInsert(map, kIndex, KqVariantFromInt(index));
}

// The type must be set before this call, as it selects the list. An index that finds no preset
// leaves the line's present one in place, and a type in neither group ignores the index.
void ThickParametricLine::TakeListedPresets(int index, const ThickLineStyles& styles)
{
    if (UsesTopStitchIndex(enThickLineType)) {
        if (TopStitchStyleProperty* style = PresetAt(styles.topStitch, styles.topStitchBase, index))
            SetTopStitchStyle(style, false, true, false);
    } else if (UsesPuckeringIndex(enThickLineType)) {
        if (PuckeringProperty* preset = PresetAt(styles.puckering, styles.puckeringBase, index))
            SetPuckering(preset, false, true, false);
    }
}

// Keys that are absent leave their fields alone. The type has to be read before the presets and
// the band, which both depend on it. Load passes side 1 and reads the inner shape flag;
// LoadWithShapeList passes side 2 and leaves that flag as it is.
void ThickParametricLine::LoadAttributes(const KqVariantMap& map, const ThickLineStyles& styles,
                                         bool readInnerShapeFlag, int bandSide)
{
    KqVariantMapGetBool(map, kFlip, bFlip);
    if (readInnerShapeFlag)
        KqVariantMapGetBool(map, kBothSideOnInnerShape, bBothSideOnInnserShape);
    KqVariantMapGetBool(map, kExtendStart, bExtendStart);
    KqVariantMapGetBool(map, kExtendEnd, bExtendEnd);
    ReadEnum(map, kType, enThickLineType);
    KqVariantMapGetBool(map, kCurved, bCurved);
    // Read into a copy, so that the field changes only when the getter reports success.
    float radius = fCurveRadius;
    if (KqVariantMapGetFiniteFloat(map, kCurveRadius, radius, "thick line"))
        fCurveRadius = radius;
    KqVariantMapGetBool(map, kRightAngled, bRightAngled);
    int32_t index = 0;
    // A record without an index ends here: the flags and type above stay as read, while preset,
    // band, name and element type are not touched.
    if (!KqVariantMapGetInt(map, kIndex, index))
        return;
    TakeListedPresets(index, styles);
    if (HasAllowanceKeys(enThickLineType)) {
        ReadEnum(map, kStartCorner, enStartOuterSeamAllowanceType);
        ReadEnum(map, kEndCorner, enEndOuterSeamAllowanceType);
        // Only the outer seam allowance takes the stored offset. The other types that get this far
        // make their band with an offset of 0, even if the record holds another number.
        float offset = 0.0f;
        if (enThickLineType == kOuterSeamAllowance)
            KqVariantMapGetFiniteFloat(map, kOffset, offset, "thick line");
        // Both branches end in CreateRegionWithSide, because CreateRegion passes 2 on as the side.
        // The new float is handed to the region as its owned width, and the final argument leaves
        // the rebuild flag off.
        if (bandSide == 2)
            CreateRegion(new float(offset), offset, false);
        else
            CreateRegionWithSide(new float(offset), bandSide, offset, false);
    }
    UpdateName();
    UpdateElementType();
}

// Pass false for withParamLine when SaveSpanOn has already filled the map, as WriteRecords does:
// both store the span under the same key but in their own way.
void ThickParametricLine::Save(KqVariantMap& map, bool withParamLine, const ThickLineStyles& styles)
{
    if (withParamLine) {
        KqVariantMap span;
        ParametricLine::Save(span);
        KqVariantMapInsert(map, kParamLine, KqVariantFromMap(span));
    }
    SaveAttributes(map, styles);
}

// A missing span is accepted and leaves the line's present one; only a span that is there and
// cannot be loaded makes this fail. LoadSpanOn is stricter and refuses a record without one.
bool ThickParametricLine::Load(const KqVariantMap& map, int /*version*/, Shape2D* shape, bool withParamLine,
                               const ThickLineStyles& styles)
{
    if (withParamLine) {
        KqVariantMap span;
        if (KqVariantMapGetMap(map, kParamLine, span) && !ParametricLine::LoadOnShape(span, shape))
            return false;
    }
    LoadAttributes(map, styles, true, 1);
    return true;
}

// Works like Load, except that the span is resolved through the pattern list and base index
// instead of a single shape.
bool ThickParametricLine::LoadWithShapeList(const KqVariantMap& map, int version, const PatternList& patterns,
                                            unsigned int baseIndex, bool withParamLine, const ThickLineStyles& styles)
{
    if (withParamLine) {
        KqVariantMap span;
        if (KqVariantMapGetMap(map, kParamLine, span) && !ParametricLine::Load(span, version, patterns, baseIndex))
            return false;
    }
    LoadAttributes(map, styles, false, 2);
    return true;
}

// The stream has no keys, so the order of the reads is the format: span, flip, two extension
// flags, type, curved flag, preset index. After a failure the line may already hold the span and
// some of the fields, so the caller should drop it, as the list reader does.
bool ThickParametricLine::ReadLegacyStream(FILE* file, int version, Shape2D* shape, bool withParamLine,
                                           const ThickLineStyles& styles)
{
    if (withParamLine && !LoadLegacyOnShape(file, version, shape))
        return false;
    // For these versions the span is the whole record. Reading on would consume bytes that belong
    // to whatever follows.
    if (version < kFirstThickLineStreamVersion)
        return true;
    // The three flags go through locals and are stored together once all of them have been read,
    // so a stream that ends between them changes none.
    bool flip = bFlip;
    bool extendStart = bExtendStart;
    bool extendEnd = bExtendEnd;
    if (!ReadStreamBool(file, flip) || !ReadStreamBool(file, extendStart) || !ReadStreamBool(file, extendEnd))
        return false;
    bFlip = flip;
    bExtendStart = extendStart;
    bExtendEnd = extendEnd;
    if (version > kTypeInStreamAfter) {
        int32_t type = enThickLineType;
        if (!ReadStreamInt32(file, type))
            return false;
        enThickLineType = type;
    }
    if (version > kCurvedInStreamAfter) {
        bool curved = bCurved;
        if (!ReadStreamBool(file, curved))
            return false;
        bCurved = curved;
    }
    // The index is read for every type, even those that make no use of it, because it is always in
    // the stream; skipping it would shift everything read afterwards.
    int32_t index = 0;
    if (!ReadStreamInt32(file, index))
        return false;
    if (UsesTopStitchIndex(enThickLineType)) {
        if (TopStitchStyleProperty* style = PresetAt(styles.topStitch, styles.topStitchBase, index))
            topStitchStyle.Set(style);
    } else if (UsesPuckeringIndex(enThickLineType)) {
        if (PuckeringProperty* preset = PresetAt(styles.puckering, styles.puckeringBase, index))
            puckering.Set(preset);
    }
    UpdateName();
    UpdateElementType();
    return true;
}

// Writes the fields in the order ReadLegacyStream expects from versions above 249. The chain stops
// at the first write that fails. The last value stands where the reader looks for the preset index
// and is always 0.
bool ThickParametricLine::WriteLegacyStream(FILE* file, bool withParamLine) const
{
    return (!withParamLine || WriteStream(file)) && WriteStreamBool(file, bFlip) &&
           WriteStreamBool(file, bExtendStart) && WriteStreamBool(file, bExtendEnd) &&
           WriteStreamInt32(file, enThickLineType) && WriteStreamBool(file, bCurved) && WriteStreamInt32(file, 0);
}

// Reads one line into a style of its own, then exchanges that style for an equal listed one if
// there is any. Styles that get listed here are also appended to added, which tells the caller
// what this read brought in. A failed read returns before the flags and the style are changed,
// though the span may already be loaded.
bool ThickParametricLine::ReadLegacyDecorStitch(FILE* file, int version, Shape2D* shape, const QString& stitchFolder,
                                                std::vector<TopStitchStyleProperty*>& added)
{
    // The line's own style, with the one stitch entry the stream embeds.
    auto style = std::make_unique<TopStitchStyleProperty>();
    // The style owns the entry, and the raw stitch pointer below points into the style. It stays
    // valid after the release further down, since the style object itself lives on.
    style->GetMultiStitch()->AppendStitch(std::make_unique<StitchProperty>());
    StitchProperty* stitch = style->GetMultiStitch()->GetStitch(0);
    bool flip = bFlip;
    bool extendStart = bExtendStart;
    bool extendEnd = bExtendEnd;
    bool curved = bCurved;
    // The newer layout is stitch record, span, mesh block, then flip and the two extension flags.
    // It has no curved byte, so the line keeps its value. The order of the calls in the condition
    // is the order in the stream.
    if (version > kDecorStitchRecordAfter) {
        Mesh2D mesh;
        if (!stitch->LoadLegacy(file, stitchFolder, version) || !LoadLegacyOnShape(file, version, shape) ||
            !mesh.LoadLegacy(file, version) || !ReadStreamBool(file, flip) || !ReadStreamBool(file, extendStart) ||
            !ReadStreamBool(file, extendEnd))
            return false;
    } else {
        if (!LoadLegacyOnShape(file, version, shape))
            return false;
        // The material blocks are read to stay in step with the stream; the
        // stitch's picture is named by its preset below.
        LegacyMaterial material;
        Mesh2D mesh;
        // Two pairs of material and mesh follow the span. Both pairs land in the same two locals,
        // since nothing from them is kept.
        for (int block = 0; block < 2; ++block) {
            if (!ReadLegacyMaterial(file, version, material) || !mesh.LoadLegacy(file, version))
                return false;
        }
        QString presetName;
        if (version > kDecorStitchNameAfter && !ReadLengthPrefixedString(file, presetName))
            return false;
        if (version > kDecorStitchFlipAfter && !ReadStreamBool(file, flip))
            return false;
        // The floats are offset, thickness and stitch length, in that order. All three are read
        // before any is judged, so an infinite or NaN value costs only that one setting, which
        // keeps the stitch's default, and not the place in the stream.
        float values[3] = {0.0f, 0.0f, 0.0f};
        for (float& value : values) {
            if (!ReadStreamRawFloat(file, value))
                return false;
        }
        if (version >= kDecorStitchEndFlagsFrom &&
            (!ReadStreamBool(file, curved) || !ReadStreamBool(file, extendStart) || !ReadStreamBool(file, extendEnd)))
            return false;
        stitch->SetSTPName(presetName);
        if (std::isfinite(values[0]))
            stitch->SetOffset(values[0]);
        if (std::isfinite(values[1]))
            stitch->SetThickness(values[1]);
        if (std::isfinite(values[2]))
            stitch->SetStitchLength(values[2]);
    }
    bFlip = flip;
    bExtendStart = extendStart;
    bExtendEnd = extendEnd;
    bCurved = curved;

    // An equal listed style stands for the new one; otherwise the new one is
    // listed.
    Library* library = Library::GetInstance();
    TopStitchStylePropertyLibrary& listed = library->GetListedTopStitchStyles();
    TopStitchStyleProperty* chosen = nullptr;
    // Styles are compared by content and the first match wins. The style built above is then
    // deleted with its unique_ptr on return, so lines with equal stitches share one listed style
    // instead of adding one each.
    for (TopStitchStyleProperty* candidate : listed) {
        if (candidate != nullptr && *candidate == *style) {
            chosen = candidate;
            break;
        }
    }
    if (chosen == nullptr) {
        // The old layout gives only a name, so the picture path is put together here: a stitch
        // named Abc gets Abc.png in the stitch texture folder. This comes after the comparison,
        // which therefore sees the style without that path.
        if (version <= kDecorStitchRecordAfter) {
            stitch->SetTexturePath(GetReadOnlyDataPath() + QLatin1String(StitchProperty::kStitchTextureFolder) +
                                   stitch->GetSTPName() + QStringLiteral(".png"));
        }
        style->UpdatePreviewPixmap(true);
        // From here the unique_ptr no longer deletes the style. The same pointer goes to the
        // library, to added and to this line.
        chosen = style.release();
        library->AddReadTopStitchStyle(chosen);
        added.push_back(chosen);
    }
    ReleaseTopStitchStyle();
    topStitchStyle.Set(chosen);
    return true;
}

// Names the start and end line by their positions in the outline, so the record makes sense only
// with an outline of the same lines in the same order. LoadSpanOn is its counterpart.
void ThickParametricLine::SaveSpanOn(KqVariantMap& map, const LineList& outline) const
{
    KqVariantMap span;
    KqVariantMapInsert(span, kColorKey, KqVariantFromVec3(GetColor()));
    KqVariantMapInsert(span, kStartIndex, KqVariantFromUInt(outline.IndexOf(GetStartLine())));
    KqVariantMapInsert(span, kEndIndex, KqVariantFromUInt(outline.IndexOf(GetEndLine())));
    KqVariantMapInsert(span, kRatioStart, KqVariantFromFloat(GetStartRatio()));
    KqVariantMapInsert(span, kRatioEnd, KqVariantFromFloat(GetEndRatio()));
    KqVariantMapInsert(span, kDirection, KqVariantFromBool(GetDirection()));
    KqVariantMapInsert(map, kParamLine, KqVariantFromMap(span));
}

// Makes all its checks before it changes the line, so a refused record leaves the span and colour
// as they were. The two line indices are required; ratios, colour and direction may be absent and
// then keep their present values.
bool ThickParametricLine::LoadSpanOn(const KqVariantMap& map, const LineList& outline)
{
    KqVariantMap span;
    if (!KqVariantMapGetMap(map, kParamLine, span)) {
        qCWarning(lcModel, "Thick line record refused: it names no outline span");
        return false;
    }
    unsigned int start = 0;
    unsigned int end = 0;
    // With four outline lines the indices 0 to 3 pass and 4 is refused; an empty outline refuses
    // every record. The test protects the unchecked element access further down.
    if (!KqVariantMapGetUInt(span, kStartIndex, start) || !KqVariantMapGetUInt(span, kEndIndex, end) ||
        start >= outline.size() || end >= outline.size()) {
        qCWarning(lcModel, "Thick line record refused: its lines lie outside the %u outline lines",
                  static_cast<unsigned int>(outline.size()));
        return false;
    }
    float ratioStart = GetStartRatio();
    float ratioEnd = GetEndRatio();
    KqVariantMapGetFloat(span, kRatioStart, ratioStart);
    KqVariantMapGetFloat(span, kRatioEnd, ratioEnd);
    // Written as "not below 0 and not above 1" so that NaN fails too.
    if (!(ratioStart >= 0.0f && ratioStart <= 1.0f && ratioEnd >= 0.0f && ratioEnd <= 1.0f)) {
        qCWarning(lcModel, "Thick line record refused: its parameters lie outside [0, 1]");
        return false;
    }
    vec3 color = GetColor();
    if (KqVariantMapGetVec3(span, kColorKey, color))
        SetColor(color);
    // Read as written: the owner normalises when it needs to.
    SetLines(outline[start], outline[end]);
    SetStartRatio(ratioStart);
    SetEndRatio(ratioEnd);
    bool direction = GetDirection();
    KqVariantMapGetBool(span, kDirection, direction);
    SetDirectionLinked(this, direction, false);
    return true;
}

void ThickParametricLineList::WriteRecords(KqVariantArray& out, const LineList& outline,
                                           const ThickLineStyles& styles) const
{
    // Null entries are skipped, so there can be fewer records than list entries.
    for (ThickParametricLine* line : *this) {
        if (line == nullptr)
            continue;
        KqVariantMap map;
        line->SaveSpanOn(map, outline);
        line->Save(map, false, styles);
        // Both the object's class and its type number must say instruction line. On reading, the
        // type number alone decides which class is made, so the keys are written only where they
        // will be read.
        if (const auto* instruction = dynamic_cast<const InstructionLine*>(line);
            instruction != nullptr && line->GetThickLineType() == ThickParametricLine::kInstructionLine)
            WriteInstructionKeys(map, *instruction);
        out.push_back(KqVariantFromMap(map));
    }
}

// Takes all records or none: the lines wait in unique_ptrs and join the list after the last record
// has been read. A refusal halfway frees them and leaves the list as it was.
bool ThickParametricLineList::ReadRecords(const KqVariantArray& records, int version, Shape2D* shape,
                                          const LineList& outline, const ThickLineStyles& styles)
{
    std::vector<std::unique_ptr<ThickParametricLine>> read;
    for (const KqVariant& record : records) {
        KqVariantMap map;
        if (!record.toMap(map)) {
            qCWarning(lcModel, "Thick line list refused: an entry is not a record");
            return false;
        }
        auto line = std::make_unique<ThickParametricLine>();
        // With withParamLine false, Load makes no use of its shape argument, so this call is what
        // gives the line its shape.
        line->SetShape(shape);
        if (!line->LoadSpanOn(map, outline) || !line->Load(map, version, shape, false, styles))
            return false;
        // The type is known only after a plain line has read the record, so an instruction line is
        // read a second time into a new object. The move then replaces and deletes the plain one.
        if (line->GetThickLineType() == ThickParametricLine::kInstructionLine) {
            // The instruction line reads the same record, then its own keys.
            auto instruction = std::make_unique<InstructionLine>();
            instruction->SetShape(shape);
            if (!instruction->LoadSpanOn(map, outline) || !instruction->Load(map, version, shape, false, styles))
                return false;
            ReadInstructionKeys(map, *instruction);
            line = std::move(instruction);
        }
        read.push_back(std::move(line));
    }
    for (auto& line : read)
        push_back(line.release());
    return true;
}

// Lines join the list as they are read, so when a later line fails, the earlier ones stay in it.
// This differs from ReadRecords.
bool ThickParametricLineList::ReadLegacyStream(FILE* file, int version, Shape2D* shape, bool withParamLine,
                                               const ThickLineStyles& styles)
{
    uint32_t count = 0;
    if (!ReadStreamUInt32(file, count))
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        auto line = std::make_unique<ThickParametricLine>();
        if (!line->ReadLegacyStream(file, version, shape, withParamLine, styles))
            return false;
        // The type is replaced only after the line has been read, so the stored type still selects
        // the preset list. At version 250 a line stored as type 7 takes its puckering preset first
        // and becomes a stitch line afterwards.
        if (version < kStoredTypesFrom)
            line->SetThickLineType(ThickParametricLine::kStitch);
        push_back(line.release());
    }
    return true;
}

// The decorative stitch record holds no type, so each line is set to the stitch type here. Since a
// new style is listed at once, a later line with an equal stitch finds it, and added receives it
// once.
bool ThickParametricLineList::ReadLegacyDecorStitchStream(FILE* file, int version, Shape2D* shape,
                                                          const QString& stitchFolder,
                                                          std::vector<TopStitchStyleProperty*>& added)
{
    uint32_t count = 0;
    if (!ReadStreamUInt32(file, count))
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        auto line = std::make_unique<ThickParametricLine>();
        if (!line->ReadLegacyDecorStitch(file, version, shape, stitchFolder, added))
            return false;
        line->SetThickLineType(ThickParametricLine::kStitch);
        push_back(line.release());
    }
    return true;
}

} // namespace Quilvane
