// The settling run, the pattern centroids it watches, and the checks and
// avatar morphs of the simulation tick.
#include <limits>
#include <vector>

#include <QObject>

#include "Simulation/Base/VectorMath.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/GuiBase/GL/View3DBase.h"
#include "Source/Ingredient/Animation/AnimationTimeline.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternList.h"

namespace Quilvane {

namespace {

// The line whose centroid tells whether a pattern still moves.
constexpr unsigned kSettlingLine = 2;
constexpr float kSettledMovement = 0.01f;

// Answers null for a missing item collection, an index past the end and an entry that is not a
// Pattern, so callers need a single null check.
const Pattern* EditorPatternAt(unsigned index)
{
    const ClothItems* items = Library::GetInstance()->GetPatternEditorItems();
    if (items == nullptr || index >= items->GetPatterns().size())
        return nullptr;
    return dynamic_cast<const Pattern*>(items->GetPatterns()[index]);
}

} // namespace

// Averages the 3D positions of the mesh points along one line of an editor pattern. A missing
// pattern or line gives not-a-number components instead of a zero vector, which could pass for a
// real position at the origin.
vec3 View3DBase::GetPatternCentroid(unsigned patternIndex, unsigned listIndex) const
{
    const float notANumber = std::numeric_limits<float>::quiet_NaN();
    const Pattern* pattern = EditorPatternAt(patternIndex);
    if (pattern == nullptr || listIndex >= pattern->GetLineList().size() ||
        pattern->GetLineList()[listIndex] == nullptr)
        return vec3(notANumber, notANumber, notANumber);
    const std::vector<uint32_t>& indices = pattern->GetLineList()[listIndex]->GetMeshPointIndices();
    vec3 sum(0.0f, 0.0f, 0.0f);
    for (uint32_t vertex : indices)
        sum = sum + pattern->GetVertexPosition3D(vertex);
    // An empty list divides by 0 on purpose: the result is not a number.
    const auto count = static_cast<float>(indices.size());
    return vec3(sum.x / count, sum.y / count, sum.z / count);
}

// Steps the simulation until the patterns come to rest or the frame limit is reached, and returns
// the number of frames run. The answer is 0 without a cloth controller. The controller is inactive
// afterwards, whatever its state was before the call.
unsigned View3DBase::SimulateUntilSettled(unsigned maximumFrames)
{
    Library* library = Library::GetInstance();
    Controller* cloth = library->GetClothController();
    if (cloth == nullptr)
        return 0;
    const ClothItems* items = library->GetPatternEditorItems();
    // The count is taken once and sizes the previous positions, so the pattern list must not be
    // expected to grow into the check during the run.
    const auto patternCount = static_cast<unsigned>(items != nullptr ? items->GetPatterns().size() : 0);
    // The first frame compares against the origin.
    std::vector<vec3> previous(patternCount, vec3(0.0f, 0.0f, 0.0f));
    cloth->SetActive(true);
    unsigned frames = 0;
    while (frames < maximumFrames) {
        float target = 0.0f;
        SimulateStep(target);
        ++frames;
        float movement = 0.0f;
        for (unsigned j = 0; j < patternCount; ++j) {
            const vec3 centroid = GetPatternCentroid(j, kSettlingLine);
            // One centroid that is not a number makes the whole sum not a number. The comparison
            // below is then false, so a single pattern without the watched line keeps the run
            // going to its frame limit.
            movement += Vec3Length(centroid - previous[j]);
            previous[j] = centroid;
        }
        // No patterns give 0 / 0, which is never below the bound: the run
        // takes all its frames.
        if (movement / static_cast<float>(patternCount) < kSettledMovement)
            break;
    }
    cloth->SetActive(false);
    return frames;
}

// Asks at most one question, at the first button head with a negative height offset, and that
// answer stands for all buttons. Only answer 1 gives false; with no items or no such button the
// result is true without asking.
bool View3DBase::ConfirmButtonThreadLengths() const
{
    const ClothItems* items = Library::GetInstance()->GetClothControllerItems();
    if (items == nullptr)
        return true;
    for (Shape2D* shape : items->GetPatterns()) {
        const auto* button = dynamic_cast<const ButtonHead*>(shape);
        // The negated comparison also skips an offset that is not a number.
        if (button == nullptr || !(button->GetHeightOffset() < 0.0f))
            continue;
        const int answer = ShowMessageBoxUnlessSuppressed(
            QObject::tr("Buttons with negative thread lengths may cause Simulation to be unstable."), 5,
            QStringLiteral("NegativeThreadLengthWarning"));
        return answer != 1;
    }
    return true;
}

// Advances each running size morph by one call and returns true while at least one of them has
// more to do.
bool View3DBase::AdvanceAvatarMorphs()
{
    const Avatar* avatar = Avatar::GetInstalled();
    const Transformer3D* container = avatar != nullptr ? avatar->GetAvatarContainer() : nullptr;
    if (container == nullptr)
        return false;
    bool morphing = false;
    for (Transformer* child : container->GetChildren()) {
        auto* root = dynamic_cast<AvatarRoot*>(child);
        // Only avatar roots live in the container; anything else is a bug.
        KQ_ASSERT(root != nullptr);
        if (root == nullptr || !root->IsSizeMorphRunning())
            continue;
        if (root->StepSizeMorph(root->GetSizeMorphStepCount())) {
            morphing = true;
            continue;
        }
        // The last step clears the flag, so the next tick passes over this root. The timeline is
        // then switched on if it has instances, even while another avatar is still morphing.
        root->SetSizeMorphRunning(false);
        AnimationTimeline* timeline = Library::GetInstance()->GetAnimationController();
        if (timeline != nullptr && timeline->GetInstanceCount() > 0)
            timeline->SetActive(true);
    }
    return morphing;
}

} // namespace Quilvane
