#include "Source/PatternEditor/Line/ThickRegion.h"

namespace Quilvane {

MatMesh* ThickRegion::GetMatMesh(const unsigned int&)
{
    return nullptr;
}

} // namespace Quilvane
