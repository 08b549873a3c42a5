#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Source/Ingredient/Mesh/MergedGraph.h"
#include "Source/Ingredient/SceneGraph/SceneObject.h"

namespace Quilvane {

class DeforQuilvane;
class Fabric;
class MatMesh;
class DeforQuilvaneProperty;
class DeforQuilvaneSpring;
class BendingWing;
class Mesh;
class Pattern;
class PatternEditor;
class PatternList;
class SkinMesh;
class WindProperty;

// The hooks of the cloth controller's collider meshes that the Library runs
// in each simulation sub-step, in this order (a plain mesh does nothing in
// any of them).
enum class ColliderHook {
    BeginStep, // Mesh::ClearChangedFlag: forget "moved in this step"
    SavePreviousPositions, // Mesh::StorePreviousState: a skin that moved keeps its surface as the previous one
    UpdateVelocities, // Mesh::Advance: a moved skin's surface, velocities and grid over the sub-step
    EndStep, // Mesh::LatchChangedFlag: "moved in the previous step" takes "moved in this step"
};

// A physical value of a fabric that changed. The stretch, shear and bending
// values travel together, with their curves and the reinforced override.
enum class FabricValue : int {
    Stiffness,
    Density,
    BucklingRatioWeft,
    BucklingRatioWarp,
    BucklingStiffnessWeft,
    BucklingStiffnessWarp,
    InternalDamping,
    Friction,
};

// Something in the scene that moves by itself over time: skins (type code
// 7), the cloth (8), the animation (10), the wind (11). The Library keeps
// them in one list and steps them by type code.
//
// Besides the step and the active flag, the base carries neutral versions of
// what the Library's frame stepping asks of the particular kinds, so that it
// can step a list of controllers without knowing their classes; each kind
// overrides the hooks that concern it.
class Controller : public SceneObject {
public:
    Controller();

    // Advances the controller by timeStep seconds. Cloth controllers take the
    // solver parameters of the step; every other kind is passed null.
    // Returns whether the controller advanced; the base does nothing.
    virtual bool Simulate(float timeStep, const DeforQuilvaneProperty* parameters);
    // True after construction; the kinds may start or stop work with it.
    virtual void SetActive(bool value);
    bool IsActive() const { return active; }

    // --- Skin controllers. ---
    // Before a sub-step: marks the skin for deformation when its avatar
    // moved; whether it will move.
    virtual bool PrepareStep();
    // After a sub-step: clears the step flag and carries the skin over to the
    // items that follow the avatar.
    virtual void FinishStep();
    // Whether the skin is driven by an animated joint.
    virtual bool IsAnimated() const;
    // The skin's collision mesh: a controller that answers one is a skin
    // controller to the subtree queries of the 3D nodes. Null for the others.
    virtual SkinMesh* GetSkinMesh() const { return nullptr; }

    // --- Wind controllers. ---
    // The wind in effect, copied into every cloth step; null for other kinds.
    virtual const WindProperty* GetWindProperty() const;

    // --- Cloth controllers. ---
    // Whether the solver's simulation mesh exists; without it the cloth's
    // collider hooks are skipped and its step does nothing.
    virtual bool HasSimulationMesh() const;
    // Readies the collision structures before a frame's sub-steps; with
    // force false only what is not prepared yet.
    virtual void PrepareCollision(bool force);
    // Runs one hook on each collider mesh; time is the sub-step length (used
    // by UpdateVelocities).
    virtual void RunColliderHook(ColliderHook hook, float time);
    // Whether the cloth is being simulated now.
    virtual bool IsSimulating() const { return false; }
    // Set while the cloth renders its fit-map images: the scene then lays
    // the avatar's depth down first, so that it hides the cloth behind it.
    virtual bool IsCapturingFitMapImage() const { return false; }
    // Starts or stops simulating the cloth; the result is the controller's
    // (whether the run state is now the one asked for). The base does
    // nothing and returns false.
    virtual bool SetSimulating(bool /*start*/) { return false; }
    // The solver's worker count (its per-thread buffers follow it).
    virtual void SetSolverThreadCount(unsigned /*count*/) {}
    // Takes the scene's solid colliders anew, with the solver parameters.
    virtual void UpdateColliders(PatternEditor* /*editor*/, const std::vector<Mesh*>& /*colliders*/,
                                 const DeforQuilvaneProperty& /*parameters*/)
    {
    }
    // A skin's collision solid joins or leaves the cloth's colliders.
    virtual void AddCollider(Mesh* /*collider*/) {}
    virtual void RemoveCollider(Mesh* /*collider*/) {}
    // Drops the cached item state, so that it is rebuilt from the garment.
    virtual void ResetItemState() {}
    // The piece the cloth simulates for the pattern; null when it has none.
    virtual Pattern* GetClothPiece(const Pattern* /*pattern*/) const { return nullptr; }
    // The edge graph of the current cloth, built anew (the base's is empty).
    virtual std::unique_ptr<MergedGraph> BuildMergedGraph() const { return std::make_unique<MergedGraph>(); }
    // Whether the cloth changed since the graph was last built; the base's
    // cloth never changes. Told when a new graph is current.
    virtual bool IsMergedGraphStale() const { return false; }
    virtual void SetMergedGraphCurrent() {}

