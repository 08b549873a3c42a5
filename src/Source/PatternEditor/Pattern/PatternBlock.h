#pragma once

#include <memory>
#include <vector>

#include <QString>
#include <QStringList>

#include "Simulation/Base/MathTypes.h"
#include "Simulation/Base/MatrixMath.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"

namespace Quilvane {

class ButtonArbiter;
class ButtonHeadStyle;
class ButtonHoleStyle;
class Fabric;
class KqVariantMap;
class Material;
class PatternEditor;
class ThickParametricLine;
class TopStitchStyleProperty;
struct DXFImportOption;

enum PatternBlockType : int {
    PatternBlockTypeUndefined = 0,
    PatternBlockTypeBody = 1,
    PatternBlockTypeSleeves = 2,
    PatternBlockTypeCollar = 3,
    PatternBlockTypeCuffs = 4,
    PatternBlockTypeRibbing = 5,
    PatternBlockTypeWaistband = 6,
    PatternBlockTypeSkirt = 7,
    PatternBlockTypePants = 8,
    // What the index setter stores for an index outside the names.
    PatternBlockTypeCount = 9,
};

enum PatternBlockPairType : int {
    PatternBlockPairCenter = 0,
    PatternBlockPairLeft = 1,
    PatternBlockPairRight = 2,
    PatternBlockPairFront = 3,
    PatternBlockPairBack = 4,
    PatternBlockPairCount = 5,
};

enum PatternBlockDualType : int {
    PatternBlockSingle = 0,
    PatternBlockDual = 1,
    PatternBlockDualCount = 2,
};

// A block's kind. −1 in a number means not read yet, or any value where
// the record serves as a filter.
struct PatternBlockInfo {
    int blockType = -1;
    int pairType = -1;
    int dualType = -1;
    QString tag;

    // Inserts the three numbers (an existing key keeps its value).
    void Write(KqVariantMap& map) const;
    // Lays out a thumbnail of this kind in a w × h preview and paints its
    // background and, for state 2, its frame. x and drawWidth are only
    // written where the layout sets them.
    void SetupThumbnailViewport(int width, int height, int state, int& x, int& drawWidth) const;
};

// The block type name, with "_" and the position name for a single block
// that is not in the centre. Values outside the name tables give "".
QString MakeBlockKey(const PatternBlockInfo& info);
// Collar, ribbing and waistband: drawn half as wide in thumbnails.
bool IsNarrowBlockType(int blockType);

// Reads enBlockType, enBlockPairType and enBlockDualType; false (nothing
// changed) without the first two.
bool ReadPatternBlockInfo(const KqVariantMap& map, PatternBlockInfo& info);

// The connection lists of one block around a change, for undo.
struct PatternBlockConnectionSnapshot {
    class PatternBlock* block = nullptr;
    SeamLinePairGroupList before{false};
    SeamLinePairGroupList after{false};
    SeamLinePairGroupList removed{false};
};

// One held pattern's material, carried by pattern name.
struct PatternFabricRecord {
    QString patternName;
    vec2 grainTranslation = vec2(0.0f, 0.0f);
    float grainAngle = 0.0f;
    std::shared_ptr<Fabric> fabric;
};

// A saved block's kind and world outline, read without building a block.
struct PatternBlockSummary {
    PatternBlockInfo info;
    int pointCount = 0;
    std::vector<float> cornerAngles;
    std::vector<vec2> points;

    void DrawThumbnail(const QString& key, int width, int height) const;
};

bool ReadPatternBlockSummary(const KqVariantMap& map, PatternBlockSummary& summary);

// The corner angles (degrees, [0, 360)) of a closed polygon.
void ComputeCornerAngles(const std::vector<vec2>& points, std::vector<float>& angles);
bool AnglesMatch(const std::vector<float>& first, const std::vector<float>& second);

// Helpers on the two sides of a seam-line pair group (lists of the shapes
// the side lines lie on).
Pattern* FindPatternOfItems(const std::vector<Shape2D*>& items);
void GetPatternsOfSides(const std::vector<std::vector<Shape2D*>>& sides, Pattern*& first, Pattern*& second);
class PatternBlock* FindBlockOfItems(const std::vector<Shape2D*>& items);
void GetBlocksOfSides(const std::vector<std::vector<Shape2D*>>& sides, class PatternBlock*& first,
                      class PatternBlock*& second);
class PatternBlock* FindBlockOfLines(const std::vector<ThickParametricLine*>& lines);
// Copies of the lines sewn to line in groups (the caller owns them); false
// when line is on the first side of none of them.
bool CollectSewnPartnerLines(const SeamLinePairGroupList& groups, const ThickParametricLine& line,
                             std::vector<ThickParametricLine*>& out);

void DrawOutlineWithPoints(const std::vector<vec2>& points, const vec2& minCorner, const vec2& maxCorner,
                           bool highlight);

// A pattern that stands for one region of a modular garment and holds the
// real patterns that lie in it. It lives in the design's block list, never
// in the garment's pattern list, and is never simulated.
class PatternBlock : public Pattern {
public:
    static constexpr int kElementType = 64;
    // Fitting constants.
    static constexpr float kBoxMargin = 100.0f;
    static constexpr float kGrowthFactor = 1.01f;
    static constexpr int kMaxFitAttempts = 30;
    static constexpr float kSuccessMargin = 1.1f;

