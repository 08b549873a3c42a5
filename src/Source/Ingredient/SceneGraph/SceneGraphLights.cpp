// The four fixed light rigs of the scene.
#include "Source/Ingredient/SceneGraph/Light.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"

namespace Quilvane {

namespace {

// One light of a rig. The direction holds three components; AddRig supplies the fourth when it
// builds the Light.
struct RigLight {
    vec3 direction;
    vec4 color;
    bool shadow;
};

// The strongest light of every rig casts the shadow from (1500, 3000, 1500).
constexpr float kGrey150 = 150.0f / 255.0f;
constexpr RigLight kRig0[] = {{{1500.0f, 3000.0f, 1500.0f}, {kGrey150, kGrey150, kGrey150, 1.0f}, true}};
constexpr RigLight kRig1[] = {
    {{-0.5f, 0.2f, 0.0f}, {0.3f, 0.3f, 0.3f, 1.0f}, false},
    {{1500.0f, 3000.0f, 1500.0f}, {0.6f, 0.6f, 0.6f, 1.0f}, true},
};
constexpr RigLight kRig2[] = {
    {{-0.5f, 0.1f, -0.5f}, {0.3f, 0.3f, 0.2f, 1.0f}, false},
    {{-0.5f, 0.2f, 0.3f}, {0.3f, 0.2f, 0.3f, 1.0f}, false},
    {{1500.0f, 3000.0f, 1500.0f}, {0.3f, 0.3f, 0.6f, 1.0f}, true},
};
constexpr RigLight kRig3[] = {
    {{-0.5f, 0.1f, -0.5f}, {0.3f, 0.3f, 0.1f, 1.0f}, false},
    {{-0.5f, 0.2f, 0.3f}, {0.1f, 0.3f, 0.1f, 1.0f}, false},
    {{1500.0f, 3000.0f, 1500.0f}, {0.2f, 0.2f, 0.6f, 1.0f}, true},
};

// N is deduced from the array, so rigs of one, two or three lights pass without a separate count.
template <size_t N>
void AddRig(SceneGraph& scene, const RigLight (&rig)[N])
{
    for (const RigLight& entry : rig) {
        // In homogeneous coordinates a fourth component of 0 means a direction, not a point:
        // (1500, 3000, 1500) gives the slant 1:2:1, not a place.
        const vec4 position(entry.direction.x, entry.direction.y, entry.direction.z, 0.0f);
        scene.AddToSimulationRoot(new Light(position, entry.color, entry.color, entry.color, false, entry.shadow));
    }
}

} // namespace

void SceneGraph::SetLightPreset(int preset)
{
    if (preset >= 0 && preset <= 3) {
        // The old lights go first, since AddRig only adds and the rigs would otherwise pile up.
        RemoveLights();
        switch (preset) {
        case 0:
            AddToSimulationRoot(new EnvironmentLight());
            AddRig(*this, kRig0);
            break;
        case 1: AddRig(*this, kRig1); break;
        case 2: AddRig(*this, kRig2); break;
        default: AddRig(*this, kRig3); break;
        }
    }
    // Runs after the rig is in place, and also for a preset out of range such as 4, which leaves
    // the present lights standing.
    SetShowLights(showLights);
}

} // namespace Quilvane
