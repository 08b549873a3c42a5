/*
 * Writes sample blocks to the file as they come, while the objects, the properties and the
 * references to those blocks stay in memory until Close. Close then writes the groups from the
 * leaves up, since a group lists the references of its children, and finishes with the root.
 * Callers open the archive, add samplings and objects with parents before children, write samples
 * in order and close. Each object counts its samples, and a property that was left out for some of
 * them is filled up with its last value when it is next written. The first error is kept.
 */
#include "SceneExchange/AbcArchiveWriter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include <QCryptographicHash>
#include <QDateTime>
#include <QLocale>

#include "SceneExchange/AbcLayout.h"
#include "SceneExchange/OgawaArchiveWriter.h"
#include "Source/Ingredient/ModelLog.h"

namespace Quilvane {

using namespace AbcLayout;

namespace {

// Lowest byte first, whatever the order of the machine: 0x1234 becomes 34 12 00 00.
void AppendUint32(QByteArray& bytes, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.append(char((value >> (8 * i)) & 0xff));
}

// Only the low bytes are written, so the value must fit the width. PropertyHeader makes sure of
// that by choosing the hint from the largest field.
void AppendSized(QByteArray& bytes, uint32_t value, uint32_t sizeHint)
{
    const int width = sizeHint == 0 ? 1 : sizeHint == 1 ? 2 : 4;
    for (int i = 0; i < width; ++i)
        bytes.append(char((value >> (8 * i)) & 0xff));
}

// Copies the values as they lie in memory, so the source may go away afterwards. T must have no
// padding.
template <typename T>
QByteArray BytesOf(const T* values, size_t count)
{
    return QByteArray(reinterpret_cast<const char*>(values), static_cast<qsizetype>(count * sizeof(T)));
}

QByteArray Float32Bytes(const std::vector<vec3>& values)
{
    // Padding in vec3 would end up between the values in the file.
    static_assert(sizeof(vec3) == 12);
    return BytesOf(values.data(), values.size());
}

QByteArray Float32Bytes(const std::vector<vec2>& values)
{
    static_assert(sizeof(vec2) == 8);
    return BytesOf(values.data(), values.size());
}

// One property as it is written: its samples' blocks go to the file as they
// come, its header and group at Close.
struct WrittenProperty {
    QString name;
    PropertyType type = PropertyType::Compound;
    uint8_t pod = 0;
    uint8_t extent = 1;
    MetaData metaData;
    // Scalar: one block per sample; array: its values and dimensions.
    std::vector<OgawaRef> refs;
    // Counts samples, not references: an array has two references for each sample.
    size_t samples = 0;
    // Whether all samples of an array have the same number of values; goes into the header as a
    // bit.
    bool homogenous = true;
    // The number of values in the first sample, against which WriteArray compares the later ones.
    size_t firstCount = 0;
    // Held by pointer so that a child keeps its address while the vector grows; WrittenObject
    // points straight at these.
    std::vector<std::unique_ptr<WrittenProperty>> children;

    // Appends a child and returns it without giving up ownership. A name that is already there is
    // not looked for, so callers add each one once.
    WrittenProperty* Add(const QString& childName, PropertyType childType, Pod childPod, uint8_t childExtent,
                         MetaData childMetaData = {})
    {
        auto child = std::make_unique<WrittenProperty>();
        child->name = childName;
        child->type = childType;
        child->pod = uint8_t(childPod);
        child->extent = childExtent;
        child->metaData = std::move(childMetaData);
        children.push_back(std::move(child));
        return children.back().get();
    }
};

// One object with its property tree. The raw pointers below lead to heap properties owned by top,
// so they stay valid when the vector of objects grows and moves this struct.
struct WrittenObject {
    QString name;
    QString fullName;
    AbcObjectId parent = kAbcNoObject;
    AbcObjectKind kind = AbcObjectKind::Plain;
    uint32_t timeSampling = 0;
    std::vector<AbcObjectId> children;
    WrittenProperty top;
    // The samples written so far and thus the index of the next one. Single properties may have
    // fewer.
    size_t samples = 0;

