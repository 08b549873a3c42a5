#pragma once

#include "Simulation/MathTypes.h"
#include "Source/Ingredient/ElementVector.h"
#include "Source/Ingredient/Transformer.h"

namespace Quilvane {

// The node of the 3D branch of the scene tree. Besides its children it lists
// the scene objects drawn at its position and the controllers attached to
// it; neither list owns its entries. Each attached scene object names this
// node as its parent, and every attachment (scene object or controller)
// counts once in the entry's reference count.
//
// The node keeps a local matrix relative to its parent and the local-to-world
// matrix derived from it, and a changed-matrix flag that the update hooks of
// the tree read and clear.
class Transformer3D : public Transformer {
public:
    Transformer3D();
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

    // Stores the local matrix (the changed flag is set when it differs) and
    // updates the world matrices of the subtree.
    void SetLocalMatrix(const mat4& m);
    const mat4& GetLocalMatrix() const { return m4Matrix; }
    const mat4& GetWorldMatrix() const { return m4LtoW; }
    bool IsMatrixChangedFlagSet() const { return matrixChanged; }

protected:
    bool matrixChanged = true;
    mat4 m4LtoW;
    SceneObjectVector<SceneObject*> sceneObjects;
    ElementVector<Element*> controllers;
    mat4 m4Matrix;
};

} // namespace Quilvane
