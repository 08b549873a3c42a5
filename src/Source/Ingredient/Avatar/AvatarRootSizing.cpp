/*
 * Holds the default measurement ranges and the matrix of sample bodies, and finds where a wanted
 * size falls between those samples. Rows of the matrix rise in height and columns rise in girth;
 * IsSizingDataValid enforces this order, and the cell searches rely on it. A search returns the
 * four bodies around the target plus two weights, p along the rows and q along the columns, which
 * BlendBodyMeasurements turns into measurements. The measure lists must be filled by InitMembers
 * before CreateBodyMatrix, which sizes each body's measurements from them.
 */
#include "Source/Ingredient/Avatar/AvatarRoot.h"

#include <algorithm>
#include <cmath>

#include "Source/Ingredient/Simulate/Controller.h"

namespace Quilvane {

namespace {

// Name and range of one measurement, copied into the avatar's measure lists by InitMembers.
struct MeasureDefault {
    const char* name;
    float fMin;
    float fMax;
};

// A row's place in this table is the measurement's index in every body's length list, so
// reordering rows changes what the fixed positions below refer to.
constexpr MeasureDefault kLengthDefaults[] = {
    {"To Hip", 600, 1100},
    {"To Waist", 800, 1300},
    {"To Neck", 1100, 1800},
    {"To Knee", 320, 580},
    {"Neck Length", 60, 120},
    {"Head Length", 160, 190},
    {"Shoulder Width", 250, 400},
    {"Left Arm Length", 380, 650},
    {"Right Arm Length", 380, 650},
    {"Left Upper Arm Length", 180, 350},
    {"Right Upper Arm Length", 180, 350},
};

// Ordered like the length table: the place is the index used by GetFatness and by a segment's
// uiBodyFatnessMeasurementIndex.
constexpr MeasureDefault kFatnessDefaults[] = {
    {"Head", 450, 600},   {"Neck", 350, 490},    {"Upper Chest", 260, 420}, {"Upper Back", 280, 400},
    {"Chest", 750, 1200}, {"Waist", 550, 1300},  {"Hip", 800, 1500},        {"Bicep", 200, 420},
    {"Elbow", 180, 320},  {"Forearm", 200, 320}, {"Wrist", 130, 200},       {"Hand", 250, 350},
    {"Thigh", 430, 800},  {"Knee", 280, 520},    {"Calf", 280, 520},        {"Ankle", 160, 300},
    {"Foot", 250, 350},
};

// Positions in the two tables above. kWaist counts in the fatness table, the others in the length
// table, which is why kWaist and kHeadLength can both be 5.
constexpr size_t kToNeck = 2;
constexpr size_t kNeckLength = 4;
constexpr size_t kHeadLength = 5;
constexpr size_t kShoulderWidth = 6;
constexpr size_t kWaist = 5;

float Distance(const mat4& a, const mat4& b)
{
    // Elements 12 to 14 hold the translation, so only the joint origins count; rotation and scale
    // play no part.
    const float dx = a[12] - b[12];
    const float dy = a[13] - b[13];
    const float dz = a[14] - b[14];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The segment's length in a body: the distance between its two joints, or
// the body's To Neck when the second joint is negative. Only on bodies the
// validity rule accepted.
float SegmentLength(const BodySegment& segment, const Body& body)
{
    if (segment.iBodyJointIndex1 < 0)
        return body.GetLength(kToNeck);
    return Distance(body.listBodyJoint[static_cast<size_t>(segment.iBodyJointIndex0)].m4LtoW,
                    body.listBodyJoint[static_cast<size_t>(segment.iBodyJointIndex1)].m4LtoW);
}

// One cell search over a valid matrix: row quantity R, column quantity C,
// and the row range picked from the difference of the two rows' R.
template <typename Row, typename Column, typename RowRange>
BodyCell SearchCell(const BodyMatrix& matrix, float rowTarget, float columnTarget, Row R, Column C, RowRange rowRange)
{
    BodyCell cell;
    const size_t rows = matrix.size();
    // Picks the first row above the target, or the last row if there is none. Starting at 1
    // guarantees a row below it. With rows at 1300, 1400 and 1500, a target of 1450 gives e = 2, f
    // = 1 and p = 0.5; a target of 1600 uses the same pair and gives p = 2, which extrapolates.
    size_t e = rows - 1;
    for (size_t r = 1; r < rows; ++r)
        if (R(matrix[r][0]) > rowTarget) {
            e = r;
            break;
        }
    const size_t f = e - 1;
    const float rowLow = R(matrix[f][0]);
    const float delta = R(matrix[e][0]) - rowLow;
    float p = 0.0f;
    // Rows that measure almost the same would divide by nearly zero, so p stays 0 and the lower
    // row is used alone.
    if (std::fabs(delta) >= 1e-6f) {
        const auto [lo, hi] = rowRange(matrix[f][0], matrix[e][0]);
        p = std::clamp((rowTarget - rowLow) / delta, lo, hi);
    }
    const std::vector<Body>& low = matrix[f];
    const std::vector<Body>& high = matrix[e];
    // The column quantity is blended between the two rows with the p just found, so the column
    // search runs along the wanted height and not along either stored row. It indexes both rows
    // with the same c, hence the rule that rows are equally wide.
    auto along = [&](size_t c) { return (1.0f - p) * C(low[c]) + p * C(high[c]); };
    size_t d = high.size() - 1;
    for (size_t c = 1; c < high.size(); ++c)
        if (along(c) > columnTarget) {
            d = c;
            break;
        }
    const float columnLow = along(d - 1);
    const float columnHigh = along(d);
    float q = 0.0f;
    if (std::fabs(columnHigh - columnLow) >= 1e-6f)
        q = std::clamp((columnTarget - columnLow) / (columnHigh - columnLow), -4.0f, 5.0f);
    cell.p = p;
    cell.q = q;
    // The first digit is the row and the second the column. These point into the matrix itself, so
    // a cell must not be kept across a resize of it.
    cell.b00 = &low[d - 1];
    cell.b01 = &low[d];
    cell.b10 = &high[d - 1];
    cell.b11 = &high[d];
    return cell;
}

// Allows extrapolation by up to four cell widths on either side of the 0 to 1 interval, whatever
// the two rows are.
std::pair<float, float> WideRange(const Body&, const Body&)
{
    return {-4.0f, 5.0f};
}

// Maps the range to 0 to 1 without clamping, so values outside it stay distinguishable. A waist of
// 925 in 550 to 1300 gives 0.5. An empty range gives 0 for every input instead of dividing by
// zero.
float Normalised(float x, float minimum, float maximum)
{
    const float span = maximum - minimum;
    return std::fabs(span) < 1e-6f ? 0.0f : (x - minimum) / span;
}

} // namespace

// The measure lists are cleared before they are refilled, so a second call does not double them.
// Clearing mainSkinController also makes IsSizingDataValid fail until a controller is set again.
void AvatarRoot::InitMembers()
{
    qsAvatarID = avatarFilePath = meshFilePath = hairFilePath = leftShoeFilePath = rightShoeFilePath =
        QStringLiteral("NULL");
    bUseOldPose = true;
    pelvisID = -1;
    loadedID = -1;
    loadedFromFbx = false;
    smoothAvatar = false;
    smoothLevel = 1;
    mainSkinController = nullptr;
    listPoseOffset.clear();
    listBodyLengthMeasure.clear();
    for (const MeasureDefault& d : kLengthDefaults) {
        BodyLengthMeasure measure;
        measure.qsName = QString::fromLatin1(d.name);
        measure.fMin = d.fMin;
        measure.fMax = d.fMax;
        listBodyLengthMeasure.push_back(measure);
    }
    listBodyFatnessMeasure.clear();
    for (const MeasureDefault& d : kFatnessDefaults)
        listBodyFatnessMeasure.push_back({QString::fromLatin1(d.name), d.fMin, d.fMax});
    listMorphTarget.clear();
    morphRunning = false;
    morphProgress = 0.0f;
    morphStepCount = 1.0f;
}

// Judges the lists it is handed, not the avatar's own, but takes the expected joint and vertex
// counts from mainSkinController. The order tests are written as !(a > b), so equal values and NaN
// are rejected too.
bool AvatarRoot::IsSizingDataValid(const BodyMatrix& matrix, const std::vector<BodyLengthMeasure>& lengths,
                                   const std::vector<BodyFatnessMeasure>& fatness,
                                   const std::vector<BodySegment>& segments) const
{
    if (matrix.size() < 2 || !mainSkinController || matrix.front().size() < 2)
        return false;
    // A query that is not installed counts as 0, and then only bodies with empty joint or vertex
    // lists can match.
    const AvatarSkinQueries& queries = GetAvatarSkinQueries();
    const size_t joints = queries.jointCount ? queries.jointCount(mainSkinController) : 0;
    const size_t vertices = queries.vertexCount ? queries.vertexCount(mainSkinController) : 0;
    const size_t columns = matrix.front().size();
    const size_t lengthCount = lengths.size();
    const size_t fatnessCount = fatness.size();
    // The searches read To Neck, Shoulder Width and Waist at fixed positions.
    if (lengthCount <= kShoulderWidth || fatnessCount <= kWaist)
        return false;
    // Once this loop has passed, all bodies have lists of the same sizes, so an index checked
    // against one body holds for the others.
    for (const std::vector<Body>& row : matrix) {
        if (row.size() != columns)
            return false;
        for (const Body& body : row)
            if (body.listBodyJoint.size() != joints || body.listBodyLengthMeasurement.size() != lengthCount ||
                body.listBodyFatnessMeasurement.size() != fatnessCount || body.listVertexPosition.size() != vertices)
                return false;
    }
    for (const BodyLengthMeasure& measure : lengths)
        for (uint32_t index : measure.arrJointIndex)
            if (index >= joints)
                return false;
    // The first joint is the anchor and must exist. The second may be negative, which selects To
    // Neck as the segment's length.
    for (const BodySegment& segment : segments) {
        if (segment.arrVertexWeight.size() != segment.arrVertexIndex.size())
            return false;
        for (uint32_t index : segment.arrVertexIndex)
            if (index >= vertices)
                return false;
        if (segment.iBodyJointIndex0 < 0 || static_cast<size_t>(segment.iBodyJointIndex0) >= joints)
            return false;
        if (segment.iBodyJointIndex1 >= 0 && static_cast<size_t>(segment.iBodyJointIndex1) >= joints)
            return false;
        if (segment.uiBodyFatnessMeasurementIndex >= fatnessCount)
            return false;
    }
    // Order: each row's first body is taller than the one above; along a
    // row the girths rise.
    for (size_t r = 1; r < matrix.size(); ++r) {
        // Only the first column is compared between rows, as SearchCell also picks its row from
        // column 0. SegmentLength indexes the joints without a check, so this step must stay after
        // the index tests above.
        const Body& above = matrix[r - 1][0];
        const Body& here = matrix[r][0];
        if (!(here.GetLength(kToNeck) > above.GetLength(kToNeck)) || !(here.GetTotalHeight() > above.GetTotalHeight()))
            return false;
        for (const BodySegment& segment : segments)
            if (!(SegmentLength(segment, here) > SegmentLength(segment, above)))
                return false;
    }
    for (const std::vector<Body>& row : matrix)
        for (size_t c = 1; c < row.size(); ++c) {
            // Strictly rising values let a column search stop at the first larger one. Waist
            // serves the two body searches, Shoulder Width the skeleton search, and the segments'
            // own girths FindSegmentCell.
            const Body& left = row[c - 1];
            const Body& right = row[c];
            if (!(right.GetFatness(kWaist) > left.GetFatness(kWaist)) ||
                !(right.GetLength(kShoulderWidth) > left.GetLength(kShoulderWidth)))
                return false;
            for (const BodySegment& segment : segments) {
                const size_t k = segment.uiBodyFatnessMeasurementIndex;
                if (!(right.GetFatness(k) > left.GetFatness(k)))
                    return false;
            }
        }
    return true;
}

// Returns null outside the matrix. The pointer refers to the stored body and is subject to
// CreateBodyMatrix resizing the rows.
const Body* AvatarRoot::GetMatrixBody(size_t row, size_t column) const
{
    if (row >= listBodyMatrix.size() || column >= listBodyMatrix[row].size())
        return nullptr;
    return &listBodyMatrix[row][column];
}

// Total height is the sum of To Neck, Neck Length and Head Length. The default table gives 1100 +
// 60 + 160 = 1320 up to 1800 + 120 + 190 = 2110.
void AvatarRoot::GetHeightRange(float& minimum, float& maximum) const
{
    minimum = maximum = 0.0f;
    for (size_t i : {kToNeck, kNeckLength, kHeadLength})
        if (i < listBodyLengthMeasure.size()) {
            minimum += listBodyLengthMeasure[i].fMin;
            maximum += listBodyLengthMeasure[i].fMax;
        }
}

// The waist range stands for overall fatness. Without a waist entry both ends are 0, which
// Normalised then maps to 0.
void AvatarRoot::GetFatnessRange(float& minimum, float& maximum) const
{
    minimum = maximum = 0.0f;
    if (kWaist < listBodyFatnessMeasure.size()) {
        minimum = listBodyFatnessMeasure[kWaist].fMin;
        maximum = listBodyFatnessMeasure[kWaist].fMax;
    }
}

// Finds the cell for the joints, with rows by To Neck and columns by Shoulder Width, both compared
// in their own units without normalising.
BodyCell AvatarRoot::FindSkeletonCell(float neckHeight, float shoulderWidth) const
{
    if (!IsBodyMatrixValid())
        return {};
    return SearchCell(
        listBodyMatrix, neckHeight, shoulderWidth, [](const Body& b) { return b.GetLength(kToNeck); },
        [](const Body& b) { return b.GetLength(kShoulderWidth); },
        [](const Body& f, const Body& e) {
            // Rows less than 10 apart magnify a small miss into a large weight, so extrapolation
            // is held to one cell. With rows 4 apart, a target 40 above the lower row gives 10,
            // which is cut to 2.
            return std::fabs(e.GetLength(kToNeck) - f.GetLength(kToNeck)) < 10.0f ? std::pair(-1.0f, 2.0f)
                                                                                  : std::pair(-4.0f, 5.0f);
        });
}

// Target and samples go through the same mapping, so the weights match those of the raw values;
// what changes is the scale on which the near-equal test of 1e-6 applies.
BodyCell AvatarRoot::FindBodyCellByHeight(float height, float waist) const
{
    if (!IsBodyMatrixValid())
        return {};
    float hMin = 0.0f, hMax = 0.0f, fMin = 0.0f, fMax = 0.0f;
    GetHeightRange(hMin, hMax);
    GetFatnessRange(fMin, fMax);
    return SearchCell(
        listBodyMatrix, Normalised(height, hMin, hMax), Normalised(waist, fMin, fMax),
        [&](const Body& b) { return Normalised(b.GetTotalHeight(), hMin, hMax); },
        [&](const Body& b) { return Normalised(b.GetFatness(kWaist), fMin, fMax); }, WideRange);
}

// Works as the search by height does, but rows are compared by To Neck alone, so neck and head
// length do not influence the choice.
BodyCell AvatarRoot::FindBodyCellByNeckHeight(float neckHeight, float waist) const
{
    if (!IsBodyMatrixValid())
        return {};
    const float nMin = listBodyLengthMeasure[kToNeck].fMin;
    const float nMax = listBodyLengthMeasure[kToNeck].fMax;
    float fMin = 0.0f, fMax = 0.0f;
    GetFatnessRange(fMin, fMax);
    return SearchCell(
        listBodyMatrix, Normalised(neckHeight, nMin, nMax), Normalised(waist, fMin, fMax),
        [&](const Body& b) { return Normalised(b.GetLength(kToNeck), nMin, nMax); },
        [&](const Body& b) { return Normalised(b.GetFatness(kWaist), fMin, fMax); }, WideRange);
}

// Each segment gets its own cell from its own length and girth, so a thigh and an arm of the same
// avatar may be interpolated between different bodies.
BodyCell AvatarRoot::FindSegmentCell(const BodySegment& segment, float length, float girth) const
{
    if (!IsBodyMatrixValid())
        return {};
    // A segment not of this root's list is checked here as the rule checks
    // the listed ones.
    const size_t joints = listBodyMatrix.front().front().listBodyJoint.size();
    if (segment.iBodyJointIndex0 < 0 || static_cast<size_t>(segment.iBodyJointIndex0) >= joints ||
        (segment.iBodyJointIndex1 >= 0 && static_cast<size_t>(segment.iBodyJointIndex1) >= joints) ||
        segment.uiBodyFatnessMeasurementIndex >= listBodyFatnessMeasure.size())
        return {};
    return SearchCell(
        listBodyMatrix, length, girth, [&](const Body& b) { return SegmentLength(segment, b); },
        [&](const Body& b) { return b.GetFatness(segment.uiBodyFatnessMeasurementIndex); },
        [&](const Body& f, const Body& e) {
            return std::fabs(SegmentLength(segment, e) - SegmentLength(segment, f)) < 10.0f ? std::pair(-1.0f, 2.0f)
                                                                                            : std::pair(-4.0f, 5.0f);
        });
}

// Bilinear blend of the four corners. With p = 0.5 and q = 0.25 the weights are 0.375 for b00 and
// b10 and 0.125 for b01 and b11. They sum to 1 even when p or q lies outside 0 to 1, where some
// turn negative. An incomplete cell leaves the target as it was.
void AvatarRoot::BlendBodyMeasurements(Body& target, const BodyCell& cell) const
{
    if (!cell.b00 || !cell.b01 || !cell.b10 || !cell.b11)
        return;
    const float p = cell.p;
    const float q = cell.q;
    auto blend = [&](std::vector<float>& out, size_t count, auto value) {
        // The list grows when too short but is not cut, so entries beyond count keep their values.
        if (out.size() < count)
            out.resize(count, 0.0f);
        for (size_t i = 0; i < count; ++i)
            out[i] = (1 - p) * (1 - q) * value(*cell.b00, i) + p * (1 - q) * value(*cell.b10, i) +
                     (1 - p) * q * value(*cell.b01, i) + p * q * value(*cell.b11, i);
    };
    blend(target.listBodyLengthMeasurement, listBodyLengthMeasure.size(),
          [](const Body& b, size_t i) { return b.GetLength(i); });
    blend(target.listBodyFatnessMeasurement, listBodyFatnessMeasure.size(),
          [](const Body& b, size_t i) { return b.GetFatness(i); });
}

// Bodies that remain inside the new size keep their contents, and added measurements start at 0.
// Joints and vertex positions are supplied separately through SetMatrixBody.
void AvatarRoot::CreateBodyMatrix(size_t rows, size_t columns)
{
    listBodyMatrix.resize(rows);
    for (std::vector<Body>& row : listBodyMatrix) {
        row.resize(columns);
        for (Body& body : row) {
            body.listBodyLengthMeasurement.resize(listBodyLengthMeasure.size(), 0.0f);
            body.listBodyFatnessMeasurement.resize(listBodyFatnessMeasure.size(), 0.0f);
        }
    }
}

// A position outside the matrix is ignored, so CreateBodyMatrix has to come first. For the matrix
// to be valid, joints and positions must match the main skin's joint and vertex counts.
void AvatarRoot::SetMatrixBody(size_t row, size_t column, const QString& name,
                               const std::vector<Transformer3D*>& joints, const std::vector<vec3>& positions)
{
    if (row >= listBodyMatrix.size() || column >= listBodyMatrix[row].size())
        return;
    Body& body = listBodyMatrix[row][column];
    body.qsName = name;
    body.SetJoints(joints);
    body.listVertexPosition = positions;
}

} // namespace Quilvane