    WrittenProperty* schema = nullptr;
    // A mesh's properties.
    WrittenProperty* bounds = nullptr;
    WrittenProperty* positions = nullptr;
    WrittenProperty* faceIndices = nullptr;
    WrittenProperty* faceCounts = nullptr;
    // Stays null when the first sample has no normals, and later normals are then not written. The
    // same goes for the texture coordinates.
    WrittenProperty* normals = nullptr;
    WrittenProperty* uvValues = nullptr;
    WrittenProperty* uvIndices = nullptr;
    // A transform's properties.
    WrittenProperty* inherits = nullptr;
    WrittenProperty* operations = nullptr;
    WrittenProperty* values = nullptr;
    // Created by the first matrix that is not the identity, so null means that all matrices so far
    // were.
    WrittenProperty* notIdentity = nullptr;
    WrittenProperty* visible = nullptr;
};

QString MetaDataText(const MetaData& entries)
{
    return SerializeMetaData(entries);
}

} // namespace

struct AbcArchiveWriter::Impl {
    OgawaArchiveWriter file;
    AbcArchiveInfo info;
    bool open = false;
    QString error;
    // Index 0 is the default sampling, so it can be used without adding one.
    std::vector<AbcTimeSampling> samplings{AbcTimeSampling()};
    std::vector<WrittenObject> objects;

    bool IsGood() const { return open && file.IsGood(); }

    // Logs each message but keeps only the first, which is the cause of those after it. Returns
    // false so that it can be the return statement.
    bool Fail(const QString& message)
    {
        if (error.isEmpty())
            error = message;
        qCWarning(lcModel).noquote() << message;
        return false;
    }

    // A sample block: the key of the contents, then the contents.
    OgawaRef WriteBlock(uint8_t pod, const QByteArray& bytes)
    {
        // Contents without bytes get no key and no block of their own; the reader takes such a
        // sample as an array without values.
        if (bytes.isEmpty())
            return kOgawaEmptyData;
        // The pod goes into the key as well, so the same bytes stored as different types have
        // different keys.
        QCryptographicHash hash(QCryptographicHash::Md5);
        hash.addData(QByteArray(1, char(pod)));
        hash.addData(bytes);
        const QByteArray key = hash.result();
        return file.WriteData(key + bytes);
    }

    // Repeats the last sample until the property has count samples.
    void FillTo(WrittenProperty& property, size_t count)
    {
        // A scalar sample is one reference, an array sample two: values and dimensions.
        const size_t perSample = property.type == PropertyType::Scalar ? 1 : 2;
        // The second condition ends the loop for a property without samples, which has nothing to
        // repeat.
        while (property.samples < count && property.refs.size() >= perSample) {
            // Repeats references, not data, so a held sample costs no new block. The distance
            // stays perSample while the vector grows: with references a, d for an array, the loop
            // adds a and then d again.
            for (size_t i = 0; i < perSample; ++i)
                property.refs.push_back(property.refs[property.refs.size() - perSample]);
            ++property.samples;
        }
    }

    // Puts the sample at sampleIndex by first filling the gap: with one sample stored and index 3,
    // samples 1 and 2 repeat sample 0.
    bool WriteScalar(WrittenProperty& property, const QByteArray& bytes, size_t sampleIndex)
    {
        FillTo(property, sampleIndex);
        property.refs.push_back(WriteBlock(property.pod, bytes));
        ++property.samples;
        return file.IsGood();
    }

    bool WriteArray(WrittenProperty& property, const QByteArray& bytes, size_t sampleIndex)
    {
        FillTo(property, sampleIndex);
        // Counts whole values: 36 bytes of Float32 with extent 3 are 3 values.
        const size_t count = bytes.size() / (PodSize(property.pod) * property.extent);
        if (property.samples == 0)
            property.firstCount = count;
        else if (count != property.firstCount)
            property.homogenous = false;
        // Values first, dimensions second; the reader takes the even children of the group as
        // values.
        property.refs.push_back(WriteBlock(property.pod, bytes));
        // One-dimensional values need no dimensions block.
        property.refs.push_back(kOgawaEmptyData);
        ++property.samples;
        return file.IsGood();
    }

