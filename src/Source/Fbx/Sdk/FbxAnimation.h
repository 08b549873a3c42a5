#pragma once

#include <vector>

#include "Source/Fbx/Sdk/FbxObject.h"
#include "Source/Fbx/Sdk/FbxTime.h"

struct FbxAnimCurveDef {
    enum EInterpolationType : int { eInterpolationConstant = 2, eInterpolationLinear = 4, eInterpolationCubic = 8 };
};

// The keys of one animated value, in time order.
//
// Between two keys the value follows the interpolation of the left key:
// constant holds it, linear blends, cubic is a Hermite curve whose slopes are
// those of the neighbouring keys (Catmull-Rom; flat at the first and last
// key). Before the first key and after the last the end values hold.
class FbxAnimCurve : public FbxObject {
public:
    struct Key {
        FbxTime time;
        float value = 0.0f;
        FbxAnimCurveDef::EInterpolationType interpolation = FbxAnimCurveDef::eInterpolationCubic;
    };

    FBX_OBJECT_DECLARE_CREATE(FbxAnimCurve)
    FbxAnimCurve(FbxManager& manager, const char* name) : FbxObject(manager, name) {}

    // Bracket a series of key changes (kept for the callers; keys are always in order).
    void KeyModifyBegin() {}
    void KeyModifyEnd() {}
    int KeyGetCount() const { return int(keys.size()); }
    // Adds a key at a time (or returns the one already there, with its value
    // unchanged); lastIndex, when given, receives the index.
    int KeyAdd(FbxTime time, int* lastIndex = nullptr);
    // Sets the key's time, value and interpolation; false for an index out of range.
    bool KeySet(int index, FbxTime time, float value,
                FbxAnimCurveDef::EInterpolationType interpolation = FbxAnimCurveDef::eInterpolationCubic);
    bool KeySetValue(int index, float value);
    bool KeySetInterpolation(int index, FbxAnimCurveDef::EInterpolationType interpolation);
    bool KeyRemove(int index);
    void KeyClear() { keys.clear(); }

    // Time 0, value 0 and cubic for an index out of range.
    FbxTime KeyGetTime(int index) const;
    float KeyGetValue(int index) const;
    FbxAnimCurveDef::EInterpolationType KeyGetInterpolation(int index) const;
    const std::vector<Key>& Keys() const { return keys; }

    // The value at a time (0 without keys).
    float Evaluate(FbxTime time, int* lastIndex = nullptr) const;
    // The value at a key index; a fraction lies between two keys in time.
    float EvaluateIndex(double index) const;
    bool GetTimeInterval(FbxTimeSpan& span) const;

private:
    std::vector<Key> keys;
};

// A layer of curves inside a stack.
class FbxAnimLayer : public FbxObject {
public:
    FBX_OBJECT_DECLARE_CREATE(FbxAnimLayer)
    FbxAnimLayer(FbxManager& manager, const char* name) : FbxObject(manager, name) {}

    FbxPropertyT<double> Weight{this, "Weight", 100.0};
    FbxPropertyT<bool> Mute{this, "Mute", false};
};

// One take: its layers (members, in order) and its time span.
class FbxAnimStack : public FbxObject {
public:
    FBX_OBJECT_DECLARE_CREATE(FbxAnimStack)
    FbxAnimStack(FbxManager& manager, const char* name) : FbxObject(manager, name) {}

    bool AddMember(FbxAnimLayer* layer);
    bool RemoveMember(FbxAnimLayer* layer);
    int GetMemberCount() const { return int(layers.size()); }
    template <class T>
    int GetMemberCount() const
    {
        return GetMemberCount();
    }
    FbxAnimLayer* GetMember(int index = 0) const;
    template <class T>
    T* GetMember(int index = 0) const
    {
        return GetMember(index);
    }
    bool IsMember(const FbxAnimLayer* layer) const;

    void SetLocalTimeSpan(const FbxTimeSpan& span)
    {
        LocalStart.Set(span.GetStart().Get());
        LocalStop.Set(span.GetStop().Get());
    }
    FbxTimeSpan GetLocalTimeSpan() const;
    void SetReferenceTimeSpan(const FbxTimeSpan& span)
    {
        ReferenceStart.Set(span.GetStart().Get());
        ReferenceStop.Set(span.GetStop().Get());
    }
    FbxTimeSpan GetReferenceTimeSpan() const;

    void ForEachReference(const std::function<void(FbxObject*)>& visit) const override;
    void ForgetObject(FbxObject* other) override;

    // Times in ticks (doubles hold them exactly up to 2^53 ticks, about 54 hours).
    FbxPropertyT<double> LocalStart{this, "LocalStart", 0.0};
    FbxPropertyT<double> LocalStop{this, "LocalStop", 0.0};
    FbxPropertyT<double> ReferenceStart{this, "ReferenceStart", 0.0};
    FbxPropertyT<double> ReferenceStop{this, "ReferenceStop", 0.0};

private:
    std::vector<FbxAnimLayer*> layers;
};
