// The steps every garment passes when it enters the scene: the load-options
// record and colliders before the 2D garment is read, the cloth controller
// and package settings after, and the placement and bookkeeping at the end.
#include <algorithm>
#include <limits>
#include <vector>

#include <QFileInfo>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/WorkFolders.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/SceneGraph/FileRecord.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/Ingredient/Simulate/ClothControllerFactory.h"
#include "Source/Ingredient/Simulate/SimulationProperties.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "Source/PatternEditor/Garment/DXFImportOption.h"
#include "Source/PatternEditor/Shape/BoundingRectangle.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

constexpr int kGarmentFileRecord = Library::kGarmentFileRecord;
// The gap between an added garment and the existing one, in millimetres.
constexpr float kAddGapMillimetres = 300.0f;

struct Extremes {
    vec2 minimum = vec2(0.0f, 0.0f);
    vec2 maximum = vec2(0.0f, 0.0f);
};

// Over all patterns of the list (world coordinates); an empty list counts
// as 0.
Extremes ExtremesOf(const ClothItems* items)
{
    Extremes out;
    if (items == nullptr)
        return out;
    bool any = false;
    for (Shape2D* pattern : items->GetPatterns()) {
        if (pattern == nullptr)
            continue;
        // Fresh world boxes: a moved pattern's stored box follows only when
        // it is refreshed.
        BoundingRectangle bounds;
        BoundingRectangle outline;
        pattern->ComputeBoundsInto(bounds, outline, false);
        if (!any) {
            out.minimum = bounds.GetMin();
            out.maximum = bounds.GetMax();
            any = true;
            continue;
        }
        out.minimum = vec2(std::min(out.minimum.x, bounds.GetMin().x), std::min(out.minimum.y, bounds.GetMin().y));
        out.maximum = vec2(std::max(out.maximum.x, bounds.GetMax().x), std::max(out.maximum.y, bounds.GetMax().y));
    }
    return out;
}

} // namespace

void SceneGraph::PrepareGarmentPlacement(const KqVariantMap& /*map*/, const QString& filePath, const QString& givenPath,
                                         const QString& unpackFolder, const vec3& offset, bool isTemporaryCopy,
                                         int loadType, std::vector<Mesh*>& colliders, DXFImportOption& options,
                                         bool explicitOffset)
{
    Library* library = Library::GetInstance();
    if (!unpackFolder.isEmpty())
        options.filePath = unpackFolder + GetPathFileName(filePath);
    else
        options.filePath = isTemporaryCopy ? givenPath : filePath;
    colliders.clear();
    ClothControllerFactory* factory = GetClothControllerFactory();
    if (Controller* cloth = library->GetClothController(); cloth != nullptr && factory != nullptr)
        factory->CollectCollisionObjects(cloth, colliders);
    else
        GetColliders(colliders);
    options.loadType = loadType;
    options.add = loadType != 0;
    // Garment files are read without their pattern blocks.
    options.blocks = false;
    // The modular template answer and the garment code come from the
    // pattern editor's block manager and the garment-code reader, neither
    // of which reads packages: a plain garment and code 0.
    options.modularTemplate = true;
    options.garmentCode = 0;
    options.reserved = 0;
    options.givenPath = givenPath;
    options.offset = offset;
    options.explicitOffset = explicitOffset;
}

void SceneGraph::ReadGarmentPackageSettings(const KqVariantMap& map, int /*version*/, const ClothItems* snapshot,
                                            const QString& /*path*/, bool addMode, bool controllerOption,
                                            bool withinProject, const DXFImportOption& options,
                                            const std::vector<Mesh*>& /*colliders*/, ClothItems& newItems,
                                            bool skipResolutionItems)
{
    Library* library = Library::GetInstance();
    PatternEditor* editor = library->GetPatternEditor();
    if (editor == nullptr)
        return;
    newItems.Clear(false);
    if (addMode && snapshot != nullptr)
        newItems.CollectNewItems(*snapshot, *editor);
    else
        newItems.AssignFrom(*editor, false);

    // The controller is rebuilt over the whole garment, an added one with
    // the colliders of the controller it replaces.
    const bool existing = library->GetClothController() != nullptr;
    if ((addMode && existing) || !editor->GetPatterns().empty())
        CreateClothController(editor, &newItems, controllerOption && !withinProject);

    if (!addMode && !options.explicitOffset && !skipResolutionItems) {
        KqVariantMap settings;
        if (KqVariantMapGetMap(map, "mapSMP", settings)) {
            // A refused block keeps the current settings whole.
            SimulationProperties read = library->GetSimulationProperties();
            if (read.LoadFromMap(settings))
                library->GetSimulationProperties() = read;
            else
                qCWarning(lcModel, "Garment simulation settings refused: a value is not finite");
        }
    }
}

