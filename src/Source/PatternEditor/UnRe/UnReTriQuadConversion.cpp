#include "Source/PatternEditor/UnRe/UnReTriQuadConversion.h"

#include <utility>

#include <QString>

#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

namespace {

// The level at which the cloth is re-meshed and made anew.
constexpr int kRecreateLevel = 5;

} // namespace

UnReTriQuadConversion::UnReTriQuadConversion(Editor2D* editor, const std::vector<Pattern*>& patterns,
                                             std::vector<bool> before)
    : UnReSetParameter<Pattern, bool>(editor, QString(), patterns, std::move(before), &Pattern::GetQuadMeshWish,
                                      &Pattern::SetQuadMesh, kRecreateLevel, nullptr)
{
}

} // namespace Quilvane
