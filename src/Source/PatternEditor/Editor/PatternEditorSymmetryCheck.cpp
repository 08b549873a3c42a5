// Unpairing symmetric patterns that no longer correspond point for point.
#include <vector>

#include <QCoreApplication>
#include <QtGlobal>

#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

namespace {

size_t InnerShapeCount(const Shape2D& shape)
{
    std::vector<Shape2D*> inner;
    shape.CollectInnerShapes(inner);
    return inner.size();
}

// Linked editing maps points, lines and inner shapes to the partner's by
// their position in the lists.
bool Corresponds(const Shape2D& a, const Shape2D& b)
{
    return InnerShapeCount(a) == InnerShapeCount(b) && a.GetPointList().size() == b.GetPointList().size() &&
           a.GetLineList().size() == b.GetLineList().size();
}

} // namespace

bool PatternEditor::CheckSymmetryConsistency()
{
    std::vector<Pattern*> broken;
    for (Shape2D* shape : GetPatterns()) {
        auto* pattern = dynamic_cast<Pattern*>(shape);
        const auto* partner = pattern ? dynamic_cast<const Pattern*>(pattern->GetPartner()) : nullptr;
        if (partner && !Corresponds(*pattern, *partner))
            broken.push_back(pattern);
    }
    if (broken.empty())
        return false;
    // A refused removal has told the user and left the pairs as they were;
    // the caller's edit stands.
    if (!RemoveSymmetry(broken, nullptr)) {
        qCWarning(lcModel,
                  "Symmetry check: %zu patterns no longer match their partners, but their symmetry could not be "
                  "removed",
                  broken.size());
        return false;
    }
    ShowMessageBox(
        QCoreApplication::translate("PatternEditor", "Symmetry has been removed due to an unexpected error."));
    return true;
}

} // namespace Quilvane