    // The header as ReadCompound parses it. The order of the fields and the conditions of the
    // optional ones must stay the same on both sides.
    QByteArray PropertyHeader(const WrittenProperty& property, uint32_t timeSampling) const
    {
        // Converted first because the lengths in the header count UTF-8 bytes, not characters.
        const QByteArray name = property.name.toUtf8();
        const QByteArray metaData = MetaDataText(property.metaData).toUtf8();
        const bool compound = property.type == PropertyType::Compound;
        const uint32_t samples = static_cast<uint32_t>(property.samples);
        // The largest field sets the width of all of them: with 300 samples the hint is 1, and the
        // length of the name "P" takes two bytes as well.
        uint32_t largest = std::max<uint32_t>(name.size(), metaData.size());
        if (!compound)
            largest = std::max({largest, samples, timeSampling});
        const uint32_t sizeHint = largest < 0x100 ? 0 : largest < 0x10000 ? 1 : 2;

        uint32_t word = uint32_t(property.type) | (sizeHint << kSizeHintShift);
        if (!compound) {
            word |= (uint32_t(property.pod) << kPodShift) & kPodMask;
            word |= (uint32_t(property.extent) << kExtentShift) & kExtentMask;
            // Sampling 0 is left out, and a reader that finds no bit takes 0.
            if (timeSampling != 0)
                word |= kHasTimeSamplingBit;
            if (property.homogenous)
                word |= kHomogenousBit;
            // Every sample is stored, so the changes run from 1 to the last
            // unless there is at most one.
            if (samples <= 1)
                word |= kConstantBit;
        }
        // Metadata is written into each header rather than shared. Without any, the index stays 0,
        // which the reader resolves to the empty text.
        if (!metaData.isEmpty())
            word |= kInlineMetaData << kMetaDataIndexShift;

        QByteArray bytes;
        AppendUint32(bytes, word);
        if (!compound) {
            AppendSized(bytes, samples, sizeHint);
            if (timeSampling != 0)
                AppendSized(bytes, timeSampling, sizeHint);
        }
        AppendSized(bytes, static_cast<uint32_t>(name.size()), sizeHint);
        bytes.append(name);
        if (!metaData.isEmpty()) {
            AppendSized(bytes, static_cast<uint32_t>(metaData.size()), sizeHint);
            bytes.append(metaData);
        }
        return bytes;
    }

    // Writes a property's group after those of its children and returns its reference. All
    // properties of an object share the object's sampling.
    OgawaRef WriteProperty(const WrittenProperty& property, uint32_t timeSampling)
    {
        if (property.type != PropertyType::Compound)
            return file.WriteGroup(property.refs);
        std::vector<OgawaRef> children;
        QByteArray headers;
        for (const auto& child : property.children) {
            // Group and header are added in the same turn, so header and child have the same place
            // in their lists. The reader pairs them by that place alone.
            children.push_back(WriteProperty(*child, timeSampling));
            headers.append(PropertyHeader(*child, timeSampling));
        }
        // The header block must be the last child, where the reader looks for it.
        children.push_back(file.WriteData(headers));
        return file.WriteGroup(children);
    }

    // Writes the object with all below it, in the order that ReadObjectGroup expects: properties,
    // child objects, header block. An object's own header is stored by its parent, so none is
    // written for the top.
    OgawaRef WriteObject(const WrittenObject& object)
    {
        std::vector<OgawaRef> children{WriteProperty(object.top, object.timeSampling)};
        QByteArray headers;
        for (AbcObjectId childId : object.children) {
            const WrittenObject& child = objects[childId];
            children.push_back(WriteObject(child));
            const QByteArray name = child.name.toUtf8();
            AppendUint32(headers, static_cast<uint32_t>(name.size()));
            headers.append(name);
            const QByteArray metaData = MetaDataText(ObjectMetaData(child)).toUtf8();
            // Index 0 is the empty text, so no length follows.
            if (metaData.isEmpty()) {
                headers.append(char(0));
            } else {
                // Four bytes of length here, unlike the hinted width in property headers.
                headers.append(char(kInlineMetaData));
                AppendUint32(headers, static_cast<uint32_t>(metaData.size()));
                headers.append(metaData);
            }
        }
        // The reader cuts off this many bytes before it parses the headers, so they must be there
        // even without child objects.
        headers.append(QByteArray(kObjectHashesSize, char(0)));
        children.push_back(file.WriteData(headers));
        return file.WriteGroup(children);
    }

