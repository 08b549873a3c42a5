/*
 * Ties an element to the scene nodes that hold it, storing node IDs and turning them into pointers
 * on each read. The setters store 0 for a null node, and both getters go through Resolve, which
 * yields null for 0 or a node that is gone. Destruction and detaching ask a 3D parent to drop the
 * object. The drawing hooks do nothing here, so a derived class overrides those it needs.
 */
#include "Source/Ingredient/SceneGraph/SceneObject.h"

#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Transform/Transformer.h"
#include "Source/Ingredient/Transform/Transformer3D.h"

namespace Quilvane {

SceneObject::SceneObject() = default;

SceneObject::SceneObject(const SceneObject& other) : Element(other), parentID(other.parentID), ownerID(other.ownerID) {}

SceneObject& SceneObject::operator=(const SceneObject& other)
{
    Element::operator=(other);
    return *this;
}

SceneObject::~SceneObject()
{
    if (auto* node = dynamic_cast<Transformer3D*>(GetParent())) {
        // A false result means the object was not among the node's scene objects, so it is tried
        // as a controller instead.
        if (!node->RemoveSceneObject(this))
            node->RemoveController(this);
    }
}

void SceneObject::Draw(int, QOpenGLShaderProgram*) {}
void SceneObject::DrawOverlay(bool, Camera*, bool) {}
void SceneObject::DrawForSelection(bool, bool) {}

void SceneObject::DetachFromParent()
{
    if (auto* node = dynamic_cast<Transformer3D*>(GetParent())) {
        if (!node->RemoveSceneObject(this))
            node->RemoveController(this);
    }
}

Transformer* SceneObject::GetParent() const
{
    return Resolve(parentID);
}
Transformer* SceneObject::GetOwner() const
{
    return Resolve(ownerID);
}

void SceneObject::ClearLinks()
{
    parentID = 0;
    ownerID = 0;
}

void SceneObject::SetParent(Transformer* node)
{
    parentID = node != nullptr ? node->GetID() : 0;
}
void SceneObject::SetOwner(Transformer* node)
{
    ownerID = node != nullptr ? node->GetID() : 0;
}

Transformer* SceneObject::Resolve(uint32_t id)
{
    if (id == 0)
        return nullptr;
    // dynamic_cast also refuses a node whose destruction has passed its
    // Transformer part but not yet unregistered it.
    return dynamic_cast<Transformer*>(UIDElement::GetInstance()->Find(id));
}

} // namespace Quilvane
