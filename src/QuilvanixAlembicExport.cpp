// The scene archive's export through the window.
#include <algorithm>
#include <vector>

#include "FileType.h"
#include "MeshExportOptionsPrompt.h"
#include "Quilvanix.h"
#include "SaveDispatcher.h"
#include "SceneExchange/AlembicArchiveContext.h"
#include "SceneExchange/AlembicExport.h"
#include "SceneExchange/MeshIndexMaps.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Ingredient/Animation/Animation.h"
#include "Source/Ingredient/Animation/AnimationController.h"
#include "Source/Ingredient/Animation/DeformableBodyAnimation.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/MeshExchangeOption.h"

namespace Quilvane {

namespace {

// The mesh exchange dialog's scene-archive export mode.
constexpr int kAlembicExportDialogMode = 32;

// Null when the library has no cloth controller or when it is of another type, because the
// dynamic_cast fails quietly. RecordClothAnimation relies on that to give up early.
ClothController* CurrentCloth()
{
    return dynamic_cast<ClothController*>(Library::GetInstance()->GetClothController());
}

// What the dialog starts from when the caller answers for it: every
// pattern of the garment, with the unified texture layout the dialog
// forces in this mode.
MeshExchangeOption DefaultAlembicExportOptions()
{
    MeshExchangeOption options;
    options.unifiedTexture = true;
    AddGarmentRenderMeshes(CurrentCloth(), options);
    return options;
}

} // namespace

// One writer serves both archive kinds. The HDF5 kind is registered too, so choosing it ends in an
// explanation instead of a file. The lambda captures this, so the dispatcher must not call it once
// the window is gone.
void Quilvanix::RegisterAlembicKindWriters()
{
    SaveDispatcher* dispatcher = saveDispatcher.get();
    const auto writer = [this](int kind, const QString& path, const SaveRequest&) {
        // Archives are written in the Ogawa layout only.
        if (kind != FileType::AlembicOgawa) {
            ShowMessageBox(
                tr("Scene archives in the HDF5 layout are not supported; choose the Ogawa layout (\"Alembic File "
                   "(OGAWA)\") to export."));
            return false;
        }
        MeshExchangeOption options = DefaultAlembicExportOptions();
        // A declined dialog returns false without a message, unlike a failed write below, which
        // tells the user the path.
        if (!AskMeshExportOptions(*this, kind, kAlembicExportDialogMode, path, options))
            return false;
        if (!ExportAlembicFile(path, 1, options)) {
            ShowMessageBox(tr("The scene archive could not be written to %1.").arg(path));
            return false;
        }
        return true;
    };
    dispatcher->SetWriter(FileType::AlembicHdf5, writer);
    dispatcher->SetWriter(FileType::AlembicOgawa, writer);
}

bool Quilvanix::ExportAlembicFile(const QString& path, int useOgawa, const MeshExchangeOption& options)
{
    // The context takes its scale from the same options that go to the exporter, so both have to
    // come from one dialog answer.
    AlembicArchiveContext context(path, options.scale);
    AnimationController* animation = AnimationController::GetPlaybackController();
    // The time has to be read before ExportAlembic runs, since sampling moves it. The 0.0f stands
    // in only when there is no controller, and then nothing is put back.
    const float remembered = animation ? animation->GetCurrentTime() : 0.0f;
    QString log;
    const bool written = ExportAlembic(context, useOgawa, options, log);
    // Sampling moved the time line and the poses; they go back whatever
    // came of the export.
    if (animation && animation->GetInstanceCount() > 0)
        animation->SetCurrentTime(AnimationController::kAllKinds, remembered, 0.0f);
    return written;
}

void Quilvanix::PrepareMeshExport(std::vector<MatShape*>& cloth, std::vector<MatShape*>& skinned, MeshIndexMaps& maps,
                                  const MeshExchangeOption& options)
{
    PrepareMeshExportShapes(cloth, skinned, maps, options);
}

// Plays the animations over the cloth frame by frame, copies the vertex positions after each step
// and wraps the copies in a new animation. It returns null when there is no cloth, no vertices, no
// animations or a reversed range; equal ends still give one frame. Nothing here deletes the
// returned object.
Animation* Quilvanix::RecordClothAnimation(const std::vector<Animation*>& animations, float earliest, float latest)
{
    ClothController* controller = CurrentCloth();
    if (!controller || animations.empty() || latest < earliest)
        return nullptr;
    Mesh& mesh = *controller;
    const uint32_t vertexCount = static_cast<uint32_t>(mesh.arrPosition.size());
    if (vertexCount == 0)
        return nullptr;
    // At least 1, so the division below cannot be by zero.
    const uint32_t fps = std::max<uint32_t>(1u, AnimationController::PlaybackFramesPerSecond());
    const float frameStep = 1.0f / static_cast<float>(fps);
    const std::vector<vec3> saved = mesh.arrPosition;
    std::vector<std::vector<vec3>> frames;
    std::vector<float> times;
    // Each time is computed from k instead of being summed up, so rounding errors do not build up.
    // From 0 to 0.5 at 4 frames per second the times are 0, 0.25 and 0.5, and 0.75 ends the loop.
    // The tolerance keeps the last frame when rounding puts it slightly past latest.
    for (uint32_t k = 0;; ++k) {
        const float t = earliest + frameStep * static_cast<float>(k);
        if (t > latest + AnimationController::kTolerance)
            break;
        for (Animation* animation : animations) {
            bool changed = false;
            if (animation)
                animation->Apply(t, frameStep, &changed);
        }
        // Every frame must hold vertexCount positions. If an animation changes the size of the
        // array, recording stops and the frames taken so far are kept.
        if (mesh.arrPosition.size() != vertexCount)
            break;
        frames.push_back(mesh.arrPosition);
        times.push_back(t);
    }
    // The recording only reads the cloth: it is left where it was.
    mesh.arrPosition = saved;
    // The normals must follow the restored positions, and they are recomputed only while the
    // mesh's own count agrees with the array.
    if (mesh.uiVertexCount == vertexCount)
        mesh.UpdateNormals();
    auto* recording = new DeformableBodyAnimation(QStringLiteral("Cloth Recording"), &mesh, frames, times, vertexCount);
    recording->SetFrameRate(fps);
    return recording;
}

} // namespace Quilvane
