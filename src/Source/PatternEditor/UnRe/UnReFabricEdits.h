#pragma once

#include <memory>
#include <vector>

#include <QString>
#include <QStringList>

#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

class FaceMaterial;

// The undo records of edits to fabrics themselves: their own face materials,
// a reset, and a fabric file read into them. Every face material a record
// may put back is counted as held while the record lives, so the Library's
// purge keeps it.

// Face materials held by a record, in colourway-major order per fabric.
class HeldFaceMaterials {
public:
    HeldFaceMaterials() = default;
    explicit HeldFaceMaterials(const std::vector<FaceMaterial*>& materials);
    ~HeldFaceMaterials();
    HeldFaceMaterials(const HeldFaceMaterials&) = delete;
    HeldFaceMaterials& operator=(const HeldFaceMaterials&) = delete;

    size_t Size() const { return materials.size(); }
    // Null for an index outside the list or a material that is gone.
    FaceMaterial* At(size_t index) const;

private:
    std::vector<FaceMaterial*> materials;
    std::vector<unsigned int> ids;
};

// "Use Same Material as Front" on the selected fabrics: the face's old
// entries (one per colourway, fabric by fabric within a colourway) and the
// materials made (none when the own materials were taken away).
class UnReSetFaceMaterial : public UnReFunctionCloth {
public:
    UnReSetFaceMaterial(Editor2D* editor, const FabricLibrary& fabrics, const std::vector<FaceMaterial*>& oldMaterials,
                        const std::vector<FaceMaterial*>& newMaterials, unsigned int face);

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    void Apply(bool useOld);

    FabricLibrary fabrics;
    HeldFaceMaterials oldMaterials;
    HeldFaceMaterials newMaterials;
    unsigned int face;
};

// "Reset" of fabrics: copies of the fabrics as they were, and the fabrics.
class UnReResetFabric : public UnReFunctionCloth {
public:
    UnReResetFabric(Editor2D* editor, const FabricLibrary& copies, const FabricLibrary& originals);

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    FabricLibrary copies;
    FabricLibrary originals;
};

// "Load Fabric": the names, physical properties and face materials of every
// colourway of the fabrics before and after a fabric file was read into
// them. With showInBrowser undo and redo show the first fabric's page.
class UnReLoadFAB : public UnReFunctionCloth {
public:
    // What a fabric file sets besides the name and the materials.
    struct Description {
        QString type;
        QString content;
        QString filePath;
        float width = 0.0f;
        float height = 0.0f;
        bool editable = true;
    };
    struct State {
        QStringList names;
        std::vector<PatternPhysicalProperty> properties;
        std::vector<Description> descriptions;
        // One entry per fabric and colourway, colourways within a fabric.
        std::vector<FaceMaterial*> front;
        std::vector<FaceMaterial*> back;
        std::vector<FaceMaterial*> side;
    };

    UnReLoadFAB(Editor2D* editor, const FabricLibrary& fabrics, const State& before, const State& after,
                bool showInBrowser);
    // Appends the fabric's name, physical property and description.
    static void Describe(const Fabric& fabric, State& state);

    size_t GetMaterialCount() const { return before.front.Size(); }

protected:
    void UndoChange(Editor2D* /*editor*/) override { Apply(before); }
    void RedoChange(Editor2D* /*editor*/) override { Apply(after); }

private:
    struct HeldState {
        explicit HeldState(const State& state);
        QStringList names;
        std::vector<PatternPhysicalProperty> properties;
        std::vector<Description> descriptions;
        HeldFaceMaterials front;
        HeldFaceMaterials back;
        HeldFaceMaterials side;
    };
    void Apply(const HeldState& state);

    FabricLibrary fabrics;
    HeldState before;
    HeldState after;
    bool showInBrowser;
};

} // namespace Quilvane
