#pragma once

// Writes a scene archive: a tree of named objects below the top object,
// each a transform (one matrix operation per sample) or a polygon mesh
// (positions "P", ".faceIndices", ".faceCounts", normals "N" and indexed
// texture coordinates "uv"), each with its samples and one time sampling of
// the archive's list, plus the archive's standard texts and metadata. The
// layout is that of OgawaArchiveWriter; sample data goes to the file as it
// is written, the tree and the headers at Close. Meshes and transforms are
// the only kinds it writes.

#include <cstddef>
#include <cstdint>
#include <memory>

#include <QString>

#include "SceneExchange/AbcObjects.h"

namespace Quilvane {

class AbcArchiveWriter {
public:
    AbcArchiveWriter();
    // Without Close the target stays as it was.
    ~AbcArchiveWriter();
    AbcArchiveWriter(const AbcArchiveWriter&) = delete;
    AbcArchiveWriter& operator=(const AbcArchiveWriter&) = delete;

    // Starts the archive at path (through a temporary beside it) with the
    // info; false, with GetError, when it cannot be started.
    bool Open(const QString& path, const AbcArchiveInfo& info);
    // Open and no write has failed.
    bool IsGood() const;
    QString GetError() const;

    // Index 0 is the default sampling; an equal sampling added before gives
    // its index again.
    uint32_t AddTimeSampling(const AbcTimeSampling& sampling);
    // A new object below parent (kAbcTopObject for the top); kAbcNoObject
    // when the parent is unknown or no transform (meshes take no children
    // here), the name is empty or taken among its siblings, the sampling
    // index is unknown, or the writer has failed.
    AbcObjectId AddXform(AbcObjectId parent, const QString& name, uint32_t timeSampling = 0);
    AbcObjectId AddPolyMesh(AbcObjectId parent, const QString& name, uint32_t timeSampling = 0);
    // An object's sampling may change until Close: an acyclic sampling's
    // times are known only once its samples are written. False for an
    // unknown object or index.
    bool SetTimeSampling(AbcObjectId object, uint32_t timeSampling);
    // A constant "visible" property on the object.
    bool SetVisibility(AbcObjectId object, AbcVisibility visibility);

    // The next sample of the object; false for an object of another kind,
    // a mesh sample whose face counts do not add up to its face indices, or
    // a failed write.
    bool WriteXformSample(AbcObjectId xform, const AbcXformSample& sample);
    bool WritePolyMeshSample(AbcObjectId mesh, const AbcPolyMeshSample& sample);

    size_t GetSampleCount(AbcObjectId object) const;
    // The object's own name and its path from the top ("ABC" and "/" for
    // the top object); empty for an unknown object.
    QString GetName(AbcObjectId object) const;
    QString GetFullName(AbcObjectId object) const;

    // Writes the tree, headers, samplings and metadata and replaces the
    // target; false after any failure, the target then as it was.
    bool Close();

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace Quilvane
