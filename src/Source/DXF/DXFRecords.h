#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <variant>
#include <vector>

namespace Quilvane {

// The plain records of the DXF group-code reader and of the drawing store.
// Character fields have fixed widths (the terminating zero included); longer
// input is cut at the width, never written past it.
constexpr size_t kDXFNameSize = 512;
constexpr size_t kDXFTextSize = 2048;
constexpr size_t kDXFDimensionTextSize = 1024;
constexpr size_t kDXFDimensionBlockNameSize = 16;
constexpr int kDXFLineTypeElementCount = 30;

// Copies text into a fixed field, cut at its width and always terminated.
template <size_t N>
inline void SetDXFField(char (&field)[N], const char* text)
{
    size_t length = text ? std::strlen(text) : 0;
    if (length > N - 1)
        length = N - 1;
    if (length > 0)
        std::memcpy(field, text, length);
    field[length] = '\0';
}

// Values are bit patterns and are compared exactly.
enum DXFSectionKind : int {
    kDXFSectionNone = 0,
    kDXFSectionHeader = 1,
    kDXFSectionTables = 4,
    kDXFSectionBlocks = 8,
    kDXFSectionEntities = 16,
    kDXFSectionOther = 64,
};

enum DXFTableKind : int {
    kDXFTableNone = 0,
    kDXFTableDimStyle = 4,
    kDXFTableLayer = 8,
    kDXFTableLineType = 16,
    kDXFTableStyle = 32,
    kDXFTableOther = 512,
};

// LWPOLYLINE and SPLINE are read as POLYLINE.
enum DXFEntityKind : int16_t {
    kDXFEntityNone = 0,
    kDXFEntityLine = 1,
    kDXFEntityPoint = 2,
    kDXFEntityCircle = 3,
    kDXFEntityEllipse = 5,
    kDXFEntityText = 7,
    kDXFEntityArc = 8,
    kDXFEntitySolid = 11,
    kDXFEntityInsert = 14,
    kDXFEntityPolyline = 19,
    kDXFEntityDimension = 23,
};

// Bit flags of the drawing's find operations; by name and by handle may be
// given together (either matches).
enum DXFSearchMode : int {
    kDXFSearchFirst = 1,
    kDXFSearchLast = 2,
    kDXFSearchNext = 4,
    kDXFSearchPrevious = 8,
    kDXFSearchByName = 512,
    kDXFSearchByHandle = 1024,
};

struct DXFVector3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// The common part of an entity as read (codes 8, 6, 62, 39, 48).
struct DXFEntityHeader {
    DXFEntityKind kind = kDXFEntityNone;
    char layerName[kDXFNameSize] = {};
    char lineTypeName[kDXFNameSize] = {};
    // 256: by layer.
    int16_t colour = 256;
    double thickness = 0.0;
    double lineTypeScale = 1.0;
    // Codes 210/220/230 are not read.
    DXFVector3 extrusion{0.0, 0.0, 1.0};
    // No group code sets it.
    int16_t lineWeight = 0;
};

// The header as the drawing stores it: names replaced by handles (0 when the
// name is not in its table).
struct DXFStoredEntityHeader {
    DXFEntityKind kind = kDXFEntityNone;
    uint32_t handle = 0;
    uint32_t layerHandle = 0;
    uint32_t lineTypeHandle = 0;
    bool deleted = false;
    int16_t colour = 256;
    double thickness = 0.0;
    double lineTypeScale = 1.0;
    DXFVector3 extrusion{0.0, 0.0, 1.0};
    int16_t lineWeight = 0;
};

// Layer numbers are the layer name (code 8) read as an integer: "14" gives
// 14, a non-numeric name 0.
struct DXFLineData {
    int16_t layerNumber = 0;
    DXFVector3 start;
    DXFVector3 end;
};

struct DXFPointData {
    int16_t layerNumber = 0;
    DXFVector3 position;
    // Codes 11 and 21.
    double directionX = 0.0;
    double directionY = 0.0;
    double angle = 0.0;
};

struct DXFCircleData {
    DXFVector3 centre;
    double radius = 0.0;
};

struct DXFArcData {
    DXFVector3 centre;
    double radius = 0.0;
    double startAngle = 0.0;
    double endAngle = 0.0;
};

struct DXFEllipseData {
    DXFVector3 centre;
    DXFVector3 majorAxisEnd;
    double ratio = 0.0;
    double startParameter = 0.0;
    double endParameter = 0.0;
};

struct DXFTextData {
    DXFVector3 insertion;
    double height = 0.0;
    double rotation = 0.0;
    double widthFactor = 0.0;
    // Low byte: horizontal (72); high byte: vertical (73).
    uint16_t justification = 0;
    DXFVector3 secondAlignment;
    char styleName[kDXFNameSize] = {};
    char text[kDXFTextSize] = {};
    // Set by the drawing in place of the style name; 0 when empty or unknown.
    uint32_t styleHandle = 0;
};

struct DXFSolidData {
    DXFVector3 corners[4];
};

struct DXFInsertData {
    DXFVector3 insertion;
    double scaleX = 1.0;
    double scaleY = 1.0;
    double scaleZ = 1.0;
    double rotation = 0.0;
    char blockName[kDXFNameSize] = {};
    // Set by the drawing in place of the block name.
    uint32_t blockHandle = 0;
};

struct DXFVertexData {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double bulge = 0.0;
};

// POLYLINE with its VERTEX entities; LWPOLYLINE and SPLINE give an open one
// of layer 0 through their code 10/20 points. The vertices are held by
// value, so stored copies own theirs.
struct DXFPolylineData {
    uint16_t flags = 0;
    // Code 250, handed on unchanged.
    uint16_t tag = 0;
    // From the VERTEX entities' layer names; the last one that gives a
    // number wins.
    int16_t layerNumber = 0;
    std::vector<DXFVertexData> vertices;
};

struct DXFDimensionData {
    DXFVector3 point13;
    DXFVector3 point14;
    double textRotation = 0.0;
    DXFVector3 definitionPoint;
    char blockName[kDXFDimensionBlockNameSize] = {};
    char styleName[kDXFNameSize] = {};
    char text[kDXFDimensionTextSize] = {};
};

// The data of one entity; the alternative follows the header's kind
// (monostate for none).
using DXFEntityData = std::variant<std::monostate, DXFLineData, DXFPointData, DXFCircleData, DXFArcData, DXFEllipseData,
                                   DXFTextData, DXFSolidData, DXFInsertData, DXFPolylineData, DXFDimensionData>;

struct DXFLayerRecord {
    uint32_t handle = 0;
    char name[kDXFNameSize] = {};
    uint8_t flags = 0;
    int32_t colour = 0;
    char lineTypeName[kDXFNameSize] = {};
    // Set by the drawing from the line type name.
    uint32_t lineTypeHandle = 0;
};

struct DXFLineTypeRecord {
    uint32_t handle = 0;
    char name[kDXFNameSize] = {};
    uint8_t flags = 0;
    char description[kDXFNameSize] = {};
    int16_t elementCount = 0;
    double totalLength = 0.0;
    // Code 49 in file order; further ones are dropped.
    double elements[kDXFLineTypeElementCount] = {};
};

struct DXFTextStyleRecord {
    uint32_t handle = 0;
    char name[kDXFNameSize] = {};
    uint8_t flags = 0;
    uint8_t generationFlags = 0;
    char fontFile[kDXFNameSize] = {};
    double fixedHeight = 0.0;
    double widthFactor = 0.0;
    double lastHeight = 0.0;
    double obliqueAngle = 0.0;
};

struct DXFDimStyleRecord {
    uint32_t handle = 0;
    char name[kDXFNameSize] = {};
    uint8_t flags = 0;
    char arrowBlock1[kDXFNameSize] = {};
    char arrowBlock2[kDXFNameSize] = {};
    double arrowSize = 0.0;
    double extensionLineOffset = 0.0;
    double extensionLineExtension = 0.0;
    double dimensionLineExtension = 0.0;
    int16_t textPlacement = 0;
    double textHeight = 0.0;
    double textGap = 0.0;
    int16_t dimensionLineColour = 0;
    int16_t extensionLineColour = 0;
    int16_t textColour = 0;
    // Code 340, read as a decimal number.
    uint32_t textStyleHandle = 0;
};

// One table entry: the record of kind is the one filled. For the drawing's
// by-name and by-handle searches, name and handle carry what is sought.
struct DXFTableEntry {
    DXFTableKind kind = kDXFTableNone;
    DXFDimStyleRecord dimStyle;
    DXFLayerRecord layer;
    DXFLineTypeRecord lineType;
    DXFTextStyleRecord textStyle;
    char name[kDXFNameSize] = {};
    uint32_t handle = 0;
};

// A BLOCK header: name (2, or 3: the later wins), layer name (8), flags (70)
// and base point (10, 20, 30).
struct DXFBlockRecord {
    uint32_t handle = 0;
    char name[kDXFNameSize] = {};
    char layerName[kDXFNameSize] = {};
    uint8_t flags = 0;
    DXFVector3 basePoint;
    // Set by the drawing from the layer name.
    uint32_t layerHandle = 0;
};

} // namespace Quilvane
