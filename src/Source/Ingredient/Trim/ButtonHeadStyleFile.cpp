// The button style package (.btn): reading a package into a new style,
// applying one to an existing style, the preset reset and the writer.
#include <memory>
#include <set>

#include <QFileInfo>
#include <QImage>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/ErrorReport.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Common/MeshExchange/ObjLoader.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Trim/ButtonHeadStyle.h"
#include "Source/Ingredient/Trim/ButtonStyleFileVersions.h"
#include "Source/Ingredient/Trim/ButtonStylePackage.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/Material2D.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Source/Ingredient/Trim/ButtonHeadStyle";
// Below this weight per area a package's fabric has none: it gets that of a
// button (g/mm², 300 g/m²).
constexpr float kMinimumDensity = 1e-5f;
constexpr float kButtonDensity = 0.0003f;
// A size at or below this counts as unset.
constexpr float kUnsetSize = 0.1f;

// Writes to face 0 of each colourway row and skips rows that have no such material; other faces
// keep theirs.
void CopyIntoEveryColorway(Fabric& fabric, const Material& material)
{
    for (int i = 0; i < fabric.GetRowCount(); ++i) {
        if (FaceMaterial* face = fabric.GetFaceMaterialOfColorway(i, 0))
            static_cast<Material*>(face)->CopyFrom(material);
    }
}

// The one render mesh of a button's MatShape; null when it holds another
// number of meshes.
MatMesh* OnlyRenderMesh(MatShape* shape)
{
    // The count is tested before the mesh is fetched, so null stands for a missing shape, a wrong
    // count and a missing mesh alike.
    return shape != nullptr && shape->GetMatMeshCount() == 1 ? shape->GetMatMeshOrNull(0) : nullptr;
}

} // namespace

