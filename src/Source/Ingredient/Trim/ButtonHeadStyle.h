#pragma once

#include <memory>
#include <set>

#include <QString>

#include "Simulation/Base/KqVariant.h"
#include "Source/Ingredient/Trim/ButtonStyleBase.h"

namespace Quilvane {

class KqVariantMap;
class ObjLoader;
class Texture;

// A button: its look comes from an OBJ mesh turned into the style's 2D/3D
// meshes and a MatShape with materials; it travels as a .btn package. Every
// constructor gives the style's fabric the physical values of a button.
class ButtonHeadStyle : public ButtonStyleBase {
public:
    ButtonHeadStyle();
    // The default style, then CopyFrom (other, deepCopyMesh, true, true).
    ButtonHeadStyle(const ButtonHeadStyle& other, bool deepCopyMesh);
    // A style kept inside a project: "mapButtonStyleBase" through
    // LoadStyleMap, then the fabric from "mapFabric" when present.
    ButtonHeadStyle(const KqVariantMap& map, int version, const QString& folder);
    ButtonHeadStyle& operator=(const ButtonHeadStyle&) = delete;
    ~ButtonHeadStyle() override;

    Material* GetMaterial(const unsigned int& face) override;
    int GetIndexInLibrary() const override;
    void SetWidth(float width) override;
    void SetThickness(float thickness) override;
    // Stores the size and rescales every button using the style in its own
    // frame by (w / old w, t / old t, w / old w); a factor whose old value is
    // below 1e-5 counts as 1. Clears the simulation when a button changed.
    void SetSize(float width, float thickness) override;

    // With a "NULL" OBJ path or a thickness read above 0.1 nothing happens;
    // otherwise objWidth and objThickness (and the width and thickness while
    // they are unset) come from the OBJ file's bounding box. An OBJ file that
    // does not read gives objThickness and thickness 1.
    void UpdateObjSize();
    // The three anchors and heightOffset from rays against the 3D mesh,
    // lifting the mesh so that its lowest point under the centre is at Y = 0
    // or above. When the centre axis meets no triangle the anchors stay as
    // they are and the mesh is not moved; heightOffset then becomes the
    // lowest Y of the mesh (0 without vertices).
    void ComputeAnchors();
    // The bounding box of the loaded OBJ positions; false (min and max
    // untouched) when it holds none.
    static bool GetObjBoundingBox(const ObjLoader& loader, vec3& min, vec3& max);

    // Replaces the style's meshes, anchors, MatShape (a copy with
    // deepCopyMesh, else shared), fabric and attributes by other's; every
    // button using the style takes the new meshes and keeps its size. False,
    // with the style unchanged, when other's MatShape does not hold exactly
    // one render mesh.
    bool CopyFrom(const ButtonHeadStyle& other, bool deepCopyMesh, bool applySize, bool copyName);

    // The lock-move icon for kind 1, the unlock icon for kind 2, else null.
    Texture* GetLockIcon(int kind) const;
    Texture* GetLockedIcon() const { return lockIcon.get(); }

    const QString& GetFilePath() const { return filePath; }
    void SetFilePath(const QString& path) { filePath = path; }

    // The style at position i of the document's first head-style list;
    // null when out of range.
    static ButtonHeadStyle* GetDocumentStyle(unsigned int i);

    // The project form: "mapButtonStyleBase"; the thumbnail joins fileSet
    // when it names a file that exists.
    void SaveToMap(KqVariantMap& map, std::set<QString>& fileSet);

    // --- Style packages (.btn). ---
    // Reads a package; ok tells whether it was read.
    ButtonHeadStyle(const QString& path, bool isDefault, bool suspendViews, unsigned int versionOverride, bool& ok,
                    bool useVersionOverride, bool loadMesh);
    // Replaces the content by the package's; false (style unchanged, W14010
    // logged) when it does not read.
    bool LoadFromFile(const QString& path, bool applySize, bool copyName);
    // Replaces the content by the preset package's; nothing when it is
    // missing or does not read.
    void ResetToDefault();
    // False, with a short reason appended to error, when it was not written.
    bool SaveToFile(const QString& path, QString& error);

private:
    void CreateIcons();

    QString filePath;
    std::unique_ptr<Texture> lockMoveIcon;
    std::unique_ptr<Texture> unlockIcon;
    std::unique_ptr<Texture> lockIcon;
};

// The physical values every head style's fabric takes.
void ApplyButtonPhysicalProperty(Fabric& fabric);

} // namespace Quilvane