    PatternBlock();
    explicit PatternBlock(const Shape2D& source);
    // The copy form: a block of the source's shape with none of its links,
    // kind, name or original shape.
    PatternBlock(PatternBlock& source, int unused);
    ~PatternBlock() override;

    // --- Kind and name. ---
    int GetPointCount() const;
    int GetBlockType() const { return blockInfo.blockType; }
    int GetPairType() const { return blockInfo.pairType; }
    int GetDualType() const { return blockInfo.dualType; }
    QString GetTag() const { return blockInfo.tag; }
    PatternBlockInfo GetBlockInfo() const { return blockInfo; }
    QString GetBlockName() const { return blockName; }
    void SetBlockName(const QString& name) { blockName = name; }
    void SetBlockType(int value) { blockInfo.blockType = value; }
    void SetPairType(int value) { blockInfo.pairType = value; }
    void SetDualType(int value) { blockInfo.dualType = value; }
    void SetTag(const QString& tag) { blockInfo.tag = tag; }
    void SetBlockTypeIndex(int index);
    void SetPairTypeIndex(int index);
    void SetDualTypeIndex(int index);
    static QStringList GetBlockTypeNames();
    static QStringList GetPairTypeNames();
    static QStringList GetDualTypeNames();

    // --- Held patterns. ---
    PatternList& GetLinkedPatterns() { return linkedPatterns; }
    const PatternList& GetLinkedPatterns() const { return linkedPatterns; }
    bool AddLinkedPattern(Pattern* pattern, bool refresh);
    void RemoveLinkedPattern(Pattern* pattern);
    void ClearLinkedPatterns();
    void DeleteLinkedPatterns(UnReMultipleOperations* undo);
    void SelectLinkedPatterns();
    SeamLinePairGroupList& GetPatternConnections() { return patternConnections; }
    const SeamLinePairGroupList& GetPatternConnections() const { return patternConnections; }
    void AppendConnection(SeamLinePairGroup* group);

    // --- Original shape. ---
    void SaveOriginalShape(bool withMatrix);
    void RestoreOriginalShape(bool withMatrix);
    void BakeTransformIntoOutline();
    const std::vector<vec2>& GetOriginalPoints() const { return originalPoints; }
    const mat3& GetOriginalMatrix() const { return originalMatrix; }

    // --- Fabrics of the held patterns. ---
    void CollectPatternFabrics(bool enabled, std::vector<PatternFabricRecord>& records) const;
    void ApplyPatternFabrics(bool enabled, const std::vector<PatternFabricRecord>& records);

    // The filled display area of the block; the only mesh a block has.
    void TriangulateDisplayMesh();

    // --- Records. ---
    void Write(KqVariantMap& map, bool includeLinks);
    void Read(const KqVariantMap& map, const DXFImportOption& options, int version, PatternEditor* editor,
              int patternOffset, const PatternRecordOptions& recordOptions);
    void WriteComponent(KqVariantMap& map);
    void ReadComponent(const KqVariantMap& map, const DXFImportOption& options, int version, PatternEditor* editor,
                       int patternOffset, const PatternRecordOptions& recordOptions,
                       std::vector<PatternBlockConnectionSnapshot>& snapshots);
    void ReadComponentShape(const KqVariantMap& map, int version, PatternEditor* editor, const QString& filePath,
                            int patternOffset, std::vector<PatternBlockConnectionSnapshot>& snapshots);

