/*
 * Turns an archive of nested groups and data blocks into trees of objects and properties, then
 * decodes samples from the file on demand. Open reads the root's blocks first, since property
 * headers index the time samplings and the shared metadata, and then walks the objects depth
 * first. A query finds an object by its index, takes the schema compound of its kind and the
 * property that times it, and turns a selector into a sample index. ReadValues is the one place
 * where sample blocks are fetched and checked. Impl holds all state, and each Open replaces it.
 */
#include "SceneExchange/AbcArchiveReader.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "SceneExchange/AbcLayout.h"
#include "SceneExchange/OgawaArchiveReader.h"

namespace Quilvane {

using namespace AbcLayout;

namespace {

// The getters return references, so their answers for an unknown object need objects that outlive
// the call.
const AbcObjectHeader kNoHeader;
const std::vector<AbcObjectId> kNoChildren;
const AbcTimeSampling kDefaultSampling;

// Deeper nesting than this is taken for a damaged (or looping) tree.
constexpr int kMaxObjectDepth = 256;
// Counted from 0 at an object's top compound, so 33 levels of compounds pass and the next is
// refused.
constexpr int kMaxPropertyDepth = 32;
// Bounds the whole archive, not one object: propertyCount runs on across all compounds until the
// next Open.
constexpr size_t kMaxProperties = size_t(1) << 20;
constexpr size_t kMaxTimeSamplings = size_t(1) << 16;

// Reads little-endian fields from a block; a read past the end sets ok
// false and answers 0.
struct Cursor {
    // Held by reference, so the block must outlive the cursor.
    const QByteArray& bytes;
    qsizetype at = 0;
    // Stays false once a read has failed, because Has then refuses every later one. Callers can
    // make a run of reads and test it once at the end.
    bool ok = true;

    // Compares with what is left instead of adding count to the position, so a huge count cannot
    // overflow the sum.
    bool Has(qsizetype count) const { return ok && count >= 0 && count <= bytes.size() - at; }
    // Looks at the position alone. A failed read does not advance, so a loop on AtEnd must also
    // test ok or it would not end.
    bool AtEnd() const { return at >= bytes.size(); }

    uint64_t Unsigned(int width)
    {
        if (!Has(width)) {
            ok = false;
            return 0;
        }
        // Starts at the highest byte and shifts down: the bytes 34 12 read with width 2 give 0x12
        // first and then 0x1234.
        uint64_t value = 0;
        for (int i = width - 1; i >= 0; --i)
            value = (value << 8) | uchar(bytes[at + i]);
        at += width;
        return value;
    }
    uint32_t Uint32() { return static_cast<uint32_t>(Unsigned(4)); }
    // Width of a field by the header's size hint: 0 is one byte, 1 is two, anything else four.
    // AppendSized in the writer is the counterpart.
    uint32_t Sized(uint32_t sizeHint)
    {
        return static_cast<uint32_t>(Unsigned(sizeHint == 0 ? 1 : sizeHint == 1 ? 2 : 4));
    }
    double Float64()
    {
        // The bits are put together as an integer and copied into the double, since a cast would
        // convert the number instead of keeping its bits.
        const uint64_t raw = Unsigned(8);
        double value;
        std::memcpy(&value, &raw, sizeof(value));
        return value;
    }
    QByteArray Bytes(uint64_t count)
    {
        // Compared as unsigned before the narrowing cast, so a count beyond qsizetype cannot turn
        // negative. An empty result also stands for a count of 0; only ok tells a failure apart.
        if (count > static_cast<uint64_t>(bytes.size()) || !Has(static_cast<qsizetype>(count))) {
            ok = false;
            return {};
        }
        const QByteArray part = bytes.mid(at, static_cast<qsizetype>(count));
        at += static_cast<qsizetype>(count);
        return part;
    }
};

// One property's header and, for a compound, its children. A compound leaves the fields from pod
// to timeSampling at their defaults, because its header does not carry them.
struct ReadProperty {
    QString name;
    PropertyType type = PropertyType::Compound;
    uint8_t pod = 0;
    uint32_t extent = 1;
    uint32_t samples = 0;
    // The range of samples in which the value changes. Both bounds at 0 mark one value shared by
    // all samples, which HasConstantTopology relies on.
    uint32_t firstChanged = 0;
    uint32_t lastChanged = 0;
    uint32_t timeSampling = 0;
    MetaData metaData;
    // The group of the sample blocks, or a compound's own group. Only the reference is kept, so
    // opening an archive loads no sample values.
    OgawaRef group = kOgawaEmptyGroup;
    std::vector<ReadProperty> children;

