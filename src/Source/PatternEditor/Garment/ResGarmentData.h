#pragma once

#include <vector>

#include <QImage>
#include <QString>

#include "Source/Ingredient/Simulate/SimulationProperties.h"

namespace Quilvane {

class Element;
class IPatternPiece;
class KqVariantMap;
class PatternList;

// What capturing and applying a resolution set touch in the document: the
// pattern editor's garment and undo stack, the cloth view and the avatars.
// The pattern editor provides it; tests use a recording fake.
class GarmentResolutionScene {
public:
    virtual ~GarmentResolutionScene() = default;

    // The pattern editor's pattern list; null when there is no pattern editor.
    virtual PatternList* GetPatternList() = 0;
    // A 40 × 40 snapshot of the 3D view taken in the resolution-icon render
    // mode (4), the cloth render mode restored afterwards; false without a
    // cloth controller.
    virtual bool TakeResolutionIcon(QImage& icon) = 0;
    // The scene's avatar roots in order (none without avatars) and the skin
    // offset of one (its first skin controller's; 0 without one).
    virtual std::vector<Element*> GetAvatarRoots() = 0;
    virtual float GetSkinOffset(Element* avatarRoot) = 0;
    virtual const SimulationProperties& GetSimulationProperties() = 0;

    // One undo group with the given text; the operations below add their
    // records to it, and EndUndoGroup pushes it when it holds any (keep) or
    // discards it.
    virtual void BeginUndoGroup(const QString& text) = 0;
    // The record of the garment's cloth shapes and meshes (when the editor
    // has patterns).
    virtual void AddClothSnapshotRecord() = 0;
    // Each change one record; the lists have equal length.
    virtual void SetParticleDistances(const std::vector<IPatternPiece*>& patterns,
                                      const std::vector<float>& values) = 0;
    virtual void SetCollisionThicknesses(const std::vector<IPatternPiece*>& patterns,
                                         const std::vector<float>& values) = 0;
    virtual void SetSkinOffsets(const std::vector<Element*>& avatarRoots, const std::vector<float>& values) = 0;
    // Remembers the document's simulation properties for undo, then copies
    // the given ones into the document.
    virtual void SetSimulationProperties(const SimulationProperties& properties) = 0;
    virtual void EndUndoGroup(bool keep) = 0;
};

// A named garment resolution: per pattern its particle distance and
// additional collision thickness, per avatar its skin offset (millimetres;
// −1 means not set), and a whole set of simulation properties, with the
// ranges shown in its description and an icon. Entries name patterns and
// avatar roots by element ID in memory and by list index in the record, so a
// deleted pattern leaves a stale entry that Apply and Save pass over.
class ResGarmentData {
public:
    struct PatternEntry {
        unsigned int patternID = 0;
        float edgeLength = -1.0f;
        float collisionThickness = -1.0f;
    };
    struct AvatarEntry {
        unsigned int avatarID = 0;
        float skinOffset = -1.0f;
    };

    explicit ResGarmentData(const QString& name = QString());
    virtual ~ResGarmentData();

    // Ranges unset, no entries, no icon; the name and the simulation
    // properties stay.
    void Reset();
    QString GetName() const { return qsName; }
    void SetName(const QString& name) { qsName = name; }
    const QImage& GetIcon() const { return icon; }
    const std::vector<PatternEntry>& GetPatternEntries() const { return patternEntries; }
    const std::vector<AvatarEntry>& GetAvatarEntries() const { return avatarEntries; }
    const SimulationProperties& GetSimulationProperties() const { return simulationProperties; }
    void SetSimulationProperties(const SimulationProperties& properties);
    float GetMinEdgeLength() const { return fMinEdgeLength; }
    float GetMaxEdgeLength() const { return fMaxEdgeLength; }
    float GetMinCollisionThickness() const { return fMinCollisionThickness; }
    float GetMaxCollisionThickness() const { return fMaxCollisionThickness; }
    float GetMinSkinOffset() const { return fMinSkinOffset; }
    float GetMaxSkinOffset() const { return fMaxSkinOffset; }

    // The lines shown for the set: the particle-distance and collision
    // ranges (with pattern entries), the skin-offset range (with avatar
    // entries) and the simulation quality.
    QString GetDescription() const;

    // Fills the set from the current garment, avatars and simulation
    // properties. False (the set reset) without a pattern editor or a cloth
    // controller.
    bool CaptureFromScene(GarmentResolutionScene& scene);
    // Applies the set to the garment in one undo step; false, with a message
    // and nothing changed, when none of its patterns is left.
    bool Apply(GarmentResolutionScene& scene) const;

    // Writes the record for the patterns of the given garment (and the
    // avatar roots of the file, whose skin offsets are written by their
    // index there); true when at least one of the patterns is in the set
    // (the caller keeps the map only then).
    bool Save(KqVariantMap& map, const PatternList& garmentPatterns,
              const std::vector<Element*>& avatarRoots = {}) const;
    // Reads a record against the pattern list (and the avatar roots) of the
    // file being read. Entries whose index lies outside the list, or that
    // have none, are left out with a log line.
    void Load(const KqVariantMap& map, const PatternList& patterns);
    void Load(const KqVariantMap& map, const PatternList& patterns, const std::vector<Element*>& avatarRoots);

    // An empty entry for a pattern or an avatar root; any other element (or
    // none) is left out with a log line. False when nothing was added.
    bool AddEntry(unsigned int elementID);
    // The entry's value, widening the matching range. An ID without an entry
    // is left out with a log line (false).
    bool SetPatternEdgeLength(unsigned int patternID, float value);
    bool SetPatternCollisionThickness(unsigned int patternID, float value);
    bool SetAvatarSkinOffset(unsigned int avatarID, float value);

private:
    void LoadEntries(const KqVariantMap& map, const PatternList& patterns);
    void LoadAvatarEntries(const KqVariantMap& map, const std::vector<Element*>& avatarRoots);

    std::vector<PatternEntry> patternEntries;
    std::vector<AvatarEntry> avatarEntries;
    SimulationProperties simulationProperties;
    float fMinEdgeLength = -1.0f;
    float fMaxEdgeLength = -1.0f;
    float fMinCollisionThickness = -1.0f;
    float fMaxCollisionThickness = -1.0f;
    float fMinSkinOffset = -1.0f;
    float fMaxSkinOffset = -1.0f;
    QString qsName;
    QImage icon;
};

} // namespace Quilvane
