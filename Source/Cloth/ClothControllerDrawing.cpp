/*
 * Passes the cloth's drawing on to a replaceable drawing object and turns its seams into line
 * segments to draw. The object is held in one file-wide pointer, and ClothController::Draw does
 * nothing until one has been set. CollectSewingThreads does not depend on that pointer: it reads
 * the seam groups, or the solver's springs when the cloth has no groups, and returns coloured end
 * points in 3D.
 */
#include "Source/Cloth/ClothControllerDrawing.h"

#include <algorithm>
#include <cmath>

#include "Source/Cloth/ClothController.h"
#include "Source/PatternEditor/Pattern.h"
#include "Source/PatternEditor/SeamLinePairGroup.h"
#include "Source/PatternEditor/SeamLinePairGroupList.h"

namespace Quilvane {

namespace {
// Not owned: nothing here deletes it, so the object set must outlive its use, or null must be set
// before it goes.
ClothControllerDrawing* installed = nullptr;
}

void SetClothControllerDrawing(ClothControllerDrawing* drawing)
{
    installed = drawing;
}

ClothControllerDrawing* GetClothControllerDrawing()
{
    return installed;
}

void ClothController::Draw(bool outline, Camera* camera, bool shaderOn)
{
    if (installed != nullptr)
        installed->Draw(*this, outline, camera, shaderOn);
}

std::vector<ClothController::SewingThread> ClothController::CollectSewingThreads() const
{
    std::vector<SewingThread> threads;
    const vec4 red(1.0f, 0.0f, 0.0f, 1.0f);
    if (listSeamLinePairGroup.empty()) {
        // The smaller of the two counts bounds the loop, so a uiSpringCount larger than the array
        // cannot lead past its end.
        const size_t count = std::min<size_t>(uiSpringCount, arrSpring.size());
        for (size_t i = 0; i < count; ++i) {
            const DeforQuilvaneSpring& spring = arrSpring[i];
            // Other spring types are not threads. The end points are checked against arrPosition
            // because they index it directly below.
            if ((spring.iType == kSpringSeam || spring.iType == kSpringLayer) &&
                spring.uiVertexA < arrPosition.size() && spring.uiVertexB < arrPosition.size())
                threads.push_back({arrPosition[spring.uiVertexA], arrPosition[spring.uiVertexB], red});
        }
        return threads;
    }
    for (SeamLinePairGroup* group : listSeamLinePairGroup) {
        if (group == nullptr || !group->IsShown())
            continue;
        // Threads of an inactive group are still returned, but as faint white with an alpha of
        // 0.2.
        const vec4 color = group->IsActive() ? red : vec4(1.0f, 1.0f, 1.0f, 0.2f);
        for (const SeamLinePair* pair : group->GetBuiltPairs()) {
            if (pair == nullptr)
                continue;
            const SeamLine& line1 = pair->GetSide1();
            const SeamLine& line2 = pair->GetSide2();
            const Pattern* pattern1 = line1.GetPattern();
            const Pattern* pattern2 = line2.GetPattern();
            if (!SimulatesPattern(pattern1) || !SimulatesPattern(pattern2))
                continue;
            const std::vector<unsigned int>& points1 = line1.GetMeshVertices();
            const std::vector<unsigned int>& points2 = line2.GetMeshVertices();
            // Lines without mesh points are not sewn on the cloth yet.
            if (points1.empty() || points2.empty())
                continue;
            const size_t last1 = points1.size() - 1;
            const size_t last2 = points2.size() - 1;
            // The side with more points sets the number of threads, m + 1, and the shorter side
            // repeats points. With 3 and 5 points, last1 is 2, last2 is 4 and m is 4: i1 runs 0,
            // 1, 1, 2, 2 while i2 runs 0 to 4. Both ends of the seam therefore meet exactly. When
            // both sides have a single point m is 0, and the test for it avoids a division by
            // zero.
            const size_t m = std::max(last1, last2);
            for (size_t k = 0; k <= m; ++k) {
                const size_t i1 =
                    m == 0 ? 0 : static_cast<size_t>(std::floor(static_cast<double>(last1 * k) / m + 0.5));
                const size_t i2 =
                    m == 0 ? 0 : static_cast<size_t>(std::floor(static_cast<double>(last2 * k) / m + 0.5));
                threads.push_back({pattern1->GetMesh3DPosition(static_cast<int>(points1[i1])),
                                   pattern2->GetMesh3DPosition(static_cast<int>(points2[i2])), color});
            }
        }
    }
    return threads;
}

} // namespace Quilvane
