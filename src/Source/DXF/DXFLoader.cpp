/*
 * Turns a DXF drawing into garment pieces, each holding one or more blocks. Load fills the
 * drawing, Convert builds the pieces from its blocks and then applies the top-level entities, and
 * ApplyGradingRuleTable finishes the pieces, so the calls belong in that order. Within a block,
 * entities are sorted by type and layer into the lists of a DXFBlock, which PlaceBlock then moves
 * into a piece. The loader also keeps state between entities, such as the layer of the last
 * polyline, so the order of entities in the file matters.
 */
#include "Source/DXF/DXFLoader.h"

#include <cmath>

#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Common/PathUtility.h"
#include "Source/DXF/DXFDrawing.h"
#include "Source/DXF/GradingRuleTable.h"

namespace Quilvane {

namespace {

vec2 ToVec2(double x, double y)
{
    return vec2(static_cast<float>(x), static_cast<float>(y));
}

// The length stops at the first null byte or at N, so a field filled to its last byte without a
// terminator is not read past its end.
template <size_t N>
QString Utf8Field(const char (&field)[N])
{
    return QString::fromUtf8(field, static_cast<qsizetype>(qstrnlen(field, N)));
}

// Same bound as Utf8Field, but decoded with the system's local encoding; texts inside blocks use
// this one, top-level texts the other.
template <size_t N>
QString LocalField(const char (&field)[N])
{
    return QString::fromLocal8Bit(field, static_cast<qsizetype>(qstrnlen(field, N)));
}

bool IsNotchLayer(int layer)
{
    return layer == 4 || (layer >= 80 && layer <= 83);
}

} // namespace

// The loader owns the drawing from here until its destructor hands it to Destroy.
DXFLoader::DXFLoader(const DXFImportOption& options_) : options(options_), drawing(DXFDrawing::Create()) {}

DXFLoader::~DXFLoader()
{
    DXFDrawing::Destroy(drawing);
}

// The producer is cleared so that one file's producer cannot steer the rules for the next. The
// path is kept because Convert may need its file name for the grading table.
bool DXFLoader::Load(const QString& path)
{
    producer.clear();
    loadedPath = path;
    return DXFDrawing::LoadFile(drawing, 0, path);
}

// Blocks are converted before top-level entities because SetInsertPosition searches the pieces the
// block pass has built. Producer rules, options and scaling follow once the entities have been
// read.
void DXFLoader::Convert()
{
    if (drawing == nullptr)
        return;
    DXFBlockRecord record;
    for (uint32_t found = DXFDrawing::FindBlock(drawing, kDXFSearchFirst, record); found != 0;
         found = DXFDrawing::FindBlock(drawing, kDXFSearchNext, record)) {
        // The index is saved before the entity search and put back after it, so the outer search
        // goes on from this block even if the inner one moved the current block.
        const int current = drawing->GetCurrentBlockIndex();
        DXFStoredEntityHeader header;
        DXFEntityData data;
        // A block in which no entity is found makes no piece, while one whose entities are all
        // deleted is still placed, without geometry.
        if (DXFDrawing::FindEntity(drawing, record.name, header, data, kDXFSearchFirst) != 0) {
            DXFBlock block;
            block.blockName = Utf8Field(record.name);
            do {
                if (!header.deleted)
                    AddBlockEntity(block, header, data);
            } while (DXFDrawing::FindEntity(drawing, record.name, header, data, kDXFSearchNext) != 0);
            PlaceBlock(block);
        }
        drawing->SetCurrentBlockIndex(current);
    }

    DXFStoredEntityHeader header;
    DXFEntityData data;
    for (uint32_t found = DXFDrawing::FindEntity(drawing, nullptr, header, data, kDXFSearchFirst); found != 0;
         found = DXFDrawing::FindEntity(drawing, nullptr, header, data, kDXFSearchNext)) {
        if (header.deleted)
            continue;
        // The scratch block is dropped after each entity, so only changes to the loader's own
        // state and to the pieces outlast this loop.
        DXFBlock scratch;
        AddTopLevelEntity(scratch, header, data);
    }

    ApplyProducerRules();

    const bool ownFileWithoutVersion = ownProduct && !versionRead;
    for (DXFPiece& piece : pieces)
        piece.ApplyOptions(ownFileWithoutVersion, options.swapCuttingAndSewingLine, options.importDrawCurvePoints);
    for (DXFPiece& piece : pieces) {
        for (DXFBlock& block : piece.GetBlocks())
            block.Scale(options.scale);
    }

    // Two or more blocks in the first piece mean the file carries several sizes. A table name
    // already set is kept; otherwise the file name stands in, from the options' path or, when that
    // is empty, from the loaded one.
    if (!pieces.empty() && pieces.front().GetBlocks().size() >= 2) {
        if (gradeRuleTableName.isEmpty())
            gradeRuleTableName = GetPathFileName(options.filePath.isEmpty() ? loadedPath : options.filePath);
        for (DXFPiece& piece : pieces) {
            for (DXFBlock& block : piece.GetBlocks())
                block.SetGradingRuleTableName(gradeRuleTableName);
        }
    }
}

// Each piece is finished once on either path. With sizes as blocks, or without a table, the base
// size is looked up before Finish; with a table, the rules are attached after it.
void DXFLoader::ApplyGradingRuleTable(const GradingRuleTable* table)
{
    // Chosen per piece: a piece carrying its sizes as blocks is graded by
    // them even when the file's first piece is not, and the table's rules go
    // only to a piece of one block.
    for (DXFPiece& piece : pieces) {
        if (table == nullptr || piece.GetBlocks().size() >= 2) {
            piece.FindBaseSize(sampleSizeName, gradeRuleTableName);
            piece.Finish();
        } else {
            piece.Finish();
            piece.UseGradingTable(table, table->GetName());
        }
    }
}

// One vertex in one boundary is enough for false; a loader without pieces gives true.
bool DXFLoader::HasNoBoundary() const
{
    for (const DXFPiece& piece : pieces) {
        for (const DXFBlock& block : piece.GetBlocks()) {
            if (!block.boundary.GetPoints().empty())
                return false;
        }
    }
    return true;
}

// Only the last block of a piece counts, so a piece with five sizes adds one area, not five.
float DXFLoader::GetTotalOutlineArea() const
{
    float total = 0.0f;
    for (const DXFPiece& piece : pieces) {
        if (!piece.GetBlocks().empty())
            total += piece.GetBlocks().back().GetOutlineArea();
    }
    return total;
}

bool DXFLoader::IsMultiSize() const
{
    return !pieces.empty() && pieces.front().GetBlocks().size() > 1;
}

// The names come from the first piece alone, in block order; a file of one size gives an empty
// list rather than a single name.
QStringList DXFLoader::GetSizeNames() const
{
    QStringList names;
    if (!IsMultiSize())
        return names;
    for (const DXFBlock& block : pieces.front().GetBlocks())
        names << block.sizeName;
    return names;
}

// The type held by the variant picks the branch; a kind without one, such as an insert, is ignored
// inside a block.
void DXFLoader::AddBlockEntity(DXFBlock& block, const DXFStoredEntityHeader& header, const DXFEntityData& data)
{
    if (const auto* line = std::get_if<DXFLineData>(&data)) {
        AddLine(block, *line);
    } else if (const auto* point = std::get_if<DXFPointData>(&data)) {
        AddPoint(block, header, *point);
    } else if (const auto* circle = std::get_if<DXFCircleData>(&data)) {
        AddCircle(block, *circle);
    } else if (const auto* text = std::get_if<DXFTextData>(&data)) {
        ReadText(block, LocalField(text->text).trimmed(), ToVec2(text->insertion.x, text->insertion.y));
    } else if (const auto* polyline = std::get_if<DXFPolylineData>(&data)) {
        AddPolyline(block, *polyline);
    }
}

void DXFLoader::AddLine(DXFBlock& block, const DXFLineData& line)
{
    const vec2 start = ToVec2(line.start.x, line.start.y);
    const vec2 end = ToVec2(line.end.x, line.end.y);
    const std::vector<DXFPoint> points{DXFPoint(start, 0, false), DXFPoint(end, 0, false)};
    switch (line.layerNumber) {
    case 7: {
        const vec2 direction = end - start;
        // A line of no length has no direction and gets angle 0, as does a result that is not
        // finite. fmod keeps the sign and brings the rest within a full turn, so 450 becomes 90.
        const float angle =
            Vec2Length(direction) > 0.0f ? ClothController::Vec2AngleFromTo(vec2(0.0f, 1.0f), direction) : 0.0f;
        block.grainAngle = std::isfinite(angle) ? std::fmod(angle, 360.0f) : 0.0f;
        block.GetLayerList(7).emplace_back(points, false, 7u, 0u);
        break;
    }
    case 5: block.GetLayerList(5).emplace_back(points, false, 5u, 0u); break;
    // Lines of the remaining layers are all stored as layer 8, so their own number is lost.
    default: block.GetLayerList(8).emplace_back(points, false, 8u, 0u); break;
    }
}

void DXFLoader::AddPoint(DXFBlock& block, const DXFStoredEntityHeader& header, const DXFPointData& point)
{
    const int layer = point.layerNumber;
    const vec2 position = ToVec2(point.position.x, point.position.y);
    if (layer == 2) {
        block.turnPoints.push_back(position);
    } else if (layer == 3) {
        // A curve point carries no link to its line, so it is filed under the layer of the last
        // polyline read; it is dropped when that layer has no curve list.
        const int list = DXFBlock::CurvePointListIndex(currentPolylineLayer);
        if (list >= 0)
            block.curvePointsByLayer[static_cast<size_t>(list)].push_back(position);
    } else if (IsNotchLayer(layer)) {
        DXFNotch notch;
        notch.v2StartPosition = position;
        notch.v2EndPosition = ToVec2(point.directionX, point.directionY);
        notch.fAngle = static_cast<float>(point.angle);
        // Width comes from the entity's thickness and length from the point's z value, both times
        // 25.4: a z of 0.25 gives a length of 6.35.
        notch.fWidth = static_cast<float>(header.thickness * 25.4);
        notch.fLength = static_cast<float>(point.position.z * 25.4);
        notch.uiNotchType = static_cast<uint32_t>(layer);
        notch.sideFlag = false;
        notch.fLocalAngle = 90.0f;
        notch.uiNotchNomalType = 0;
        notch.bCustomAngle = false;
        notch.bFlip = false;
        block.notches.push_back(notch);
    } else if (layer == 13) {
        block.drillHoles.GetPoints().emplace_back(position, 0, false);
    }
}

void DXFLoader::AddCircle(DXFBlock& block, const DXFCircleData& circle)
{
    DXFBlockCircle record;
    record.centreX = static_cast<float>(circle.centre.x);
    record.centreY = static_cast<float>(circle.centre.y);
    record.radius = static_cast<float>(circle.radius);
    block.circles.push_back(record);
}

void DXFLoader::AddPolyline(DXFBlock& block, const DXFPolylineData& polyline)
{
    const int layer = polyline.layerNumber;
    // Noted before the empty check, so curve points after a polyline without vertices are still
    // filed by that polyline's layer.
    currentPolylineLayer = layer;
    if (polyline.vertices.empty())
        return;
    std::vector<DXFPoint> points;
    points.reserve(polyline.vertices.size());
    for (const DXFVertexData& vertex : polyline.vertices)
        points.emplace_back(ToVec2(vertex.x, vertex.y), 0, false);
    // Layers outside this set share one list, but each polyline keeps its number: one of layer 90
    // lands in the shared list and still says 90.
    const bool ownList = layer == 1 || layer == 8 || layer == 11 || layer == 14 || (layer >= 84 && layer <= 87);
    std::vector<DXFPolyline>& list = ownList ? block.GetLayerList(layer) : block.polylinesByLayer[kDXFLayerListOther];
    list.emplace_back(points, polyline.flags != 0, static_cast<uint32_t>(layer), static_cast<uint32_t>(polyline.tag));
}

// A top-level polyline goes into the scratch block, so what remains of it is the current polyline
// layer.
void DXFLoader::AddTopLevelEntity(DXFBlock& scratch, const DXFStoredEntityHeader& /*header*/, const DXFEntityData& data)
{
    if (const auto* text = std::get_if<DXFTextData>(&data))
        ReadText(scratch, Utf8Field(text->text).trimmed(), ToVec2(text->insertion.x, text->insertion.y));
    else if (const auto* insert = std::get_if<DXFInsertData>(&data))
        SetInsertPosition(*insert);
    else if (const auto* polyline = std::get_if<DXFPolylineData>(&data))
        AddPolyline(scratch, *polyline);
}

// The insert knows its block by handle only, so the drawing gives the name, and the first block of
// that name in the pieces, ignoring case, takes the position. Handle 0 or an unknown one changes
// nothing.
void DXFLoader::SetInsertPosition(const DXFInsertData& insert)
{
    if (drawing == nullptr || insert.blockHandle == 0)
        return;
    DXFBlockRecord record;
    record.handle = insert.blockHandle;
    if (DXFDrawing::FindBlock(drawing, kDXFSearchByHandle, record) == 0)
        return;
    const QString name = Utf8Field(record.name);
    for (DXFPiece& piece : pieces) {
        for (DXFBlock& block : piece.GetBlocks()) {
            if (block.blockName.compare(name, Qt::CaseInsensitive) == 0) {
                block.insertPosition = ToVec2(insert.insertion.x, insert.insertion.y);
                return;
            }
        }
    }
}

void DXFLoader::ApplyProducerRules()
{
    if (!producer.contains(QLatin1String("Optitex"), Qt::CaseInsensitive))
        return;
    for (DXFPiece& piece : pieces) {
        // The 2 passed here is the kind MarkDXFCurvePoints gives to curve points.
        for (DXFBlock& block : piece.GetBlocks())
            block.SetAllBoundaryKinds(2);
    }
}

// An empty name matches nothing, so PlaceBlock opens a new piece for each unnamed block instead of
// gathering them in one.
DXFPiece* DXFLoader::FindPiece(const QString& name)
{
    if (name.isEmpty())
        return nullptr;
    for (DXFPiece& piece : pieces) {
        if (piece.GetName().compare(name, Qt::CaseInsensitive) == 0)
            return &piece;
    }
    return nullptr;
}

// The block is moved from, so it must be complete by now. The lookup gives the first piece of a
// name: if that piece refuses a second "Front" block, a new "Front" piece is opened, and a third
// such block is again offered to the first.
void DXFLoader::PlaceBlock(DXFBlock& block)
{
    DXFPiece* piece = FindPiece(block.pieceName);
    if (piece == nullptr || !piece->AcceptsBlock(block)) {
        pieces.emplace_back(block.pieceName);
        piece = &pieces.back();
    }
    piece->GetBlocks().push_back(std::move(block));
}

} // namespace Quilvane
