/*
 * Translates between a pattern's arrangement and the plain values a property page shows: names,
 * list indexes and a slider position. The index returned by GetArrangementPointIndex and taken by
 * SetArrangementPointIndex counts along the library's arrangement list, so ArrangementPointNames
 * has to keep the same order.
 */
#include <cmath>

#include <QCoreApplication>

#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Arrangement.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

namespace {

// The entry the page's combo box shows for a pattern on no point.
const QString& NotAssignedName()
{
    static const QString name = QStringLiteral("not assigned");
    return name;
}

} // namespace

QStringList Pattern::ArrangementPointNames() const
{
    QStringList names;
    // A null point still takes an empty name, so that later names keep their library index.
    for (const Arrangement* point : Library::GetInstance()->GetArrangements())
        names.push_back(point != nullptr ? point->GetName() : QString());
    // Its index equals the number of points, which SetArrangementPointIndex takes as out of range
    // and so as a removal.
    names.push_back(NotAssignedName());
    return names;
}

int Pattern::GetArrangementPointIndex() const
{
    const QString name = arrangement.GetName();
    const ElementVector<Arrangement*>& points = Library::GetInstance()->GetArrangements();
    for (size_t i = 0; i < points.size(); ++i) {
        // The first name that matches wins, whatever its case.
        if (points[i] != nullptr && points[i]->GetName().compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

void Pattern::SetArrangementPointIndex(int index)
{
    const ElementVector<Arrangement*>& points = Library::GetInstance()->GetArrangements();
    if (index >= 0 && static_cast<size_t>(index) < points.size() && points[index] != nullptr) {
        SetArrangementIndex(index);
        return;
    }
    // A removed arrangement keeps no name, so that no point of the document
    // is taken for it.
    Arrangement none;
    none.SetName(QString());
    Pattern* twin = GetSymmetryTwin<Pattern>(this, false);
    // A twin that is the pattern itself is replaced by null, so it is not assigned twice.
    for (Pattern* pattern : {this, twin == this ? nullptr : twin}) {
        if (pattern == nullptr || pattern->IsButtonHeadPattern())
            continue;
        pattern->AssignArrangement(none, false, true);
    }
}

QStringList Pattern::ArrangementShapeTypeNames() const
{
    return {QCoreApplication::translate("Pattern", "Flat"), QCoreApplication::translate("Pattern", "Curved")};
}

int Pattern::GetArrangementOrientationSliderValue() const
{
    // Shifts -180..180 to 0..360 after cutting the fraction towards zero: -30.7 gives 150 and 30.7
    // gives 210.
    return static_cast<int>(std::trunc(arrangement.GetAngle())) + 180;
}

} // namespace Quilvane
