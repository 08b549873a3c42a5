// The scene archive's export through the window.
#include "Quilvanix.h"
#include "Source/Ingredient/Animation/Animation.h"
#include "Source/Ingredient/Mesh/MeshExchangeOption.h"

namespace Quilvane {

void Quilvanix::RegisterAlembicKindWriters() {}

bool Quilvanix::ExportAlembicFile(const QString& /*path*/, int /*useOgawa*/, const MeshExchangeOption& /*options*/)
{
    return false;
}

void Quilvanix::PrepareMeshExport(std::vector<MatShape*>& /*cloth*/, std::vector<MatShape*>& /*skinned*/,
                                  MeshIndexMaps& /*maps*/, const MeshExchangeOption& /*options*/)
{
}

Animation* Quilvanix::RecordClothAnimation(const std::vector<Animation*>& /*animations*/, float /*earliest*/,
                                           float /*latest*/)
{
    return nullptr;
}

} // namespace Quilvane
