#pragma once

#include <cstdint>

#include "Source/Fbx/Sdk/FbxString.h"

// A point in time in FBX ticks (46186158000 per second).
class FbxTime {
public:
    // Frame rates of the scene's time mode.
    enum EMode : int {
        eDefaultMode = 0,
        eFrames120 = 1,
        eFrames100 = 2,
        eFrames60 = 3,
        eFrames50 = 4,
        eFrames48 = 5,
        eFrames30 = 6,
        eFrames30Drop = 7,
        eNTSCDropFrame = 8,
        eNTSCFullFrame = 9,
        ePAL = 10,
        eFrames24 = 11,
        eFrames1000 = 12,
        eFilmFullFrame = 13,
        eCustom = 14,
        eFrames96 = 15,
        eFrames72 = 16,
        eFrames59dot94 = 17,
        eModesCount = 18
    };

    static constexpr int64_t kTicksPerSecond = 46186158000LL;

    FbxTime() = default;
    explicit FbxTime(int64_t ticks) : value(ticks) {}

    void Set(int64_t ticks) { value = ticks; }
    int64_t Get() const { return value; }
    void SetSecondDouble(double seconds);
    double GetSecondDouble() const;
    // Frame count of this time at the mode's rate (rounded down; eDefaultMode is 30 frames per second).
    int64_t GetFrameCount(EMode mode = eDefaultMode) const;
    void SetFrame(int64_t frame, EMode mode = eDefaultMode);
    static double GetFrameRate(EMode mode);
    // The time mode of a rate, eCustom when none has it.
    static EMode ConvertFrameRateToTimeMode(double frameRate);

    friend FbxTime operator+(FbxTime a, FbxTime b) { return FbxTime(a.value + b.value); }
    friend FbxTime operator-(FbxTime a, FbxTime b) { return FbxTime(a.value - b.value); }
    FbxTime& operator+=(FbxTime o)
    {
        value += o.value;
        return *this;
    }
    friend bool operator==(FbxTime a, FbxTime b) { return a.value == b.value; }
    friend bool operator!=(FbxTime a, FbxTime b) { return a.value != b.value; }
    friend bool operator<(FbxTime a, FbxTime b) { return a.value < b.value; }
    friend bool operator<=(FbxTime a, FbxTime b) { return a.value <= b.value; }
    friend bool operator>(FbxTime a, FbxTime b) { return a.value > b.value; }
    friend bool operator>=(FbxTime a, FbxTime b) { return a.value >= b.value; }

private:
    int64_t value = 0;
};

// "No time given": transforms are evaluated at time 0 then.
inline const FbxTime FBXSDK_TIME_INFINITE(INT64_MAX);
inline const FbxTime FBXSDK_TIME_ZERO(0);

class FbxTimeSpan {
public:
    FbxTimeSpan() = default;
    FbxTimeSpan(FbxTime start, FbxTime stop) : mStart(start), mStop(stop) {}
    void Set(FbxTime start, FbxTime stop)
    {
        mStart = start;
        mStop = stop;
    }
    void SetStart(FbxTime start) { mStart = start; }
    void SetStop(FbxTime stop) { mStop = stop; }
    FbxTime GetStart() const { return mStart; }
    FbxTime GetStop() const { return mStop; }
    FbxTime GetDuration() const { return mStop - mStart; }

private:
    FbxTime mStart;
    FbxTime mStop;
};

// What a file says of one take (one animation stack): its name and time span.
struct FbxTakeInfo {
    FbxString mName;
    FbxTimeSpan mLocalTimeSpan;
    FbxTimeSpan mReferenceTimeSpan;
};
