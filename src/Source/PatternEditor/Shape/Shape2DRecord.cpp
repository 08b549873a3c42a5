// The shape record: one value map per shape, nested by its owner (a pattern,
// a shape list, a dummy shape). Derived data (samples, ranges, boxes,
// stores) is not stored; the reader rebuilds it.
//
// Reading is all or nothing: the record is read and checked into staging
// lists first, and the shape changes only once every part was accepted.

#include <cmath>
#include <limits>
#include <memory>

#include <QtGlobal>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/ValueMapText.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/ParametricChalkPoint.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/Shape/Shape2DHelpers.h"
#include "Source/PatternEditor/Shape/Shape2DServices.h"

namespace Quilvane {

using namespace ShapeDetail;

namespace {

// These strings are the stored format, shared by SaveShape2DRecord and LoadShape2DRecord. Changing
// one makes existing records lose that field, mostly without a message, because a missing key just
// keeps the shape's current value.
const char* const kHole = "bHole";
const char* const kRenderFolded = "bRenderFolded";
const char* const kInnerBKScale = "fInnerBKScale";
const char* const kInnerRestSineAngle = "fInnerRestSineAngle";
const char* const kShowStyleLine = "bShowStyleLine";
const char* const kBendingWings = "arrBWIndex";
const char* const kTransform = "mapTransformer2D";
const char* const kMatrix = "m3Matrix";
const char* const kPoints = "listPoint";
const char* const kLines = "listLine";
const char* const kCount = "uiCount";
const char* const kDecorStitches = "listDecorStitch";
const char* const kOuterPuckering = "listOuterPuckering";
const char* const kSketchThickness = "fSketchThickness";
const char* const kSketchColor = "mapSketchColor";
// Read only when the record has no mapSketchColor; the writer does not produce it. It holds the
// bare four components, so the colour name stays as it was.
const char* const kOldSketchColor = "v4SketchColor";
const char* const kSketchLineType = "enSketchLineType";
const char* const kStrokeShape = "bStrokeShape";
const char* const kCommentPointing = "bCommentPointingShape";
const char* const kCommentIndex = "uiCommentIndex";
const char* const kPartialExists = "bPartialPropertyExist";
const char* const kAddPartialFabric = "bAddPartialFabric";
const char* const kShaveOffPercent = "iShaveOffPercent";
const char* const kPartialFabric = "mapPartialFabric";
const char* const kMeasure = "measure2D";
const char* const kSeamAllowances = "listOuterSeamAllowanceLine";
const char* const kInstructionLines = "listInstructionLine";

// The colour record and the point record nested in the shape record.
const char* const kColorName = "qsName";
const char* const kColorValue = "v4Color";
const char* const kPosition = "v2Position";
const char* const kSizePositions = "arrSizeSpecificPosition";

// A float key read only when present; false when it holds no finite number.
bool ReadFiniteFloat(const KqVariantMap& map, const char* key, float& field)
{
    // Starts from the current value and goes through a local, so field is untouched when the key
    // is missing or the number is refused.
    float value = field;
    if (!KqVariantMapGetFloat(map, key, value))
        return true;
    if (!std::isfinite(value)) {
        qCWarning(lcModel, "Shape record refused: %s is not a finite number", key);
        return false;
    }
    field = value;
    return true;
}

// A point record is accepted only with a finite position and finite size
// positions (the point's own reader would keep its old values silently).
bool IsPointRecordFinite(const KqVariantMap& map)
{
    vec2 position(0.0f, 0.0f);
    // A missing position passes: only a value that is present and not finite refuses the point.
    if (KqVariantMapGetVec2(map, kPosition, position) && !IsFinite(position))
        return false;
    KqVariantArray sizes;
    if (KqVariantMapGetArray(map, kSizePositions, sizes)) {
        for (const KqVariant& value : sizes) {
            vec2 size(0.0f, 0.0f);
            // Entries that do not convert to a vec2 are passed over and do not refuse the record.
            if (value.toVec2(size) && !IsFinite(size))
                return false;
        }
    }
    return true;
}

// A sketch colour record: a name and four components.
bool ReadColorRecord(const KqVariantMap& map, QString& name, vec4& color)
{
    // Starts from the caller's colour, so a record without components keeps it and may still
    // change the name.
    vec4 value = color;
    if (KqVariantMapGetVec4(map, kColorValue, value) && !IsFinite(value)) {
        qCWarning(lcModel, "Shape record refused: the sketch colour is not finite");
        return false;
    }
    color = value;
    GetValueMapString(map, kColorName, name);
    return true;
}

} // namespace

// Writes the shape into map under the keys above. The method is not const because the outline is
// renumbered first: lines refer to points, and thick lines to outline lines, by their place in the
// lists, so stale numbers would tie them to the wrong items on reading.
void Shape2D::SaveShape2DRecord(KqVariantMap& map)
{
    RenumberOutline();
    KqVariantMapInsert(map, kHole, KqVariantFromBool(bHole));
    KqVariantMapInsert(map, kRenderFolded, KqVariantFromBool(bRenderFolded));
    KqVariantMapInsert(map, kInnerBKScale, KqVariantFromFloat(fInnerBKScale));
    KqVariantMapInsert(map, kInnerRestSineAngle, KqVariantFromFloat(fInnerRestSineAngle));
    KqVariantMapInsert(map, kShowStyleLine, KqVariantFromBool(bShowStyleLine));

    KqVariantArray wings;
    for (uint32_t index : arrBWIndex)
        wings.push_back(KqVariantFromUInt(index));
    KqVariantMapInsert(map, kBendingWings, KqVariantFromArray(wings));

    KqVariantMap transform;
    // The matrix sits one level down, in the map the transformer fills; the reader looks it up
    // there under m3Matrix.
    Transformer2D::Save(transform);
    KqVariantMapInsert(map, kTransform, KqVariantFromMap(transform));

    KqVariantArray points;
    listPoint.Save(points);
    KqVariantMapInsert(map, kPoints, KqVariantFromList(points));
    KqVariantArray lines;
    listLine.Save(lines);
    KqVariantMapInsert(map, kLines, KqVariantFromList(lines));
    KqVariantMapInsert(map, kCount, KqVariantFromUInt(0));

    // One set of library styles serves all four thick line lists below; the reader builds its set
    // the same way before it reads them.
    const ThickLineStyles styles = ThickLineStyles::OfLibrary(*Library::GetInstance());
    KqVariantArray stitches;
    listDecorStitch.WriteRecords(stitches, listLine, styles);
    KqVariantMapInsert(map, kDecorStitches, KqVariantFromList(stitches));
    KqVariantArray puckering;
    listOuterPuckering.WriteRecords(puckering, listLine, styles);
    KqVariantMapInsert(map, kOuterPuckering, KqVariantFromList(puckering));

    KqVariantMapInsert(map, kSketchThickness, KqVariantFromFloat(fSketchThickness));
    KqVariantMap color;
    SetValueMapString(color, kColorName, sketchColorName);
    KqVariantMapInsert(color, kColorValue, KqVariantFromVec4(sketchColor));
    KqVariantMapInsert(map, kSketchColor, KqVariantFromMap(color));
    KqVariantMapInsert(map, kSketchLineType, KqVariantFromInt(enSketchLineType));
    KqVariantMapInsert(map, kStrokeShape, KqVariantFromBool(bStrokeShape));
    KqVariantMapInsert(map, kCommentPointing, KqVariantFromBool(bCommentPointingShape));
    if (bCommentPointingShape) {
        // A comment that its editor does not list has no index to write;
        // the key is left out rather than holding an arbitrary value.
        uint32_t index = 0;
        Shape2DServices* services = GetShape2DServices();
        if (services && comment && services->FindCommentIndex(GetParent(), comment, index))
            KqVariantMapInsert(map, kCommentIndex, KqVariantFromUInt(index));
    }

    // The flag is written in both cases, while the three keys below it exist only with a fabric.
    // The reader therefore checks the flag first and ignores those keys when it is false.
    KqVariantMapInsert(map, kPartialExists, KqVariantFromBool(mapPartialFabric != nullptr));
    if (mapPartialFabric) {
        KqVariantMapInsert(map, kAddPartialFabric, KqVariantFromBool(bAddPartialFabric));
        KqVariantMapInsert(map, kShaveOffPercent, KqVariantFromInt(iShaveOffPercent));
        KqVariantMap fabric;
        mapPartialFabric->Save(fabric);
        KqVariantMapInsert(map, kPartialFabric, KqVariantFromMap(fabric));
    }

    KqVariantMap measure;
    measure2D.Save(measure);
    KqVariantMapInsert(map, kMeasure, KqVariantFromMap(measure));
    KqVariantArray allowances;
    listOuterSeamAllowanceLine.WriteRecords(allowances, listLine, styles);
    KqVariantMapInsert(map, kSeamAllowances, KqVariantFromList(allowances));
    KqVariantArray instructions;
    listInstructionLine.WriteRecords(instructions, listLine, styles);
    KqVariantMapInsert(map, kInstructionLines, KqVariantFromList(instructions));
}

// Each value is staged in a local that starts as the shape's current one, so a missing key means
// no change. The parts are read in the order of their references: points, then lines that name
// points, then thick lines that name outline lines. Any return of false must come before the
// assignments start, as nothing here could undo them.
bool Shape2D::LoadShape2DRecord(const KqVariantMap& map, int version, Shape2D* pattern, const QString& basePath,
                                uint32_t bendingIndexOffset)
{
    // The staged points and lines are built for this owner; without a pattern argument the shape's
    // present owner stands in.
    Shape2D* owner = pattern ? pattern : ownerPattern;

    // Plain fields, into copies.
    bool hole = bHole;
    bool renderFolded = bRenderFolded;
    float innerBKScale = fInnerBKScale;
    float innerRestSineAngle = fInnerRestSineAngle;
    bool showStyleLine = bShowStyleLine;
    KqVariantMapGetBool(map, kHole, hole);
    KqVariantMapGetBool(map, kRenderFolded, renderFolded);
    KqVariantMapGetBool(map, kShowStyleLine, showStyleLine);
    if (!ReadFiniteFloat(map, kInnerBKScale, innerBKScale) ||
        !ReadFiniteFloat(map, kInnerRestSineAngle, innerRestSineAngle))
        return false;

    // The record's indices are added behind those the shape already holds, each shifted by
    // bendingIndexOffset.
    std::vector<uint32_t> wings = arrBWIndex;
    KqVariantArray wingValues;
    const bool hasWings = KqVariantMapGetArray(map, kBendingWings, wingValues);
    for (const KqVariant& value : wingValues) {
        unsigned int index = 0;
        if (!value.toUInt(index))
            continue;
        // Compared by subtraction because the sum itself would wrap around. With an offset of 10
        // the limit is 4294967285: that index becomes 4294967295, and the next one is refused
        // instead of turning into 0.
        if (index > std::numeric_limits<uint32_t>::max() - bendingIndexOffset) {
            qCWarning(lcModel, "Shape record refused: bending-wing index %u overflows with the offset %u", index,
                      bendingIndexOffset);
            return false;
        }
        wings.push_back(index + bendingIndexOffset);
    }

    mat3 matrix = m3Matrix;
    KqVariantMap transform;
    if (KqVariantMapGetMap(map, kTransform, transform) && KqVariantMapContains(transform, kMatrix)) {
        mat3 read{};
        if (KqVariantMapGetMat3(transform, kMatrix, read)) {
            // Picking maps the cursor through the inverse world matrix, so a matrix without an
            // inverse must not get into the shape. A missing or unreadable matrix keeps the
            // current one.
            if (!IsUsableTransform(read)) {
                qCWarning(lcModel, "Shape record refused: its matrix is singular or not finite");
                return false;
            }
            matrix = read;
        }
    }

    // Outline points: a chalk shape appends chalk points to those it holds;
    // any other shape's points are replaced by the record's.
    const bool chalk = GetType() == kChalkShapeType;
    KqVariantArray pointRecords;
    // A missing list differs from an empty one: without the key the current points stay, while an
    // empty list replaces them with none, except on a chalk shape.
    const bool hasPoints = KqVariantMapGetList(map, kPoints, pointRecords);
    const bool replacePoints = hasPoints && !chalk;
    for (const KqVariant& record : pointRecords) {
        KqVariantMap pointMap;
        if (record.toMap(pointMap) && !IsPointRecordFinite(pointMap)) {
            qCWarning(lcModel, "Shape record refused: an outline point is not at a finite position");
            return false;
        }
    }
    // Owns its points until they are adopted, so an early return frees them. It is declared before
    // readLines and therefore destroyed after it, which keeps the points alive as long as the
    // staged lines that refer to them.
    PointList created(true);
    if (chalk) {
        for (const KqVariant& record : pointRecords) {
            KqVariantMap pointMap;
            if (record.toMap(pointMap))
                created.push_back(new ParametricChalkPoint(pointMap, version, owner));
        }
    } else if (hasPoints) {
        created.Load(pointRecords, version, owner);
    }
    // The points the record's lines refer to.
    PointList resolved(false);
    if (!replacePoints)
        resolved = listPoint;
    // Set after the assignment above, so that whatever ownership came with listPoint, this
    // temporary list does not delete points held by the shape or by created.
    resolved.SetOwnsItems(false);
    // The new points follow the kept ones: a chalk shape with 4 points that reads 3 more gets 7
    // entries, the new ones at 4 to 6. The indices must be updated before the lines are read
    // against this list.
    resolved.insert(resolved.end(), created.begin(), created.end());
    resolved.UpdatePointIndices();

    KqVariantArray lineRecords;
    const bool hasLines = KqVariantMapGetList(map, kLines, lineRecords);
    // Replacing the points forces the lines out too, even when the record has none, because the
    // old lines refer to points about to be discarded.
    const bool replaceLines = hasLines || replacePoints;
    LineList readLines(true);
    if (hasLines) {
        unsigned int pinCounter = 1;
        // An owner ID of 0 is passed when the shape has no owner.
        if (!readLines.Load(lineRecords, version, resolved, owner ? owner->GetID() : 0, pinCounter)) {
            qCWarning(lcModel, "Shape record refused: an outline line names points that do not exist");
            return false;
        }
    }
    // The list that will be the outline after the change. Thick lines resolved against the old
    // lines would be left pointing at discarded ones.
    const LineList& outline = replaceLines ? readLines : listLine;

    ThickParametricLineList stitches(true);
    ThickParametricLineList puckering(true);
    ThickParametricLineList allowances(true);
    ThickParametricLineList instructions(true);
    const std::pair<const char*, ThickParametricLineList*> thickLists[] = {{kDecorStitches, &stitches},
                                                                           {kOuterPuckering, &puckering},
                                                                           {kSeamAllowances, &allowances},
                                                                           {kInstructionLines, &instructions}};
    const ThickLineStyles styles = ThickLineStyles::OfLibrary(*Library::GetInstance());
    for (const auto& [key, list] : thickLists) {
        KqVariantArray records;
        // A missing list is no error; only a list that is present and fails to resolve refuses the
        // record.
        if (KqVariantMapGetList(map, key, records) && !list->ReadRecords(records, version, this, outline, styles)) {
            qCWarning(lcModel, "Shape record refused: %s names lines that do not exist", key);
            return false;
        }
    }

    float sketchThickness = fSketchThickness;
    if (!ReadFiniteFloat(map, kSketchThickness, sketchThickness))
        return false;
    QString colorName = sketchColorName;
    vec4 color = sketchColor;
    KqVariantMap colorMap;
    if (KqVariantMapGetMap(map, kSketchColor, colorMap)) {
        if (!ReadColorRecord(colorMap, colorName, color))
            return false;
    } else if (KqVariantMapGetVec4(map, kOldSketchColor, color) && !IsFinite(color)) {
        qCWarning(lcModel, "Shape record refused: the sketch colour is not finite");
        return false;
    }
    int sketchLineType = enSketchLineType;
    KqVariantMapGetInt(map, kSketchLineType, sketchLineType);
    bool strokeShape = bStrokeShape;
    KqVariantMapGetBool(map, kStrokeShape, strokeShape);
    bool commentPointing = bCommentPointingShape;
    KqVariantMapGetBool(map, kCommentPointing, commentPointing);
    uint32_t commentIndex = uiCommentIndex;
    // Only the index is kept here; the comment pointer itself is not set by this method.
    if (commentPointing) {
        unsigned int value = 0;
        if (KqVariantMapGetUInt(map, kCommentIndex, value))
            commentIndex = value;
    }

    bool partialExists = false;
    bool addPartial = bAddPartialFabric;
    int shaveOff = iShaveOffPercent;
    std::shared_ptr<Fabric> partial;
    // The fabric is loaded into a new object, so the shape's present one is not touched while the
    // record can still be refused.
    if (KqVariantMapGetBool(map, kPartialExists, partialExists) && partialExists) {
        KqVariantMapGetBool(map, kAddPartialFabric, addPartial);
        KqVariantMapGetInt(map, kShaveOffPercent, shaveOff);
        partial = std::make_shared<Fabric>();
        KqVariantMap fabric;
        if (KqVariantMapGetMap(map, kPartialFabric, fabric))
            partial->LoadFromRecord(fabric, basePath, version);
    }

    Measure2D measure = measure2D;
    KqVariantMap measureMap;
    if (KqVariantMapGetMap(map, kMeasure, measureMap))
        measure.Load(measureMap);

    // Everything was accepted: the shape changes from here on.
    SetOwnerPattern(pattern);
    bHole = hole;
    bRenderFolded = renderFolded;
    fInnerBKScale = innerBKScale;
    fInnerRestSineAngle = innerRestSineAngle;
    bShowStyleLine = showStyleLine;
    // Tested by the key and not by the count: an empty array in the record still resets the
    // counter and the update level.
    if (hasWings) {
        arrBWIndex = wings;
        bendingWingCounter = 0;
        updateLevel = 0;
    }
    m3Matrix = matrix;

    // Thick lines name outline lines: the old ones go with their lines.
    if (replaceLines)
        DiscardOutlineLines();
    if (replacePoints)
        DiscardOutlinePoints();
    // The points go in before the lines that refer to them, and after the old outline is gone.
    AdoptReadPoints(created, chalk);
    if (replaceLines)
        AdoptReadLines(readLines);
    // Done whether or not the lines were replaced, so that the line list works on this shape's own
    // points and not on the staging list used for reading.
    listLine.SetPointList(&listPoint);
    for (const auto& [key, list] : thickLists) {
        // The staging list's address selects the member it belongs to. A list added to thickLists
        // needs its own case here, or its items end up among the instruction lines.
        ThickParametricLineList* target = list == &stitches     ? &listDecorStitch
                                          : list == &puckering  ? &listOuterPuckering
                                          : list == &allowances ? &listOuterSeamAllowanceLine
                                                                : &listInstructionLine;
        // Ownership is given up before the pointers are copied and the list is cleared; otherwise
        // clearing, or the end of this method, would delete the thick lines the shape has just
        // received.
        list->SetOwnsItems(false);
        target->insert(target->end(), list->begin(), list->end());
        list->clear();
    }

    fSketchThickness = sketchThickness;
    sketchColorName = colorName;
    sketchColor = color;
    enSketchLineType = sketchLineType;
    bStrokeShape = strokeShape;
    bCommentPointingShape = commentPointing;
    uiCommentIndex = commentIndex;
    // Without a fabric in the record the shape's own fabric and its two settings stay as they are.
    if (partial) {
        bAddPartialFabric = addPartial;
        iShaveOffPercent = shaveOff;
        mapPartialFabric = partial;
    }
    measure2D = measure;

    // The derived data is rebuilt last, because it depends on the matrix, points, lines and thick
    // lines all being in place.
    UpdateLineColor();
    SyncOwningCopies();
    RebuildGeometryWithTwins(true, false);
    ApplyToLines();
    return true;
}

} // namespace Quilvane
