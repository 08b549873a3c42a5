#include "Source/PatternEditor/Pattern/PatternBlockManager.h"

namespace Quilvane {

void PatternBlockManager::DrawBlockFills(Camera* context) {}

void PatternBlockManager::ApplyBlockRenderStates(Camera* context, bool first, bool second) {}

void PatternBlockManager::ApplyOwnRenderStates(Camera* context, bool first, bool second) {}

void PatternBlockManager::DrawConnections(Camera* context, bool drawGroups) {}

} // namespace Quilvane
