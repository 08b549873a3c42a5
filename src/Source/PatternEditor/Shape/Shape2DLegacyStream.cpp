// A shape in the older garment stream: a text header up to the binary
// version, a binary one from it on, then the same body in both forms. The
// stream has no end marker, so a shape that is cut or holds what this
// program cannot follow ends the read. Everything is read aside and the
// shape changes only once all of it was accepted.

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include <QtGlobal>

#include "Source/Common/LegacyStream.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Garment/GarmentStreamFields.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/ParametricChalkPoint.h"
#include "Source/PatternEditor/Line/PointList.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternStreamVersions.h"
#include "Source/PatternEditor/Shape/Annotation2D.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/Shape/Shape2DHelpers.h"

namespace Quilvane {

using namespace ShapeDetail;

namespace {

// A chalk point's least bytes in either form bound the count.
constexpr uint64_t kMinChalkPointBytes = 8;

// The header values of both stream forms, held here until the whole shape is accepted. ReadLegacy
// seeds the four scalar fields with the shape's present values, so a field that the stream's
// version does not carry keeps what the shape had. The wings start empty and hold indices that
// already include the caller's offset.
struct ShapeHeader {
    bool hole = false;
    bool renderFolded = false;
    float innerBKScale = 1.0f;
    float innerRestSineAngle = 0.0f;
    std::vector<uint32_t> wings;
};

// The sum is formed in 64 bits, so it cannot wrap before it is checked against the 32-bit range.
// With an offset of 100, a stored 5 becomes 105, while a stored -1 is refused although the sum,
// 99, would look like a proper index.
bool AddWing(int64_t stored, uint32_t offset, std::vector<uint32_t>& wings)
{
    const int64_t index = stored + offset;
    if (stored < 0 || index > std::numeric_limits<uint32_t>::max()) {
        qCWarning(lcModel, "Shape stream: bending-wing index %lld does not fit with the offset %u",
                  static_cast<long long>(stored), offset);
        return false;
    }
    wings.push_back(static_cast<uint32_t>(index));
    return true;
}

// Reads the labelled lines in stream order, with the version deciding which of them are there. A
// false return leaves the file partway through the header and the struct half filled, so the
// caller must give up the read and not use either.
bool ReadTextHeader(FILE* file, int version, uint32_t offset, ShapeHeader& header)
{
    // The colour is scanned only to move past its line; nothing of it reaches the header.
    float color[3] = {0.0f, 0.0f, 0.0f};
    int hole = 0;
    if (ScanStreamText(file, "Color: %f %f %f\n", {&color[0], &color[1], &color[2]}) != 3 ||
        ScanStreamText(file, "IsHole: %d\n", {&hole}) != 1)
        return false;
    header.hole = hole != 0;
    if (version >= kShapeStreamFoldedVersion) {
        int folded = 0;
        if (ScanStreamText(file, "Folded: %d\n", {&folded}) != 1)
            return false;
        header.renderFolded = folded != 0;
    }
    if (version >= kShapeStreamBendingVersion) {
        int count = 0;
        if (ScanStreamText(file, "Bending %f %f\n", {&header.innerBKScale, &header.innerRestSineAngle}) != 2 ||
            ScanStreamText(file, "BendingWingIndexCount: %d\n", {&count}) != 1)
            return false;
        // Each index takes at least two characters ("0 ").
        if (count > 0 && !StreamCanHold(file, static_cast<uint64_t>(count), 2)) {
            qCWarning(lcModel, "Shape stream: %d bending-wing indices do not fit the stream", count);
            return false;
        }
        // A count of zero or below reads no index and goes straight on to the line end.
        for (int i = 0; i < count; ++i) {
            int index = 0;
            if (ScanStreamText(file, "%d ", {&index}) != 1 || !AddWing(index, offset, header.wings))
                return false;
        }
        if (!MatchStreamText(file, "\n"))
            return false;
    }
    // Up to this version the scale is forced to 1, whatever the line above or the shape's own
    // value put there. The rest angle is left as it was read.
    if (version <= kShapeStreamLastUnitBendingVersion)
        header.innerBKScale = 1.0f;
    // The mode is scanned and dropped. Leaving it unread would put the matrix reader that follows
    // at the wrong place.
    if (version <= kShapeStreamLastModifModeVersion) {
        int mode = 0;
        if (ScanStreamText(file, "ModifMode: %d\n", {&mode}) != 1)
            return false;
    }
    return true;
}

// The binary form has no version gates: two flags, two floats and the index count always come in
// this order. The floats go through locals and AssignFinite instead of straight into the header,
// which holds the shape's present values on entry.
bool ReadBinaryHeader(FILE* file, uint32_t offset, ShapeHeader& header)
{
    float scale = header.innerBKScale;
    float angle = header.innerRestSineAngle;
    uint32_t count = 0;
    if (!ReadStreamBool(file, header.hole) || !ReadStreamBool(file, header.renderFolded) ||
        !ReadStreamRawFloat(file, scale) || !ReadStreamRawFloat(file, angle) || !ReadStreamUInt32(file, count))
        return false;
    AssignFinite(scale, header.innerBKScale);
    AssignFinite(angle, header.innerRestSineAngle);
    // Each index is a 32-bit integer, hence 4 bytes apiece. Checking first keeps a damaged count
    // from driving the loop below.
    if (!StreamCanHold(file, count, 4)) {
        qCWarning(lcModel, "Shape stream: %u bending-wing indices do not fit the stream", count);
        return false;
    }
    for (uint32_t i = 0; i < count; ++i) {
        int32_t index = 0;
        if (!ReadStreamInt32(file, index) || !AddWing(index, offset, header.wings))
            return false;
    }
    return true;
}

// The chalk points of a chalk shape: a count, then each point in its own
// form (plain points before kShapeStreamChalkFormVersion).
bool ReadChalkPoints(FILE* file, int version, Element* owner, PointList& points)
{
    uint32_t count = 0;
    if (!ReadStreamUInt32(file, count))
        return false;
    if (!StreamCanHold(file, count, kMinChalkPointBytes)) {
        qCWarning(lcModel, "Shape stream: %u chalk points do not fit the stream", count);
        return false;
    }
    for (uint32_t i = 0; i < count; ++i) {
        // The unique pointer holds the point until its read has succeeded, so a point that is cut
        // halfway is freed here and never enters the list.
        auto point = std::make_unique<ParametricChalkPoint>(owner, vec2(0.0f, 0.0f), -1, false, 0);
        // The qualified call goes past the chalk point's own reader to the plain point's, because
        // the earlier versions stored only the plain form.
        const bool read = version < kShapeStreamChalkFormVersion ? point->Point::ReadStream(file, version, owner)
                                                                 : point->ReadStream(file, version, owner);
        if (!read)
            return false;
        points.push_back(point.release());
    }
    return true;
}

} // namespace

// Works in two halves. The first reads each block into locals in the fixed stream order and may
// return false at many places; the second moves the results onto the shape and has no failing
// return. The blocks carry no lengths, so each one a version holds must be consumed in full, even
// where its values are not kept, or the next starts at the wrong byte.
bool Shape2D::ReadLegacy(FILE* file, int version, Shape2D* pattern, const QString& basePath,
                         uint32_t bendingIndexOffset)
{
    if (!file)
        return false;
    // Chosen once, before SetOwnerPattern below: the points, the ID given to the lines and the
    // annotations all go by this owner.
    Shape2D* owner = pattern ? pattern : ownerPattern;
    const bool text = version < kGarmentBinaryVersion;

    ShapeHeader header;
    header.hole = bHole;
    header.renderFolded = bRenderFolded;
    header.innerBKScale = fInnerBKScale;
    header.innerRestSineAngle = fInnerRestSineAngle;
    if (!(text ? ReadTextHeader(file, version, bendingIndexOffset, header)
               : ReadBinaryHeader(file, bendingIndexOffset, header))) {
        qCWarning(lcModel, "Shape stream (version %d): the shape's header is cut or malformed", version);
        return false;
    }

    // The matrix is read onto a scratch transform, so that a refused shape
    // keeps its own.
    Transformer2D transform;
    // Starts from the shape's present matrix, so the reader works on the same state as it would on
    // the shape itself.
    transform.SetLocalMatrix(m3Matrix);
    if (!transform.ReadLegacy(file, static_cast<unsigned int>(version))) {
        qCWarning(lcModel, "Shape stream (version %d): the shape's matrix is cut or not finite", version);
        return false;
    }
    if (!IsUsableTransform(transform.GetLocalMatrix())) {
        qCWarning(lcModel, "Shape stream (version %d): the shape's matrix is singular", version);
        return false;
    }

    const bool chalk = GetType() == kChalkShapeType;
    PointList points(true);
    // Only the binary form has the separate chalk point layout. A chalk shape in a text stream
    // goes through the list's own reader like other shapes.
    if (chalk && !text) {
        if (!ReadChalkPoints(file, version, owner, points))
            return false;
    } else if (!points.ReadStream(file, version, owner)) {
        qCWarning(lcModel, "Shape stream (version %d): the outline points are cut", version);
        return false;
    }
    // The lines name points of the list as it will stand.
    PointList resolved(false);
    // A chalk shape keeps its points and the read ones follow them. With 4 points kept and 3 read,
    // the first read one stands at position 4, and the lines are resolved against that order.
    if (chalk)
        resolved = listPoint;
    // This list only borrows: its points belong to the shape's list or to the one just read, so it
    // must not free them on leaving.
    resolved.SetOwnsItems(false);
    resolved.insert(resolved.end(), points.begin(), points.end());
    resolved.UpdatePointIndices();
    LineList lines(true);
    unsigned int pinCounter = 1;
    if (!lines.ReadStream(file, static_cast<unsigned int>(version), resolved, owner ? owner->GetID() : 0, pinCounter))
        return false;

    Annotation2DList memos(true);
    if (version >= kShapeStreamAnnotationFirstVersion && version <= kShapeStreamAnnotationLastVersion &&
        !memos.LoadLegacy(file, version, nullptr))
        return false;
    // The thick lines name the lines just read by their positions: they are
    // read onto a scratch shape that lists them (declared first, so that it
    // outlives the lines that point at it), and moved onto this shape once
    // it is accepted.
    std::optional<Shape2D> scratch;
    ThickParametricLineList stitches(true);
    ThickParametricLineList puckerings(true);
    if (version >= kShapeStreamDecorStitchVersion) {
        scratch.emplace();
        // The lines stay owned by the list they were read into; the scratch shape only shows them
        // to the thick line readers.
        scratch->listLine.SetOwnsItems(false);
        scratch->listLine.insert(scratch->listLine.end(), lines.begin(), lines.end());
        const ThickLineStyles styles = ThickLineStyles::OfLibrary(*Library::GetInstance());
        std::vector<TopStitchStyleProperty*> added;
        // The order of the operands is the order of the blocks in the stream. For an older version
        // the left side of an "or" is true and its block is not read; a failed read stops the
        // chain. The first two blocks both fill the stitches, the third the puckerings.
        const bool read = stitches.ReadLegacyDecorStitchStream(file, version, &*scratch, basePath, added) &&
                          (version < kShapeStreamThickLineVersion ||
                           stitches.ReadLegacyStream(file, version, &*scratch, true, styles)) &&
                          (version < kShapeStreamPuckeringVersion ||
                           puckerings.ReadLegacyStream(file, version, &*scratch, true, styles));
        // Emptied before either way out, so the scratch shape holds no pointers to lines it does
        // not own.
        scratch->listLine.clear();
        if (!read) {
            qCWarning(lcModel, "Shape stream (version %d): the decorative stitches are cut or refused", version);
            return false;
        }
    }

    float sketchThickness = fSketchThickness;
    vec4 color = sketchColor;
    int32_t sketchLineType = enSketchLineType;
    bool strokeShape = bStrokeShape;
    if (version >= kShapeStreamSketchVersion) {
        float read[5] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
        for (float& value : read) {
            if (!ReadStreamRawFloat(file, value))
                return false;
        }
        if (!ReadStreamInt32(file, sketchLineType) || !ReadStreamBool(file, strokeShape))
            return false;
        AssignFinite(read[0], sketchThickness);
        // The four colour components are taken together or not at all: one that is not finite
        // leaves the shape's colour as it was.
        if (IsFinite(vec4(read[1], read[2], read[3], read[4])))
            color = vec4(read[1], read[2], read[3], read[4]);
    }
    bool commentPointing = bCommentPointingShape;
    uint32_t commentIndex = uiCommentIndex;
    if (version >= kShapeStreamCommentVersion) {
        // The index is in the stream only when the flag is set; reading it regardless would
        // swallow the start of the next block.
        if (!ReadStreamBool(file, commentPointing) || (commentPointing && !ReadStreamUInt32(file, commentIndex)))
            return false;
    }
    bool addPartial = bAddPartialFabric;
    int32_t shaveOff = iShaveOffPercent;
    std::shared_ptr<Fabric> partial;
    if (version >= kShapeStreamPartialFabricVersion) {
        bool present = false;
        if (!ReadStreamBool(file, present))
            return false;
        if (present) {
            partial = std::make_shared<Fabric>();
            if (!ReadStreamBool(file, addPartial) || !ReadStreamInt32(file, shaveOff) ||
                !partial->LoadFromStream(file, basePath, version)) {
                qCWarning(lcModel, "Shape stream (version %d): the partial fabric is cut or refused", version);
                return false;
            }
        }
    }

    // Everything was accepted: the shape changes from here on.
    SetOwnerPattern(pattern);
    bHole = header.hole;
    bRenderFolded = header.renderFolded;
    fInnerBKScale = header.innerBKScale;
    fInnerRestSineAngle = header.innerRestSineAngle;
    // The read indices are appended, so those the shape already had stay in front.
    arrBWIndex.insert(arrBWIndex.end(), header.wings.begin(), header.wings.end());
    updateLevel = 0;
    m3Matrix = transform.GetLocalMatrix();

    // The old lines go first, then the points they name. A chalk shape keeps its points, which
    // matches the order the read lines were resolved against.
    DiscardOutlineLines();
    if (!chalk)
        DiscardOutlinePoints();
    AdoptReadPoints(points, chalk);
    AdoptReadLines(lines);
    listLine.SetPointList(&listPoint);
    // Ownership is given up before the lines are handed over, so neither clear() nor the end of
    // the local list deletes them. Each line must be pointed at this shape, since it was read
    // against the scratch one, which ends with this method.
    for (auto [read, target] : {std::pair{&stitches, &listDecorStitch}, std::pair{&puckerings, &listOuterPuckering}}) {
        read->SetOwnsItems(false);
        for (ThickParametricLine* line : *read) {
            line->SetShape(this);
            target->push_back(line);
        }
        read->clear();
    }

    fSketchThickness = sketchThickness;
    sketchColor = color;
    enSketchLineType = sketchLineType;
    bStrokeShape = strokeShape;
    bCommentPointingShape = commentPointing;
    uiCommentIndex = commentIndex;
    // Without a partial fabric in the stream, the flag and the percentage also keep their old
    // values.
    if (partial) {
        bAddPartialFabric = addPartial;
        iShaveOffPercent = shaveOff;
        mapPartialFabric = partial;
    }

    // The cast gives null for a missing owner and for one that is not a Pattern. The annotations
    // then have nowhere to go and are deleted here, as their list no longer owns them.
    auto* memoOwner = dynamic_cast<Pattern*>(owner);
    memos.SetOwnsItems(false);
    for (Annotation2D* memo : memos) {
        if (!memoOwner) {
            delete memo;
            continue;
        }
        memo->SetOwnerShape(memoOwner);
        memoOwner->listMemo.push_back(memo);
        memoOwner->AddChild(memo);
    }
    memos.clear();

    UpdateLineColor();
    SyncOwningCopies();
    RebuildGeometryWithTwins(true, false);
    return true;
}

} // namespace Quilvane
