/*
 * Keeps a node's attached scene objects and controllers, its local matrix and the world matrix
 * derived from it in step. Attaching sets the entry's parent link and raises its reference count;
 * letting go passes through Unlink, which undoes both. SetLocalMatrix stores the matrix, records
 * whether it differs and pushes new world matrices down the subtree. That push reads the parent's
 * world matrix as it stands, so the ancestors have to be current before it starts.
 */
#include "Source/Ingredient/Transform/Transformer3D.h"

#include <algorithm>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Ingredient/Simulate/Controller.h"

namespace Quilvane {

Transformer3D::Transformer3D()
    : m4LtoW(Mat4Identity())
    , sceneObjects(false)
    , controllers(false)
    , m4Matrix(Mat4Identity())
    , m4UnifiedAnimationMatrix(Mat4Identity())
{
}

Transformer3D::Transformer3D(const QString& name) : Transformer3D()
{
    SetName(name);
}

Transformer3D::~Transformer3D()
{
    weightRows.clear();
    // The lists do not own their entries, which may outlive this node, so their links to it are
    // cleared while the lists still exist.
    DetachSceneObjects();
    DetachControllers();
}

Element* Transformer3D::FindByID(unsigned int id)
{
    if (id == GetID())
        return this;
    for (SceneObject* object : sceneObjects) {
        if (object == nullptr)
            continue;
        if (Element* found = object->FindByID(id))
            return found;
    }
    for (Element* controller : controllers) {
        if (controller != nullptr && controller->GetID() == id)
            return controller;
    }
    return FindInChildren(id);
}

mat4 Transformer3D::GetMatrix() const
{
    return m4LtoW;
}

bool Transformer3D::IsTransformChanged()
{
    if (matrixChanged)
        return true;
    Transformer* node = GetParent();
    return node != nullptr && node->IsTransformChanged();
}

void Transformer3D::ClearTransformChanged(int a, int b, int c)
{
    matrixChanged = false;
    Transformer::ClearTransformChanged(a, b, c);
}

void Transformer3D::UpdateWorldTransform()
{
    // With pure translations, a parent's world offset of (10, 0, 0) and a local one of (5, 0, 0)
    // give (15, 0, 0). This has to come before the loop, because 3D children read m4LtoW from
    // here.
    if (auto* node = dynamic_cast<Transformer3D*>(GetParent()))
        m4LtoW = Mat4Multiply(node->m4LtoW, m4Matrix);
    else
        m4LtoW = m4Matrix;
    for (Transformer* child : children) {
        if (child != nullptr)
            child->UpdateWorldTransform();
    }
}

bool Transformer3D::AddSceneObject(SceneObject* object)
{
    if (object == nullptr)
        return false;
    // A node attached to itself or below itself would make parent walks
    // endless.
    for (const Transformer* node = this; node != nullptr; node = node->GetParent()) {
        if (node == object)
            return false;
    }
    // Detaching before the insertion keeps an object already attached here from being listed
    // twice. The qualified call runs SceneObject's own version when the virtual one has left a
    // parent link.
    object->DetachFromParent();
    if (object->GetParent() != nullptr)
        object->SceneObject::DetachFromParent();
    sceneObjects.push_back(object);
    object->SetParent(this);
    object->IncreaseReferCount();
    return true;
}

bool Transformer3D::RemoveSceneObject(SceneObject* object)
{
    const auto it = std::find(sceneObjects.begin(), sceneObjects.end(), object);
    if (it == sceneObjects.end())
        return false;
    sceneObjects.std::vector<SceneObject*>::erase(it);
    if (object != nullptr)
        Unlink(object);
    return true;
}

void Transformer3D::DetachSceneObjects()
{
    // Emptied first, so nothing below finds an entry it is about to drop.
    const std::vector<SceneObject*> attached(sceneObjects.begin(), sceneObjects.end());
    sceneObjects.Clear(false);
    for (SceneObject* object : attached) {
        if (object != nullptr)
            Unlink(object);
    }
}

unsigned int Transformer3D::RemoveSceneObjectsOfType(int typeCode)
{
    // Matches are gathered while the list is compacted and unlinked only after the erase, so the
    // list no longer holds them by then. Type codes 4, 7, 4 with typeCode 4 leave the 7 and return
    // 2; null entries stay.
    std::vector<SceneObject*> removed;
    auto& list = static_cast<std::vector<SceneObject*>&>(sceneObjects);
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](SceneObject* object) {
                                  if (object == nullptr || object->GetType() != typeCode)
                                      return false;
                                  removed.push_back(object);
                                  return true;
                              }),
               list.end());
    for (SceneObject* object : removed)
        Unlink(object);
    return static_cast<unsigned int>(removed.size());
}

Controller* Transformer3D::AddController(Controller* controller)
{
    if (controller == nullptr || controllers.IndexOf(controller) != static_cast<unsigned int>(-1))
        return nullptr;
    controllers.push_back(controller);
    controller->SetParent(this);
    controller->IncreaseReferCount();
    return controller;
}

bool Transformer3D::RemoveController(SceneObject* controller)
{
    if (controller == nullptr)
        return false;
    // Compared as scene objects: a controller's destructor asks after its
    // own derived part is gone.
    const auto it = std::find_if(controllers.begin(), controllers.end(), [controller](Controller* entry) {
        return static_cast<SceneObject*>(entry) == controller;
    });
    if (it == controllers.end())
        return false;
    controllers.std::vector<Controller*>::erase(it);
    Unlink(controller);
    return true;
}

void Transformer3D::DetachControllers()
{
    const std::vector<Controller*> held(controllers.begin(), controllers.end());
    controllers.Clear(false);
    for (Controller* controller : held) {
        if (controller != nullptr)
            Unlink(controller);
    }
}

void Transformer3D::Unlink(SceneObject* object)
{
    // The link may already name another node, and then it is left alone. The count is lowered
    // last, after which the object is not touched again here.
    if (object->GetParent() == this)
        object->SetParent(nullptr);
    object->DecreaseReferCount();
}

void Transformer3D::SetLocalMatrix(const mat4& m)
{
    matrixChanged = false;
    for (int i = 0; i < 16; ++i) {
        // The negated equality makes a NaN element count as a change. The flag speaks for this
        // call alone: setting the same finite matrix again clears it.
        if (!(m[i] == m4Matrix[i])) {
            matrixChanged = true;
            break;
        }
    }
    m4Matrix = m;
    UpdateWorldTransform();
}

} // namespace Quilvane