    // --- Cloth controllers: the springs of the outline lines. ---
    // The solver's spring records, indexed by spring index; the rubber-band
    // and taping setters of the outline lines write them at once. Null
    // without a simulation mesh.
    virtual std::vector<DeforQuilvaneSpring>* GetSpringTable() { return nullptr; }
    // The solver's bending wings, indexed by wing index; the seams push their
    // rest fold and bending scale into them. Null without a simulation mesh.
    virtual std::vector<BendingWing>* GetBendingWingTable() { return nullptr; }
    // Whether the pattern is one of the patterns this cloth simulates.
    virtual bool SimulatesPattern(const Pattern* /*pattern*/) const { return false; }
    // Clears the rubber-band mark of every spring; with full, every
    // simulated pattern marks its lines' springs again and re-applies the
    // lines' rubber-band settings.
    virtual void RefreshLineSprings(bool /*full*/) {}
    // Builds, per simulated vertex, the list of vertices sewn to it; with
    // coincidentOnly only the sewn pairs that lie on one place.
    virtual void BuildSewnVertexLinks(bool /*coincidentOnly*/) {}

    // --- Cloth controllers: what a pattern's settings reach in the solver. ---
    // The solver of the simulated garment; null without a simulation mesh.
    virtual DeforQuilvane* GetSolver() const { return nullptr; }
    // The pattern list whose triangle map sends (pattern index, 2D mesh
    // triangle) to solver triangles; null without one.
    virtual const PatternList* GetSimulationPatternList() const { return nullptr; }
    // The pattern's index in that list; -1 when absent or null.
    virtual int GetPatternIndex(const Pattern* /*pattern*/) const { return -1; }
    // A fabric tells the cloth which of its values changed; each simulated
    // pattern cut from it (or with an inner region cut from it) writes the
    // value into the solver triangles the pattern list mapped when the mesh
    // was built. Nothing without a simulation mesh.
    void ApplyFabricChange(const Fabric& fabric, FabricValue value);
    // Drops the solver data, so that the simulation mesh is rebuilt before
    // the next step.
    virtual void ClearSimulation() {}
    // The rest data of the solver's bending elements anew from the flat
    // pieces; nothing without a simulation mesh.
    virtual void RefreshBendingRestData() {}
    // The per-vertex rendering thickness of the listed patterns anew.
    virtual void UpdateRenderingThickness(const PatternList& /*patterns*/) {}

    // --- Cloth controllers: what a pattern's display asks of its cloth. ---
    // The element hook with three arguments, as the cloth implements it;
    // patterns forward theirs here.
    virtual void ForwardHook(int /*a*/, int /*b*/, int /*c*/) {}
    // The refresh byte the cloth looks at before its next frame (1 after a
    // pattern was deselected).
    virtual void SetRefreshFlag(uint8_t value) { refreshFlag = value; }
    uint8_t GetRefreshFlag() const { return refreshFlag; }
    // Whether selected patterns show their arrangement ghosts; selecting or
    // deselecting a pattern turns it on.
    virtual void SetArrangementGhostShown(bool /*shown*/) {}
    // The render-mesh data of the listed patterns anew (curved patterns
    // are left alone); nothing before the cloth has render data.
    virtual void RefreshPatternRenderMeshes(const std::vector<Pattern*>& /*patterns*/) {}
    // How many side strips the cloth draws across a pattern's thickness:
    // six side indices per outline mesh segment and strip.
    virtual uint32_t GetSideCount() const { return 1; }
    // The point picked on a render mesh of the cloth: the mesh, the world
    // point, the triangle (folded into the front range), its barycentric
    // (u, v) and the vertex of the largest weight. A negative triangle or
    // vertex clears the pick.
    virtual void SetPickedPoint(MatMesh* /*mesh*/, const vec3& /*point*/, int32_t /*triangle*/,
                                const vec2& /*barycentric*/, int32_t /*vertex*/)
    {
    }

    // --- Cloth controllers: the automatic arrangement of a freshly sewn
    // garment (folding, then draping) and the solver's phase times. ---
    // Active seam-line groups not sewn yet, or fold lines with an angle.
    virtual bool NeedsArrangement() const { return false; }
    virtual bool HasPendingFolds() const { return false; }
    virtual void PrepareFolding() {}
    virtual bool HasFoldAngles() const { return false; }
    virtual void FinishFolding() {}
    virtual bool HasSeamsToSew() const { return false; }
    virtual void MarkSeamsSewn() {}
    virtual void RebuildSimulationMesh() {}
    // count sub-steps of time seconds in the solver mode (0 folding, 2
    // draping) with the parameters.
    virtual void SimulateSteps(int /*mode*/, unsigned /*count*/, float /*time*/,
                               const DeforQuilvaneProperty& /*parameters*/)
    {
    }
    // Seconds of the last step's phases: force assembly and system build,
    // linear solve and integration, proximity, self collision, solid
    // collision.
    virtual void GetPhaseTimes(double (&/*times*/)[5]) const {}

private:
    bool active = true;
    uint8_t refreshFlag = 0;
};

} // namespace Quilvane
