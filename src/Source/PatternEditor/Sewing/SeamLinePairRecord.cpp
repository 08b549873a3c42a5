// Saved forms of a 1:1 seam pair: the value map inside its group's record,
// the stream form of older garment files (text to version 49, binary from
// 50, where pairs stood alone and carried the seam's topstitches), and the
// export to the mesh metadata document.

#include <algorithm>
#include <memory>

#include <QDir>
#include <QXmlStreamWriter>
#include <QtGlobal>

#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/IndexPair.h"
#include "Source/Common/FileUtility.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Common/PathUtility.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/SceneGraph/GarmentFileVersions.h"
#include "Source/PatternEditor/Mesh/Mesh2D.h"
#include "Source/PatternEditor/Pattern/IPatternPiece.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/Stitch/MultiStitchProperty.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"

namespace Quilvane {

namespace {

// The direction type is stored as an enumeration.
enum class StoredDirection : int32_t {};

// Save and Load share these keys, so a changed spelling would make Load miss the value in files
// already written. The two list keys at the end are only read here.
const char* const kSide0 = "mapSeamLine0";
const char* const kSide1 = "mapSeamLine1";
const char* const kLineGID = "uiLineGID";
const char* const kBKScale = "fBKScale";
const char* const kRestSine = "fRestSineAngle";
const char* const kSprings = "arrSpringIndex";
const char* const kActive = "bActive";
const char* const kPuckeringShow = "bPuckeringShow";
const char* const kDirectionType = "enTopStitchStyleDirectionType";
const char* const kAddedByUser = "bAddedByUser";
const char* const kOffsetOnBoundary = "bOffsetOnBoundary";
// Set on a pair left open at the end of the arrangement: the welding passes
// over it. Files from before it read as sewn.
const char* const kSkip = "bSkip";
const char* const kStitchList = "listSeamLineStitch";
const char* const kPuckeringList = "listSeamLinePuckering";

// These types tell the owner group which kind of stitch pair it is given, and DistributeStyles
// which way to apply the style.
constexpr int kTopstitchType = 5;
constexpr int kPuckeringType = 8;

// The topstitch images of older files lie in this folder of the program.
const char* const kLegacyTopstitchImageFolder = "Preset/Sewing/Topstitch_Image/Tz/";

// The image a legacy topstitch names, inside the program's image folder; ""
// when the stored name is empty or would lead out of the folder.
QString LegacyTopstitchImagePath(const QString& storedName)
{
    // Backslashes are turned first, so that folders written in either style are cut off before the
    // base name is taken.
    const QString name = GetBaseNameFromPath(GetPathFileName(ToForwardSlashes(storedName)));
    // A colon could name a drive or a stream on Windows, so such a name is refused as a whole.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QLatin1Char(':')))
        return QString();
    const QString folder = GetApplicationDirPath() + QLatin1String(kLegacyTopstitchImageFolder);
    const QString path = QDir::cleanPath(folder + name + QLatin1String(".png"));
    // The cleaned path is checked against the folder once more, so the result doesn't depend on
    // the name tests alone.
    return IsSameOrInside(path, folder) ? path : QString();
}

// Reads and drops R stream records of the older solver binding.
bool SkipTextRecords(FILE* file, int version, int count)
{
    for (int i = 0; i < count; ++i) {
        int a = 0;
        float f = 0.0f;
        // All four integers land in the same variable, since only the count of conversions
        // matters: anything but 5 means the stream no longer has the expected form.
        if (ScanStreamText(file, "%d %d %d %d %f ", {&a, &a, &a, &a, &f}) != 5)
            return false;
        // From this version on each record has one more float, which must be consumed too, or the
        // next record would start in the wrong place.
        if (version >= kGarmentSeamRecordSixthValueVersion && ScanStreamText(file, "%f ", {&f}) != 1)
            return false;
    }
    return true;
}

bool InRange(int version, int first, int last)
{
    // Both ends are included, which is why callers pass the first version of the next form minus
    // 1.
    return version >= first && version <= last;
}

// Read stitch pairs carry their style on their stitches: it goes to the
// sides their direction type names.
void DistributeStyles(SeamLineStitchPairList& read, int type)
{
    // This must run after the pairs are read and before the group takes them over.
    if (type == kPuckeringType)
        read.ApplyPuckeringToSides(true);
    else
        read.ApplyStitchStyleToSides(true);
}

} // namespace

// Each side goes into a nested map of its own. The owner group and iSeamWingStart are not written:
// Load takes the group as an argument and sets the index to -1.
void SeamLinePair::Save(KqVariantMap& map, const ThickLineStyles& styles)
{
    KqVariantMap side;
    arrSeamLine[0].Save(side, styles);
    KqVariantMapInsert(map, kSide0, KqVariantFromMap(side));
    KqVariantMap other;
    arrSeamLine[1].Save(other, styles);
    KqVariantMapInsert(map, kSide1, KqVariantFromMap(other));
    // The index goes through unsigned and back: -1 is stored as 4294967295, and the cast in Load
    // turns it into -1 again.
    KqVariantMapInsert(map, kLineGID, KqVariantFromUInt(static_cast<unsigned int>(origin.iLineIndex)));
    KqVariantMapInsert(map, kBKScale, KqVariantFromFloat(fBKScale));
    KqVariantMapInsert(map, kRestSine, KqVariantFromFloat(fRestSineAngle));
    KqVariantMapInsert(map, kSprings, KqVariantFromArrayOf(arrSpringIndex));
    KqVariantMapInsert(map, kActive, KqVariantFromBool(bActive));
    KqVariantMapInsert(map, kPuckeringShow, KqVariantFromBool(bPuckeringShow));
    KqVariantMapInsert(map, kDirectionType, KqVariantFromInt(enTopStitchStyleDirectionType));
    KqVariantMapInsert(map, kAddedByUser, KqVariantFromBool(bAddedByUser));
    KqVariantMapInsert(map, kOffsetOnBoundary, KqVariantFromBool(bOffsetOnBoundary));
    KqVariantMapInsert(map, kSkip, KqVariantFromBool(bSkip));
}

void SeamLinePair::Load(const KqVariantMap& map, int version, SeamLinePairGroup* owner, const PatternList& patterns,
                        uint32_t offset, const QString& folder, const ThickLineStyles& styles)
{
    // Starting from Init means that a side whose map is missing keeps its initial state instead of
    // that of an earlier load.
    Init();
    pOwnerGroup = owner;
    KqVariantMap side;
    if (KqVariantMapGetMap(map, kSide0, side))
        arrSeamLine[0].Load(side, version, patterns, offset, styles);
    KqVariantMap other;
    if (KqVariantMapGetMap(map, kSide1, other))
        arrSeamLine[1].Load(other, version, patterns, offset, styles);
    unsigned int lineIndex = 0;
    if (KqVariantMapGetUInt(map, kLineGID, lineIndex))
        origin.iLineIndex = static_cast<int>(lineIndex);
    // The map form has no key for this binding; its springs come as the list read below.
    iSeamWingStart = -1;
    KqVariantMapGetFiniteFloat(map, kBKScale, fBKScale, "seam pair");
    KqVariantMapGetFiniteFloat(map, kRestSine, fRestSineAngle, "seam pair");
    std::vector<unsigned int> springs;
    if (KqVariantMapGetArrayOf(map, kSprings, springs))
        arrSpringIndex.insert(arrSpringIndex.end(), springs.begin(), springs.end());
    KqVariantMapGetBool(map, kActive, bActive);
    KqVariantMapGetBool(map, kPuckeringShow, bPuckeringShow);
    StoredDirection direction{};
    // The direction type is assigned only after a successful read, so the zero in the local
    // variable never replaces the initial value by itself.
    if (KqVariantMapGetEnum(map, kDirectionType, direction))
        enTopStitchStyleDirectionType = static_cast<int32_t>(direction);
    KqVariantMapGetBool(map, kAddedByUser, bAddedByUser);
    KqVariantMapGetBool(map, kOffsetOnBoundary, bOffsetOnBoundary);
    bSkip = false;
    KqVariantMapGetBool(map, kSkip, bSkip);
    if (!owner) {
        // A pair belongs to a group; without one there is nowhere to put its
        // older stitch lists.
        qCWarning(lcModel, "Seam pair record read without an owning group; its stitch lists are skipped");
        // Even without a group the pair is complete enough to draw, so this exit also sizes its
        // buffers from the sides just read.
        AllocateDrawBuffers();
        return;
    }
    // Older files kept the seam's topstitches and puckering with the pair.
    for (auto [key, type] : {std::pair{kStitchList, kTopstitchType}, std::pair{kPuckeringList, kPuckeringType}}) {
        KqVariantArray entries;
        if (!KqVariantMapGetList(map, key, entries))
            continue;
        SeamLineStitchPairList read(true);
        read.Load(entries, version, owner, patterns, offset, folder, styles);
        DistributeStyles(read, type);
        owner->TakeReadStitchPairs(read, type, true);
    }
    // This comes after the sides are read because the buffer sizes follow the number of mesh
    // vertices of side 0.
    AllocateDrawBuffers();
}

// Fields are read strictly in stream order, and each version test decides whether a field is
// present, so a step can't be moved or left out without misreading all that follows. The text form
// returns from its own branch; the rest is the binary form. False means that reading stopped
// midway: the pair is then partly filled, and stitch pairs and styles already handed to the group
// or library stay there.
bool SeamLinePair::LoadLegacy(FILE* file, int version, SeamLinePairGroup* owner, const PatternList& patterns,
                              uint32_t offset, int32_t springOffset, const QString& folder,
                              std::vector<TopStitchStyleProperty*>& newStyles)
{
    Init();
    pOwnerGroup = owner;
    // Stored spring indices count from the start of the file's own springs, so they are shifted:
    // 12 with an offset of 100 becomes 112. A negative value means no binding and becomes -1
    // without the shift.
    auto bindSeamWings = [&](int32_t stored) { iSeamWingStart = stored >= 0 ? stored + springOffset : -1; };
    if (version < kGarmentBinaryVersion) {
        int orientation = 0;
        // The flag stands before the sides in the stream but can be applied only once both have
        // been read.
        if (ScanStreamText(file, "%d ", {&orientation}) != 1)
            return false;
        if (!arrSeamLine[0].LoadLegacy(file, version, patterns, offset) ||
            !arrSeamLine[1].LoadLegacy(file, version, patterns, offset) || !MatchStreamText(file, "\n"))
            return false;
        // Orientation 0 means that side 1 runs the other way: its end lines and ratios change
        // places and its direction flips. A side from ratio 0.2 to 0.8 becomes one from 0.8 to
        // 0.2. The start values are held in locals because the setters overwrite them.
        if (orientation == 0) {
            SeamLine& side = arrSeamLine[1];
            Line* start = side.GetStartLine();
            const float startRatio = side.GetStartRatio();
            side.SetStartLine(side.GetEndLine());
            side.SetEndLine(start);
            side.SetStartRatio(side.GetEndRatio());
            side.SetEndRatio(startRatio);
            ParametricLine::SetDirectionLinked(&side, !side.GetDirection(), false);
        }
        int ignored = 0;
        int records = 0;
        // A record takes more than one byte, so a count above the bytes left can only come from a
        // damaged stream; this keeps the skipping loop bounded. The sign is tested before the cast
        // to unsigned.
        if (ScanStreamText(file, "%d %d ", {&ignored, &records}) != 2 || records < 0 ||
            static_cast<uint64_t>(records) > StreamBytesLeft(file))
            return false;
        if (version >= kGarmentSeamSpareIntVersion && ScanStreamText(file, "%d ", {&ignored}) != 1)
            return false;
        // In versions without the three binding values this stays -1, so the pair ends up with no
        // binding.
        int binding = -1;
        if (version >= kGarmentSeamBindingVersion &&
            ScanStreamText(file, "%d %f %f ", {&binding, &fBKScale, &fRestSineAngle}) != 3)
            return false;
        // The scale is replaced only after it has been scanned, since versions that hold it here
        // still need it consumed to keep the stream in step.
        if (version < kGarmentSeamBendingScaleVersion)
            fBKScale = 1.0f;
        bindSeamWings(binding);
        if (!SkipTextRecords(file, version, records) || !MatchStreamText(file, "\n"))
            return false;
        // Only versions from the first constant up to, but not including, the second hold this
        // list. Its values are read just to get past them.
        if (version >= kGarmentSeamDistancesVersion && version < kGarmentSeamNoDistancesVersion) {
            int distances = 0;
            if (ScanStreamText(file, "DistanceCount: %d\n", {&distances}) != 1 || distances < 0 ||
                static_cast<uint64_t>(distances) > StreamBytesLeft(file))
                return false;
            for (int i = 0; i < distances; ++i) {
                float dropped = 0.0f;
                if (ScanStreamText(file, "%f ", {&dropped}) != 1)
                    return false;
            }
            if (!MatchStreamText(file, "\n"))
                return false;
        }
        FinishLegacyRead();
        return true;
    }

    // The binary form has no orientation flag, so both sides are taken as they are read.
    if (!arrSeamLine[0].LoadLegacy(file, version, patterns, offset) ||
        !arrSeamLine[1].LoadLegacy(file, version, patterns, offset))
        return false;
    if (version >= kGarmentSeamOriginVersion) {
        uint32_t lineIndex = 0;
        if (!ReadStreamUInt32(file, lineIndex))
            return false;
        origin.iLineIndex = static_cast<int>(lineIndex);
    }
    // The count stays 0 in versions that no longer store it, and the skipping below then moves
    // over nothing.
    uint32_t records = 0;
    if (version < kGarmentSeamNoRecordsVersion && !ReadStreamUInt32(file, records))
        return false;
    // Later versions store no binding, and iSeamWingStart keeps the value it has from Init.
    if (version < kGarmentSeamGroupVersion) {
        int32_t binding = -1;
        if (!ReadStreamInt32(file, binding))
            return false;
        bindSeamWings(binding);
    }
    if (!ReadStreamFloat(file, fBKScale) || !ReadStreamFloat(file, fRestSineAngle))
        return false;
    // The first binary versions still wrote these records as text; later ones use 24 bytes each,
    // so 3 records skip 72 bytes. Dividing the bytes left by 24, instead of multiplying first,
    // keeps the 32-bit product from wrapping: 200000000 records would need 4800000000 bytes, more
    // than 32 bits hold.
    if (version < kGarmentSeamRecordWordsVersion) {
        if (records > StreamBytesLeft(file) || !SkipTextRecords(file, version, static_cast<int>(records)))
            return false;
    } else if (records > StreamBytesLeft(file) / 24 || !SkipStreamBytes(file, records * 24)) {
        return false;
    }
    if (version >= kGarmentSeamSpringListVersion) {
        uint32_t count = 0;
        // A spring index takes 4 bytes, so the count is checked against the bytes left before the
        // list starts to grow.
        if (!ReadStreamUInt32(file, count) || count > StreamBytesLeft(file) / 4)
            return false;
        for (uint32_t i = 0; i < count; ++i) {
            uint32_t spring = 0;
            if (!ReadStreamUInt32(file, spring))
                return false;
            arrSpringIndex.push_back(spring);
        }
    }
    // Unlike the three fields that follow, this one gets no default here: older files leave it as
    // Init set it.
    if (version >= kGarmentSeamActiveVersion && !ReadStreamBool(file, bActive))
        return false;
    // The defaults of this field and the next ones are set before the version test, because a file
    // too old to hold the field reads nothing.
    bPuckeringShow = false;
    if (version >= kGarmentSeamPuckeringShowVersion && !ReadStreamBool(file, bPuckeringShow))
        return false;
    enTopStitchStyleDirectionType = 0;
    if (version >= kGarmentSeamDirectionTypeVersion && !ReadStreamInt32(file, enTopStitchStyleDirectionType))
        return false;
    // A pair from a file without this field counts as added by the user.
    bAddedByUser = true;
    if (version >= kGarmentSeamAddedByUserVersion && !ReadStreamBool(file, bAddedByUser))
        return false;
    bOffsetOnBoundary = false;
    if (version >= kGarmentSeamOffsetOnBoundaryVersion && !ReadStreamBool(file, bOffsetOnBoundary))
        return false;

    // The topstitches of these versions are laid along the owner's sides. A
    // group the list reader made for this pair gets its sides only when it
    // takes the pair over, after this record: it takes copies of the sides
    // now, so that the topstitches are not dropped for want of a seam.
    if (owner && InRange(version, kGarmentSeamTopstitchVersion, kGarmentSeamStitchPairListVersion - 1) &&
        owner->GetSide(0).empty() && owner->GetSide(1).empty()) {
        // Only a group with both sides empty gets copies, so sides it already has are not doubled.
        // LoadLegacyTopstitch attaches its stitch pair to these sides and drops the pair if either
        // comes out without stitches.
        for (int side = 0; side < 2; ++side) {
            auto* line = new ThickParametricLine();
            line->CopyFrom(&arrSeamLine[side], false);
            line->SetThickLineType(4);
            owner->AddSideLine(line, side, false);
        }
    }

    // Two forms alternate over the versions: a single topstitch followed by a word, then a counted
    // list, then the single form again, then the list again. Versions outside all four ranges hold
    // no topstitch here.
    if (InRange(version, kGarmentSeamTopstitchVersion, kGarmentSeamTopstitchListVersion - 1) ||
        InRange(version, kGarmentSeamOneTopstitchVersion, kGarmentSeamTopstitchListAgainVersion - 1)) {
        if (!LoadLegacyTopstitch(file, version, folder, newStyles))
            return false;
        uint32_t trailing = 0;
        if (!ReadStreamUInt32(file, trailing))
            return false;
        if (trailing != 0) {
            // Every writer of these versions left 0 here: the stream is
            // damaged, and the list reader stops at this pair.
            qCWarning(lcModel, "Seam pair stream %d: %u topstitch records follow where none can", version, trailing);
            return false;
        }
    } else if (InRange(version, kGarmentSeamTopstitchListVersion, kGarmentSeamOneTopstitchVersion - 1) ||
               InRange(version, kGarmentSeamTopstitchListAgainVersion, kGarmentSeamNoTopstitchVersion - 1)) {
        uint32_t count = 0;
        // A record is at least the stitch block and two line records.
        if (!ReadStreamUInt32(file, count) || count > StreamBytesLeft(file) / 16)
            return false;
        for (uint32_t i = 0; i < count; ++i) {
            // Records read before a failing one are not taken back: their pairs stay in the group,
            // and any styles they added stay in the library and in newStyles.
            if (!LoadLegacyTopstitch(file, version, folder, newStyles))
                return false;
        }
    }

    // The two lists follow each other in the stream, topstitches first, and each is there only
    // from its own first version on.
    for (auto [firstVersion, type] : {std::pair{kGarmentSeamStitchPairListVersion, kTopstitchType},
                                      std::pair{kGarmentSeamPuckeringListVersion, kPuckeringType}}) {
        if (version < firstVersion)
            continue;
        // Without an owner the list is read and dropped.
        SeamLineStitchPairList read(true);
        // The result is kept instead of tested at once, so that pairs read before a break still
        // reach the group; only then does the function report failure.
        const bool whole = read.LoadLegacy(file, version, this, owner);
        if (owner) {
            DistributeStyles(read, type);
            owner->TakeReadStitchPairs(read, type, false);
        }
        if (!whole)
            return false;
    }
    // In these versions the style belongs to side 0 itself, so a stitch pair over the whole seam
    // is made to carry it.
    if (InRange(version, kGarmentSeamLineThickBlockVersion, kGarmentSeamStitchPairListVersion - 1)) {
        TopStitchStyleProperty* style = arrSeamLine[0].GetTopStitchStyle();
        if (style && owner) {
            // The first listed style is the plain default: no stitch pair
            // stands for it. A style that is not listed passes.
            const TopStitchStylePropertyLibrary& listed = Library::GetInstance()->GetListedTopStitchStyles();
            if (listed.empty() || listed.front() != style) {
                auto* pair = new SeamLineStitchPair();
                pair->Init();
                pair->AttachWhole(owner);
                pair->SetStitchStyle(style);
                // The direction type has to be set before the style is applied, because it decides
                // which sides receive the style.
                pair->SetTopStitchStyleDirectionType(enTopStitchStyleDirectionType);
                pair->ApplyStitchStyleToSides(true);
                owner->AddStitchPair(pair, kTopstitchType, false);
            }
        }
    }
    FinishLegacyRead();
    return true;
}

// Both stream forms end here, after all flags and the binding are known. The spring list is
// cleared only if both sides lie on shapes of pattern kind and the pair is active, not offset on
// the boundary and bound to springs; otherwise the list read from the file stays.
void SeamLinePair::FinishLegacyRead()
{
    // A draped seam of these files kept its springs as one binding.
    if (arrSeamLine[0].GetShape() && arrSeamLine[1].GetShape() && arrSeamLine[0].GetShape()->IsPatternKind() &&
        arrSeamLine[1].GetShape()->IsPatternKind() && !bOffsetOnBoundary && bActive && iSeamWingStart >= 0)
        arrSpringIndex.clear();
    AllocateDrawBuffers();
}

// One record is a stitch, then a line and a mesh for each side, then two words. All of it is read
// even where there is no place to keep it, so that the stream stays in step. Style and pair are
// held by unique_ptr until the whole record is in, so a failed read adds nothing to library or
// group.
bool SeamLinePair::LoadLegacyTopstitch(FILE* file, int version, const QString& folder,
                                       std::vector<TopStitchStyleProperty*>& newStyles)
{
    auto style = std::make_unique<TopStitchStyleProperty>();
    MultiStitchProperty* multi = style->GetMultiStitch();
    // A style without stitches has nowhere to put the data, so the stitch is then read into a
    // local one and dropped.
    StitchProperty* first = multi && multi->GetStitchCount() > 0 ? multi->GetStitch(0) : nullptr;
    StitchProperty dropped;
    StitchProperty* stitch = first ? first : &dropped;
    if (!stitch->LoadLegacy(file, folder, version))
        return false;
    if (first) {
        // The stored name comes from the file: only its base name is used,
        // and only inside the program's topstitch image folder.
        const QString image = LegacyTopstitchImagePath(first->GetTextureFileName());
        if (image.isEmpty() && !first->GetTextureFileName().isEmpty())
            qCWarning(lcModel, "Legacy topstitch image name refused: %s", qUtf8Printable(first->GetTextureFileName()));
        // The path is settled before the style is compared with the listed ones below, so the
        // comparison sees its final form.
        first->SetTexturePath(image);
        const QString type = first->GetStitchTypeName();
        // For these three stitch types the stored offset is replaced by zero.
        if (type == QLatin1String("Overlock") || type == QLatin1String("ButtonHole") || type == QLatin1String("Zigzag"))
            first->SetOffset(0.0f);
    }

    std::unique_ptr<SeamLineStitchPair> pair;
    // This relies on LoadLegacy having set pOwnerGroup, and on the group having sides to attach
    // to. Without a group the record is still read and its style still kept, but no pair is made.
    if (pOwnerGroup) {
        pair = std::make_unique<SeamLineStitchPair>();
        pair->Init();
        pair->SetTopStitchStyleDirectionType(2);
        pair->AttachWhole(pOwnerGroup);
        if (pair->GetStitches(0).empty() || pair->GetStitches(1).empty())
            pair.reset();
    }
    for (int side = 0; side < 2; ++side) {
        ParametricLine* target = nullptr;
        ParametricLine scratch;
        if (pair && !pair->GetStitches(side).empty() && pair->GetStitches(side).front())
            target = pair->GetStitches(side).front();
        // The line goes into the pair's first stitch of this side, or into a scratch line if there
        // is none. The mesh after it is read only to move past it.
        if (!(target ? target : &scratch)->LoadLegacyOnShape(file, version, arrSeamLine[side].GetShape()))
            return false;
        Mesh2D mesh;
        if (!mesh.LoadLegacy(file, version))
            return false;
    }
    uint32_t droppedWord = 0;
    if (!ReadStreamUInt32(file, droppedWord) || !ReadStreamUInt32(file, droppedWord))
        return false;

    Library* library = Library::GetInstance();
    TopStitchStyleProperty* used = nullptr;
    for (TopStitchStyleProperty* listed : library->GetListedTopStitchStyles()) {
        // Styles are compared by value and the first equal one is taken, so seams with the same
        // topstitch can share one style.
        if (listed && *listed == *style) {
            used = listed;
            break;
        }
    }
    // In style mode 1 every read style becomes a new one.
    const bool addAnew = library->GetStyleMode() == 1;
    if (!used || addAnew) {
        style->UpdatePreviewPixmap(true);
        // Release hands the style to the library, and newStyles tells the caller which ones were
        // added. If an equal listed style is used instead, the read one is destroyed when this
        // function returns.
        used = style.release();
        library->AddReadTopStitchStyle(used);
        newStyles.push_back(used);
    }
    if (pair) {
        if (used)
            pair->ApplyStitchStyle(used, false);
        pOwnerGroup->AddStitchPair(pair.release(), kTopstitchType, false);
    }
    return true;
}

// Both maps are passed on to each side in turn, so numbering made for one side is there for the
// next.
void SeamLinePair::WriteXml(QXmlStreamWriter& writer, std::map<IndexPair, uint32_t>& vertexNumbers,
                            std::map<int, uint32_t>& patternOffsets, bool offsetMode) const
{
    writer.writeStartElement(QStringLiteral("SeamLinePair"));
    // The value is written just as it is stored, with six significant digits and no conversion to
    // an angle unit.
    writer.writeAttribute(QStringLiteral("FoldAngle"), QString::number(fRestSineAngle, 'g', 6));
    writer.writeAttribute(QStringLiteral("BKScale"), QString::number(fBKScale, 'g', 6));
    for (const SeamLine& side : arrSeamLine) {
        const auto* piece = dynamic_cast<const IPatternPiece*>(side.GetPattern());
        // A side whose pattern is missing or is no IPatternPiece is written with the key -1.
        const int key = piece ? static_cast<int>(piece->GetSelfIndex()) : -1;
        side.WriteXml(writer, key, vertexNumbers, patternOffsets, offsetMode);
    }
    writer.writeEndElement();
}

} // namespace Quilvane