    bool IsCompound() const { return type == PropertyType::Compound; }
    bool IsArray() const { return type == PropertyType::Array || type == PropertyType::ScalarLikeArray; }

    // The first match wins if a name occurs twice. The pointer leads into children and holds as
    // long as that vector is not changed, which is the case once Open is done.
    const ReadProperty* Find(const char* childName) const
    {
        for (const ReadProperty& child : children)
            if (child.name == QLatin1String(childName))
                return &child;
        return nullptr;
    }
};

// Objects name each other by index into Impl::objects, not by pointer, because that vector grows
// and moves them while the tree is read.
struct ReadObject {
    AbcObjectHeader header;
    AbcObjectId parent = kAbcNoObject;
    std::vector<AbcObjectId> children;
    // Stays a compound without children when the object has no property group, so lookups in it
    // simply find nothing.
    ReadProperty top;
};

} // namespace

struct AbcArchiveReader::Impl {
    OgawaArchiveReader file;
    bool open = false;
    QString error;
    AbcArchiveInfo info;
    // Begins with the default sampling so that index 0 exists even when the archive's block is
    // empty.
    std::vector<AbcTimeSampling> samplings{AbcTimeSampling()};
    // Entry 0 is the empty text; the archive's own entries follow from index 1.
    std::vector<QString> indexedMetaData{QString()};
    std::vector<ReadObject> objects;
    size_t propertyCount = 0;

    // Keeps the first reason, which is the innermost one: when a nested compound fails, the
    // callers' more general messages on the way out do not replace it. Returns false so that it
    // can be the return statement.
    bool Damaged(const QString& why)
    {
        if (error.isEmpty())
            error = why;
        return false;
    }

    bool ReadBlock(OgawaRef ref, QByteArray& bytes, int64_t maxSize = OgawaArchiveReader::kMaxDataSize) const
    {
        // The kind of reference is tested first, so a group in the place of a block counts as a
        // failed read.
        return IsOgawaData(ref) && file.ReadData(ref, bytes, maxSize);
    }

    bool MetaDataAt(uint32_t index, Cursor& cursor, uint32_t sizeHint, bool sized, QString& text)
    {
        // The text follows in the header itself. Property headers give its length in the hinted
        // width (sized), object headers in four bytes.
        if (index == kInlineMetaData) {
            const uint32_t length = sized ? cursor.Sized(sizeHint) : cursor.Uint32();
            text = QString::fromUtf8(cursor.Bytes(length));
            return cursor.ok;
        }
        // Sets no error of its own; the callers know which header they were reading and report it.
        if (index >= indexedMetaData.size())
            return false;
        text = indexedMetaData[index];
        return true;
    }

    bool ReadTimeSamplings(const QByteArray& bytes)
    {
        Cursor cursor{bytes};
        // Gathered apart, so a block that fails halfway leaves the samplings as they were.
        std::vector<AbcTimeSampling> read;
        while (!cursor.AtEnd()) {
            if (read.size() >= kMaxTimeSamplings)
                return Damaged(QStringLiteral("too many time samplings"));
            cursor.Uint32(); // the largest sample count, known from the properties
            const double perCycle = cursor.Float64();
            const uint32_t count = cursor.Uint32();
            // All times must fit in the block before the vector is sized. Otherwise a damaged
            // count near 2^32 would ask for some 32 GB.
            if (!cursor.ok || !cursor.Has(qsizetype(count) * 8))
                return Damaged(QStringLiteral("a time sampling leaves its block"));
            AbcTimeSampling sampling;
            sampling.times.resize(count);
            for (double& time : sampling.times) {
                time = cursor.Float64();
                if (!std::isfinite(time))
                    return Damaged(QStringLiteral("a sample time is not a number"));
            }
            // Compared exactly, since the value is a marker and not a measured step. It goes first
            // because the checks of a real step do not apply to it.
            if (perCycle == kAcyclicTimePerCycle) {
                sampling.kind = AbcTimeSampling::Kind::Acyclic;
                // Equal neighbouring times pass; only a step back is refused.
                if (!std::is_sorted(sampling.times.begin(), sampling.times.end()))
                    return Damaged(QStringLiteral("sample times go back"));
            } else {
                // A repeating sampling needs a positive step and at least one time to count from.
                if (!std::isfinite(perCycle) || perCycle <= 0.0 || count == 0)
                    return Damaged(QStringLiteral("a time sampling has no step"));
                // The kind is not stored, the number of times tells it: one start time is uniform,
                // several times within a cycle are cyclic. A cyclic sampling written with a single
                // time therefore comes back as uniform.
                sampling.kind = count == 1 ? AbcTimeSampling::Kind::Uniform : AbcTimeSampling::Kind::Cyclic;
                sampling.timePerCycle = perCycle;
            }
            read.push_back(std::move(sampling));
        }
        // An empty block keeps the default, so samplings has at least one entry and front() is
        // valid.
        if (!read.empty())
            samplings = std::move(read);
        return true;
    }

