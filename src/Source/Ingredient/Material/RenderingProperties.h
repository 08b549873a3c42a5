#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include <QList>
#include <QString>
#include <QStringList>

#include "Source/Ingredient/SceneGraph/SceneObject.h"

namespace Quilvane {

// One render engine's stop conditions. Each value persists in the settings
// group "preference" as soon as it is set; a new record starts from the
// stored values.
class EngineRenderingProperties {
public:
    // The single-precision 0.01 as stored by older writers.
    static constexpr double kDefaultNoiseThreshold = static_cast<double>(0.01f);
    static constexpr double kDefaultMaxRenderTime = 30.0;

    virtual ~EngineRenderingProperties();

    double GetNoiseThreshold() const { return noiseThreshold; }
    double GetMaxRenderTime() const { return maxRenderTime; }
    void SetNoiseThreshold(double value);
    void SetMaxRenderTime(double value);
    // Writes the time, then the threshold.
    void Set(double noise, double maxTime);

protected:
    EngineRenderingProperties(const char* noiseKey, const char* maxTimeKey);

private:
    const char* noiseKey;
    const char* maxTimeKey;
    double noiseThreshold = kDefaultNoiseThreshold;
    double maxRenderTime = kDefaultMaxRenderTime;
};

class CPURenderingProperties : public EngineRenderingProperties {
public:
    CPURenderingProperties();
};

class GPUCudaRenderingProperties : public EngineRenderingProperties {
public:
    GPUCudaRenderingProperties();
};

class GPUOpenCLRenderingProperties : public EngineRenderingProperties {
public:
    GPUOpenCLRenderingProperties();
};

// The outside renderer's settings: the engine in use (0 CPU, 1 GPU with
// CUDA, 2 GPU with OpenCL), each engine's stop conditions, and two lists of
// named on/off entries. An engine's values are reached through its base:
// properties.GPUCudaRenderingProperties::GetMaxRenderTime().
class RenderingProperties : public SceneObject,
                            public CPURenderingProperties,
                            public GPUCudaRenderingProperties,
                            public GPUOpenCLRenderingProperties {
public:
    using Entry = std::pair<QString, bool>;

    RenderingProperties();
    ~RenderingProperties() override;

    int32_t GetEngineType() const { return engineType; }
    // Stores and persists "RenderEngineType".
    void SetEngineType(int32_t type);
    static QStringList GetEngineNames();

    // The entry of that name (exact match) takes the flag; a new name is
    // appended.
    void SetFirstListEntry(const QString& name, bool enabled);
    void SetSecondListEntry(const QString& name, bool enabled);
    QStringList GetFirstListNames() const;
    QStringList GetSecondListNames() const;
    // The first entry of that name; false when there is none.
    bool IsFirstListEntryEnabled(const QString& name) const;
    bool IsSecondListEntryEnabled(const QString& name) const;
    // Fills out with the indices of the enabled entries and returns the
    // number of entries of the list.
    int GetFirstListEnabledIndices(QList<int>& out) const;
    int GetSecondListEnabledIndices(QList<int>& out) const;

private:
    int32_t engineType = 0;
    std::vector<Entry> firstList;
    std::vector<Entry> secondList;
};

} // namespace Quilvane
