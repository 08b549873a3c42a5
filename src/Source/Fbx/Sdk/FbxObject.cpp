/*
 * Keeps the properties and connections of objects and moves objects from the manager into a scene.
 * An FbxProperty is a light handle of owner and name that looks up its record on each use, so a
 * handle whose record is gone fails softly. Connecting an object brings it, and what it refers to,
 * into the scene of the object it is connected to. Connections are plain pointers apart from
 * ownership, and ForgetObject has to clear them when their target goes away.
 */
#include "Source/Fbx/Sdk/FbxObject.h"

#include <algorithm>

#include "Source/Fbx/Sdk/FbxAnimation.h"
#include "Source/Fbx/Sdk/FbxManager.h"
#include "Source/Fbx/Sdk/FbxScene.h"

namespace {

// Removes each occurrence, comparing addresses as FbxObject pointers. It returns nothing, so
// callers that must report a change compare the sizes.
template <class T>
void EraseValue(std::vector<T*>& list, const FbxObject* value)
{
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

} // namespace

// ---- FbxProperty ----

FbxPropertyRecord* FbxProperty::Record() const
{
    return owner ? owner->FindPropertyRecord(name.Buffer()) : nullptr;
}

FbxPropertyValue FbxProperty::GetValue() const
{
    // A missing record reads as a default value; SetValue reports it with false instead.
    FbxPropertyRecord* r = Record();
    return r ? r->value : FbxPropertyValue();
}

bool FbxProperty::SetValue(const FbxPropertyValue& value)
{
    FbxPropertyRecord* r = Record();
    if (!r)
        return false;
    r->value = value;
    return true;
}

bool FbxProperty::ConnectSrcObject(FbxObject* object)
{
    FbxPropertyRecord* r = Record();
    if (!r || !object || object == owner)
        return false;
    // Connecting the same object again adds no second entry but still succeeds.
    if (std::find(r->sources.begin(), r->sources.end(), object) == r->sources.end())
        r->sources.push_back(object);
    object->JoinSceneOf(owner);
    return true;
}

bool FbxProperty::DisconnectSrcObject(FbxObject* object)
{
    FbxPropertyRecord* r = Record();
    if (!r)
        return false;
    const auto before = r->sources.size();
    EraseValue(r->sources, object);
    return r->sources.size() != before;
}

int FbxProperty::GetSrcObjectCount() const
{
    FbxPropertyRecord* r = Record();
    return r ? int(r->sources.size()) : 0;
}

FbxObject* FbxProperty::GetSrcObject(int index) const
{
    FbxPropertyRecord* r = Record();
    return r && index >= 0 && index < int(r->sources.size()) ? r->sources[size_t(index)] : nullptr;
}

// Layer and channel together identify a curve, and the search runs before any creation, so
// repeated calls with create set return the same curve.
FbxAnimCurve* FbxProperty::GetCurve(FbxAnimLayer* layer, const char* channel, bool create)
{
    FbxPropertyRecord* r = Record();
    if (!r || !layer)
        return nullptr;
    const FbxString wanted(channel);
    for (const auto& c : r->curves)
        if (c.layer == layer && c.channel == wanted)
            return c.curve;
    if (!create)
        return nullptr;
    FbxAnimCurve* curve = FbxAnimCurve::Create(owner, "");
    if (!curve)
        return nullptr;
    r->curves.push_back({layer, wanted, curve});
    return curve;
}

int FbxProperty::GetCurveCount() const
{
    FbxPropertyRecord* r = Record();
    return r ? int(r->curves.size()) : 0;
}

// The pointer leads into the curve list, so it must not be kept across a call that adds or removes
// curves.
const FbxPropertyRecord::Curve* FbxProperty::GetCurveAt(int index) const
{
    FbxPropertyRecord* r = Record();
    return r && index >= 0 && index < int(r->curves.size()) ? &r->curves[size_t(index)] : nullptr;
}

// Removes the record but not the connected objects or curves. The handle stays usable and finds
// nothing until a property of that name is created again.
bool FbxProperty::Destroy()
{
    return owner && owner->RemovePropertyRecord(name.Buffer());
}

// ---- FbxObject ----

FbxObject::FbxObject(FbxManager& m, const char* n) : manager(&m), name(n), uniqueId(m.NextUniqueId()) {}

FbxObject::~FbxObject() = default;

// The test against this sends a scene that names itself as its scene to the manager, since it
// cannot destroy itself.
void FbxObject::Destroy()
{
    if (scene && scene != this)
        scene->DestroyObject(this);
    else
        manager->DestroyObject(this);
}

FbxPropertyRecord* FbxObject::FindPropertyRecord(const char* propertyName) const
{
    const FbxString wanted(propertyName);
    for (const auto& p : properties)
        if (p->name == wanted)
            return p.get();
    return nullptr;
}

bool FbxObject::RemovePropertyRecord(const char* propertyName)
{
    const FbxString wanted(propertyName);
    const auto it =
        std::find_if(properties.begin(), properties.end(), [&](const auto& p) { return p->name == wanted; });
    if (it == properties.end())
        return false;
    properties.erase(it);
    return true;
}

// Returns a handle even when no such property exists; its calls then find no record. The cast is
// needed because a handle refers to a non-const owner.
FbxProperty FbxObject::FindProperty(const char* propertyName) const
{
    return FbxProperty(const_cast<FbxObject*>(this), propertyName);
}

FbxProperty FbxObject::CreateProperty(const char* propertyName, const FbxPropertyValue& value)
{
    // For an existing name only the value changes; its sources and curves stay connected.
    if (FbxPropertyRecord* r = FindPropertyRecord(propertyName)) {
        r->value = value;
    } else {
        // Records are allocated one by one, so their addresses hold when the list grows.
        auto record = std::make_unique<FbxPropertyRecord>();
        record->name = FbxString(propertyName);
        record->value = value;
        properties.push_back(std::move(record));
    }
    return FbxProperty(this, propertyName);
}

FbxProperty FbxObject::GetPropertyAt(int index) const
{
    if (index < 0 || index >= int(properties.size()))
        return FbxProperty();
    // The handle stores the name, not the index, so it still means the same property after an
    // earlier one is removed.
    return FbxProperty(const_cast<FbxObject*>(this), properties[size_t(index)]->name.Buffer());
}

bool FbxObject::ConnectSrcObject(FbxObject* object)
{
    if (!object || object == this)
        return false;
    if (std::find(sources.begin(), sources.end(), object) == sources.end())
        sources.push_back(object);
    object->JoinSceneOf(this);
    return true;
}

bool FbxObject::DisconnectSrcObject(FbxObject* object)
{
    const auto before = sources.size();
    EraseValue(sources, object);
    return sources.size() != before;
}

FbxObject* FbxObject::GetSrcObject(int index) const
{
    return index >= 0 && index < int(sources.size()) ? sources[size_t(index)] : nullptr;
}

void FbxObject::ForEachReference(const std::function<void(FbxObject*)>& visit) const
{
    for (FbxObject* o : sources)
        visit(o);
    for (const auto& p : properties) {
        for (FbxObject* o : p->sources)
            visit(o);
        // Visits the curve but not its layer, so joining a scene does not pull the layer in from
        // here.
        for (const auto& c : p->curves)
            visit(c.curve);
    }
}

void FbxObject::ForgetObject(FbxObject* other)
{
    EraseValue(sources, other);
    for (auto& p : properties) {
        EraseValue(p->sources, other);
        // An entry goes when either its curve or its layer is forgotten, as it needs both.
        p->curves.erase(
            std::remove_if(p->curves.begin(), p->curves.end(),
                           [&](const FbxPropertyRecord::Curve& c) { return c.curve == other || c.layer == other; }),
            p->curves.end());
    }
}

// Moves an object owned by the manager into the container's scene, then does the same for what it
// refers to. Adding a loose node with a child and a mesh to the scene's tree thus moves all three.
// Objects that already have a scene stay there, and scenes are not nested.
void FbxObject::JoinSceneOf(FbxObject* container)
{
    if (!container || scene || dynamic_cast<FbxScene*>(this))
        return;
    FbxScene* target = dynamic_cast<FbxScene*>(container);
    if (!target)
        target = container->GetScene();
    // Objects do not cross between managers.
    if (!target || target->GetFbxManager() != manager)
        return;
    // Ownership passes from the manager to the scene here. An empty result means the manager had
    // nothing to give up, and the walk stops at this object.
    std::unique_ptr<FbxObject> self = manager->Release(this);
    if (!self)
        return;
    target->Adopt(std::move(self));
    // Runs after the move. Objects that already have a scene return at once, so shared references
    // are not moved twice.
    ForEachReference([target](FbxObject* o) {
        if (o)
            o->JoinSceneOf(target);
    });
}

FbxObject* FbxAdoptObject(FbxManager* manager, std::unique_ptr<FbxObject> object)
{
    return manager->Adopt(std::move(object));
}

// The container must not be null. Without a scene to take it, the new object goes to the
// container's manager, from where JoinSceneOf can move it later.
FbxObject* FbxAdoptObject(FbxObject* container, std::unique_ptr<FbxObject> object)
{
    FbxScene* target = dynamic_cast<FbxScene*>(container);
    if (!target)
        target = container->GetScene();
    if (target)
        return target->Adopt(std::move(object));
    return container->GetFbxManager()->Adopt(std::move(object));
}

FbxManager* FbxManagerOf(FbxObject* container)
{
    return container ? container->GetFbxManager() : nullptr;
}