    bool ReadIndexedMetaData(const QByteArray& bytes)
    {
        Cursor cursor{bytes};
        while (!cursor.AtEnd()) {
            // One byte of length, then the text, repeated to the end of the block.
            const uint32_t length = static_cast<uint32_t>(cursor.Unsigned(1));
            const QByteArray text = cursor.Bytes(length);
            // The index kInlineMetaData means text in the header, so the table must not grow far
            // enough to use it as an entry.
            if (!cursor.ok || indexedMetaData.size() >= kInlineMetaData)
                return Damaged(QStringLiteral("the shared metadata leaves its block"));
            indexedMetaData.push_back(QString::fromUtf8(text));
        }
        return true;
    }

    // Fills compound from its group. The last child is the block of headers, the others are the
    // properties in the same order, so header 0 describes child 0. Needs the samplings and the
    // shared metadata to be read already, and recurses for nested compounds.
    bool ReadCompound(OgawaRef group, ReadProperty& compound, int depth)
    {
        if (depth > kMaxPropertyDepth)
            return Damaged(QStringLiteral("properties nest too deep"));
        std::vector<OgawaRef> children;
        if (!file.ReadGroup(group, children))
            return Damaged(QStringLiteral("a property group lies outside the file"));
        // A group without children is a compound without properties, not an error.
        if (children.empty())
            return true;
        QByteArray headers;
        if (!ReadBlock(children.back(), headers))
            return Damaged(QStringLiteral("property headers lie outside the file"));
        Cursor cursor{headers};
        const size_t propertyGroups = children.size() - 1;
        while (!cursor.AtEnd()) {
            // Each header needs a group of its own. The test comes before the header is parsed, so
            // the index into children below stays under the header block.
            if (compound.children.size() >= propertyGroups || ++propertyCount > kMaxProperties)
                return Damaged(QStringLiteral("more property headers than properties"));
            ReadProperty property;
            const uint32_t word = cursor.Uint32();
            // One width serves all the variable fields of a header. Values above 2 name no width.
            const uint32_t sizeHint = (word & kSizeHintMask) >> kSizeHintShift;
            if (sizeHint > 2)
                return Damaged(QStringLiteral("a property header has an unknown width"));
            property.type = PropertyType(word & kTypeMask);
            if (!property.IsCompound()) {
                property.pod = uint8_t((word & kPodMask) >> kPodShift);
                property.extent = (word & kExtentMask) >> kExtentShift;
                // The fields follow one another without tags: samples, changes, sampling, name,
                // metadata. An optional one is present only if its bit is set, so reading one too
                // many or too few would shift all the rest.
                property.samples = cursor.Sized(sizeHint);
                if (word & kHasFirstLastBit) {
                    property.firstChanged = cursor.Sized(sizeHint);
                    property.lastChanged = cursor.Sized(sizeHint);
                } else if (word & kConstantBit) {
                    // A constant property has one value for all samples, however many it counts.
                    property.firstChanged = property.lastChanged = 0;
                } else {
                    // Without either bit each sample after the first is a change: 5 samples give 1
                    // to 4. One sample gives 1 and 0, a range with nothing in it.
                    property.firstChanged = 1;
                    property.lastChanged = property.samples == 0 ? 0 : property.samples - 1;
                }
                if (word & kHasTimeSamplingBit)
                    property.timeSampling = cursor.Sized(sizeHint);
            }
            // The inner call takes the length and the outer one the bytes after it.
            property.name = QString::fromUtf8(cursor.Bytes(cursor.Sized(sizeHint)));
            QString metaText;
            const uint32_t metaIndex = (word & kMetaDataIndexMask) >> kMetaDataIndexShift;
            // One test of ok covers all reads of this header. It is needed beside the result
            // because a shared index answers true without touching the cursor.
            if (!MetaDataAt(metaIndex, cursor, sizeHint, true, metaText) || !cursor.ok)
                return Damaged(QStringLiteral("a property header leaves its block"));
            property.metaData = ParseMetaData(metaText);
            // The + 1 lets the empty range of a single sample through: 1 > 0 + 1 is false. It
            // cannot overflow, since lastChanged is already known to be below samples and samples
            // to be within kMaxSamples.
            if (!property.IsCompound() &&
                (property.samples > kMaxSamples || property.timeSampling >= samplings.size() ||
                 (property.samples > 0 &&
                  (property.lastChanged >= property.samples || property.firstChanged > property.lastChanged + 1))))
                return Damaged(QStringLiteral("the samples of \"%1\" are out of bounds").arg(property.name));
            // The number of children read so far is the index of this one, so this must come
            // before the push_back below.
            property.group = children[compound.children.size()];
            if (property.IsCompound()) {
                // The recursion fills the local property, which is moved into its parent only when
                // complete.
                if (IsOgawaData(property.group) || !ReadCompound(property.group, property, depth + 1))
                    return Damaged(QStringLiteral("the compound \"%1\" is no group").arg(property.name));
            } else if (IsOgawaData(property.group)) {
                return Damaged(QStringLiteral("the property \"%1\" is no group").arg(property.name));
            }
            compound.children.push_back(std::move(property));
        }
        return true;
    }

