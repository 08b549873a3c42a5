#pragma once

// Reads a scene archive as AbcArchiveWriter writes it (see there): at Open
// the object tree, the headers, the time samplings and the archive's texts;
// samples on demand. Archives of other writers read as far as they use the
// same properties: any object kind is walked, transforms and polygon meshes
// are read. Every count, index and size is checked against the file and
// against the reader's bounds; a violation answers false (or empty) and
// reads nothing, never past an array.

#include <cstddef>
#include <memory>
#include <vector>

#include <QString>

#include "SceneExchange/AbcObjects.h"

namespace Quilvane {

class AbcArchiveReader {
public:
    // Bounds of the objects of one archive, of the samples of one property
    // and of the values of one sample.
    static constexpr size_t kMaxObjects = 1u << 16;
    static constexpr size_t kMaxSamples = 1u << 20;
    static constexpr size_t kMaxValues = 1u << 26;

    AbcArchiveReader();
    ~AbcArchiveReader();
    AbcArchiveReader(const AbcArchiveReader&) = delete;
    AbcArchiveReader& operator=(const AbcArchiveReader&) = delete;

    // Hdf5Layout refuses the other storage layout by name; Damaged for a
    // structure out of bounds. The file stays open until destruction.
    AbcOpenStatus Open(const QString& path);
    bool IsOpen() const;
    QString GetError() const;

    const AbcArchiveInfo& GetArchiveInfo() const;
    // Index 0 is the default sampling.
    const std::vector<AbcTimeSampling>& GetTimeSamplings() const;

    size_t GetObjectCount() const;
    // An unknown object has an empty header, no parent and no children.
    const AbcObjectHeader& GetHeader(AbcObjectId object) const;
    // kAbcNoObject for the top object.
    AbcObjectId GetParent(AbcObjectId object) const;
    // In archive order.
    const std::vector<AbcObjectId>& GetChildren(AbcObjectId object) const;

    // A mesh's sample count is that of its positions, a transform's that of
    // its matrices; 0 for other kinds.
    size_t GetSampleCount(AbcObjectId object) const;
    // The object's sampling (the default for an unknown object).
    const AbcTimeSampling& GetTimeSampling(AbcObjectId object) const;
    double GetSampleTime(AbcObjectId object, size_t index) const;
    // The sample the selector names, below the sample count (a time takes
    // the nearest sample).
    size_t GetSampleIndex(AbcObjectId object, const AbcSampleSelector& selector) const;
    // Whether the mesh's face indices and counts have one sample, taken by
    // every sample of its positions.
    bool HasConstantTopology(AbcObjectId mesh) const;

    // false when the object is no mesh, or its positions, face indices or
    // face counts are missing for the sample; a property with fewer samples
    // gives its last one. Normals and texture coordinates that cannot be
    // read are left out.
    bool ReadPolyMeshSample(AbcObjectId mesh, const AbcSampleSelector& selector, AbcPolyMeshSample& sample) const;
    // The composed matrix of the sample's operations; false when the object
    // is no transform or has no sample.
    bool ReadXformSample(AbcObjectId xform, const AbcSampleSelector& selector, AbcXformSample& sample) const;
    AbcVisibility ReadVisibility(AbcObjectId object, const AbcSampleSelector& selector) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace Quilvane