    // --- Fitting. ---
    void GetLinkedPatternsBox(vec2& maxCorner, vec2& minCorner, float margin) const;
    void GetCenterAndHalfSize(vec2& centre, vec2& halfSize) const;
    void ComputeFitScale(vec2& scale) const;
    bool ShapeContainsLinkedPatterns(const Shape2D& shape) const;
    void ScaleAbout(const vec2& scale, const vec2& centre);
    void CenterPatternsAndFit();
    void FitBorderToLinkedPatterns();

    // --- Holding tests. ---
    bool HoldsPattern(const Shape2D* pattern) const;
    bool HasNoLinkedPatterns() const { return linkedPatterns.empty(); }
    bool HoldsPatternWithFabric(const std::shared_ptr<Fabric>& fabric) const;
    bool HoldsButtonOfStyle(const ButtonHeadStyle* style) const;
    bool HoldsButtonHoleOfStyle(const ButtonHoleStyle* style) const;
    bool HoldsBothPatternsOf(const ButtonArbiter* arbiter) const;
    bool HoldsOwnerOfAny(const std::vector<Shape2D*>& shapes) const;
    bool UsesStitchStyle(const TopStitchStyleProperty* style) const;
    bool IsOtherKind(const PatternBlockInfo& filter) const;
    bool MatchesTemplate(const std::vector<PatternBlockSummary>& summaries) const;
    bool HasSameOutline(const Shape2D& shape) const;

    // --- Sewing. ---
    void CollectInternalSeamGroups(SeamLinePairGroupList& out) const;
    void RemoveBrokenConnections(std::vector<PatternBlockConnectionSnapshot>& snapshots);

    // --- Drawing (2D pattern window and thumbnails). ---
    void DrawFill(Camera* view, bool inGroup);
    void ApplyRenderStates(Camera* view, bool inGroup, bool firstFlag, bool secondFlag);
    void ApplyOwnRenderState(Camera* view, bool inGroup, bool firstFlag, bool secondFlag);
    void DrawConnections(Camera* view, bool withView);
    void DrawThumbnail(int width, int height, bool highlight);

    // --- What a block changes of a pattern. ---
    Transformer* Pick(const vec2& point, float tolerance, bool clearFlag, unsigned int flags, Camera* camera,
                      bool printFlag) override;
    Transformer* PickNearest(const vec2& point, float tolerance, float& distance, bool skipBounds,
                             Camera* camera) override;
    // The shape's move without the pattern's lock checks, then the update
    // and the display mesh.
    void TranslateWithTwins(const vec2& offset) override;
    void CollectMaterials(std::vector<Material*>& materials) override;

private:
    PatternList linkedPatterns{false};
    PatternBlockInfo blockInfo;
    QString blockName;
    SeamLinePairGroupList patternConnections{false};
    // The connections the block was given (read or appended), each with one
    // reference of the block; the document's group pool deletes them once
    // nothing holds them.
    SeamLinePairGroupList ownedConnections{false};
    std::vector<vec2> originalPoints;
    mat3 originalMatrix = Mat3Identity();

public:
    // The transformer mode a block stores at construction (2).
    int GetTransformerMode() const { return transformerMode; }
    void SetTransformerMode(int mode) { transformerMode = mode; }
    // The pattern list's record writer stores a block in its document form;
    // the flag is the link flag of Write.
    using Pattern::SaveRecord;
    void SaveRecord(KqVariantMap& map, bool includeLinks, const PieceWriteStores& stores) override;

private:
    void WriteDocumentForm(KqVariantMap& map, bool includeLinks, const PieceWriteStores* stores);
    // The held patterns named by the self indices under key (offset into
    // the editor's pattern list); indices that name no pattern are skipped.
    void ReadLinkedPatterns(const KqVariantMap& map, const char* key, PatternEditor* editor, int patternOffset,
                            bool refresh);
    // Reads the connections of a sewing record, registers them in the
    // document's group pool and takes the block's reference on each.
    void ReadConnections(const KqVariantMap& sewing, int version, PatternEditor* editor, int patternOffset);
    // The block's reference on one connection, once; the group joins the
    // document's group pool when it is not there yet.
    void HoldConnection(SeamLinePairGroup* group);
    int transformerMode = 0;
};

// The block's thumbnail when its key is key.
void DrawBlockThumbnail(PatternBlock* block, const QString& key, int width, int height, const PatternBlockInfo& filter,
                        int state);

} // namespace Quilvane
