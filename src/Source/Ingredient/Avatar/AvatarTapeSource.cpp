#include "Source/Ingredient/Avatar/AvatarTapeSource.h"

namespace Quilvane {

namespace {

const AvatarTapeSource* installedSource = nullptr;

} // namespace

void SetAvatarTapeSource(const AvatarTapeSource* source)
{
    installedSource = source;
}

const AvatarTapeSource* GetAvatarTapeSource()
{
    return installedSource;
}

std::vector<unsigned int> CollectAvatarTapeVertexCounts()
{
    std::vector<unsigned int> counts;
    if (installedSource)
        installedSource->CollectTapeVertexCounts(counts);
    return counts;
}

} // namespace Quilvane
