#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <variant>
#include <vector>

#include "Source/Fbx/Sdk/FbxMath.h"
#include "Source/Fbx/Sdk/FbxString.h"

class FbxAnimCurve;
class FbxAnimLayer;
class FbxManager;
class FbxObject;
class FbxScene;

// The value kinds a property holds; enumerations are kept as int.
using FbxPropertyValue = std::variant<bool, int, double, FbxDouble3, FbxString>;

// One named property of an object: its value, the objects connected to it as
// sources (textures of a material channel) and its animation curves, one per
// animation layer and channel ("X", "Y", "Z", or "" for a single value).
struct FbxPropertyRecord {
    struct Curve {
        FbxAnimLayer* layer = nullptr;
        FbxString channel;
        FbxAnimCurve* curve = nullptr;
    };
    FbxString name;
    FbxPropertyValue value;
    std::vector<FbxObject*> sources;
    std::vector<Curve> curves;
};

inline constexpr const char* FBXSDK_CURVENODE_COMPONENT_X = "X";
inline constexpr const char* FBXSDK_CURVENODE_COMPONENT_Y = "Y";
inline constexpr const char* FBXSDK_CURVENODE_COMPONENT_Z = "Z";

// A handle on a property of an object, found by name. It is invalid when the
// object has no property of that name (a material read from a file has only
// the properties that the file gives).
class FbxProperty {
public:
    FbxProperty() = default;
    FbxProperty(FbxObject* owner, const char* name) : owner(owner), name(name) {}

    bool IsValid() const { return Record() != nullptr; }
    const char* GetName() const { return name.Buffer(); }
    FbxObject* GetFbxObject() const { return owner; }

    // The value converted to T (numbers convert among bool, int and double;
    // any other mismatch, or an invalid property, gives T{}).
    template <class T>
    T Get() const;
    // False for an invalid property.
    template <class T>
    bool Set(const T& value);
    FbxPropertyValue GetValue() const;
    bool SetValue(const FbxPropertyValue& value);

    bool ConnectSrcObject(FbxObject* object);
    bool DisconnectSrcObject(FbxObject* object);
    int GetSrcObjectCount() const;
    FbxObject* GetSrcObject(int index = 0) const;
    template <class T>
    int GetSrcObjectCount() const;
    template <class T>
    T* GetSrcObject(int index = 0) const;

    // The curve of a channel in a layer; created (in the owner's scene) when
    // asked for and absent. Null when absent and not created.
    FbxAnimCurve* GetCurve(FbxAnimLayer* layer, const char* channel = "", bool create = false);
    int GetCurveCount() const;
    const FbxPropertyRecord::Curve* GetCurveAt(int index) const;

    // Removes the property from its object.
    bool Destroy();

    FbxPropertyRecord* Record() const;

private:
    FbxObject* owner = nullptr;
    FbxString name;
};

// A property that the class itself declares, made with its default value
// when the object is made.
template <class T>
class FbxPropertyT : public FbxProperty {
public:
    FbxPropertyT(FbxObject* owner, const char* name, const T& defaultValue);
    T Get() const { return FbxProperty::Get<T>(); }
    bool Set(const T& value) { return FbxProperty::Set<T>(value); }
    FbxPropertyT& operator=(const T& value)
    {
        Set(value);
        return *this;
    }
};

// The base of every object of the FBX layer. Objects are made through their
// class's Create and owned by their scene (or by the manager when made
// outside a scene); Destroy deletes one and removes every reference to it.
class FbxObject {
public:
    FbxObject(FbxManager& manager, const char* name);
    virtual ~FbxObject();
    FbxObject(const FbxObject&) = delete;
    FbxObject& operator=(const FbxObject&) = delete;

    const char* GetName() const { return name.Buffer(); }
    void SetName(const char* newName) { name = FbxString(newName); }
    uint64_t GetUniqueID() const { return uniqueId; }
    FbxManager* GetFbxManager() const { return manager; }
    // The scene that owns the object; null for objects of the manager.
    FbxScene* GetScene() const { return scene; }

    void Destroy();

    FbxProperty FindProperty(const char* propertyName) const;
    // Adds a property, or sets the value of the one of that name.
    FbxProperty CreateProperty(const char* propertyName, const FbxPropertyValue& value);
    int GetPropertyCount() const { return int(properties.size()); }
    FbxProperty GetPropertyAt(int index) const;

    // Objects connected to this one as sources (the file textures of a
    // layered texture, the members of a collection).
    bool ConnectSrcObject(FbxObject* object);
    bool DisconnectSrcObject(FbxObject* object);
    int GetSrcObjectCount() const { return int(sources.size()); }
    FbxObject* GetSrcObject(int index = 0) const;
    template <class T>
    int GetSrcObjectCount() const;
    template <class T>
    T* GetSrcObject(int index = 0) const;

    // Every object this one refers to (children, attribute, deformers, ...),
    // so that an object joining a scene brings what it refers to along.
    virtual void ForEachReference(const std::function<void(FbxObject*)>& visit) const;
    // Drops every pointer to other, which is being destroyed.
    virtual void ForgetObject(FbxObject* other);

