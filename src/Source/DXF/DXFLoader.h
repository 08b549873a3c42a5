#pragma once

#include <vector>

#include <QString>
#include <QStringList>

#include "Simulation/Base/MathTypes.h"
#include "Source/DXF/DXFPiece.h"
#include "Source/DXF/DXFRecords.h"
#include "Source/PatternEditor/Garment/DXFImportOption.h"

namespace Quilvane {

class DXFDrawing;
class GradingRuleTable;

// Turns one DXF pattern file in the AAMA or ASTM conventions into pieces:
// every BLOCK is one piece in one size, filed into the piece of its
// "PIECE NAME" text; the AAMA layer numbers of its entities decide which
// field of the block they fill. Shows no message of its own.
//
// Calling order: construct, Load (stop on false), Convert, the accessors,
// ApplyGradingRuleTable at most once, destroy.
class DXFLoader {
public:
    // Copies the options and creates the drawing.
    explicit DXFLoader(const DXFImportOption& options);
    // Destroys the drawing.
    virtual ~DXFLoader();
    DXFLoader(const DXFLoader&) = delete;
    DXFLoader& operator=(const DXFLoader&) = delete;

    // Clears the producer text and loads the file into the drawing.
    bool Load(const QString& path);
    // Builds the pieces: the blocks, the top-level entities, the producer
    // rules, the options, the scale and the grade rule table name.
    void Convert();
    // The grading step, chosen per piece: a piece of two or more blocks is
    // graded by its own sizes (FindBaseSize and Finish); a single-block piece
    // takes Finish, then the table's rules when a table is given. The
    // consistency of the sizes is checked first; nothing here asserts on
    // file content.
    void ApplyGradingRuleTable(const GradingRuleTable* table);

    std::vector<DXFPiece>& GetPieces() { return pieces; }
    const std::vector<DXFPiece>& GetPieces() const { return pieces; }
    // No block of any piece has a boundary vertex.
    bool HasNoBoundary() const;
    // Over the pieces with blocks, the outline area of each one's last block.
    float GetTotalOutlineArea() const;
    // The first piece has more than one block.
    bool IsMultiSize() const;
    // The first piece's size names in block order when multi-size; else
    // empty.
    QStringList GetSizeNames() const;
    QString GetSampleSize() const { return sampleSizeName; }
    QString GetGradeRuleTableName() const { return gradeRuleTableName; }
    int GetVersion() const { return version; }
    QString GetProducer() const { return producer; }
    bool IsOwnProductFile() const { return ownProduct; }
    QString GetFilePath() const { return options.filePath; }
    float GetRotation() const { return options.rotation; }
    bool IsAutoTrace() const { return options.autoTrace; }
    bool IsAutoDistribute() const { return options.autoDistribute; }
    // The scale as the units text may have replaced it.
    float GetScale() const { return options.scale; }
    const DXFImportOption& GetOptions() const { return options; }
    DXFDrawing* GetDrawing() const { return drawing; }

    // --- The steps of Convert (public so that they can be driven alone). ---
    // The block entity rules by kind.
    void AddBlockEntity(DXFBlock& block, const DXFStoredEntityHeader& header, const DXFEntityData& data);
    void AddLine(DXFBlock& block, const DXFLineData& line);
    // The header gives a notch its width (thickness × 25.4).
    void AddPoint(DXFBlock& block, const DXFStoredEntityHeader& header, const DXFPointData& point);
    void AddCircle(DXFBlock& block, const DXFCircleData& circle);
    void AddPolyline(DXFBlock& block, const DXFPolylineData& polyline);
    // The ENTITIES rules, against a scratch block.
    void AddTopLevelEntity(DXFBlock& scratch, const DXFStoredEntityHeader& header, const DXFEntityData& data);
    // The first block of the inserted block's name takes the insertion point.
    void SetInsertPosition(const DXFInsertData& insert);
    // The keyword rules of a trimmed text. A keyword is matched on the key
    // before ":" (trimmed, ignoring case, in the rules' order), so a value
    // never decides the keyword.
    void ReadText(DXFBlock& block, const QString& text, const vec2& position);
    // None of the header keywords occurs in the text (ignoring case).
    static bool IsPlainText(const QString& text);
    // For files of the one producer the rule names, every boundary and
    // sew-line vertex becomes a curve point.
    void ApplyProducerRules();
    // The piece of that name (ignoring case); null for an empty name.
    DXFPiece* FindPiece(const QString& name);
    // Appends the block to its piece, or to a new one.
    void PlaceBlock(DXFBlock& block);

private:
    QString producer;
    int version = 0;
    // A VERSION text whose value is a number was read.
    bool versionRead = false;
    // The path given to Load, for the file name when the options carry none.
    QString loadedPath;
    // The layer of the last POLYLINE handled anywhere; never reset.
    int currentPolylineLayer = 0;
    QString sampleSizeName;
    QString gradeRuleTableName;
    DXFImportOption options;
    bool ownProduct = false;
    DXFDrawing* drawing = nullptr;
    std::vector<DXFPiece> pieces;
};

} // namespace Quilvane