    // The "schema" entry is what the reader derives an object's kind from; without it an object
    // would come back as neither mesh nor transform.
    static MetaData ObjectMetaData(const WrittenObject& object)
    {
        if (object.kind == AbcObjectKind::PolyMesh)
            return {{"schema", kAbcPolyMeshSchema},
                    {"schemaBaseType", "AbcGeom_GeomBase_v1"},
                    {"schemaObjTitle", QString(kAbcPolyMeshSchema) + ":" + kGeomCompound}};
        if (object.kind == AbcObjectKind::Xform)
            return {{"schema", kAbcXformSchema}, {"schemaObjTitle", QString(kAbcXformSchema) + ":" + kXformCompound}};
        return {};
    }

    QByteArray TimeSamplingsBlock() const
    {
        // The largest sample count among the properties that use each sampling. It is final only
        // when all samples are written, which is why the block is built at Close.
        std::vector<uint32_t> maxSamples(samplings.size(), 0);
        // A std::function and not a plain lambda, because it calls itself for the children.
        std::function<void(const WrittenProperty&, uint32_t)> visit = [&](const WrittenProperty& property,
                                                                          uint32_t sampling) {
            if (property.type != PropertyType::Compound)
                maxSamples[sampling] = std::max<uint32_t>(maxSamples[sampling], uint32_t(property.samples));
            for (const auto& child : property.children)
                visit(*child, sampling);
        };
        for (const WrittenObject& object : objects)
            visit(object.top, object.timeSampling);
        QByteArray bytes;
        for (size_t i = 0; i < samplings.size(); ++i) {
            const AbcTimeSampling& sampling = samplings[i];
            AppendUint32(bytes, maxSamples[i]);
            // The marker takes the place of the step and tells the reader that the times are
            // listed one by one.
            const double perCycle =
                sampling.kind == AbcTimeSampling::Kind::Acyclic ? kAcyclicTimePerCycle : sampling.timePerCycle;
            bytes.append(BytesOf(&perCycle, 1));
            AppendUint32(bytes, static_cast<uint32_t>(sampling.times.size()));
            bytes.append(BytesOf(sampling.times.data(), sampling.times.size()));
        }
        return bytes;
    }

