#pragma once

#include <cstdio>
#include <memory>

#include <QString>

#include "Source/Ingredient/Element.h"
#include "Source/PatternEditor/PatternPhysicalProperty.h"

namespace Quilvane {

class KqVariantMap;

// A fabric: its name and the physical property the solver uses for the
// pieces cut from it. Owners share it (std::shared_ptr); its type code is 34.
class Fabric : public Element, public std::enable_shared_from_this<Fabric> {
public:
    Fabric();
    // Named after the path's file name up to its first dot.
    explicit Fabric(const QString& path);
    ~Fabric() override;

    // Selects the fabric unless an element linked to it is selected, and then
    // makes it the Library's current fabric (no undo step). True when a
    // linked element was selected, as for every element.
    bool SelectUnlessLinkedSelected() override;
    // Gives the fabric its entry for every colourway and asks the main frame
    // to refresh the fabric's row.
    void RefreshColorwayEntries();

    // The fabric's own save mark: the clipboard copy writes the marked fabrics.
    bool IsMarkedForSaving() const { return bMarkedForSaving; }
    void SetMarkedForSaving(bool on) { bMarkedForSaving = on; }

    // Read a ".fab"/".zfab" fabric file or an xTex file into the fabric;
    // false (with the fabric unchanged) when the file cannot be read.
    bool ReadFabricFile(const QString& path, bool presetMode);
    bool ImportXTexFile(const QString& path);

    // Copies the name and the physical property (the colourways with them
    // when asked).
    void CopyFrom(const Fabric& other, bool withColorways);

    // Writes the fabric record (no "qsName").
    void Save(KqVariantMap& map) override;
    // Resets the fabric and reads the record; the folder name locates the
    // fabric's texture files.
    void LoadFromRecord(const KqVariantMap& map, const QString& folderName, int version);
    // Resets the fabric and reads its record in an older garment stream of
    // the version (202 and up). False when the stream ends early or holds a
    // count it cannot; the fabric is then left at its defaults.
    bool LoadFromStream(FILE* file, const QString& folderName, int version);

    // Names the physical property "Fusible_Rigid" with the values of a rigid
    // fusible interlining.
    void ApplyFusibleRigidPreset();

    QString GetFabricName() const { return qsFabricName; }
    void SetFabricName(const QString& name) { qsFabricName = name; }
    PatternPhysicalProperty GetPhysicalProperty() const { return physical; }
    void AssignPhysicalProperty(const PatternPhysicalProperty& property) { physical = property; }

private:
    void ResetFabric();

    QString qsFabricName;
    PatternPhysicalProperty physical;
    bool bMarkedForSaving = false;
};

} // namespace Quilvane
