#pragma once

// A front and a back shirt panel for the default avatar, and the seams that
// join them at the sides and shoulders. Header-only, for the benchmarks too.

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "Simulation/Base/VectorMath.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"

namespace QuilvanixTest {

inline constexpr float kShirtPanelLength = 600.0f;

// The outline of a shirt panel 600 mm wide at the hem and 600 mm long, with
// room for the hips and armholes clear of the default avatar's arms: outline
// lines 0 hem, 1 right side, 2 and 3 right armhole, 4 right shoulder, 5 neck,
// 6 left shoulder, 7 and 8 left armhole, 9 left side.
inline std::vector<Quilvane::vec2> ShirtPanelOutline()
{
    constexpr float top = kShirtPanelLength;
    return {{-300, 0}, {300, 0},   {300, 330},  {200, 450},  {180, top},
            {70, top}, {-70, top}, {-180, top}, {-200, 450}, {-300, 330}};
}

// The seams in order, as (front line, back line): front line k meets the
// back's mirror line 10 - k (the front's right side and shoulder lie on the
// avatar's left, where the back has its left ones).
inline constexpr std::array<std::pair<size_t, size_t>, 4> kShirtSeamLines = {{{1u, 9u}, {9u, 1u}, {4u, 6u}, {6u, 4u}}};

// A thick line over the whole of outline line k, forwards or from its end back.
inline Quilvane::ThickParametricLine* WholeOutlineLine(Quilvane::Pattern& pattern, size_t k, bool forward)
{
    auto* line = new Quilvane::ThickParametricLine();
    Quilvane::Line* outline = pattern.GetLineList()[k];
    line->Initialize(&pattern, outline, outline, forward ? 0.0f : 1.0f, forward ? 1.0f : 0.0f, forward);
    return line;
}

// The side and shoulder seams of kShirtSeamLines, each front line run
// forwards against its back line run backwards.
inline std::vector<std::unique_ptr<Quilvane::SeamLinePairGroup>> ShirtSeams(Quilvane::Pattern& front,
                                                                            Quilvane::Pattern& back)
{
    std::vector<std::unique_ptr<Quilvane::SeamLinePairGroup>> seams;
    for (const auto& [frontLine, backLine] : kShirtSeamLines) {
        auto seam = std::make_unique<Quilvane::SeamLinePairGroup>();
        seam->AddSideLine(WholeOutlineLine(front, frontLine, true), 0, false);
        seam->AddSideLine(WholeOutlineLine(back, backLine, false), 1, false);
        seams.push_back(std::move(seam));
    }
    return seams;
}

} // namespace QuilvanixTest
