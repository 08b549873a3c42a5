// The geometry step of the COLLADA reader: one Shape per geometry, one
// IndexedMesh per primitive element, index lists as the document gives
// them. Every index list is built and checked against its source before a
// mesh is made, so a primitive with bad data is dropped whole.

#include <algorithm>
#include <deque>
#include <limits>

#include <dae.h>
#include <dae/daeURI.h>
#include <dom/domGeometry.h>
#include <dom/domLines.h>
#include <dom/domLinestrips.h>
#include <dom/domMesh.h>
#include <dom/domPolygons.h>
#include <dom/domPolylist.h>
#include <dom/domSource.h>
#include <dom/domTriangles.h>
#include <dom/domTrifans.h>
#include <dom/domTristrips.h>
#include <dom/domVertices.h>

#include "Source/Common/MeshExchange/ColladaDocument.h"
#include "Source/Common/MeshExchange/ColladaLoader.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/IndexedMesh.h"
#include "Source/Ingredient/Mesh/Shape.h"

namespace Quilvane {

using namespace ColladaDOM141;

namespace {

// Input offsets above this are refused: the stride they give would only
// describe a broken document.
constexpr uint64_t kMaxInputOffset = 1u << 16;
// Component counts the geometry accepts.
constexpr uint32_t kPositionComponents = 3;
constexpr uint32_t kTexCoordComponents = 2;
// Colours may have this many components or three; normals and positions take three only.
constexpr uint32_t kRgbaComponents = 4;

} // namespace

// One index list and the source it addresses.
struct IndexList {
    // Position of the source in the order it was added to the shape, as kept in mapSourceIndex; -1
    // until a source is assigned.
    int source = -1;
    // The exclusive upper bound for the indices. Left at 0, it makes the range check refuse a list
    // that holds any index.
    uint32_t sourceCount = 0;
    std::vector<uint32_t> indices;
};

// Working state for one primitive. ResolveVertexInputs chooses the sources and sizes the lists,
// FillIndexLists writes them, and BuildPrimitive checks them before handing them to a mesh. The
// offset table points at lists inside this very object, so it must not be copied or moved once
// that table has entries.
struct ColladaLoader::PrimitiveBuild {
    uint32_t stride = 1;
    uint32_t indexCount = 0;
    IndexList positions;
    // Shared means the stream is addressed by the position indices, as for inputs inside the
    // vertices element. The stream's own index list is then empty, and only its source and count
    // are used.
    bool normalShared = false;
    bool hasNormals = false;
    IndexList normals;
    bool colorShared = false;
    bool hasColors = false;
    IndexList colors;
    struct TexSet {
        uint32_t set = 0;
        bool shared = false;
        IndexList list;
    };
    // A deque: the offset table keeps pointers to its lists.
    std::deque<TexSet> texSets;
    // Offset → the lists its values feed (two inputs at one offset both
    // take its values).
    std::map<uint32_t, std::vector<IndexList*>> offsets;
    // Vertex count of each run, one entry per successful FillIndexLists call: a strip element with
    // p lists of 5 and 4 vertices gives 5, 4.
    std::vector<uint32_t> lengths;
};

// Reads the sources first, then the primitives in document order, because primitives look their
// sources up in the two maps filled here. Until the end a unique_ptr holds the shape, so an early
// return frees it; null means the geometry gave nothing to draw.
Shape* ColladaLoader::CreateShape(domGeometry* geometry)
{
    Logger::Write("Start Shape Creation\n");
    if (geometry == nullptr)
        return nullptr;
    const QByteArray id = DomText(geometry->getId()).toUtf8();
    if (geometry->getSpline() != nullptr) {
        Logger::Write("Spline not supported yet (%s)\n", id.constData());
        return nullptr;
    }
    domMesh* mesh = geometry->getMesh();
    if (mesh == nullptr) {
        Logger::Write(" Unsupported Geometry type loading (%s)\n", id.constData());
        return nullptr;
    }
    // Both maps describe the sources of one geometry only. Entries left from the one before would
    // give indexes that do not belong to this shape.
    mapSourceData.clear();
    mapSourceIndex.clear();
    if (mesh->getSource_array().getCount() == 0) {
        Logger::Write("No sources\n");
        return nullptr;
    }
    auto shape = std::make_unique<Shape>();
    shape->SetName(DomText(geometry->getId()));
    // Counts only sources that could be created, so that it matches the order of the AddSource
    // calls. If the second of three fails, the first and third get 0 and 1.
    int32_t n = 0;
    for (size_t i = 0; i < mesh->getSource_array().getCount(); ++i) {
        domSource* element = mesh->getSource_array()[i];
        if (Source* source = CreateSource(element)) {
            mapSourceData[element] = source;
            mapSourceIndex[element] = n++;
            shape->AddSource(source);
        }
    }
    // The mixed child list is walked, not the typed arrays, so the meshes keep the order of the
    // document across primitive kinds. Sources were dealt with above, and vertices are reached
    // later through the VERTEX input.
    const daeElementRefArray& contents = mesh->getContents();
    for (size_t i = 0; i < contents.getCount(); ++i) {
        daeElement* child = contents[i];
        if (child == nullptr || daeSafeCast<domSource>(child) || daeSafeCast<domVertices>(child))
            continue;
        if (auto* e = daeSafeCast<domTriangles>(child)) {
            Logger::Write("Create TRIANGLES IndexedMesh\n");
            CreateTrianglesMesh(e, shape.get(), IndexedMesh::Triangles);
        } else if (auto* e = daeSafeCast<domLines>(child)) {
            Logger::Write("Create LINES IndexedMesh\n");
            CreateLinesMesh(e, shape.get(), IndexedMesh::Lines);
        } else if (auto* e = daeSafeCast<domTristrips>(child)) {
            Logger::Write("Create TRISTRIPS IndexedMesh\n");
            CreateTristripsMesh(e, shape.get(), IndexedMesh::TriangleStrip);
        } else if (auto* e = daeSafeCast<domTrifans>(child)) {
            Logger::Write("Create TRIFANS IndexedMesh\n");
            CreateTrifansMesh(e, shape.get(), IndexedMesh::TriangleFan);
        } else if (auto* e = daeSafeCast<domLinestrips>(child)) {
            Logger::Write("Create LINESTRIPS IndexedMesh\n");
            CreateLinestripsMesh(e, shape.get(), IndexedMesh::LineStrip);
        } else if (auto* e = daeSafeCast<domPolygons>(child)) {
            Logger::Write("Create POLYGONS IndexedMesh\n");
            CreatePolygonsMesh(e, shape.get(), IndexedMesh::Polygon);
        } else if (auto* e = daeSafeCast<domPolylist>(child)) {
            Logger::Write("Create POLYLIST IndexedMesh\n");
            CreatePolylistMesh(e, shape.get(), IndexedMesh::Polygon);
        } else {
            Logger::Write(" Unsupported primitive type\n");
        }
    }
    // Each primitive can be dropped on its own, so the shape may end up without a mesh. The maps
    // are emptied along with it, as their sources were made for the shape that is now discarded.
    if (shape->GetIndexedMeshes().empty()) {
        Logger::Write(" No indexedmesh in CreateShape\n");
        mapSourceData.clear();
        mapSourceIndex.clear();
        return nullptr;
    }
    Logger::Write("Finish Shape Creation\n");
    // From here the library's list keeps the shape and the unique_ptr lets go of it. The geometry
    // map lets later steps find the shape by its DOM element.
    Shape* result = shape.release();
    mapGeometryShape[geometry] = result;
    Library::GetInstance()->GetShapes().push_back(result);
    return result;
}

namespace {

// Collects pointers into the DOM, not copies, so the lists are valid only while the document stays
// open and unchanged. Each p stays a list of its own and thereby becomes a run with its own
// length.
template <class Element>
std::vector<const ColladaLoader::DomUintArray*> ValueLists(Element* element)
{
    std::vector<const ColladaLoader::DomUintArray*> lists;
    for (size_t i = 0; i < element->getP_array().getCount(); ++i) {
        if (element->getP_array()[i] != nullptr)
            lists.push_back(&element->getP_array()[i]->getValue());
    }
    return lists;
}

// For elements with at most one p. Without one the result is empty, which BuildPrimitive counts as
// zero vertices and skips.
template <class Element>
std::vector<const ColladaLoader::DomUintArray*> SingleValueList(Element* element)
{
    std::vector<const ColladaLoader::DomUintArray*> lists;
    if (element->getP() != nullptr)
        lists.push_back(&element->getP()->getValue());
    return lists;
}

} // namespace

// A null vcount tells BuildPrimitive to take each p list as one run; here that is a single run
// with the vertices of all triangles.
void ColladaLoader::CreateTrianglesMesh(domTriangles* element, Shape* shape, uint32_t type)
{
    BuildPrimitive(element, element->getMaterial(), element->getInput_array(), SingleValueList(element), nullptr, shape,
                   type);
}

void ColladaLoader::CreateLinesMesh(domLines* element, Shape* shape, uint32_t type)
{
    BuildPrimitive(element, element->getMaterial(), element->getInput_array(), SingleValueList(element), nullptr, shape,
                   type);
}

void ColladaLoader::CreateTristripsMesh(domTristrips* element, Shape* shape, uint32_t type)
{
    BuildPrimitive(element, element->getMaterial(), element->getInput_array(), ValueLists(element), nullptr, shape,
                   type);
}

void ColladaLoader::CreateTrifansMesh(domTrifans* element, Shape* shape, uint32_t type)
{
    BuildPrimitive(element, element->getMaterial(), element->getInput_array(), ValueLists(element), nullptr, shape,
                   type);
}

void ColladaLoader::CreateLinestripsMesh(domLinestrips* element, Shape* shape, uint32_t type)
{
    BuildPrimitive(element, element->getMaterial(), element->getInput_array(), ValueLists(element), nullptr, shape,
                   type);
}

void ColladaLoader::CreatePolygonsMesh(domPolygons* element, Shape* shape, uint32_t type)
{
    // Polygons with holes (ph) are not read; only the plain p siblings.
    BuildPrimitive(element, element->getMaterial(), element->getInput_array(), ValueLists(element), nullptr, shape,
                   type);
}

void ColladaLoader::CreatePolylistMesh(domPolylist* element, Shape* shape, uint32_t type)
{
    // Stands in for a missing vcount. Null would mean that the element is no polylist and its p
    // would be read as one big polygon; an empty list gives zero polygons, and the primitive is
    // skipped.
    static const DomUintArray noCounts;
    // Only as many polygons as the count attribute and the vcount list both give.
    const DomUintArray* vcount = element->getVcount() != nullptr ? &element->getVcount()->getValue() : &noCounts;
    BuildPrimitive(element, element->getMaterial(), element->getInput_array(), SingleValueList(element), vcount, shape,
                   type);
}

// Common path of all primitive kinds: work out the stride, count the vertices, resolve the inputs,
// spread the p values over the index lists, check every index, and only then create the mesh. Each
// failure logs and returns before the IndexedMesh exists.
void ColladaLoader::BuildPrimitive(daeElement* element, const char* material, const InputLocalOffsetArray& inputs,
                                   const std::vector<const DomUintArray*>& pLists, const DomUintArray* vcount,
                                   Shape* shape, uint32_t type)
{
    PrimitiveBuild build;
    uint64_t maxOffset = 0;
    for (size_t i = 0; i < inputs.getCount(); ++i) {
        if (inputs[i] != nullptr)
            maxOffset = std::max<uint64_t>(maxOffset, inputs[i]->getOffset());
    }
    // Tested while the offset is still 64 bits wide, so neither the narrowing below nor the added
    // 1 can wrap.
    if (maxOffset > kMaxInputOffset) {
        Logger::Write("Input offset %llu refused\n", static_cast<unsigned long long>(maxOffset));
        return;
    }
    // A vertex takes as many p values as the highest offset plus one. Offsets 0, 1 and 2 give 3;
    // so do 0 and 2, where the middle value is stepped over unread.
    build.stride = uint32_t(maxOffset) + 1;
    const uint64_t s = build.stride;

    uint64_t total = 0;
    for (const DomUintArray* values : pLists)
        total += values->getCount();
    // This looks at the sum over all p lists only. With stride 3, lists of 4 and 5 values pass
    // here as 9, and FillIndexLists refuses them one by one.
    if (total % s != 0) {
        Logger::Write("Inconsistent P and Offset\n");
        return;
    }
    uint64_t vertices = total / s;
    // polylist: the polygons the vcount list gives, bounded by the count
    // attribute; their vertices must lie within p.
    std::vector<uint32_t> polygonSizes;
    if (vcount != nullptr) {
        auto* polylist = daeSafeCast<domPolylist>(element);
        const uint64_t polygons = std::min<uint64_t>(polylist ? polylist->getCount() : 0, vcount->getCount());
        if (polylist != nullptr && polylist->getCount() > vcount->getCount())
            Logger::Write("Polylist count %llu cut to the %zu vcount values\n",
                          static_cast<unsigned long long>(polylist->getCount()), vcount->getCount());
        uint64_t used = 0;
        for (uint64_t k = 0; k < polygons; ++k) {
            const uint64_t size = (*vcount)[k];
            // The loop keeps used at or below vertices, so the subtraction cannot wrap, while
            // adding a huge size to used could. With 7 vertices, sizes 4 and 3 fit; with 4 and 4
            // the second exceeds the 3 left and the primitive is dropped.
            if (size > vertices - used) {
                Logger::Write("Polylist vcount exceeds its p values\n");
                return;
            }
            used += size;
            polygonSizes.push_back(uint32_t(size));
        }
        if (used < vertices)
            Logger::Write("Polylist p values past its polygons ignored\n");
        // From here on only vertices that belong to a polygon count; values left over at the end
        // of p get no index.
        vertices = used;
    }
    // Past this point at least one p value exists, so the pLists.front() of the polylist branch
    // below has a list to return.
    if (vertices == 0) {
        Logger::Write("Empty primitive skipped\n");
        return;
    }
    if (vertices > std::numeric_limits<uint32_t>::max()) {
        Logger::Write("Primitive too large\n");
        return;
    }
    // Has to be set before ResolveVertexInputs, which sizes each index list by it.
    build.indexCount = uint32_t(vertices);

    if (!ResolveVertexInputs(inputs, shape, build)) {
        Logger::Write("Error in resolving input\n");
        return;
    }

    bool filled = true;
    // A polylist is cut into one run per polygon. Two positions move along: first counts p values,
    // firstVertex counts vertices. With stride 2 and sizes 4 and 3 the runs start at values 0 and
    // 8 and at vertices 0 and 4.
    if (vcount != nullptr) {
        size_t first = 0;
        uint32_t firstVertex = 0;
        for (uint32_t size : polygonSizes) {
            const size_t count = size_t(size) * size_t(s);
            filled = filled && FillIndexLists(build, *pLists.front(), first, count, firstVertex);
            first += count;
            firstVertex += size;
        }
    } else {
        // Otherwise each p list is a run, placed right behind the one before it in the index
        // lists. After a failure the && keeps further lists from being filled.
        uint32_t firstVertex = 0;
        for (const DomUintArray* values : pLists) {
            filled = filled && FillIndexLists(build, *values, 0, values->getCount(), firstVertex);
            firstVertex += uint32_t(values->getCount() / s);
        }
    }
    if (!filled) {
        Logger::Write("Error in resolving P\n");
        return;
    }

    // Every index must name an element of its source.
    auto inRange = [](const IndexList& list) {
        return std::all_of(list.indices.begin(), list.indices.end(),
                           [&](uint32_t index) { return index < list.sourceCount; });
    };
    // Shared streams are left out here because their own lists are empty and would pass without
    // saying anything; they are tested below with the position indices.
    bool valid = inRange(build.positions) && (!build.hasNormals || build.normalShared || inRange(build.normals)) &&
                 (!build.hasColors || build.colorShared || inRange(build.colors));
    for (const auto& set : build.texSets)
        valid = valid && (set.shared || inRange(set.list));
    // A shared stream may be shorter than the positions. With 8 positions and 6 normals, index 7
    // is good for the position but past the end of the normals, and the primitive is dropped.
    if (build.normalShared)
        valid = valid && inRange(IndexList{build.normals.source, build.normals.sourceCount, build.positions.indices});
    if (build.colorShared)
        valid = valid && inRange(IndexList{build.colors.source, build.colors.sourceCount, build.positions.indices});
    for (const auto& set : build.texSets) {
        if (set.shared)
            valid = valid && inRange(IndexList{set.list.source, set.list.sourceCount, build.positions.indices});
    }
    if (!valid) {
        Logger::Write("Index past the end of its source; primitive dropped\n");
        return;
    }

    // The material name set on the mesh is what BindMaterial later compares with the symbol of an
    // instance_material. A primitive without a material attribute keeps the mesh's initial name.
    auto* mesh = new IndexedMesh(shape, type);
    if (material != nullptr)
        mesh->SetName(material);
    mesh->SetIndexCount(build.indexCount);
    mesh->SetPositionIndices(build.positions.source, build.positions.indices);
    // The shared flag is asked first, since hasNormals is set in both cases; the other way round,
    // an empty list would be handed over. Colours follow the same pattern.
    if (build.normalShared)
        mesh->ShareNormalIndices(build.normals.source);
    else if (build.hasNormals)
        mesh->SetNormalIndices(build.normals.source, build.normals.indices);
    if (build.colorShared)
        mesh->ShareColorIndices(build.colors.source);
    else if (build.hasColors)
        mesh->SetColorIndices(build.colors.source, build.colors.indices.data());
    for (const auto& set : build.texSets) {
        if (set.shared)
            mesh->AddTexCoordSetSharingPositions(set.list.source, set.set);
        else
            mesh->AddTexCoordSet(set.list.source, set.set, set.list.indices.data());
    }
    // Moves the lengths out of the working state, which is not read again after this.
    mesh->SetPolygonLengths(std::move(build.lengths));
    shape->AddIndexedMesh(mesh);
}

// Picks the source of each stream, sizes its index list and enters the list under its p offset.
// The first usable primitive also fixes the shape's position, normal and colour streams; later
// primitives leave those as they are. False means that the whole primitive must be dropped.
bool ColladaLoader::ResolveVertexInputs(const InputLocalOffsetArray& inputs, Shape* shape, PrimitiveBuild& build)
{
    const float lengthFactor = GetLengthFactor();
    auto sourceOf = [&](daeElement* element) -> Source* {
        auto it = mapSourceData.find(element);
        return it != mapSourceData.end() ? it->second : nullptr;
    };
    // A miss gives 0, which is also a real index. Callers therefore make sure that sourceOf finds
    // the element before they use this number.
    auto indexOf = [&](daeElement* element) {
        auto it = mapSourceIndex.find(element);
        return it != mapSourceIndex.end() ? it->second : 0;
    };
    // Gives the list its full length at once, because FillIndexLists writes by position and never
    // grows it. For shared streams the indices are cleared again afterwards, while source and
    // count stay for the range check.
    auto listOn = [&](IndexList& list, daeElement* element) {
        list.source = indexOf(element);
        const Source* source = sourceOf(element);
        list.sourceCount = source ? source->GetCount() : 0;
        list.indices.assign(build.indexCount, 0u);
    };
    // Texture coordinates must not name a stream the shape uses otherwise:
    // making a list of them turns the stream into two components.
    auto usedOtherwise = [&](int index) {
        return index == shape->GetPositionSource() || index == shape->GetNormalSource() ||
               index == shape->GetColorSource();
    };

    // A list is only made on a stream of the component count its kind
    // needs, also once the shape has its stream of that kind.
    auto normalStream = [](const Source* source) { return source != nullptr && source->GetComponentCount() == 3; };
    auto colorStream = [](const Source* source) {
        return source != nullptr &&
               (source->GetComponentCount() == 3 || source->GetComponentCount() == kRgbaComponents);
    };

    daeElement* found = nullptr;
    domInputLocalOffset* vertexInput = nullptr;
    // The VERTEX input has to lead to a vertices element; a reference to anything else becomes
    // null through the cast and ends the primitive.
    auto* vertices =
        FindInputSource(inputs, "VERTEX", 0, found, vertexInput) ? daeSafeCast<domVertices>(found) : nullptr;
    if (vertices == nullptr) {
        Logger::Write("Could not get vertices");
        return false;
    }
    const InputLocalArray& vertexInputs = vertices->getInput_array();
    daeElement* positions = nullptr;
    domInputLocal* local = nullptr;
    if (!FindInputSource(vertexInputs, "POSITION", 0, positions, local)) {
        Logger::Write("No POSITION Input in Vertices Element\n");
        return false;
    }
    Source* positionSource = sourceOf(positions);
    // Also for later primitives: a position list needs a usable source.
    if (positionSource == nullptr || positionSource->GetComponentCount() != kPositionComponents) {
        Logger::Write(" Unsupported Position vector size\n");
        return false;
    }
    // A negative stream means none has been set yet. The scaling to the length unit sits inside
    // this test so that it happens once per shape; done for each primitive, it would multiply the
    // positions again and again.
    if (shape->GetPositionSource() < 0) {
        shape->SetPositionSource(indexOf(positions));
        shape->Scale(lengthFactor);
    }
    listOn(build.positions, positions);
    // The vertices element has no offset of its own: the position indices come from the offset of
    // the VERTEX input that names it.
    build.offsets[uint32_t(vertexInput->getOffset())].push_back(&build.positions);

    daeElement* element = nullptr;
    // Inputs inside the vertices element describe the same vertex as the position and have no
    // index in p, so normals, colours and texture coordinates found here are marked as shared.
    if (FindInputSource(vertexInputs, "NORMAL", 0, element, local)) {
        Source* source = sourceOf(element);
        if (shape->GetNormalSource() < 0) {
            if (source == nullptr || source->GetComponentCount() != 3) {
                Logger::Write(" Unsupported Normal vector size\n");
                return false;
            }
            shape->SetNormalSource(indexOf(element));
        } else {
            Logger::Write("Duplicate NORMAL Inputs\n");
        }
        // An unusable source gets this far only if the shape already has a normal stream. The
        // primitive is then kept without these normals, while the first one to name such a source
        // was refused above.
        if (!normalStream(source)) {
            Logger::Write("Normals without a stream of three components left out\n");
        } else {
            build.normalShared = build.hasNormals = true;
            listOn(build.normals, element);
            build.normals.indices.clear();
        }
    }
    if (FindInputSource(vertexInputs, "COLOR", 0, element, local)) {
        Source* source = sourceOf(element);
        if (shape->GetColorSource() < 0) {
            if (source == nullptr ||
                (source->GetComponentCount() != 3 && source->GetComponentCount() != kRgbaComponents)) {
                Logger::Write(" Unsupported Color vector size\n");
                return false;
            }
            shape->SetColorSource(indexOf(element));
        } else {
            Logger::Write("Duplicate COLOR Inputs\n");
        }
        if (!colorStream(source)) {
            Logger::Write("Colours without a stream of three or four components left out\n");
        } else {
            build.colorShared = build.hasColors = true;
            listOn(build.colors, element);
            build.colors.indices.clear();
        }
    }
    if (FindInputSource(vertexInputs, "TEXCOORD", 0, element, local)) {
        Source* source = sourceOf(element);
        // A component count other than two is only logged. What keeps the set out is a missing
        // source, or one that already serves as position, normal or colour stream.
        if (source == nullptr || source->GetComponentCount() != kTexCoordComponents)
            Logger::Write(" Unsupported TexCoord vector size\n");
        if (source == nullptr || usedOtherwise(indexOf(element))) {
            Logger::Write("Texture coordinates without a stream of their own left out\n");
        } else {
            PrimitiveBuild::TexSet& set = build.texSets.emplace_back();
            set.shared = true;
            listOn(set.list, element);
            set.list.indices.clear();
        }
    }

    domInputLocalOffset* input = nullptr;
    // Normals with an index of their own replace those taken from the vertices element: the shared
    // flag is cleared and the list is set up anew on this source. Colours below do the same.
    if (FindInputSource(inputs, "NORMAL", 0, element, input)) {
        Source* source = sourceOf(element);
        if (shape->GetNormalSource() < 0) {
            if (source == nullptr || source->GetComponentCount() != 3) {
                Logger::Write(" Unsupported Normal vector size\n");
                return false;
            }
            shape->SetNormalSource(indexOf(element));
        }
        const uint32_t offset = uint32_t(input->getOffset());
        // Only a warning. An offset can feed several lists, as the table keeps a vector for each,
        // so reading goes on.
        if (build.hasNormals || build.offsets.count(offset) != 0)
            Logger::Write("NormalIndex Conflict . Maybe wrong DAE document!!\n");
        if (!normalStream(source)) {
            Logger::Write("Normals without a stream of three components left out\n");
        } else {
            build.hasNormals = true;
            build.normalShared = false;
            listOn(build.normals, element);
            build.offsets[offset].push_back(&build.normals);
        }
    }
    if (FindInputSource(inputs, "COLOR", 0, element, input)) {
        Source* source = sourceOf(element);
        if (shape->GetColorSource() < 0) {
            if (source == nullptr ||
                (source->GetComponentCount() != 3 && source->GetComponentCount() != kRgbaComponents)) {
                Logger::Write(" Unsupported Color vector size\n");
                return false;
            }
            shape->SetColorSource(indexOf(element));
        }
        const uint32_t offset = uint32_t(input->getOffset());
        if (build.hasColors || build.offsets.count(offset) != 0)
            Logger::Write("ColorIndex Conflict. Maybe wrong DAE document!!\n");
        if (!colorStream(source)) {
            Logger::Write("Colours without a stream of three or four components left out\n");
        } else {
            build.hasColors = true;
            build.colorShared = false;
            listOn(build.colors, element);
            build.offsets[offset].push_back(&build.colors);
        }
    }
    // Asks for one TEXCOORD input after another until none is found; a set that is left out still
    // advances k. Running last, the loop can compare with the normal and colour streams that the
    // inputs above may just have set.
    for (int k = 0; FindInputSource(inputs, "TEXCOORD", k, element, input); ++k) {
        Source* source = sourceOf(element);
        if (source == nullptr || source->GetComponentCount() != kTexCoordComponents)
            Logger::Write(" Unsupported TexCoord vector size\n");
        if (source == nullptr || usedOtherwise(indexOf(element))) {
            Logger::Write("Texture coordinates without a stream of their own left out\n");
            continue;
        }
        PrimitiveBuild::TexSet& set = build.texSets.emplace_back();
        set.set = uint32_t(input->getSet());
        listOn(set.list, element);
        // The pointer goes to the entry just added to the deque, whose elements stay in place when
        // further sets are appended at the end.
        build.offsets[uint32_t(input->getOffset())].push_back(&set.list);
    }
    return true;
}

// Deals one run of interleaved p values out to the index lists. The run starts at value first and
// holds count values; its vertices land in the lists from firstVertex on. A refused run writes
// nothing and adds no length.
bool ColladaLoader::FillIndexLists(PrimitiveBuild& build, const DomUintArray& values, size_t first, size_t count,
                                   uint32_t firstVertex)
{
    const size_t s = build.stride;
    // The test of first comes before the subtraction, which would wrap for a start past the end of
    // the values.
    if (count % s != 0 || first > values.getCount() || count > values.getCount() - first) {
        Logger::Write("Inconsistent P element size with offset\n");
        return false;
    }
    const size_t n = count / s;
    // The lists hold exactly indexCount entries, so a run reaching beyond that would write past
    // their end.
    if (size_t(firstVertex) + n > build.indexCount) {
        Logger::Write("Inconsistent P element size with offset\n");
        return false;
    }
    // With stride 2 and the values 4 0 5 1 6 2, offset 0 yields 4 5 6 and offset 1 yields 0 1 2.
    // Each offset is smaller than the stride, so the last read stays inside the run checked above.
    for (auto& [offset, lists] : build.offsets) {
        for (IndexList* list : lists) {
            for (size_t i = 0; i < n; ++i)
                list->indices[firstVertex + i] = uint32_t(values[first + offset + i * s]);
        }
    }
    // An empty p list among others passes the checks and adds a length of 0, which keeps the
    // lengths in step with the lists.
    build.lengths.push_back(uint32_t(n));
    return true;
}

} // namespace Quilvane
