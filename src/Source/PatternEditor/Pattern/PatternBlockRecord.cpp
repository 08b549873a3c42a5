/*
 * Writes pattern blocks to value maps and reads them back, in a document form and a component form
 * that share the shape and kind entries but keep links and sewing under different keys. Linked
 * patterns are stored as self indices and found again at that index plus an offset in the editor's
 * list, so the patterns must be in the editor before a block is read. The readers load the shape
 * first, then kinds, links and sewing, and finally bake the transform and take the original
 * outline anew.
 */
#include <algorithm>

#include <QString>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/ValueMapText.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/FabricShape2D.h"
#include "Source/PatternEditor/Garment/DXFImportOption.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/PointList.h"
#include "Source/PatternEditor/Pattern/PatternBlock.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"

namespace Quilvane {

namespace {

const char* const kShape = "mapPBShape";
const char* const kShape2D = "mapShape2D";
const char* const kTransformer2D = "mapTransformer2D";
const char* const kMatrix = "m3Matrix";
const char* const kPoints = "listPoint";
const char* const kPosition = "v2Position";
const char* const kBlockType = "enBlockType";
const char* const kPairType = "enBlockPairType";
const char* const kDualType = "enBlockDualType";
const char* const kBlockName = "qsBlockName";
const char* const kDocumentLinks = "arrPatternBlock";
const char* const kDocumentSewing = "mapPBtoP";
const char* const kComponentLinks = "arrPatternSelfIndex";
const char* const kComponentSewing = "mapPB2P";
const char* const kOriginalPoints = "arrOriginalShape";
const char* const kOriginalMatrix = "m3OriginalShape";

// The name of a component block: its file's name without folder and
// extension.
QString BaseNameOf(const QString& path)
{
    // The folder is cut off first, so a dot in a folder name cannot be mistaken for the extension.
    // Only the last dot counts: "parts/sleeve.left.zip" gives "sleeve.left". Without a slash,
    // lastIndexOf gives -1 and the name starts at 0.
    QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    return name;
}

std::vector<unsigned int> SelfIndicesOf(const PatternList& patterns)
{
    std::vector<unsigned int> indices;
    // Entries that are null or not a Pattern are left out, so the result can be shorter than the
    // list.
    for (const Shape2D* shape : patterns) {
        if (const auto* pattern = dynamic_cast<const Pattern*>(shape))
            indices.push_back(pattern->GetSelfIndex());
    }
    return indices;
}

// The pattern named by a stored self index, or null when the index names
// an empty slot or lies beyond the list.
Pattern* PatternAtIndex(PatternEditor* editor, int offset, unsigned int index)
{
    if (!editor)
        return nullptr;
    const PatternList& patterns = editor->GetPatterns();
    // The sum is formed in 64 bits so that it cannot wrap. With offset 5 and index 4294967295 it
    // is 4294967300, beyond the list, and gives null; in 32 bits it would come out as 4 and name a
    // wrong pattern. In the ordinary case, offset 10 and index 2 name slot 12.
    const long long position = static_cast<long long>(offset) + index;
    if (position < 0 || position >= static_cast<long long>(patterns.size()))
        return nullptr;
    return dynamic_cast<Pattern*>(patterns[static_cast<size_t>(position)]);
}

// The kinds are stored as enumerations; any int is taken as it is.
template <typename E>
bool ReadKindNumber(const KqVariantMap& map, const char* key, int& out)
{
    E value{};
    // On failure out keeps its value, so the caller's default stands.
    if (!KqVariantMapGetEnum(map, key, value))
        return false;
    out = static_cast<int>(value);
    return true;
}

void ReadSelfIndices(const KqVariantMap& map, const char* key, std::vector<unsigned int>& indices)
{
    indices.clear();
    KqVariantMapGetArrayOf(map, key, indices);
}

} // namespace

void PatternBlockInfo::Write(KqVariantMap& map) const
{
    KqVariantMapInsert(map, kBlockType, KqVariantFromInt(blockType));
    KqVariantMapInsert(map, kPairType, KqVariantFromInt(pairType));
    KqVariantMapInsert(map, kDualType, KqVariantFromInt(dualType));
}

// Fills info field by field, so a false result can leave the block type already replaced while the
// other fields keep their values. A missing dual type is no failure.
bool ReadPatternBlockInfo(const KqVariantMap& map, PatternBlockInfo& info)
{
    int blockType = 0;
    int pairType = 0;
    if (!ReadKindNumber<PatternBlockType>(map, kBlockType, blockType))
        return false;
    info.blockType = blockType;
    if (!ReadKindNumber<PatternBlockPairType>(map, kPairType, pairType))
        return false;
    info.pairType = pairType;
    int dualType = 0;
    // Records without a dual type get one derived from the pair type: center gives single, every
    // other pair type gives dual.
    if (ReadKindNumber<PatternBlockDualType>(map, kDualType, dualType))
        info.dualType = dualType;
    else
        info.dualType = info.pairType != PatternBlockPairCenter ? PatternBlockDual : PatternBlockSingle;
    return true;
}

// Reads just enough to describe a block without building one: its kinds, its points and its corner
// angles. It fails only when the shape, its 2D part or the point list is missing; missing kinds
// leave the summary's info as it was.
bool ReadPatternBlockSummary(const KqVariantMap& map, PatternBlockSummary& summary)
{
    ReadPatternBlockInfo(map, summary.info);
    KqVariantMap shape;
    KqVariantMap shape2D;
    KqVariantArray elements;
    if (!KqVariantMapGetMap(map, kShape, shape) || !KqVariantMapGetMap(shape, kShape2D, shape2D) ||
        !KqVariantMapGetList(shape2D, kPoints, elements))
        return false;
    summary.pointCount = static_cast<int>(elements.size());
    // A record without a transformer is read as untransformed, so its points pass through
    // unchanged.
    mat3 matrix = Mat3Identity();
    KqVariantMap transformer;
    if (KqVariantMapGetMap(shape2D, kTransformer2D, transformer))
        KqVariantMapGetMat3(transformer, kMatrix, matrix);
    std::vector<vec2> points;
    points.reserve(elements.size());
    for (const KqVariant& element : elements) {
        KqVariantMap point;
        vec2 position(0.0f, 0.0f);
        // An unreadable point becomes the origin instead of being skipped. This keeps one entry
        // per stored element, so the later points keep their index and the count still matches
        // pointCount.
        if (element.toMap(point) && KqVariantMapGetVec2(point, kPosition, position))
            points.push_back(LineDetail::Map2D(matrix, position));
        else
            points.push_back(vec2(0.0f, 0.0f));
    }
    std::vector<float> angles;
    ComputeCornerAngles(points, angles);
    summary.cornerAngles = angles;
    points.resize(static_cast<size_t>(summary.pointCount));
    summary.points = points;
    return true;
}

void PatternBlock::Write(KqVariantMap& map, bool includeLinks)
{
    WriteDocumentForm(map, includeLinks, nullptr);
}

void PatternBlock::SaveRecord(KqVariantMap& map, bool includeLinks, const PieceWriteStores& stores)
{
    WriteDocumentForm(map, includeLinks, &stores);
}

// Common writer behind Write and SaveRecord, which differ only in whether stores are passed on to
// the shape record. It cannot be const, since it takes the original outline anew before writing
// it.
void PatternBlock::WriteDocumentForm(KqVariantMap& map, bool includeLinks, const PieceWriteStores* stores)
{
    KqVariantMap shape;
    if (stores)
        SaveBlockRecord(shape, *stores);
    else
        SaveBlockRecord(shape);
    KqVariantMapInsert(map, kShape, KqVariantFromMap(shape));
    blockInfo.Write(map);
    SetValueMapString(map, kBlockName, blockName);
    // Without links, both keys are absent rather than empty. Read then adds no linked patterns and
    // loads no sewing.
    if (includeLinks) {
        KqVariantMapInsert(map, kDocumentLinks, KqVariantFromArrayOf(SelfIndicesOf(linkedPatterns)));
        KqVariantMap sewing;
        patternConnections.SaveBlockForm(sewing);
        KqVariantMapInsert(map, kDocumentSewing, KqVariantFromMap(sewing));
    }
    // What is saved is the outline as the user left it.
    SaveOriginalShape(true);
    KqVariantMapInsert(map, kOriginalPoints, KqVariantFromArrayOf(originalPoints));
    KqVariantMapInsert(map, kOriginalMatrix, KqVariantFromMat3(originalMatrix));
}

void PatternBlock::Read(const KqVariantMap& map, const DXFImportOption& options, int version, PatternEditor* editor,
                        int patternOffset, const PatternRecordOptions& recordOptions)
{
    (void)options;
    KqVariantMap shape;
    if (KqVariantMapGetMap(map, kShape, shape)) {
        LoadRecord(shape, version, recordOptions);
        // Set after the load, so the block ends up with its own element type whatever the record
        // brought along.
        SetType(kElementType);
    }
    ReadPatternBlockInfo(map, blockInfo);
    GetValueMapString(map, kBlockName, blockName);
    ReadLinkedPatterns(map, kDocumentLinks, editor, patternOffset, true);
    KqVariantMap sewing;
    if (KqVariantMapGetMap(map, kDocumentSewing, sewing)) {
        ReadConnections(sewing, version, editor, patternOffset);
    }
    TriangulateDisplayMesh();
    BakeTransformIntoOutline();
    KqVariantMapGetMat3(map, kOriginalMatrix, originalMatrix);
    // The record's list of original points is not read back. The old points are cleared and
    // SaveOriginalShape takes them from the outline just loaded, which is why this comes after the
    // bake.
    originalPoints.clear();
    SaveOriginalShape(true);
}

// Unlike the document form, this always includes links and sewing, and it writes the original
// outline as it stands without taking it anew. No block name is stored, because the component
// readers take it from the file name.
void PatternBlock::WriteComponent(KqVariantMap& map)
{
    KqVariantMap shape;
    // The full pattern record, not the block's own writer.
    Pattern::SaveRecord(shape, false, PieceWriteStores::OfLibrary(*Library::GetInstance()));
    KqVariantMapInsert(map, kShape, KqVariantFromMap(shape));
    blockInfo.Write(map);
    KqVariantMapInsert(map, kComponentLinks, KqVariantFromArrayOf(SelfIndicesOf(linkedPatterns)));
    KqVariantMap sewing;
    patternConnections.SaveBlockForm(sewing);
    KqVariantMapInsert(map, kComponentSewing, KqVariantFromMap(sewing));
    KqVariantMapInsert(map, kOriginalPoints, KqVariantFromArrayOf(originalPoints));
    KqVariantMapInsert(map, kOriginalMatrix, KqVariantFromMat3(originalMatrix));
}

// Reads a whole block from a component file, shape record included, and appends a snapshot of its
// connections for the caller when the record holds sewing.
void PatternBlock::ReadComponent(const KqVariantMap& map, const DXFImportOption& options, int version,
                                 PatternEditor* editor, int patternOffset, const PatternRecordOptions& recordOptions,
                                 std::vector<PatternBlockConnectionSnapshot>& snapshots)
{
    DXFImportOption componentOptions = options;
    componentOptions.loadType = 1;
    KqVariantMap shape;
    if (KqVariantMapGetMap(map, kShape, shape)) {
        LoadRecord(shape, version, recordOptions);
        SetType(kElementType);
    }
    TriangulateDisplayMesh();
    ReadPatternBlockInfo(map, blockInfo);
    blockName = BaseNameOf(componentOptions.filePath);
    ReadLinkedPatterns(map, kComponentLinks, editor, patternOffset, false);
    KqVariantMap sewing;
    if (KqVariantMapGetMap(map, kComponentSewing, sewing)) {
        ReadConnections(sewing, version, editor, patternOffset);
        PatternBlockConnectionSnapshot snapshot;
        snapshot.block = this;
        snapshot.before = patternConnections;
        snapshot.after = patternConnections;
        snapshots.push_back(snapshot);
    }
    BakeTransformIntoOutline();
    KqVariantMapGetMat3(map, kOriginalMatrix, originalMatrix);
    originalPoints.clear();
    SaveOriginalShape(true);
}

void PatternBlock::ReadLinkedPatterns(const KqVariantMap& map, const char* key, PatternEditor* editor,
                                      int patternOffset, bool refresh)
{
    // A record without the key leaves the links as they are. Where the key exists, its patterns
    // are added to those already linked; nothing is removed first.
    if (!KqVariantMapContains(map, key))
        return;
    std::vector<unsigned int> indices;
    ReadSelfIndices(map, key, indices);
    // An index that names no pattern is skipped.
    for (unsigned int index : indices) {
        if (Pattern* pattern = PatternAtIndex(editor, patternOffset, index))
            AddLinkedPattern(pattern, refresh);
    }
}

void PatternBlock::ReadConnections(const KqVariantMap& sewing, int version, PatternEditor* editor, int patternOffset)
{
    // Stands in for the editor's patterns when there is no editor, so that the load still gets a
    // valid list.
    const PatternList none;
    patternConnections.LoadPatternBlockForm(sewing, version, editor ? editor->GetPatterns() : none, this,
                                            static_cast<uint32_t>(patternOffset));
    // Each group has to be held by the block once loaded; the load alone does not call
    // HoldConnection here.
    for (SeamLinePairGroup* group : patternConnections)
        HoldConnection(group);
}

// Puts a component's shape onto a block that already exists. Only the matrix and the point
// positions are taken from the shape record, where ReadComponent loads all of it. The kinds, name,
// links and sewing are then read as well.
void PatternBlock::ReadComponentShape(const KqVariantMap& map, int version, PatternEditor* editor,
                                      const QString& filePath, int patternOffset,
                                      std::vector<PatternBlockConnectionSnapshot>& snapshots)
{
    KqVariantMap shape;
    KqVariantMap shape2D;
    if (KqVariantMapGetMap(map, kShape, shape) && KqVariantMapGetMap(shape, kShape2D, shape2D)) {
        KqVariantMap transformer;
        // Starts from the block's present matrix, which stays in force if the record holds none.
        mat3 matrix = GetLocalMatrix();
        if (KqVariantMapGetMap(shape2D, kTransformer2D, transformer) &&
            KqVariantMapGetMat3(transformer, kMatrix, matrix))
            SetLocalMatrix(matrix);
        KqVariantArray elements;
        if (KqVariantMapGetList(shape2D, kPoints, elements))
            GetPointList().LoadPositions(elements);
        // Runs once matrix and points are both in place, so the geometry is built from the new
        // outline.
        RebuildGeometry(false);
    }
    TriangulateDisplayMesh();
    ReadPatternBlockInfo(map, blockInfo);
    blockName = BaseNameOf(filePath);
    ReadLinkedPatterns(map, kComponentLinks, editor, patternOffset, true);
    KqVariantMap sewing;
    if (KqVariantMapGetMap(map, kComponentSewing, sewing)) {
        PatternBlockConnectionSnapshot snapshot;
        snapshot.block = this;
        // Copied before ReadConnections runs, so that before holds the block's old connections and
        // after holds those present once the component is loaded.
        snapshot.before = patternConnections;
        ReadConnections(sewing, version, editor, patternOffset);
        snapshot.after = patternConnections;
        snapshots.push_back(snapshot);
    }
    BakeTransformIntoOutline();
    KqVariantMapGetMat3(map, kOriginalMatrix, originalMatrix);
    originalPoints.clear();
    SaveOriginalShape(true);
}

} // namespace Quilvane