int SceneGraph::FinishGarmentLoad(int /*version*/, const QString& path, bool addMode, bool /*applyPose*/,
                                  bool withinProject, const QString& /*posePath*/, bool removeWorkFolder,
                                  const QString& workFolder, ClothItems& newItems, const DXFImportOption& options,
                                  bool quiet, const ClothItems* snapshot)
{
    Library* library = Library::GetInstance();
    if (!quiet && addMode) {
        vec2 offset(0.0f, 0.0f);
        if (options.explicitOffset)
            offset = vec2(options.offset.x, options.offset.y);
        else if (snapshot != nullptr)
            offset = ComputeAddOffset(vec2(options.offset.x, options.offset.y), snapshot, &newItems);
        if (offset.x != 0.0f || offset.y != 0.0f) {
            for (Shape2D* pattern : newItems.GetPatterns()) {
                if (pattern == nullptr)
                    continue;
                pattern->TranslateByWorldOffset(offset);
                pattern->RefreshBounds(true, false);
            }
        }
    }
    if (!options.explicitOffset && !quiet && !addMode &&
        GetFileExtension(GetPathFileName(path)).compare(QLatin1String("zmdr"), Qt::CaseInsensitive) != 0) {
        if (FileRecord* record = library->GetFileRecord(kGarmentFileRecord))
            record->SetFromPath(withinProject ? QStringLiteral("NULL") : path);
    }
    // Only a work folder of this process is ever removed, never a folder a
    // path from the file named.
    if (!options.explicitOffset && removeWorkFolder && !workFolder.isEmpty())
        RemoveWorkFolder(workFolder);
    return -1;
}

vec2 SceneGraph::ComputeAddOffset(const vec2& direction, const ClothItems* existing, const ClothItems* added, float gap)
{
    if (direction.x == 0.0f && direction.y == 0.0f)
        return vec2(0.0f, 0.0f);
    const Extremes a = ExtremesOf(existing);
    const Extremes b = ExtremesOf(added);
    const vec2 centres((a.minimum.x + a.maximum.x) * 0.5f - (b.minimum.x + b.maximum.x) * 0.5f,
                       (a.minimum.y + a.maximum.y) * 0.5f - (b.minimum.y + b.maximum.y) * 0.5f);
    return ComputeAddOffsetFromEdges(direction, a.minimum, a.maximum, b.minimum, b.maximum, centres, gap);
}

vec2 SceneGraph::ComputeAddOffset(const vec2& direction, const ClothItems* existing, const ClothItems* added) const
{
    return ComputeAddOffset(direction, existing, added, Library::GetInstance()->ToDisplayUnit(kAddGapMillimetres));
}

vec2 SceneGraph::ComputeAddOffsetFromEdges(const vec2& direction, const vec2& existingMin, const vec2& existingMax,
                                           const vec2& addedMin, const vec2& addedMax, const vec2& centreDifference,
                                           float gap)
{
    if (direction.x == 0.0f && direction.y == 0.0f)
        return vec2(0.0f, 0.0f);
    const auto axis = [gap](float sense, float existingLow, float existingHigh, float addedLow, float addedHigh,
                            float centres) {
        if (sense > 0.0f)
            return existingHigh - addedLow + gap;
        if (sense < 0.0f)
            return existingLow - addedHigh - gap;
        return centres;
    };
    return vec2(axis(direction.x, existingMin.x, existingMax.x, addedMin.x, addedMax.x, centreDifference.x),
                axis(direction.y, existingMin.y, existingMax.y, addedMin.y, addedMax.y, centreDifference.y));
}

} // namespace Quilvane
