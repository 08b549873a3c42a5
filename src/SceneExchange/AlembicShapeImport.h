#pragma once

// A scene archive read as avatar shapes: every polygon mesh becomes a render
// shape (positions, normals when it has two or more, texture coordinates,
// one indexed mesh with the faces' winding reversed) placed by its own
// parent transform, or by the context's scale alone when it has none.

#include <QString>

#include "SceneExchange/AbcObjects.h"
#include "Simulation/Base/MathTypes.h"

namespace Quilvane {

class AlembicArchiveContext;
class AvatarRoot;

// Opens the archive of context.path into context.archive and walks it;
// false when it cannot be opened (context.openStatus says why) or its top
// object has no children, else true (also without any mesh).
bool ImportAlembic(AlembicArchiveContext& context, QString& log);
// Walks the children of object depth first, each mesh after its own
// children; false when object has none.
bool ImportAlembicHierarchy(AlembicArchiveContext& context, AbcObjectId object, QString& log);
// One mesh of the walk, whose parent in the walk is parent. A mesh whose
// counts or indices leave their arrays, or whose faces are all dropped, is
// skipped with a log line.
void ImportAlembicPolyMesh(AlembicArchiveContext& context, AbcObjectId mesh, AbcObjectId parent, QString& log);
// A material shape under root for every entry of context.shapeMeshes.
void AddImportedShapesToAvatar(AlembicArchiveContext& context, AvatarRoot* root);
// The transform's matrix in the program's units: its first sample when it
// has one sample, else the selected one; identity when it cannot be read.
mat4 GetAlembicXformMatrix(const AlembicArchiveContext& context, AbcObjectId xform, const AbcSampleSelector& selector);
// The archive's element order kept, in single precision, with elements 0-2
// of each group of four times the context's scale.
mat4 ConvertAlembicMatrix(const AlembicArchiveContext& context, const AbcMatrix44d& matrix);
// Both converted, then blended at weight t (scale and translation linear,
// rotation spherical).
mat4 InterpolateAlembicMatrices(const AlembicArchiveContext& context, float t, const AbcMatrix44d& a,
                                const AbcMatrix44d& b);

} // namespace Quilvane
