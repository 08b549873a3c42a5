#pragma once

#include <memory>
#include <vector>

class FbxObject;
class FbxScene;

// The objects a manager or a scene owns, oldest first.
using FbxOwnedObjects = std::vector<std::unique_ptr<FbxObject>>;

// Appends object to owned, marking it as the scene's (null: the manager's).
FbxObject* AdoptOwnedObject(FbxOwnedObjects& owned, std::unique_ptr<FbxObject> object, FbxScene* scene);
// Takes object out of owned; null when owned does not hold it.
std::unique_ptr<FbxObject> TakeOwnedObject(FbxOwnedObjects& owned, FbxObject* object);
