#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include <QString>

#include "Simulation/Base/MathTypes.h"
#include "Source/Ingredient/Avatar/JointWeight.h"
#include "Source/Ingredient/Element/ElementVector.h"
#include "Source/Ingredient/Transform/Transformer.h"
#include "Source/Ingredient/Trim/GlueData.h"

namespace Quilvane {

class Controller;
class Image;
class KqVariantMap;
class MatShape;
class PatternList;
class Shape;
class Transformer3D;
class UnReMultipleOperations;
struct ElementIdLess;

// Saved element IDs to the nodes and shapes a record load made for them.
using Transformer3DIdMap = std::map<unsigned int, Transformer3D*>;
using ShapeIdMap = std::map<unsigned int, Shape*>;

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
    // The document's 3D edit mode; 0 when absent.
    std::function<int()> editMode3D;
    // The node is the pelvis joint of one of the avatar roots.
    std::function<bool(const Transformer3D* node)> isAvatarPelvis;
    // The node is the avatar manager's container of avatar roots.
    std::function<bool(const Transformer3D* node)> isAvatarContainer;
};
void SetTransformer3DHooks(const Transformer3DHooks& hooks);
const Transformer3DHooks& GetTransformer3DHooks();

// The OpenGL side of a node's drawing, installed by the render layer at
// start-up; without one the node's draw walks reach nothing.
class Transformer3DDrawing {
public:
    virtual ~Transformer3DDrawing() = default;
    // Pushes the model-view matrix and multiplies it by the node's world
    // matrix; PopWorldMatrix undoes it.
    virtual void PushWorldMatrix(const Transformer3D& node) = 0;
    virtual void PopWorldMatrix() = 0;
    // The marker state of a node drawn as a shape: depth test and lighting
    // off, the node's ID as the selection name, the colour, the program's
    // lighting and texture switches off; restored at the end. Without a
    // colour the current one stays.
    virtual void DrawMarker(const Transformer3D& node, const std::optional<vec4>& color,
                            QOpenGLShaderProgram* program) = 0;
};
void SetTransformer3DDrawing(Transformer3DDrawing* drawing);

// Gives node i the skin offset offsets[i] (both lists of one length) and adds
// one undo record of the change to undoGroup.
void SetSkinOffsetsWithUndo(const std::vector<Transformer3D*>& nodes, const std::vector<float>& offsets,
                            UnReMultipleOperations& undoGroup);