// Unpacks the package, reads the style record in its map or legacy form, then builds meshes,
// MatShape, fabric and anchors from the OBJ file. The object exists even when reading stops
// halfway, so the caller must test ok before using it.
ButtonHeadStyle::ButtonHeadStyle(const QString& path, bool isDefault, bool suspendViews, unsigned int versionOverride,
                                 bool& ok, bool useVersionOverride, bool loadMesh)
    : ButtonHeadStyle()
{
    // Set to true only at the very end, so each early return below reports a failure.
    ok = false;
    SetDefaultStyle(isDefault);
    filePath = path;
    ButtonStylePackage package;
    if (suspendViews)
        package.SuspendViews();

    QString log;
    const ButtonStylePackage::OpenResult opened = package.Open(path, true, log);
    // Only these two results are logged here; another result that is not Unpacked ends the read
    // with nothing but ok = false.
    if (opened == ButtonStylePackage::OpenResult::PrepareFailed ||
        opened == ButtonStylePackage::OpenResult::UnzipFailed) {
        WriteErrorLog(QStringLiteral("Failed to load the Button file. Unzip error.") +
                          QStringLiteral(" - %1, log=%2").arg(path, log),
                      QStringLiteral("E12013"), kSource, __LINE__);
        return;
    }
    if (opened != ButtonStylePackage::OpenResult::Unpacked)
        return;
    QString recordPath;
    uint32_t number = 0;
    PresetStream file = package.OpenStyleRecord(recordPath, number);
    if (!file)
        return;

    const QString folder = package.Folder();
    // The number stored in the package picks the form; versionOverride matters only to the legacy
    // reader below.
    const bool mapForm = number >= kButtonStyleMapFormVersion;
    KqVariantMap record;
    if (mapForm) {
        if (!ButtonStylePackage::ReadStyleRecord(recordPath, static_cast<int>(number), folder, *this, record))
            return;
    } else {
        LegacyButtonStyleFields fields;
        const uint32_t version = useVersionOverride ? versionOverride : number;
        if (!ButtonStylePackage::ReadLegacyFields(file.get(), false, version, useVersionOverride, number, fields))
            return;
        TakeLegacyFields(fields, package);
        QImage thumbnail;
        // A picture that does not load merely leaves the style without a preview; the read goes
        // on.
        if (thumbnailPath != kNoStyleFile && thumbnail.load(thumbnailPath))
            SetPreviewPixmap(thumbnail);
    }

    // Skipped when the record already gave a MatShape, names no model, or the caller wants no
    // mesh. The read then still succeeds, which is why LoadFromFile and ResetToDefault test
    // GetMatShape themselves.
    if (GetMatShape() == nullptr && objPath != kNoStyleFile && (useVersionOverride || loadMesh)) {
        ObjLoader loader(objPath, 1.0f, ObjLoader::TrimMode);
        // A model file that does not load is no failure: ok still becomes true, without a
        // MatShape. One that loads but cannot be triangulated or measured does fail the read.
        if (loader.IsLoaded()) {
            vec3 min(0.0f, 0.0f, 0.0f);
            vec3 max(0.0f, 0.0f, 0.0f);
            if (!loader.TriangulateMeshes() || !GetObjBoundingBox(loader, min, max))
                return;
            objWidth = max.x - min.x;
            // A size from the record wins; the model's own size fills in only for one at or below
            // 0.1.
            if (planarSize <= kUnsetSize)
                SetSize(objWidth, thickness);
            objThickness = max.y - min.y;
            if (thickness <= kUnsetSize)
                SetSize(planarSize, objThickness);
            BuildMeshesFromObjMeshes(loader, false);

            auto* shape = new MatShape(loader, true, true);
            SetMatShape(shape);
            Library::GetInstance()->GetMaterialShapes().push_back(shape);
            MatMesh* renderMesh = OnlyRenderMesh(shape);
            // A model of other than one render mesh cannot be drawn as a
            // button.
            if (renderMesh == nullptr)
                return;

            const std::shared_ptr<Fabric> styleFabric = GetFabric();
            if (mapForm) {
                // A record without a readable fabric is accepted, and the style then has the
                // button values from the default constructor.
                if (styleFabric && ButtonStylePackage::ReadRecordFabric(record, folder, *styleFabric)) {
                    PatternPhysicalProperty physical = styleFabric->GetPhysicalProperty();
                    // A density of 0 becomes 0.0003, while 0.00002 is above the limit and stays.
                    if (physical.fDensity < kMinimumDensity) {
                        physical.fDensity = kButtonDensity;
                        styleFabric->SetPhysicalProperty(physical);
                    }
                }
            } else if (number < kButtonStyleFabricStreamVersion) {
                // These packages hold a single material instead of a fabric. It is read into the
                // render mesh first and then spread over the colourways. The stream is the one the
                // legacy fields came from, so it has to be read after them.
                Material* material = renderMesh->GetMaterial();
                if (material != nullptr && !material->ReadLegacy(file.get(), folder, static_cast<int>(number)))
                    return;
                if (material != nullptr && styleFabric)
                    CopyIntoEveryColorway(*styleFabric, *material);
            } else if (!styleFabric || !ButtonStylePackage::ReadStreamFabric(file.get(), folder, *styleFabric)) {
                // Unlike in the map form, a fabric that cannot be read here fails the whole
                // package.
                return;
            }
            // Comes after the fabric is read, so that the mesh shows the fabric's material and not
            // the one made from the OBJ file.
            renderMesh->SetMaterial(GetMaterial(0));
            // Works on the meshes from BuildMeshesFromObjMeshes above and may lift them.
            ComputeAnchors();
        }
    }
    // The style refers to its model and pictures in the unpack folder.
    package.Keep();
    // Reached only by a complete read, so a package that failed is not remembered.
    ButtonStylePackage::RememberRead(path, true);
    ok = true;
}

