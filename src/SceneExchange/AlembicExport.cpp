/*
 * Drives a scene export from the first checks to the finished file. ExportAlembic settles
 * everything that can refuse the job before it opens the writer, then hands the same writer and
 * context first to the garment export and then to the avatar export. The index maps and shape
 * lists must be filled before the garment is written, because its welding and texture-coordinate
 * numbering go through them. Write errors collect in the writer and are asked for once at the end,
 * and only a successful Close makes the result count.
 */
#include "SceneExchange/AlembicExport.h"

#include <vector>

#include "SceneExchange/AbcArchiveWriter.h"
#include "SceneExchange/AlembicArchiveContext.h"
#include "SceneExchange/AlembicAvatarExport.h"
#include "SceneExchange/AlembicClothExport.h"
#include "SceneExchange/MeshIndexMaps.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Common/MeshExchange/ExportedMesh.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Animation/AnimationController.h"
#include "Source/Ingredient/Animation/DeformableBodyAnimation.h"
#include "Source/Ingredient/Avatar/AvatarManagerBase.h"
#include "Source/Ingredient/Avatar/AvatarSwitchTarget.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/MeshExchangeOption.h"
#include "Source/Ingredient/ModelLog.h"

namespace Quilvane {

double AlembicSampleInterval(const MeshExchangeOption& options)
{
    // The step is tested as "not greater than zero" so that a NaN is refused along with zero and
    // negative values. With 25 frames per second and a step of 2 the interval is 1 / 25 * 2 = 0.08
    // seconds; a step of 0.5 at 30 gives 1 / 60, two samples per frame.
    if (options.fps <= 0 || !(options.sampleStep > 0.0f))
        return 0.0;
    return 1.0 / static_cast<double>(options.fps) * static_cast<double>(options.sampleStep);
}

MeshExportOptions MakeAlembicShapeOptions(const MeshExchangeOption& options)
{
    return MakeMeshExportOptions(options);
}

std::vector<DeformableBodyAnimation*> CollectDeformableBodyAnimations(bool keyedOnly)
{
    std::vector<DeformableBodyAnimation*> found;
    const AnimationController* controller = AnimationController::GetPlaybackController();
    if (!controller)
        return found;
    for (const AnimationInstance& instance : controller->GetInstances()) {
        // The cast gives null for every other kind of animation, so those instances drop out here.
        // ExportAlembic passes keyedOnly as false and therefore also receives animations that hold
        // no key yet.
        auto* animation = dynamic_cast<DeformableBodyAnimation*>(instance.animation);
        if (animation && (!keyedOnly || animation->GetFrameCount() > 0))
            found.push_back(animation);
    }
    return found;
}

void PrepareMeshExportShapes(std::vector<MatShape*>& cloth, std::vector<MatShape*>& skinned, MeshIndexMaps& maps,
                             const MeshExchangeOption& options)
{
    auto* controller = dynamic_cast<ClothController*>(Library::GetInstance()->GetClothController());
    if (!controller)
        return;
    controller->FillMeshIndexMaps(options, maps);
    // Both lists are appended to, not cleared, so the caller passes them in empty. Objects that
    // are no MatShape are passed over, which means a position in either list is not the object's
    // index in options.objects; shape keys have to be looked up with the latter.
    for (Element* object : options.objects) {
        if (auto* shape = dynamic_cast<MatShape*>(object))
            (IsSkinDeformedShape(shape) ? skinned : cloth).push_back(shape);
    }
}

bool ExportAlembic(AlembicArchiveContext& context, int useOgawa, const MeshExchangeOption& options, QString& log)
{
    Library* library = Library::GetInstance();
    MainFrameBase* frame = library->GetMainFrame();
    if (!frame)
        return false;
    if (useOgawa == 0) {
        AppendAlembicLog(QStringLiteral("Archive"), QStringLiteral("the HDF5 layout is not written"), log);
        return false;
    }
    // Tested before the writer is opened, so a refused sampling leaves nothing on disk to undo.
    if (AlembicSampleInterval(options) <= 0.0) {
        qCWarning(lcModel) << "Scene archive export refused: frame rate" << options.fps << "and sample step"
                           << options.sampleStep << "give no sample interval";
        return false;
    }
    MeshIndexMaps maps;
    std::vector<MatShape*> cloth;
    std::vector<MatShape*> skinned;
    frame->PrepareMeshExport(cloth, skinned, maps, options);

    AbcArchiveInfo info;
    info.applicationWriter = QStringLiteral("Quilvanix");
    info.userDescription = QStringLiteral("Quilvanix garment and avatar scene");
    info.metaData.emplace_back(QStringLiteral("Auther"), QStringLiteral("Norrat"));
    AbcArchiveWriter archive;
    if (!archive.Open(context.path, info)) {
        qCWarning(lcModel).noquote() << "Scene archive not created:" << archive.GetError();
        return false;
    }
    AppendAlembicLog(QStringLiteral("Full Name: "), archive.GetFullName(kAbcTopObject), log);
    AppendAlembicLog(QStringLiteral("Top Object Header Name: "), archive.GetName(kAbcTopObject), log);
    AppendAlembicLog(QStringLiteral("Top Object Header Full Name: "), archive.GetFullName(kAbcTopObject), log);

    const std::vector<DeformableBodyAnimation*> vertexAnimations = CollectDeformableBodyAnimations(false);
    // The result is not needed: false stands for an empty cloth list or a refused sampling, and
    // the avatar may still be written. Failed writes are picked up through IsGood below.
    if (library->GetClothController())
        ExportAlembicClothShapes(context, archive, kAbcTopObject, cloth, options, maps);
    if (options.includeAvatarShape) {
        auto* avatars = dynamic_cast<AvatarSwitchTarget*>(library->GetAvatar());
        if (Transformer3D* container = avatars ? avatars->GetAvatarContainer() : nullptr)
            ExportAlembicAvatar(context, archive, kAbcTopObject, container, vertexAnimations, options);
    }
    // A failed write anywhere leaves the target as it was: without Close the
    // writer's temporary is dropped.
    if (!archive.IsGood()) {
        qCWarning(lcModel).noquote() << "Scene archive not written:" << archive.GetError();
        return false;
    }
    // Closing can fail by itself even after every earlier write went well, hence a second check
    // with its own log line.
    if (!archive.Close()) {
        qCWarning(lcModel).noquote() << "Scene archive not written:" << archive.GetError();
        return false;
    }
    return true;
}

} // namespace Quilvane