    // Checks parent, name and sampling before anything is changed, so a refused object leaves no
    // trace but the error. Returns the new index or kAbcNoObject.
    AbcObjectId AddObject(AbcObjectId parent, const QString& name, uint32_t timeSampling, AbcObjectKind kind)
    {
        if (!IsGood())
            return kAbcNoObject;
        // Only the top and transforms hold children, so a mesh cannot be a parent.
        if (parent < 0 || static_cast<size_t>(parent) >= objects.size() ||
            (parent != kAbcTopObject && objects[parent].kind != AbcObjectKind::Xform)) {
            Fail(QStringLiteral("No transform %1 to hold \"%2\"").arg(parent).arg(name));
            return kAbcNoObject;
        }
        // The slash separates the parts of a full name, so a name that contains one could not be
        // told from a path.
        if (name.isEmpty() || name.contains(QLatin1Char('/')) || timeSampling >= samplings.size()) {
            Fail(QStringLiteral("An archive object cannot be named \"%1\" or use sampling %2")
                     .arg(name)
                     .arg(timeSampling));
            return kAbcNoObject;
        }
        // Names need to differ among siblings only; "/a/c" and "/b/c" can both exist.
        for (AbcObjectId sibling : objects[parent].children)
            if (objects[sibling].name == name) {
                Fail(QStringLiteral("Two archive objects are named \"%1\"").arg(name));
                return kAbcNoObject;
            }
        const AbcObjectId id = static_cast<AbcObjectId>(objects.size());
        WrittenObject object;
        object.name = name;
        // The top's own "/" is dropped so that its children are "/a" and not "//a".
        object.fullName = (parent == kAbcTopObject ? QString() : objects[parent].fullName) + QLatin1Char('/') + name;
        object.parent = parent;
        object.kind = kind;
        object.timeSampling = timeSampling;
        objects.push_back(std::move(object));
        // The parent is reached by index because the push_back may have moved it.
        objects[parent].children.push_back(id);
        // Taken only after the push_back; nothing is added to objects while the reference is in
        // use.
        WrittenObject& added = objects.back();
        if (kind == AbcObjectKind::PolyMesh) {
            // Pod and extent mean nothing for a compound, as its header leaves them out.
            added.schema = added.top.Add(kGeomCompound, PropertyType::Compound, Pod::Boolean, 1,
                                         {{"schema", kAbcPolyMeshSchema}, {"schemaBaseType", "AbcGeom_GeomBase_v1"}});
            added.bounds =
                added.schema->Add(".selfBnds", PropertyType::Scalar, Pod::Float64, 6, {{"interpretation", "box"}});
            added.positions =
                added.schema->Add("P", PropertyType::Array, Pod::Float32, 3, {{"interpretation", "point"}});
            added.faceIndices = added.schema->Add(".faceIndices", PropertyType::Array, Pod::Int32, 1);
            // Normals and texture coordinates are not created here: the first sample decides
            // whether the mesh has them.
            added.faceCounts = added.schema->Add(".faceCounts", PropertyType::Array, Pod::Int32, 1);
        } else {
            // All other kinds are written as a transform. Its values have extent 16, one matrix of
            // doubles per sample.
            added.schema =
                added.top.Add(kXformCompound, PropertyType::Compound, Pod::Boolean, 1, {{"schema", kAbcXformSchema}});
            added.inherits = added.schema->Add(".inherits", PropertyType::Scalar, Pod::Boolean, 1);
            added.operations = added.schema->Add(".ops", PropertyType::Scalar, Pod::Uint8, 1);
            added.values = added.schema->Add(".vals", PropertyType::Scalar, Pod::Float64, 16);
        }
        return id;
    }

    WrittenObject* Find(AbcObjectId object)
    {
        // Leaves out the top, so it can be given neither samples nor a visibility. GetName and
        // GetFullName accept it.
        return object > kAbcTopObject && static_cast<size_t>(object) < objects.size() ? &objects[object] : nullptr;
    }
};

AbcArchiveWriter::AbcArchiveWriter() : impl(std::make_unique<Impl>()) {}

AbcArchiveWriter::~AbcArchiveWriter() = default;

bool AbcArchiveWriter::Open(const QString& path, const AbcArchiveInfo& info)
{
    // Starts from nothing: objects, samplings and errors of an earlier archive are gone, and ids
    // from it must not be used again.
    impl = std::make_unique<Impl>();
    impl->info = info;
    // The C locale keeps the names of days and months in English on every system.
    if (impl->info.dateWritten.isEmpty())
        impl->info.dateWritten =
            QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("ddd MMM d HH:mm:ss yyyy"));
    WrittenObject top;
    top.name = QStringLiteral("ABC");
    top.fullName = QStringLiteral("/");
    top.kind = AbcObjectKind::Xform; // holds children like a transform
    // Must be the first object, so that it has the index kAbcTopObject.
    impl->objects.push_back(std::move(top));
    if (!impl->file.Open(path)) {
        impl->Fail(impl->file.GetError());
        return false;
    }
    impl->open = true;
    return true;
}

bool AbcArchiveWriter::IsGood() const
{
    return impl->IsGood();
}

QString AbcArchiveWriter::GetError() const
{
    // An error of the file may not have passed through Fail yet, so the file is asked when there
    // is no message here.
    return impl->error.isEmpty() ? impl->file.GetError() : impl->error;
}

