#pragma once

// The plain records that the scene archive's reader and writer share: object
// ids and headers, time samplings, sample selectors and the samples of the
// two object kinds the program reads and writes (a transform and a polygon
// mesh). Nothing here touches a file.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include <QString>

#include "Simulation/Base/MathTypes.h"

namespace Quilvane {

// An object of one archive: its index in the reader's or the writer's object
// list. The top object (named "ABC", full name "/") is always 0.
using AbcObjectId = int;
constexpr AbcObjectId kAbcTopObject = 0;
constexpr AbcObjectId kAbcNoObject = -1;

// The object kinds told apart by the "schema" entry of an object's metadata,
// matched exactly (AbcSchemaKind). Every kind but PolyMesh and Xform is only
// walked past.
enum class AbcObjectKind { Plain, PolyMesh, Xform, Camera, SubD, Points, Curves, NuPatch, Material };

// The schema texts as archives store them.
inline constexpr char kAbcPolyMeshSchema[] = "AbcGeom_PolyMesh_v1";
inline constexpr char kAbcXformSchema[] = "AbcGeom_Xform_v3";

// The kind of an object whose metadata holds schema; Plain for any other
// text.
AbcObjectKind AbcSchemaKind(const QString& schema);

// What opening an archive found.
enum class AbcOpenStatus {
    Opened,
    // The file could not be read at all.
    NotReadable,
    // The other storage layout (a hierarchical data file); refused by name.
    Hdf5Layout,
    // Neither layout's signature.
    NotAnArchive,
    // The signature is right, but a group, offset, count or header is out
    // of bounds or malformed.
    Damaged,
};

// Where a property's values apply, numbered as archives store them.
enum class AbcGeometryScope : uint8_t {
    Constant = 0,
    Uniform = 1,
    Varying = 2,
    Vertex = 3,
    FaceVarying = 4,
    Unknown = 127,
};

// An object's "visible" property; Deferred (inherit) without one.
enum class AbcVisibility : int8_t { Deferred = -1, Hidden = 0, Visible = 1 };

// A 4x4 matrix in the archive's element order, which puts the translation in
// elements 12-14, the same slots as mat4's.
struct AbcMatrix44d {
    double m[16];
    static AbcMatrix44d Identity();
};

// When an object's samples were taken, in seconds. Uniform: sample i at
// start + i * timePerCycle. Cyclic: the times of one cycle, repeated every
// timePerCycle. Acyclic: one time per sample, ascending. The archive's
// default sampling (index 0 of its list) is uniform, 1 s per cycle, from 0.
struct AbcTimeSampling {
    enum class Kind { Uniform, Cyclic, Acyclic };

    Kind kind = Kind::Uniform;
    double timePerCycle = 1.0;
    // Uniform: the start alone; cyclic: one cycle; acyclic: every sample.
    std::vector<double> times{0.0};

    static AbcTimeSampling Uniform(double timePerCycle, double start);
    static AbcTimeSampling Acyclic(std::vector<double> times);
    bool IsDefault() const;
    // The time of sample index; an acyclic sampling answers its last time
    // past its end (and 0 with no time at all).
    double GetSampleTime(size_t index) const;
    // The index below count whose time is nearest to time (the earlier on a
    // tie); 0 when count is 0.
    size_t GetNearestIndex(double time, size_t count) const;
    bool operator==(const AbcTimeSampling& other) const = default;
};

// Which sample a read takes: one by index, or the one nearest to a time.
struct AbcSampleSelector {
    size_t index = 0;
    double time = 0.0;
    bool byTime = false;

    static AbcSampleSelector AtIndex(size_t index) { return {index, 0.0, false}; }
    static AbcSampleSelector NearestTo(double time) { return {0, time, true}; }
};

// The standard texts of an archive and its further metadata entries.
struct AbcArchiveInfo {
    QString applicationWriter;
    QString userDescription;
    // Filled by the writer with the present date when empty.
    QString dateWritten;
    // Entries beyond the standard ones, in order (key, value).
    std::vector<std::pair<QString, QString>> metaData;
};

// What the reader knows of an object without reading its samples.
struct AbcObjectHeader {
    // The object's own name and its path from the top ("/a/b").
    QString name;
    QString fullName;
    // The object's metadata entries, in order (key, value).
    std::vector<std::pair<QString, QString>> metaData;
    AbcObjectKind kind = AbcObjectKind::Plain;
};

// One matrix operation: a transform object's sample.
struct AbcXformSample {
    AbcMatrix44d matrix = AbcMatrix44d::Identity();
    // Whether the parent's transform applies; archives default to true.
    bool inherits = true;
};

// One sample of a polygon mesh. The reader fills every list that the
// archive holds for the sample; the writer writes every non-empty one (the
// first sample decides whether the mesh has normals and texture
// coordinates; an empty list in a later sample repeats the previous one).
struct AbcPolyMeshSample {
    // Positions, one per vertex.
    std::vector<vec3> positions;
    // The corners of every face, face after face, as position indices.
    std::vector<int32_t> faceIndices;
    // The corner count of every face.
    std::vector<int32_t> faceCounts;
    // Normals; the reader expands indexed normals to one per index and drops
    // normals whose indices leave their values. Written unindexed.
    std::vector<vec3> normals;
    AbcGeometryScope normalScope = AbcGeometryScope::Vertex;
    // Texture coordinates (u, v as stored) and their index per corner; the
    // reader gives 0 ... n-1 when the archive stores no indices.
    std::vector<vec2> uvs;
    std::vector<uint32_t> uvIndices;
    AbcGeometryScope uvScope = AbcGeometryScope::FaceVarying;
};

} // namespace Quilvane
