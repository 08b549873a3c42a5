#include "Source/PatternEditor/Pattern/PatternBlock.h"

namespace Quilvane {

void PatternBlockInfo::SetupThumbnailViewport(int width, int height, int state, int& x, int& drawWidth) const {}

void PatternBlockSummary::DrawThumbnail(const QString& key, int width, int height) const {}

void DrawOutlineWithPoints(const std::vector<vec2>& points, const vec2& minCorner, const vec2& maxCorner,
                           bool highlight)
{
}

void DrawBlockThumbnail(PatternBlock* block, const QString& key, int width, int height, const PatternBlockInfo& filter,
                        int state)
{
}

void PatternBlock::DrawFill(Camera* view, bool inGroup) {}

void PatternBlock::ApplyRenderStates(Camera* view, bool inGroup, bool firstFlag, bool secondFlag) {}

void PatternBlock::ApplyOwnRenderState(Camera* view, bool inGroup, bool firstFlag, bool secondFlag) {}

void PatternBlock::DrawConnections(Camera* view, bool withView) {}

void PatternBlock::DrawThumbnail(int width, int height, bool highlight) {}

} // namespace Quilvane