uint32_t AbcArchiveWriter::AddTimeSampling(const AbcTimeSampling& sampling)
{
    // Normalized in a copy, so that samplings which mean the same compare equal in the search
    // below.
    AbcTimeSampling clean = sampling;
    bool valid = std::all_of(clean.times.begin(), clean.times.end(), [](double t) { return std::isfinite(t); });
    if (clean.kind != AbcTimeSampling::Kind::Acyclic) {
        valid = valid && std::isfinite(clean.timePerCycle) && clean.timePerCycle > 0.0 && !clean.times.empty();
        // A uniform sampling is its start and its step; further times are dropped. Times 0, 1, 2
        // with step 1 are kept as 0 alone.
        if (clean.kind == AbcTimeSampling::Kind::Uniform)
            clean.times.resize(std::min<size_t>(clean.times.size(), 1));
    } else {
        // The step has no meaning here, and a fixed value keeps it from making two equal lists of
        // times differ.
        clean.timePerCycle = 1.0;
        valid = valid && std::is_sorted(clean.times.begin(), clean.times.end());
    }
    if (!valid) {
        qCWarning(lcModel) << "A time sampling without a positive step or ascending times takes the default";
        // Not an error of the archive: the caller gets the index of the default sampling and can
        // go on writing.
        return 0;
    }
    // Reuses an equal entry, so adding the same sampling for many objects gives the same index.
    for (size_t i = 0; i < impl->samplings.size(); ++i)
        if (impl->samplings[i] == clean)
            return static_cast<uint32_t>(i);
    impl->samplings.push_back(std::move(clean));
    return static_cast<uint32_t>(impl->samplings.size() - 1);
}

AbcObjectId AbcArchiveWriter::AddXform(AbcObjectId parent, const QString& name, uint32_t timeSampling)
{
    return impl->AddObject(parent, name, timeSampling, AbcObjectKind::Xform);
}

AbcObjectId AbcArchiveWriter::AddPolyMesh(AbcObjectId parent, const QString& name, uint32_t timeSampling)
{
    return impl->AddObject(parent, name, timeSampling, AbcObjectKind::PolyMesh);
}

bool AbcArchiveWriter::SetTimeSampling(AbcObjectId object, uint32_t timeSampling)
{
    WrittenObject* found = impl->Find(object);
    if (!found || timeSampling >= impl->samplings.size())
        return false;
    // The index is used only at Close, so it may still be changed after samples were written. It
    // then applies to all of the object's properties.
    found->timeSampling = timeSampling;
    return true;
}

bool AbcArchiveWriter::SetVisibility(AbcObjectId object, AbcVisibility visibility)
{
    WrittenObject* found = impl->Find(object);
    if (!found || !impl->IsGood())
        return false;
    // Created on the first call, so an object without a set visibility has no such property and
    // reads as Deferred.
    if (!found->visible)
        found->visible = found->top.Add(kVisibleProperty, PropertyType::Scalar, Pod::Int8, 1);
    // A later call replaces the value instead of adding a sample; the earlier block is no longer
    // referred to.
    found->visible->refs.clear();
    found->visible->samples = 0;
    const int8_t value = int8_t(visibility);
    return impl->WriteScalar(*found->visible, BytesOf(&value, 1), 0);
}

bool AbcArchiveWriter::WriteXformSample(AbcObjectId xform, const AbcXformSample& sample)
{
    WrittenObject* found = impl->Find(xform);
    if (!found || found->kind != AbcObjectKind::Xform || !impl->IsGood())
        return false;
    // All properties of this sample are written for the same index; the count goes up only at the
    // end.
    const size_t index = found->samples;
    const char inherits = sample.inherits ? 1 : 0;
    if (!impl->WriteScalar(*found->inherits, QByteArray(1, inherits), index))
        return false;
    // The operation is the same for all samples, so one is enough; a reader gets it for any index.
    if (index == 0) {
        // The code of the operation sits in the upper four bits, and the lower four stay 0.
        const uint8_t operation = kMatrixOperation << 4;
        impl->WriteScalar(*found->operations, BytesOf(&operation, 1), 0);
    }
    if (!impl->WriteScalar(*found->values, BytesOf(sample.matrix.m, 16), index))
        return false;
    const AbcMatrix44d identity = AbcMatrix44d::Identity();
    // Compared exactly, number by number. The flag speaks for all samples, so it is written once,
    // as sample 0, even when the first differing matrix comes later.
    if (!found->notIdentity && !std::equal(sample.matrix.m, sample.matrix.m + 16, identity.m)) {
        // Readers take a transform without this flag for the identity.
        found->notIdentity = found->schema->Add(".isNotConstantIdentity", PropertyType::Scalar, Pod::Boolean, 1);
        impl->WriteScalar(*found->notIdentity, QByteArray(1, char(1)), 0);
    }
    ++found->samples;
    return impl->IsGood();
}