Transformer3DDrawing* GetTransformer3DDrawing();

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
    bool AddSceneObject(SceneObject* object);
    // Finds the first occurrence of object among the attached scene objects:
    // clears its parent link, lowers its reference count by one, removes it
    // keeping the order of the others and returns true. False and no change
    // when it is not attached here.
    bool RemoveSceneObject(SceneObject* object);
    // Lets go of every attached scene object.
    void DetachSceneObjects();
    // Lets go of every attached scene object of the type code; how many.
    unsigned int RemoveSceneObjectsOfType(int typeCode);
    const SceneObjectVector<SceneObject*>& GetSceneObjects() const { return sceneObjects; }

    // Attaches a controller (parent link set, reference count up by one) and
    // returns it; null, and no change, for null or one already attached.
    Controller* AddController(Controller* controller);
    // Lets go of the controller (first occurrence); false when absent.
    bool RemoveController(SceneObject* controller);
    // Lets go of every controller.
    void DetachControllers();
    const ElementVector<Controller*>& GetControllers() const { return controllers; }

    // Deletes the subtree below this node. Zipper slider nodes belong to
    // their zippers: they are only taken out of the list.
    void DeleteChildren();
    // Deletes node with its subtree after taking it out of its parent;
    // node becomes null.
    static void DeleteOwned(Transformer3D*& node);
    // This node's world matrix becomes identity, its subtree's follow;
    // local matrices stay.
    void ResetWorldToIdentity();

    // This node when selected, then the scene objects, the controllers and
    // the children.
    void CollectSelected(std::vector<Element*>& out) override;
    // Deselects this node, its scene objects and controllers, and the
    // subtree.
    virtual void DeselectAll();

    // Element operations answered by the node's own.
    void Translate(const vec3& delta, bool flag) override { MoveBy(delta, flag); }
    void Scale(float factor, const mat4& reference, int axis) override;
    void Rotate(const vec3& axis, float angle, const vec3& pivot, bool flag) override
    {
        RotateBy(axis, angle, pivot, flag);
    }
    void Transform(const mat4& m) override { TransformBy(m); }
    Element* GlueToPattern(Element* pattern, unsigned int triangle, const vec3& weights, GlueData* previous) override;
    vec3 GetPosition() const override { return GetWorldPosition(); }
    vec3 GetCenter() const override { return GetCentre(); }
    vec3 GetAxis(int index) const override { return GetWorldAxis(index); }
    vec3 TransformDirection(const vec3& d) const override { return ToWorldDirection(d); }
    // Mean position of the attached render shapes; (0, 0, 0) without one.
    virtual vec3 GetCentre() const;

    // Drawing: children first, then the scene objects under the world
    // matrix. Accessories are hidden while the avatar is measured or taped.
    void Draw(int pass, QOpenGLShaderProgram* program) override;
    void DrawOverlay(bool flag, Camera* camera, bool shaderInUse) override;
    void DrawForSelection(bool flagA, bool flagB) override;
    // The scene objects at this node (the caller has set its matrix); print
    // overlays are left out of picking.
    virtual void DrawShapes(int pass, QOpenGLShaderProgram* program, bool picking);
    // True when the current 3D edit mode hides this node (an accessory).
    bool IsHiddenInEditMode() const;

    // Joint weight rows of the skin smoothing, one per controller index.
    // Stores a copy of the weights as row; false when that row is taken.
    bool StoreUnsmoothedWeights(const JointWeight* weights, unsigned int vertexCount, unsigned int row);
    // Empty for a row never stored.
    const std::vector<JointWeight>& GetWeightRow(unsigned int row) const;
    unsigned int GetWeightRowCount() const { return static_cast<unsigned int>(weightRows.size()); }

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
    // The node's own glue as a whole value, for the undo records.
    GlueData GetGlueData() const { return GetGlueData(this); }
    void SetGlueData(GlueData glue) { SetGlueData(this, glue); }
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

    // --- Record (Transformer3DRecord.cpp). ---
    // The node, its glue, its subtree of child nodes and its render shapes
    // into one value map.
    void Save(KqVariantMap& map) override;
    using Element::Load;
    // Rebuilds the subtree saved in map below this node. version and path
    // go on to the render shapes' loader, passThrough to the children's
    // loaders; idMap gains (saved ID, node) for every node read, shapeMap
    // the render shapes' source shapes. Glue pattern indices name patterns
    // from patternOffset on in patterns. Every key is optional; a value of
    // the wrong kind or a non-finite number leaves its field.
    virtual void Load(const KqVariantMap& map, unsigned int version, const KqVariantMap& passThrough,
                      Transformer3DIdMap& idMap, ShapeIdMap& shapeMap, const PatternList* patterns, int patternOffset,
                      const QString& path);
    // Load of a holder node read on its own (trims, zipper sliders), with
    // version 0 and maps of its own.
    void LoadStandalone(const KqVariantMap& map, const PatternList* patterns, int patternOffset, const QString& path);

    // --- Subtree queries, copies and skin settings
    // (Transformer3DSubtree.cpp). A walk visits a node, then each child's
    // subtree in list order. ---
    // Every node, accessories included.
    void CollectSubtree(std::vector<Transformer3D*>& out);
    // Every node that is not an accessory (an accessory's children are
    // still visited).
    void CollectTransformers(std::vector<Transformer3D*>& out);
    // The joints among CollectTransformers.
    void CollectJoints(std::vector<Transformer3D*>& out);
    // The skin controllers attached in the subtree, each once.
    void CollectSkinControllers(std::vector<Controller*>& out);
    // The render shapes by element ID (a later one wins an ID); with
    // exportOnly only those of nodes that take part in OBJ export.
    void CollectMatShapes(std::map<unsigned int, MatShape*>& out, bool exportOnly);
    // Render shapes in walk order; accessory subtrees add nothing.
    void CollectRenderShapes(std::vector<MatShape*>& out);
    MatShape* FindFirstRenderShape();
    // The texture images of every render shape of the subtree.
    void CollectImages(std::set<Image*, ElementIdLess>& out);
    // Per non-accessory node in CollectTransformers order: whether one of
    // its proper ancestors is listed in ids (by element ID, or by the ID it
    // was copied from); inherited is the answer for the top.
    void MarkDescendants(std::vector<bool>& flags, const std::vector<int>& ids, bool inherited, bool useElementID);

    // Skins: the skin controllers of CollectSkinControllers; the first one
    // answers the single-value queries (0 or false without skins).
    vec3 GetSkinsCentre();
    float GetSkinOffset();
    float GetSkinStaticFriction();
    float GetSkinKineticFriction();
    bool IsSkinCollidable();
    // True when every skin has the first skin's value (or there is none).
    bool HaveSkinsSameSkinOffset();
    bool HaveSkinsSameStaticFriction();
    bool HaveSkinsSameKineticFriction();
    // Negative values are ignored.
    void SetSkinOffset(float value);
    void SetSkinStaticFriction(float value);
    void SetSkinKineticFriction(float value);
    void SetSkinsCollidable(bool on);
    bool HasSkinCollisionData();
    void BuildSkinCollisionData();
    void ReleaseSkinCollisionData();
    void SetSkinsActive(bool on);
    // The skin controller of a render shape is its source shape's controller
    // when that one has a skin mesh. Render shapes are visited in ascending ID
    // order; those without a skin are passed over.
    Controller* FindSkinByVertexCount(unsigned int count);
    Controller* FindSkinByVertexCountAndName(unsigned int count, const QString& name);
    // Null when shape is not one of the subtree's render shapes.
    Controller* FindSkinOfRenderShape(const MatShape* shape);
    // Takes every skin mesh out of the document's cloth colliders.
    void RemoveSkinsFromCloth();

    // Copies and comparison. A copy is made of plain nodes and leaves
    // accessories out; each copied node remembers its source's ID.
    void CreateCopy(Transformer3D*& copy);
    void CopyFrom(const Transformer3D* source, Transformer3D* parent);
    // Local matrices of other's subtree over the common child indices; no
    // world update.
    void CopyLocalMatricesFrom(const Transformer3D* other);
    // Clears same when the two subtrees differ in shape (accessories of a
    // left out); never sets it.
    static void HasSameStructure(const Transformer3D* a, const Transformer3D* b, bool& same);
    static void InitNode(Transformer3D* node, int typeCode, const QString& name, const mat4& m);

protected:
    // Clears the object's parent link when it names this node and lowers its
    // reference count.
    void Unlink(SceneObject* object);

    bool matrixChanged = true;
    mat4 m4LtoW;
    SceneObjectVector<SceneObject*> sceneObjects;
    ElementVector<Controller*> controllers;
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
    std::vector<std::vector<JointWeight>> weightRows;
};

} // namespace Quilvane