    // Reads the object id from its group: first its property compound, then one group per child
    // object, last the block of child headers. Objects are added depth first, so a parent has a
    // lower id than its children.
    bool ReadObjectGroup(OgawaRef group, AbcObjectId id, int depth)
    {
        if (depth > kMaxObjectDepth)
            return Damaged(QStringLiteral("objects nest too deep"));
        std::vector<OgawaRef> children;
        // The 2 stands for the property group and the header block beside the child objects.
        if (!file.ReadGroup(group, children, kMaxObjects + 2))
            return Damaged(QStringLiteral("an object group lies outside the file"));
        if (children.empty())
            return true;
        // Data in the first place means that the object has no properties.
        if (!IsOgawaData(children.front())) {
            ReadProperty top;
            if (!ReadCompound(children.front(), top, 0))
                return false;
            objects[id].top = std::move(top);
        }
        // Without a header block at the end the object has no named children and is a leaf.
        if (children.size() < 2 || !IsOgawaData(children.back()))
            return true;
        QByteArray headers;
        if (!ReadBlock(children.back(), headers) || headers.size() < qsizetype(kObjectHashesSize))
            return Damaged(QStringLiteral("object headers lie outside the file"));
        // The hashes at the end are no headers; left in, the loop would parse them as names.
        headers.chop(kObjectHashesSize);
        Cursor cursor{headers};
        std::vector<AbcObjectHeader> childHeaders;
        while (!cursor.AtEnd()) {
            AbcObjectHeader header;
            header.name = QString::fromUtf8(cursor.Bytes(cursor.Uint32()));
            QString metaText;
            if (!MetaDataAt(static_cast<uint32_t>(cursor.Unsigned(1)), cursor, 0, false, metaText) || !cursor.ok)
                return Damaged(QStringLiteral("an object header leaves its block"));
            header.metaData = ParseMetaData(metaText);
            header.kind = AbcSchemaKind(FindMetaData(header.metaData, QStringLiteral("schema")));
            // The reference into objects holds during this loop because nothing is added to
            // objects until all headers are parsed.
            const QString& parentName = objects[id].header.fullName;
            // The top's own "/" is left out so that it does not double: "a" below the top becomes
            // "/a", and "b" below that "/a/b".
            header.fullName =
                (parentName == QLatin1String("/") ? QString() : parentName) + QLatin1Char('/') + header.name;
            childHeaders.push_back(std::move(header));
        }
        // Checked before any child is added. The subtraction cannot wrap, as the group has at
        // least two children here.
        if (childHeaders.size() != children.size() - 2)
            return Damaged(QStringLiteral("the object headers do not match the objects"));
        for (size_t i = 0; i < childHeaders.size(); ++i) {
            if (objects.size() >= kMaxObjects)
                return Damaged(QStringLiteral("too many objects"));
            if (IsOgawaData(children[i + 1]))
                return Damaged(QStringLiteral("the object \"%1\" is no group").arg(childHeaders[i].name));
            // The child takes the next free index and must be in objects before the recursion,
            // which stores its properties there and reads its full name for the grandchildren.
            const AbcObjectId childId = static_cast<AbcObjectId>(objects.size());
            ReadObject child;
            child.header = std::move(childHeaders[i]);
            child.parent = id;
            objects.push_back(std::move(child));
            // Reached by index again, because the push_back may have moved all objects.
            objects[id].children.push_back(childId);
            if (!ReadObjectGroup(children[i + 1], childId, depth + 1))
                return false;
        }
        return true;
    }

    const ReadObject* Find(AbcObjectId object) const
    {
        // Negative ids are refused before the cast, which would turn them into huge indices.
        return object >= 0 && static_cast<size_t>(object) < objects.size() ? &objects[object] : nullptr;
    }