bool AbcArchiveWriter::WritePolyMeshSample(AbcObjectId mesh, const AbcPolyMeshSample& sample)
{
    WrittenObject* found = impl->Find(mesh);
    if (!found || found->kind != AbcObjectKind::PolyMesh || !impl->IsGood())
        return false;
    // Summed in 64 bits, since the counts together may exceed an int32. Two triangles and a quad
    // need 3 + 3 + 4 = 10 indices. Empty lists pass with 0 and mean that the faces stay as they
    // were.
    int64_t corners = 0;
    for (int32_t count : sample.faceCounts) {
        if (count < 0)
            return impl->Fail(QStringLiteral("A face of \"%1\" has a negative corner count").arg(found->fullName));
        corners += count;
    }
    if (corners != static_cast<int64_t>(sample.faceIndices.size()))
        return impl->Fail(
            QStringLiteral("The face counts of \"%1\" do not add up to its face indices").arg(found->fullName));

    const size_t index = found->samples;
    // The first sample decides which optional properties the mesh has and in which form, because
    // they are created only here.
    if (index == 0) {
        if (!sample.normals.empty())
            found->normals = found->schema->Add("N", PropertyType::Array, Pod::Float32, 3,
                                                {{"geoScope", ScopeText(uint8_t(sample.normalScope))},
                                                 {"interpretation", "normal"},
                                                 {"isGeomParam", "true"},
                                                 {"podExtent", "3"},
                                                 {"podName", "float32_t"}});
        if (!sample.uvs.empty()) {
            MetaData uvMetaData{{"geoScope", ScopeText(uint8_t(sample.uvScope))},
                                {"interpretation", "vector"},
                                {"isGeomParam", "true"},
                                {"podExtent", "2"},
                                {"podName", "float32_t"}};
            // Without indices "uv" is the array itself; with them it is a compound of values and
            // indices. ReadParameter tells the two apart by the property's type.
            if (sample.uvIndices.empty()) {
                found->uvValues = found->schema->Add("uv", PropertyType::Array, Pod::Float32, 2, uvMetaData);
            } else {
                WrittenProperty* uv =
                    found->schema->Add("uv", PropertyType::Compound, Pod::Boolean, 1, std::move(uvMetaData));
                found->uvValues =
                    uv->Add(".vals", PropertyType::Array, Pod::Float32, 2, {{"interpretation", "vector"}});
                found->uvIndices = uv->Add(".indices", PropertyType::Array, Pod::Uint32, 1);
            }
        }
    }

    // Lowest x, y, z and then highest x, y, z: the points (1, 2, 3) and (-1, 5, 0) give -1, 2, 0,
    // 1, 5, 3. Without positions the box stays all zero instead of infinite.
    double bounds[6] = {0, 0, 0, 0, 0, 0};
    if (!sample.positions.empty()) {
        const double inf = std::numeric_limits<double>::infinity();
        double low[3] = {inf, inf, inf}, high[3] = {-inf, -inf, -inf};
        for (const vec3& p : sample.positions) {
            const double c[3] = {p.x, p.y, p.z};
            for (int a = 0; a < 3; ++a) {
                low[a] = std::min(low[a], c[a]);
                high[a] = std::max(high[a], c[a]);
            }
        }
        for (int a = 0; a < 3; ++a) {
            bounds[a] = low[a];
            bounds[3 + a] = high[a];
        }
    }
    impl->WriteScalar(*found->bounds, BytesOf(bounds, 6), index);
    impl->WriteArray(*found->positions, Float32Bytes(sample.positions), index);
    // Empty faces after the first sample write nothing, so a mesh that only deforms keeps one
    // sample of them and HasConstantTopology answers true. If they change at sample 5, WriteArray
    // first repeats the old ones for samples 1 to 4.
    if (index == 0 || !sample.faceIndices.empty() || !sample.faceCounts.empty()) {
        impl->WriteArray(*found->faceIndices, BytesOf(sample.faceIndices.data(), sample.faceIndices.size()), index);
        impl->WriteArray(*found->faceCounts, BytesOf(sample.faceCounts.data(), sample.faceCounts.size()), index);
    }
    // A sample without normals leaves a gap, which is filled with the last ones when normals come
    // again. If none come, the reader holds the last sample by itself.
    if (found->normals && !sample.normals.empty())
        impl->WriteArray(*found->normals, Float32Bytes(sample.normals), index);
    if (found->uvValues && !sample.uvs.empty()) {
        impl->WriteArray(*found->uvValues, Float32Bytes(sample.uvs), index);
        if (found->uvIndices && !sample.uvIndices.empty())
            impl->WriteArray(*found->uvIndices, BytesOf(sample.uvIndices.data(), sample.uvIndices.size()), index);
    }
    ++found->samples;
    // Asked once for all the writes above, whose own answers are not looked at.
    return impl->IsGood();
}

