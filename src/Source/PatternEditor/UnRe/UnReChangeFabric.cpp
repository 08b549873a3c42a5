/*
 * Puts a recorded fabric back on each recorded shape, then refreshes views and panels once.
 * Fabrics are resolved to shared pointers when the record is built, so undo and redo do not depend
 * on list positions that may have shifted since. Shapes are instead looked up by ID on each run.
 * Both directions go through Assign and differ only in the fabric list handed to it.
 */
#include "Source/PatternEditor/UnRe/UnReChangeFabric.h"

#include <algorithm>

#include <QCoreApplication>

#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/FabricShape2D.h"

namespace Quilvane {

namespace {

// The given fabric where there is one, else the list's fabric at the index.
std::vector<std::shared_ptr<Fabric>> ResolveFabrics(const std::vector<int>& indices,
                                                    const std::vector<std::shared_ptr<Fabric>>& given)
{
    const Library* library = Library::GetInstance();
    std::vector<std::shared_ptr<Fabric>> fabrics(indices.size());
    // A given fabric wins over the index. For indices {2, -1} and given {null, F} the result is
    // the list's fabric at 2, then F; a shorter given list falls back to the index for the rest.
    for (size_t i = 0; i < indices.size(); ++i)
        fabrics[i] = i < given.size() && given[i] ? given[i] : library->GetFabric(indices[i]);
    return fabrics;
}

} // namespace

UnReChangeFabric::UnReChangeFabric(Editor2D* editor, const std::vector<int>& indicesBefore,
                                   const std::vector<int>& indicesAfter, const std::vector<FabricShape2D*>& shapes,
                                   const std::vector<std::shared_ptr<Fabric>>& fabricsBefore,
                                   const std::vector<std::shared_ptr<Fabric>>& fabricsAfter)
    : UnReFunctionCloth(editor, QCoreApplication::translate("FabricSelectorWidget", "Assign Fabric"))
    , indicesBefore(indicesBefore)
    , indicesAfter(indicesAfter)
{
    // The shortest list sets the count, so every kept entry has a shape and both indices: three
    // shapes with two indices before and three after record two entries.
    const size_t count = std::min({shapes.size(), indicesBefore.size(), indicesAfter.size()});
    this->indicesBefore.resize(count);
    this->indicesAfter.resize(count);
    // A null shape still takes a place, as 0, because shapeIds must stay parallel to the fabric
    // lists.
    for (size_t i = 0; i < count; ++i)
        shapeIds.push_back(shapes[i] != nullptr ? shapes[i]->GetID() : 0);
    // The members, already cut to the common count, are passed rather than the parameters of the
    // same name, so the resolved lists have exactly one entry per shape.
    this->fabricsBefore = ResolveFabrics(this->indicesBefore, fabricsBefore);
    this->fabricsAfter = ResolveFabrics(this->indicesAfter, fabricsAfter);
}

UnReChangeFabric::~UnReChangeFabric() = default;

void UnReChangeFabric::UndoChange(Editor2D* /*editor*/)
{
    Assign(fabricsBefore);
}

void UnReChangeFabric::RedoChange(Editor2D* /*editor*/)
{
    Assign(fabricsAfter);
}

void UnReChangeFabric::Assign(const std::vector<std::shared_ptr<Fabric>>& fabrics)
{
    const UIDElement* ids = UIDElement::GetInstance();
    for (size_t i = 0; i < shapeIds.size() && i < fabrics.size(); ++i) {
        auto* shape = dynamic_cast<FabricShape2D*>(ids->Find(shapeIds[i]));
        // A shape whose fabric cannot be had keeps the one it has now.
        if (shape == nullptr || !fabrics[i])
            continue;
        shape->SetFabric(fabrics[i]);
        // Done after SetFabric, for each face, so that the coordinates are updated with the new
        // fabric already in place.
        for (int face = 0; face < int(kFaceCount); ++face)
            shape->UpdateTextureCoordinates(face);
    }
    // Views and panels follow once after the loop, not once per shape, and the views are redrawn
    // even when there is no main frame.
    Library* library = Library::GetInstance();
    library->RedrawViews();
    if (MainFrameBase* frame = library->GetMainFrame()) {
        frame->RefreshFabricListState();
        frame->RefreshPropertyEditor();
    }
}

} // namespace Quilvane
