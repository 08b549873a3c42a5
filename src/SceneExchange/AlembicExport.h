#pragma once

// The scene written as a scene archive: the garment, merged into one mesh
// below "cloth_parent", and with the options' includeAvatarShape the avatar
// container's transformer tree with its skinned shapes, each with its
// animation sampled every (1 / fps) * sampleStep seconds.

#include <vector>

#include <QString>

#include "Source/Ingredient/Mesh/MeshExportOptions.h"

namespace Quilvane {

class AlembicArchiveContext;
class DeformableBodyAnimation;
class MatShape;
class MeshIndexMaps;
struct MeshExchangeOption;

// The seconds between two samples; 0 when fps or sampleStep is not
// positive, which every export refuses.
double AlembicSampleInterval(const MeshExchangeOption& options);
// What the shapes' export getters take: the options' scale, axes, their
// inversion and the unified texture choice.
MeshExportOptions MakeAlembicShapeOptions(const MeshExchangeOption& options);
// The vertex animations among the playback controller's instances, in
// their order; with keyedOnly only those that hold at least one key.
std::vector<DeformableBodyAnimation*> CollectDeformableBodyAnimations(bool keyedOnly);
// What a main frame's export preparation does: with a cloth controller,
// the maps filled from the options and the options' shapes sorted, in
// order, into those a skin deforms and the others (the garment's).
void PrepareMeshExportShapes(std::vector<MatShape*>& cloth, std::vector<MatShape*>& skinned, MeshIndexMaps& maps,
                             const MeshExchangeOption& options);
// Writes the archive at context.path, through a temporary that replaces the
// file only when everything was written. useOgawa 0 (the other storage
// layout) is refused with a log line. False without a main frame, with a
// refused sampling, or when the archive cannot be created or a write
// fails; the file is then as it was. True also when only the top object
// was written. The animation controller's time is moved while sampling;
// the caller sets it back.
bool ExportAlembic(AlembicArchiveContext& context, int useOgawa, const MeshExchangeOption& options, QString& log);

} // namespace Quilvane