size_t AbcArchiveWriter::GetSampleCount(AbcObjectId object) const
{
    const WrittenObject* found = impl->Find(object);
    return found ? found->samples : 0;
}

QString AbcArchiveWriter::GetName(AbcObjectId object) const
{
    return object >= 0 && static_cast<size_t>(object) < impl->objects.size() ? impl->objects[object].name : QString();
}

QString AbcArchiveWriter::GetFullName(AbcObjectId object) const
{
    return object >= 0 && static_cast<size_t>(object) < impl->objects.size() ? impl->objects[object].fullName
                                                                             : QString();
}

bool AbcArchiveWriter::Close()
{
    // Also false when the archive was closed before or could not be opened.
    if (!impl->IsGood())
        return false;
    OgawaArchiveWriter& file = impl->file;
    const OgawaRef fileVersion = file.WriteData(&kFileVersion, sizeof(kFileVersion));
    const OgawaRef writerVersion = file.WriteData(&kWriterVersion, sizeof(kWriterVersion));
    // Writes the whole tree, so no sample may be added after this point.
    const OgawaRef top = impl->WriteObject(impl->objects[kAbcTopObject]);

    MetaData archiveMetaData;
    if (!impl->info.applicationWriter.isEmpty())
        archiveMetaData.emplace_back(kApplicationKey, impl->info.applicationWriter);
    // Written in every case, as Open puts in the current time when the caller gives none.
    archiveMetaData.emplace_back(kDateWrittenKey, impl->info.dateWritten);
    if (!impl->info.userDescription.isEmpty())
        archiveMetaData.emplace_back(kDescriptionKey, impl->info.userDescription);
    for (const auto& entry : impl->info.metaData)
        archiveMetaData.push_back(entry);
    const OgawaRef metaData = file.WriteData(SerializeMetaData(archiveMetaData).toUtf8());
    const OgawaRef samplings = file.WriteData(impl->TimeSamplingsBlock());
    // Empty because all headers carry their metadata themselves; the entry must still be there, as
    // the reader finds the root's children by position.
    const OgawaRef indexedMetaData = kOgawaEmptyData;
    // The order is that of the reader's kRoot indices. The blocks themselves may lie anywhere in
    // the file.
    const OgawaRef root = file.WriteGroup({fileVersion, writerVersion, top, metaData, samplings, indexedMetaData});
    // Cleared before the result is known, so that after a failed Close nothing more is written
    // either.
    impl->open = false;
    // The commit comes last and only if all writes went well, since it is what names the root.
    if (!file.IsGood() || !file.Commit(root))
        return impl->Fail(file.GetError());
    return true;
}

} // namespace Quilvane