// Reads into a temporary style and copies from it, so a package that fails halfway never touches
// this one. CopyFrom tells the buttons about the new content.
bool ButtonHeadStyle::LoadFromFile(const QString& path, bool applySize, bool copyName)
{
    bool read = false;
    auto temporary = std::make_unique<ButtonHeadStyle>(path, false, true, 0, read, false, true);
    // Without a model the temporary has nothing to give the buttons of the
    // style.
    if (!read || temporary->GetMatShape() == nullptr || !CopyFrom(*temporary, false, applySize, copyName)) {
        WriteErrorLog(QStringLiteral("Failed to load the Button file (BTN):") + path, QStringLiteral("W14010"), kSource,
                      __LINE__);
        return false;
    }
    // Taken over only after success; a failed load keeps the earlier path.
    filePath = path;
    return true;
}

void ButtonHeadStyle::ResetToDefault()
{
    const QString path = ButtonStylePackage::ShippedPreset(QStringLiteral("Basic_Button.btn"));
    if (path.isEmpty())
        return;
    bool read = false;
    auto temporary = std::make_unique<ButtonHeadStyle>(path, false, true, 0, read, false, true);
    // The MatShape is copied, the preset's size is applied and the style keeps its name. A preset
    // that fails here changes nothing and logs no W14010.
    if (read && temporary->GetMatShape() != nullptr)
        CopyFrom(*temporary, true, true, false);
}

// Gathers the files to pack, writes the record to a file of its own, then lets
// ButtonStylePackage::Write build the package. A style without a model is saved too, just without
// the OBJ check.
bool ButtonHeadStyle::SaveToFile(const QString& path, QString& error)
{
    // A set, so a texture used by several materials is packed once.
    std::set<QString> files;
    if (objPath != kNoStyleFile) {
        // Read only to check it; the file itself is packed.
        ObjLoader loader(objPath);
        if (!loader.IsLoaded() || !loader.TriangulateMeshes() || loader.GetPositions().empty()) {
            error += QStringLiteral("Invalid OBJ File. ");
            return false;
        }
        files.insert(objPath);
        if (const std::shared_ptr<Fabric> styleFabric = GetFabric()) {
            // The material that the OBJ file brings goes into every colourway before the fabric is
            // saved below, so the record contains it. Saving can therefore change the style's own
            // fabric.
            std::unique_ptr<MatShape> shape = std::make_unique<MatShape>(loader, true, true);
            MatMesh* renderMesh = OnlyRenderMesh(shape.get());
            if (renderMesh != nullptr && renderMesh->GetMaterial() != nullptr &&
                renderMesh->GetMaterial() != GetMaterial(0))
                CopyIntoEveryColorway(*styleFabric, *renderMesh->GetMaterial());
        }
    }

    // Uses the same two keys that the constructor from a map reads: "mapButtonStyleBase" and
    // "mapFabric".
    KqVariantMap record;
    KqVariantMap styleMap;
    Save(styleMap);
    KqVariantMapInsert(record, "mapButtonStyleBase", KqVariantFromMap(styleMap));
    if (const std::shared_ptr<Fabric> styleFabric = GetFabric()) {
        KqVariantMap fabricMap;
        styleFabric->Save(fabricMap);
        KqVariantMapInsert(record, "mapFabric", KqVariantFromMap(fabricMap));
        styleFabric->CollectTextureFilePaths(files);
    }

    // Stays in scope until the end of the method, because Write still needs the record file.
    const StylePresetRecordFile recordFile(path, QStringLiteral("bnd"));
    if (recordFile.Path().isEmpty() || !StylePresetPackage::WriteRecordMap(recordFile.Path(), record)) {
        error += QStringLiteral("bnd fopen failed. ");
        return false;
    }
    if (thumbnailPath != kNoStyleFile && QFileInfo(thumbnailPath).isFile())
        files.insert(thumbnailPath);
    const QImage* preview = GetPreviewPixmap();
    // Without a thumbnail path or a preview a null image is passed on.
    const QImage thumbnail = thumbnailPath != kNoStyleFile && preview != nullptr ? *preview : QImage();
    return ButtonStylePackage::Write(path, true, recordFile.Path(), files, thumbnail, error);
}

} // namespace Quilvane