    // Null for kinds without a schema and when the compound is missing. A property of that name
    // that is no compound has no children, so the lookups in it answer null as well.
    const ReadProperty* Schema(const ReadObject& object) const
    {
        if (object.header.kind == AbcObjectKind::PolyMesh)
            return object.top.Find(kGeomCompound);
        if (object.header.kind == AbcObjectKind::Xform)
            return object.top.Find(kXformCompound);
        return nullptr;
    }

    // The property whose samples are the object's: a mesh's positions, a
    // transform's values (or, without values, its inherit flags).
    const ReadProperty* Timing(const ReadObject& object) const
    {
        const ReadProperty* schema = Schema(object);
        if (!schema)
            return nullptr;
        if (object.header.kind == AbcObjectKind::PolyMesh)
            return schema->Find("P");
        // Values without samples cannot time anything, so the inherit flags take over.
        const ReadProperty* values = schema->Find(".vals");
        return values && values->samples > 0 ? values : schema->Find(".inherits");
    }

    // The values of one sample of a scalar or array property of the kind;
    // a sample past the last gives the last.
    bool ReadValues(const ReadProperty* property, size_t sample, Pod pod, uint32_t extent, QByteArray& values) const
    {
        values.clear();
        // Pod and extent must match exactly and nothing is converted. Callers that accept two
        // types try one after the other.
        if (!property || property->IsCompound() || property->samples == 0 || property->pod != uint8_t(pod) ||
            property->extent != extent)
            return false;
        size_t stored = std::min<size_t>(sample, property->samples - 1);
        if (stored < property->firstChanged || (property->firstChanged == 0 && property->lastChanged == 0))
            stored = 0;
        else if (stored > property->lastChanged)
            stored = property->lastChanged;
        OgawaRef block;
        // An array has two blocks per sample, its values and then its dimensions, so block 3 of
        // the values is child 6. A scalar has one.
        if (!file.ReadGroupChild(property->group, property->IsArray() ? 2 * stored : stored, block) ||
            !IsOgawaData(block))
            return false;
        const int64_t size = file.GetDataSize(block);
        const size_t valueSize = PodSize(uint8_t(pod)) * extent;
        // A value size of 0 would divide by zero below.
        if (valueSize == 0 || size < 0)
            return false;
        // An empty block is an array without values, which is a valid sample; a scalar has to hold
        // a value.
        if (size == 0)
            return property->IsArray();
        // The size is judged before the block is loaded. kMaxValues counts whole values, so a
        // position of three floats is one.
        if (size < int64_t(kSampleKeySize) || size_t(size - kSampleKeySize) / valueSize > kMaxValues ||
            !file.ReadData(block, values))
            return false;
        // The key in front is not part of the values.
        values.remove(0, kSampleKeySize);
        // An array must hold whole values, a scalar exactly one: with three floats each, 24 bytes
        // are two values and 26 are refused.
        if (values.size() % valueSize != 0 || (!property->IsArray() && size_t(values.size()) != valueSize)) {
            values.clear();
            return false;
        }
        return true;
    }

    template <typename T>
    bool ReadArray(const ReadProperty* property, size_t sample, Pod pod, uint32_t extent, std::vector<T>& out) const
    {
        // T must have the size and layout of extent values of the pod, as vec3 has for three
        // Float32, because the bytes are copied as stored. A sample without values gives true and
        // an empty vector.
        QByteArray values;
        out.clear();
        if (!ReadValues(property, sample, pod, extent, values))
            return false;
        out.resize(values.size() / sizeof(T));
        if (!out.empty())
            std::memcpy(out.data(), values.constData(), out.size() * sizeof(T));
        return true;
    }

