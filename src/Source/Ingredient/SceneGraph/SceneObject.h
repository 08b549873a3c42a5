#pragma once

#include <cstdint>

#include "Source/Ingredient/Element/Element.h"

class QOpenGLShaderProgram;

namespace Quilvane {

class Camera;
class Transformer;
class Transformer3D;

// An element that can stand in the scene: it knows the node that holds it
// and carries the drawing hooks of the 3D view.
//
// The parent and owner links are kept as the nodes' element IDs and looked up
// in the registry when read, so a link to a node that has since been destroyed
// reads as null instead of dangling.
class SceneObject : public Element {
public:
    SceneObject();
    // Copies the links as well: a copy names the same parent and owner,
    // although that parent does not list it.
    SceneObject(const SceneObject& other);
    // Assigns the element's values only; the links stay this object's own,
    // since they must agree with the parent's lists.
    SceneObject& operator=(const SceneObject& other);
    // Leaves the attached-object list of a 3D parent, so the node never holds
    // a destroyed object.
    ~SceneObject() override;

    // Drawing in the shaded passes of the 3D view.
    virtual void Draw(int pass, QOpenGLShaderProgram* program);
    // The step after the shaded passes (lines, points, markers).
    virtual void DrawOverlay(bool flag, Camera* camera, bool shaderInUse);
    // The pickable shape, with the element ID as the selection name.
    virtual void DrawForSelection(bool flagA, bool flagB);
    // Leaves a 3D parent's list of attached objects (its parent link is then
    // null and its reference count one lower); nothing for other parents.
    virtual void DetachFromParent();

    // The node whose child list (or a 3D node's attached list) holds this
    // object; null when free or detached.
    Transformer* GetParent() const;
    // The node this object was last attached to as a child; kept when the
    // object is detached.
    Transformer* GetOwner() const;
    void ClearLinks();

private:
    friend class Transformer;
    friend class Transformer3D;

    void SetParent(Transformer* node);
    void SetOwner(Transformer* node);
    // The live transformer registered under id; null for 0 or a destroyed one.
    static Transformer* Resolve(uint32_t id);

    // Element IDs; 0 for none (IDs start at 1).
    uint32_t parentID = 0;
    uint32_t ownerID = 0;
};

} // namespace Quilvane