    // Moves this object and what it refers to from the manager into the scene
    // of container (the container itself when it is a scene); nothing when it
    // already belongs to a scene or container has none.
    void JoinSceneOf(FbxObject* container);

    // Internal to the layer: ownership bookkeeping.
    void SetOwningScene(FbxScene* s) { scene = s; }
    FbxPropertyRecord* FindPropertyRecord(const char* propertyName) const;
    bool RemovePropertyRecord(const char* propertyName);

private:
    FbxManager* manager;
    FbxScene* scene = nullptr;
    FbxString name;
    uint64_t uniqueId;
    std::vector<std::unique_ptr<FbxPropertyRecord>> properties;
    std::vector<FbxObject*> sources;
};

// Declares a class's Create pair: with the manager (owned by the manager) or
// with a container (owned by the container's scene).
#define FBX_OBJECT_DECLARE_CREATE(Class)                                                                               \
    static Class* Create(FbxManager* manager, const char* name);                                                       \
    static Class* Create(FbxObject* container, const char* name);

// Hands a new object to its owner; returns it.
FbxObject* FbxAdoptObject(FbxManager* manager, std::unique_ptr<FbxObject> object);
FbxObject* FbxAdoptObject(FbxObject* container, std::unique_ptr<FbxObject> object);
FbxManager* FbxManagerOf(FbxObject* container);

#define FBX_OBJECT_IMPLEMENT_CREATE(Class)                                                                             \
    Class* Class::Create(FbxManager* manager, const char* name)                                                        \
    {                                                                                                                  \
        if (!manager)                                                                                                  \
            return nullptr;                                                                                            \
        return static_cast<Class*>(FbxAdoptObject(manager, std::make_unique<Class>(*manager, name)));                  \
    }                                                                                                                  \
    Class* Class::Create(FbxObject* container, const char* name)                                                       \
    {                                                                                                                  \
        FbxManager* manager = FbxManagerOf(container);                                                                 \
        if (!manager)                                                                                                  \
            return nullptr;                                                                                            \
        return static_cast<Class*>(FbxAdoptObject(container, std::make_unique<Class>(*manager, name)));                \
    }

// ---- templates ----

namespace FbxPropertyDetail {
template <class T>
T Convert(const FbxPropertyValue& v)
{
    if constexpr (std::is_enum_v<T>) {
        return static_cast<T>(Convert<int>(v));
    } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, double> ||
                         std::is_same_v<T, float>) {
        if (auto b = std::get_if<bool>(&v))
            return static_cast<T>(*b);
        if (auto i = std::get_if<int>(&v))
            return static_cast<T>(*i);
        if (auto d = std::get_if<double>(&v))
            return static_cast<T>(*d);
        return T{};
    } else {
        if (auto x = std::get_if<T>(&v))
            return *x;
        return T{};
    }
}

template <class T>
FbxPropertyValue Store(const T& value)
{
    if constexpr (std::is_enum_v<T>)
        return FbxPropertyValue(static_cast<int>(value));
    else if constexpr (std::is_same_v<T, float>)
        return FbxPropertyValue(static_cast<double>(value));
    else if constexpr (std::is_same_v<std::decay_t<T>, const char*> || std::is_same_v<std::decay_t<T>, char*>)
        return FbxPropertyValue(FbxString(value));
    else
        return FbxPropertyValue(value);
}
} // namespace FbxPropertyDetail

template <class T>
T FbxProperty::Get() const
{
    FbxPropertyRecord* r = Record();
    return r ? FbxPropertyDetail::Convert<T>(r->value) : T{};
}

template <class T>
bool FbxProperty::Set(const T& value)
{
    return SetValue(FbxPropertyDetail::Store(value));
}

template <class T>
int FbxProperty::GetSrcObjectCount() const
{
    int n = 0;
    for (int i = 0; i < GetSrcObjectCount(); ++i)
        if (dynamic_cast<T*>(GetSrcObject(i)))
            ++n;
    return n;
}

template <class T>
T* FbxProperty::GetSrcObject(int index) const
{
    for (int i = 0; i < GetSrcObjectCount(); ++i)
        if (T* t = dynamic_cast<T*>(GetSrcObject(i)); t && index-- == 0)
            return t;
    return nullptr;
}

template <class T>
FbxPropertyT<T>::FbxPropertyT(FbxObject* owner, const char* name, const T& defaultValue) : FbxProperty(owner, name)
{
    owner->CreateProperty(name, FbxPropertyDetail::Store(defaultValue));
}

template <class T>
int FbxObject::GetSrcObjectCount() const
{
    int n = 0;
    for (FbxObject* o : sources)
        if (dynamic_cast<T*>(o))
            ++n;
    return n;
}

template <class T>
T* FbxObject::GetSrcObject(int index) const
{
    for (FbxObject* o : sources)
        if (T* t = dynamic_cast<T*>(o); t && index-- == 0)
            return t;
    return nullptr;
}