    // A parameter's values and their index per corner, from the plain or
    // the indexed form. False when the values cannot be read.
    template <typename T>
    bool ReadParameter(const ReadProperty* parameter, size_t sample, uint32_t extent, std::vector<T>& values,
                       std::vector<uint32_t>& indices, AbcGeometryScope& scope) const
    {
        values.clear();
        indices.clear();
        if (!parameter)
            return false;
        // Set before the values are read, so the scope may have changed even when the answer is
        // false; ReadPolyMeshSample puts it back.
        const uint8_t scopeValue = ScopeFromText(FindMetaData(parameter->metaData, QStringLiteral("geoScope")));
        scope = AbcGeometryScope(scopeValue);
        // The indexed form is a compound of ".vals" and ".indices", the plain form is the array
        // itself.
        const ReadProperty* valueProperty = parameter->IsCompound() ? parameter->Find(".vals") : parameter;
        if (!ReadArray(valueProperty, sample, Pod::Float32, extent, values))
            return false;
        const ReadProperty* indexProperty = parameter->IsCompound() ? parameter->Find(".indices") : nullptr;
        if (indexProperty) {
            // Signed indices are accepted too. They have the same width, so a negative one comes
            // out as a very large index: -1 becomes 4294967295.
            if (!ReadArray(indexProperty, sample, Pod::Uint32, 1, indices) &&
                !ReadArray(indexProperty, sample, Pod::Int32, 1, indices)) {
                values.clear();
                return false;
            }
            return true;
        }
        // The plain form gets the indices 0, 1, 2 and so on, so callers can treat both forms
        // alike.
        indices.resize(values.size());
        for (size_t i = 0; i < indices.size(); ++i)
            indices[i] = static_cast<uint32_t>(i);
        return true;
    }
};

AbcArchiveReader::AbcArchiveReader() : impl(std::make_unique<Impl>()) {}

AbcArchiveReader::~AbcArchiveReader() = default;

AbcOpenStatus AbcArchiveReader::Open(const QString& path)
{
    // Drops all that belonged to an earlier archive, even if the new one fails to open. References
    // handed out by the getters end here.
    impl = std::make_unique<Impl>();
    const AbcOpenStatus status = impl->file.Open(path);
    if (status != AbcOpenStatus::Opened) {
        impl->error = impl->file.GetError();
        return status;
    }
    // Turns a reason into the full message and removes the objects, so that later queries answer
    // as for unknown ones. The reason may be impl->error itself; that works because the message is
    // complete before it is assigned.
    const auto damaged = [&](const QString& why) {
        impl->error = QStringLiteral("The archive %1 is damaged: %2").arg(path, why);
        impl->objects.clear();
        impl->file.Close();
        return AbcOpenStatus::Damaged;
    };
    std::vector<OgawaRef> root;
    if (!impl->file.ReadGroup(impl->file.GetRoot(), root, 64) || root.size() < kRootChildCount)
        return damaged(QStringLiteral("its root group is incomplete"));
    QByteArray version, metaData, samplings, indexed;
    // The version must have exactly the four bytes that are copied into an int32 below. The top
    // object is the one entry that has to be a group.
    if (!impl->ReadBlock(root[kRootFileVersion], version) || version.size() != 4 ||
        !impl->ReadBlock(root[kRootMetaData], metaData) || !impl->ReadBlock(root[kRootTimeSamplings], samplings) ||
        !impl->ReadBlock(root[kRootIndexedMetaData], indexed) || IsOgawaData(root[kRootTopObject]))
        return damaged(QStringLiteral("a block of its root lies outside the file"));
    int32_t fileVersion;
    std::memcpy(&fileVersion, version.constData(), 4);
    // Lower versions than the known one are read as well; higher ones are refused.
    if (fileVersion < 0 || fileVersion > kFileVersion)
        return damaged(QStringLiteral("its version %1 is unknown").arg(fileVersion));
    impl->error.clear();
    // Has to come before the objects: each property header is checked against the number of
    // samplings and may index the shared metadata.
    if (!impl->ReadTimeSamplings(samplings) || !impl->ReadIndexedMetaData(indexed))
        return damaged(impl->error);

    const MetaData archiveMetaData = ParseMetaData(QString::fromUtf8(metaData));
    // Known keys go to their own fields and the version key is left out; the rest is kept in
    // order. The top object's header still gets all of them.
    for (const auto& [key, value] : archiveMetaData) {
        if (key == QLatin1String(kApplicationKey))
            impl->info.applicationWriter = value;
        else if (key == QLatin1String(kDescriptionKey))
            impl->info.userDescription = value;
        else if (key == QLatin1String(kDateWrittenKey))
            impl->info.dateWritten = value;
        else if (key != QLatin1String(kVersionKey))
            impl->info.metaData.emplace_back(key, value);
    }

    // Goes in first so that it has the index kAbcTopObject. ReadObjectGroup writes to that entry
    // and tests its full name "/" when it builds the children's names.
    ReadObject top;
    top.header.name = QStringLiteral("ABC");
    top.header.fullName = QStringLiteral("/");
    top.header.metaData = archiveMetaData;
    impl->objects.push_back(std::move(top));
    if (!impl->ReadObjectGroup(root[kRootTopObject], kAbcTopObject, 0))
        return damaged(impl->error);
    // Set last, so an archive that failed at any step does not count as open.
    impl->open = true;
    return AbcOpenStatus::Opened;
}

bool AbcArchiveReader::IsOpen() const
{
    return impl->open;
}

QString AbcArchiveReader::GetError() const
{
    return impl->error;
}

const AbcArchiveInfo& AbcArchiveReader::GetArchiveInfo() const
{
    return impl->info;
}

const std::vector<AbcTimeSampling>& AbcArchiveReader::GetTimeSamplings() const
{
    return impl->samplings;
}

size_t AbcArchiveReader::GetObjectCount() const
{
    return impl->objects.size();
}

const AbcObjectHeader& AbcArchiveReader::GetHeader(AbcObjectId object) const
{
    const ReadObject* found = impl->Find(object);
    return found ? found->header : kNoHeader;
}

AbcObjectId AbcArchiveReader::GetParent(AbcObjectId object) const
{
    const ReadObject* found = impl->Find(object);
    return found ? found->parent : kAbcNoObject;
}

const std::vector<AbcObjectId>& AbcArchiveReader::GetChildren(AbcObjectId object) const
{
    const ReadObject* found = impl->Find(object);
    return found ? found->children : kNoChildren;
}

size_t AbcArchiveReader::GetSampleCount(AbcObjectId object) const
{
    const ReadObject* found = impl->Find(object);
    const ReadProperty* timing = found ? impl->Timing(*found) : nullptr;
    // Also 0 when the object has the right kind but lacks the property that times it.
    return timing && !timing->IsCompound() ? timing->samples : 0;
}

const AbcTimeSampling& AbcArchiveReader::GetTimeSampling(AbcObjectId object) const
{
    const ReadObject* found = impl->Find(object);
    const ReadProperty* timing = found ? impl->Timing(*found) : nullptr;
    if (!timing || timing->timeSampling >= impl->samplings.size())
        return impl->samplings.empty() ? kDefaultSampling : impl->samplings.front();
    return impl->samplings[timing->timeSampling];
}

double AbcArchiveReader::GetSampleTime(AbcObjectId object, size_t index) const
{
    // The index is passed on as it is, not limited to the sample count.
    return GetTimeSampling(object).GetSampleTime(index);
}

size_t AbcArchiveReader::GetSampleIndex(AbcObjectId object, const AbcSampleSelector& selector) const
{
    const size_t count = GetSampleCount(object);
    // The 0 here is no valid sample, so callers must look at the count or let the read fail.
    if (count == 0)
        return 0;
    if (selector.byTime)
        return GetTimeSampling(object).GetNearestIndex(selector.time, count);
    // An index past the end takes the last sample: 12 of 10 samples gives 9.
    return std::min(selector.index, count - 1);
}

bool AbcArchiveReader::HasConstantTopology(AbcObjectId mesh) const
{
    const ReadObject* found = impl->Find(mesh);
    const ReadProperty* schema =
        found && found->header.kind == AbcObjectKind::PolyMesh ? impl->Schema(*found) : nullptr;
    if (!schema || !schema->Find("P"))
        return false;
    // Both must hold still. Either there is a single sample, or there are several with the change
    // range 0 to 0, which means that they share one value.
    for (const char* name : {".faceIndices", ".faceCounts"}) {
        const ReadProperty* property = schema->Find(name);
        if (!property || property->samples == 0)
            return false;
        if (property->samples > 1 && !(property->firstChanged == 0 && property->lastChanged == 0))
            return false;
    }
    return true;
}

bool AbcArchiveReader::ReadPolyMeshSample(AbcObjectId mesh, const AbcSampleSelector& selector,
                                          AbcPolyMeshSample& sample) const
{
    sample = AbcPolyMeshSample();
    const ReadObject* found = impl->Find(mesh);
    const ReadProperty* schema =
        found && found->header.kind == AbcObjectKind::PolyMesh ? impl->Schema(*found) : nullptr;
    if (!schema)
        return false;
    // Chosen by the positions and used for all properties. Texture coordinates with a single
    // sample still answer for index 5, because ReadValues limits the index for each property by
    // itself.
    const size_t index = GetSampleIndex(mesh, selector);
    static_assert(sizeof(vec3) == 12 && sizeof(vec2) == 8);
    if (!impl->ReadArray(schema->Find("P"), index, Pod::Float32, 3, sample.positions) ||
        !impl->ReadArray(schema->Find(".faceIndices"), index, Pod::Int32, 1, sample.faceIndices) ||
        !impl->ReadArray(schema->Find(".faceCounts"), index, Pod::Int32, 1, sample.faceCounts)) {
        // Clears what was read before the failure, so the caller gets a whole mesh or an empty
        // one.
        sample = AbcPolyMeshSample();
        return false;
    }

    std::vector<vec3> normalValues;
    std::vector<uint32_t> normalIndices;
    if (impl->ReadParameter(schema->Find("N"), index, 3, normalValues, normalIndices, sample.normalScope)) {
        // The normals are handed out one per index, so each index must have a value. A single one
        // outside drops the normals but not the mesh.
        const bool inside = std::all_of(normalIndices.begin(), normalIndices.end(),
                                        [&](uint32_t i) { return i < normalValues.size(); });
        if (inside) {
            sample.normals.reserve(normalIndices.size());
            for (uint32_t i : normalIndices)
                sample.normals.push_back(normalValues[i]);
        }
    }
    if (!impl->ReadParameter(schema->Find("uv"), index, 2, sample.uvs, sample.uvIndices, sample.uvScope)) {
        sample.uvs.clear();
        sample.uvIndices.clear();
    }
    // ReadParameter may have set a scope before it failed; without values it goes back to a fixed
    // one.
    if (sample.normals.empty())
        sample.normalScope = AbcGeometryScope::Vertex;
    if (sample.uvs.empty())
        sample.uvScope = AbcGeometryScope::FaceVarying;
    return true;
}

bool AbcArchiveReader::ReadXformSample(AbcObjectId xform, const AbcSampleSelector& selector,
                                       AbcXformSample& sample) const
{
    sample = AbcXformSample();
    const ReadObject* found = impl->Find(xform);
    const ReadProperty* schema = found && found->header.kind == AbcObjectKind::Xform ? impl->Schema(*found) : nullptr;
    if (!schema || GetSampleCount(xform) == 0)
        return false;
    const size_t index = GetSampleIndex(xform, selector);

    QByteArray inherits;
    // Optional: without a readable flag the sample keeps its default.
    if (impl->ReadValues(schema->Find(".inherits"), index, Pod::Boolean, 1, inherits) && inherits.size() == 1)
        sample.inherits = inherits[0] != 0;

    // The operations: a scalar of one code per operation, or an array.
    QByteArray operations;
    if (const ReadProperty* ops = schema->Find(".ops")) {
        // The property's own extent is passed back in, so that a scalar with any number of
        // operations is accepted.
        if (!impl->ReadValues(ops, index, Pod::Uint8, ops->extent, operations))
            return false;
    }
    // How many numbers the operations take together; a negative answer means that they cannot be
    // composed.
    const int channels = XformOperationChannels(operations);
    if (channels < 0)
        return false;
    std::vector<double> values;
    if (channels > 0) {
        const ReadProperty* vals = schema->Find(".vals");
        if (!vals)
            return false;
        QByteArray bytes;
        // Doubles are tried first and floats second. ReadValues refuses a pod that differs from
        // the stored one, so at most one of the two succeeds.
        if (impl->ReadValues(vals, index, Pod::Float64, vals->extent, bytes)) {
            values.resize(bytes.size() / 8);
            if (!values.empty())
                std::memcpy(values.data(), bytes.constData(), values.size() * 8);
        } else if (impl->ReadValues(vals, index, Pod::Float32, vals->extent, bytes)) {
            std::vector<float> floats(bytes.size() / 4);
            if (!floats.empty())
                std::memcpy(floats.data(), bytes.constData(), floats.size() * 4);
            values.assign(floats.begin(), floats.end());
        } else {
            return false;
        }
        // The numbers must match the operations exactly. The writer's single matrix operation, for
        // example, goes with 16 values.
        if (values.size() != size_t(channels))
            return false;
    }

    return ComposeXformOperations(operations, values, sample.matrix.m);
}

AbcVisibility AbcArchiveReader::ReadVisibility(AbcObjectId object, const AbcSampleSelector& selector) const
{
    const ReadObject* found = impl->Find(object);
    const ReadProperty* visible = found ? found->top.Find(kVisibleProperty) : nullptr;
    if (!visible || visible->IsCompound() || visible->samples == 0)
        return AbcVisibility::Deferred;
    // Visibility has a sampling and a sample count of its own, so GetSampleIndex, which goes by
    // the object's timing property, cannot be used here.
    const AbcTimeSampling& sampling =
        visible->timeSampling < impl->samplings.size() ? impl->samplings[visible->timeSampling] : kDefaultSampling;
    const size_t index = selector.byTime ? sampling.GetNearestIndex(selector.time, visible->samples)
                                         : std::min<size_t>(selector.index, visible->samples - 1);
    QByteArray value;
    // The writer stores an int8; a boolean is taken as well.
    if (!impl->ReadValues(visible, index, Pod::Int8, 1, value) &&
        !impl->ReadValues(visible, index, Pod::Boolean, 1, value))
        return AbcVisibility::Deferred;
    if (value.size() != 1)
        return AbcVisibility::Deferred;
    // Read as signed, so the byte 255 is -1 and, like every value other than 0 and 1, falls to
    // Deferred.
    switch (int8_t(value[0])) {
    case 0: return AbcVisibility::Hidden;
    case 1: return AbcVisibility::Visible;
    default: return AbcVisibility::Deferred;
    }
}

} // namespace Quilvane
