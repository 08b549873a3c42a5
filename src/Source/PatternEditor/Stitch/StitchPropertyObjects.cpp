// The 3D objects of a stitch: the working ones drawn per stitch, the ones
// read from the record and the default ones kept from a copied stitch.
#include "Source/Common/KqAssert.h"
#include "Source/Common/MeshExchange/ObjLoader.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"

namespace Quilvane {

namespace {

// Sets, restores and copies the plain, thick and thin shapes of a stitch, in slots 0, 1 and 2,
// with the colourway list of the main one. The working shapes are copies of the loaded or default
// ones, so an edit to a working shape leaves its original intact for a later SetStitchObj. A
// source string per slot records where the shape came from: "Loaded", "Default" or the path of an
// OBJ file.
constexpr const char* kSource = "Source/PatternEditor/StitchPropertyObjects";

std::shared_ptr<Shape> CopyOfShape(const Shape& source)
{
    auto copy = std::make_shared<Shape>();
    copy->CopyFrom(source);
    return copy;
}

std::unique_ptr<Shape> OwnedCopyOfShape(const Shape& source)
{
    auto copy = std::make_unique<Shape>();
    copy->CopyFrom(source);
    return copy;
}

std::unique_ptr<ColorwayInfoList> CopyOfList(const ColorwayInfoList& source)
{
    auto copy = std::make_unique<ColorwayInfoList>();
    copy->CopyFrom(source, false);
    return copy;
}

} // namespace

// Takes over the given pointers without copying the shapes. A null pointer empties its slot, and
// the source strings and colourways stay as they are.
void StitchProperty::SetStitchObjects(std::shared_ptr<Shape> plain, std::shared_ptr<Shape> thick,
                                      std::shared_ptr<Shape> thin)
{
    object[0] = std::move(plain);
    object[1] = std::move(thick);
    object[2] = std::move(thin);
}

void StitchProperty::SetStitchObj(StitchObjKind kind, const QString& source)
{
    const size_t k = static_cast<size_t>(kind);
    if (k >= object.size())
        return;
    // Noted before the reset below, which may empty one of these slots. The "Loaded" branch brings
    // back a thick or thin shape only where one was in use.
    const bool hadThick = object[1] != nullptr;
    const bool hadThin = object[2] != nullptr;
    bCustomObj = false;
    object[k].reset();
    if (kind == StitchObjKind::Main)
        objectColorways.reset();

    if (source == QLatin1String("Loaded")) {
        kqAssert(loadedObject[0] != nullptr, kSource, __LINE__);
        if (loadedObject[0] == nullptr)
            return;
        object[0] = CopyOfShape(*loadedObject[0]);
        if (kind == StitchObjKind::Main && loadedObjectColorways != nullptr)
            objectColorways = CopyOfList(*loadedObjectColorways);
        if (hadThick && loadedObject[1] != nullptr)
            object[1] = CopyOfShape(*loadedObject[1]);
        if (hadThin && loadedObject[2] != nullptr)
            object[2] = CopyOfShape(*loadedObject[2]);
        objSource[k] = source;
        return;
    }
    if (source == QLatin1String("Default")) {
        kqAssert(defaultObject != nullptr, kSource, __LINE__);
        if (defaultObject == nullptr)
            return;
        object[0] = CopyOfShape(*defaultObject);
        if (kind == StitchObjKind::Main && defaultObjectColorways != nullptr)
            objectColorways = CopyOfList(*defaultObjectColorways);
        objSource[k] = source;
        return;
    }

    // A user's OBJ file. Its materials are not read, so the object keeps the
    // stitch's colours.
    bCustomObj = true;
    // Set before the file is read, so an unreadable file still leaves its path as the source while
    // the slot stays empty.
    objSource[k] = source;
    ObjLoader loader(source, 1.0f);
    if (!loader.IsLoaded() || loader.GetMeshes().empty()) {
        qCWarning(lcModel, "Stitch object not read: %s", qUtf8Printable(source));
        return;
    }
    auto made = std::make_shared<Shape>(loader, false);
    made->UpdateGeometry(false);
    object[k] = std::move(made);
    if (kind == StitchObjKind::Main && objectColorways == nullptr)
        objectColorways = std::make_unique<ColorwayInfoList>();
}

// Gives this stitch its own copies of the other's shapes, so the two share no geometry. A slot
// empty in the other becomes empty here.
void StitchProperty::CopyStitchObjects(const StitchProperty& other)
{
    if (other.object[0] != nullptr) {
        object[0] = CopyOfShape(*other.object[0]);
        // This tests the stitch's own source, because the other's sources are taken over only at
        // the end. The first shape copied into a "Default" stitch is kept as its default, and
        // later copies do not replace it.
        if (objSource[0] == QLatin1String("Default") && defaultObject == nullptr) {
            defaultObject = OwnedCopyOfShape(*other.object[0]);
            if (other.objectColorways != nullptr)
                defaultObjectColorways = CopyOfList(*other.objectColorways);
        }
    } else {
        object[0].reset();
    }
    for (size_t k = 1; k < object.size(); ++k)
        object[k] = other.object[k] != nullptr ? CopyOfShape(*other.object[k]) : nullptr;
    CopyObjectColorways(other.objectColorways.get());
    // The sources travel with the objects, so that a copy names the file
    // its model came from.
    objSource = other.objSource;
}

void StitchProperty::CopyObjectColorways(const ColorwayInfoList* source)
{
    if (source == nullptr) {
        objectColorways.reset();
        return;
    }
    if (objectColorways == nullptr)
        objectColorways = std::make_unique<ColorwayInfoList>();
    objectColorways->CopyFrom(*source, false);
}

} // namespace Quilvane
