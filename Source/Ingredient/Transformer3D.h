#pragma once

#include <functional>
#include <vector>

#include "Simulation/MathTypes.h"
#include "Source/Ingredient/ElementVector.h"
#include "Source/Ingredient/GlueData.h"
#include "Source/Ingredient/Transformer.h"

namespace Quilvane {

class Transformer3D;

// What a node's interactive moves ask of the avatar and trim code, installed
// by that code; each one that is absent does nothing.
struct Transformer3DHooks {
    // The avatar root whose subtree holds the node; null when none does.
    std::function<Transformer3D*(Transformer3D* node)> findAvatarRoot;
    // Hands a joint move (kind 0) or turn (kind 1) to the avatar root's
    // character solver; false when the solver does not take this joint.
    std::function<bool(Transformer3D* avatarRoot, Transformer3D* joint, const vec3& delta, const mat4& rotation,
                       int kind)>
        solveJoint;
    // Moves or turns the zipper slider or puller that the part belongs to;
    // false when no zipper owns it.
    std::function<bool(Transformer3D* part, const mat4& transform)> moveZipperPart;
    // Forced refresh of the avatar's skins (its main skin controller and
    // every skin controller of its subtree).
    std::function<void(Transformer3D* avatarRoot)> refreshSkins;
};
void SetTransformer3DHooks(const Transformer3DHooks& hooks);

// The node of the 3D branch of the scene tree. Besides its children it lists
// the scene objects drawn at its position and the controllers attached to
// it; neither list owns its entries. Each attached scene object names this
// node as its parent, and every attachment (scene object or controller)
// counts once in the entry's reference count.
//
// The node keeps a local matrix relative to its parent and the local-to-world
// matrix derived from it, and a changed-matrix flag that the update hooks of
// the tree read and clear.
class Transformer3D : public Transformer, public GlueData {
public:
    Transformer3D();
    explicit Transformer3D(const QString& name);
    // Lets go of the attached scene objects and controllers: their parent
    // links are cleared and their reference counts lowered.
    ~Transformer3D() override;

    Transformer3D(const Transformer3D&) = delete;
    Transformer3D& operator=(const Transformer3D&) = delete;

    // This node, the attached scene objects (their own search), the
    // controllers by their IDs, then the children.
    Element* FindByID(unsigned int id) override;
    // The world matrix.
    mat4 GetMatrix() const override;

    // This node's flag, or when it is clear the parent's answer.
    bool IsTransformChanged() override;
    // Clears this node's flag, then passes the call on to the parent.
    void ClearTransformChanged(int a, int b, int c) override;
    // world = parent's world × local (the local matrix alone under a node
    // that is not 3D or without a parent), then the same for every child.
    void UpdateWorldTransform() override;

    // Attaches a scene object at the end of the list. An object held by
    // another node leaves it first; one already attached here moves to the
    // end. False for null or for this node itself or one of its ancestors.
    bool AttachSceneObject(SceneObject* object);
    // Finds the first occurrence of object among the attached scene objects:
    // clears its parent link, lowers its reference count by one, removes it
    // keeping the order of the others and returns true. False and no change
    // when it is not attached here.
    bool RemovePointerFromVector(SceneObject* object);
    const SceneObjectVector<SceneObject*>& GetSceneObjects() const { return sceneObjects; }

    // Adds a controller (its reference count goes up by one); false for null
    // or for one already attached.
    bool AddController(Element* controller);
    // Removes the controller, lowering its count; false when absent.
    bool RemoveController(Element* controller);
    const ElementVector<Element*>& GetControllers() const { return controllers; }

    // Stores the local matrix (the changed flag says whether it differs
    // from the one held) and updates the world matrices of the subtree.
    void SetLocalMatrix(const mat4& m);
    const mat4& GetLocalMatrix() const { return m4Matrix; }
    const mat4& GetWorldMatrix() const { return m4LtoW; }
    bool IsMatrixChangedFlagSet() const { return matrixChanged; }

