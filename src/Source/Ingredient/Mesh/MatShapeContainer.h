#pragma once

#include <vector>

namespace Quilvane {

class MatShape;

// A group of render shapes of the 3D scene with its child groups. It holds
// the shapes without owning them (the Library's MatShape list does); a child
// keeps a link back to the group it hangs under, cleared when it is taken
// off or the group goes.
class MatShapeContainer {
public:
    MatShapeContainer() = default;
    ~MatShapeContainer();
    MatShapeContainer(const MatShapeContainer&) = delete;
    MatShapeContainer& operator=(const MatShapeContainer&) = delete;

    // A shape is held once; null is ignored.
    void AddMatShape(MatShape* shape);
    // False when the shape was not held.
    bool RemoveMatShape(MatShape* shape);
    const std::vector<MatShape*>& GetMatShapes() const { return shapes; }

    // The child leaves its former group first; null, this group itself and
    // an ancestor (which would make a loop) are refused.
    bool AddChild(MatShapeContainer* child);
    // Takes every child off, clearing its back link (nothing is deleted).
    void ClearChildren();
    const std::vector<MatShapeContainer*>& GetChildren() const { return children; }
    MatShapeContainer* GetParent() const { return parent; }

private:
    void DetachChild(MatShapeContainer* child);

    std::vector<MatShape*> shapes;
    std::vector<MatShapeContainer*> children;
    MatShapeContainer* parent = nullptr;
};

} // namespace Quilvane