    // Matrices and moves (Transformer3DMotion.cpp). Lengths in millimetres,
    // angles in radians.
    // Back to the default matrices and flags; lists and glue stay.
    void ResetToDefaults();
    Transformer3D* GetChild3D(unsigned int index) const;
    // The parent's world matrix, identity without a 3D parent.
    mat4 GetParentWorldMatrix() const;
    void UpdateWorldMatrix() { PropagateWorldMatrix(GetParentWorldMatrix()); }
    void PropagateWorldMatrix(const mat4& parentWorld);
    // Refreshes the ancestors first, then this node (not its children).
    void UpdateWorldMatrixFromRoot();
    // Makes w the node's world matrix through a new local matrix.
    void SetWorldMatrix(const mat4& w);
    vec3 GetWorldPosition() const;
    vec3 GetLocalPosition() const;
    void SetLocalPosition(const vec3& p);
    void ClearMatrixChangedInSubtree();
    bool IsChangedInSubtree();
    virtual void MoveBy(const vec3& delta, bool flag);
    // Axis code 0, 1, 2 scales that axis of the orientation; any other
    // scales x and y only.
    virtual void ScaleBy(float factor, const mat3& orientation, int axisCode);
    // About the world origin; any code other than 0, 1, 2 scales all three.
    void ScaleInWorld(float factor, int axisCode);
    virtual void RotateBy(const vec3& axis, float angle, const vec3& pivot, bool flag);
    virtual void TransformBy(const mat4& m);
    // Turns the local matrix about an axis given in the frame.
    void RotateLocal(const vec3& axis, float angle, const mat4& frame);
    // The normalised world axis of index 0, 1 or 2.
    vec3 GetWorldAxis(int index) const;
    vec3 ToWorldDirection(const vec3& v) const;

    // Animation matrices: the best offer since the last take wins (higher
    // priority, then the nearer time, then the later offer).
    void OfferAnimationMatrix(unsigned int index, const mat4& m, bool unified, unsigned int priority,
                              float timeDistance);
    mat4 TakeAnimationMatrix();
    void ApplyAnimationMatrix();
    void ResetAnimationMatrixStack();
    const std::vector<mat4>& GetAnimationMatrixStack() const { return animationMatrixStack; }

    bool IsAccessory() const { return bAccessory; }
    void SetAccessory(bool on) { bAccessory = on; }
    int GetAccessoryPart() const { return enAccessoryPart; }
    void SetAccessoryPart(int part) { enAccessoryPart = part; }
    bool IsExportOBJEnabled() const { return bEnableExportOBJ; }
    virtual void SetEnableExportOBJ(bool on) { bEnableExportOBJ = on; }
    void SetTransformerShapeRender(bool on) { bTransformerShapeRender = on; }
    bool IsZipperPart() const;
    Transformer3D* GetZipperSliderNode();

    // Glue (Transformer3DGlue.cpp)
    static GlueData GetGlueData(const Transformer3D* node);
    static void SetGlueData(Transformer3D* node, const GlueData& glue);
    // Glues the node to the triangle of a cloth pattern at the barycentric
    // point (null unglues); the earlier glue goes to previous.
    Transformer3D* GlueTo(IPatternPiece* pattern, int triangle, const vec3& abc, GlueData& previous);
    bool IsGlued() const override;
    bool IsGlueToOtherPatternPossible() const override { return bGlueToOtherPatternPossible; }
    // The glued pattern's flat shape, as the element queries ask for it.
    Element* GetGluedPattern() const override;
    void SetGlueToOtherPatternPossible(bool on) { bGlueToOtherPatternPossible = on; }
    // After a move: the glue takes the node's new place on its triangle.
    void ReanchorGlue();
    // After a simulation step: the node follows its triangle.
    void FollowGluedTriangle();
    // After a re-mesh: finds the glue point's new triangle and follows it.
    void Reglue();

protected:
    bool matrixChanged = true;
    mat4 m4LtoW;
    SceneObjectVector<SceneObject*> sceneObjects;
    ElementVector<Element*> controllers;
    mat4 m4Matrix;
    std::vector<mat4> animationMatrixStack;
    mat4 m4UnifiedAnimationMatrix;
    bool bUseUnifiedAnimationMatrix = true;
    bool bReflectAM = false;
    uint32_t uiAMUpdatePriority = 0;
    float fAMClosestTime = 3.4028235e38f;
    bool bTransformerShapeRender = false;
    bool bAccessory = false;
    int32_t enAccessoryPart = 0;
    bool bEnableExportOBJ = true;
};

} // namespace Quilvane
