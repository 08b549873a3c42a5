#include "Source/PatternEditor/UnRe/UnReSeamTaping.h"

#include <algorithm>

#include <QCoreApplication>

#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

// The entry's line, then the line at its index on the shape's symmetric twin.
void CollectTapedLines(Shape2D* shape, Line* line, std::vector<Line*>& out)
{
    if (!line)
        return;
    out.push_back(line);
    auto* twin = shape ? dynamic_cast<Shape2D*>(shape->GetPartner()) : nullptr;
    if (!twin)
        return;
    LineList& lines = shape->GetLineList();
    lines.UpdateLineIndices();
    const unsigned int index = line->GetListIndex();
    if (index < twin->GetLineList().size() && twin->GetLineList()[index] != line)
        out.push_back(twin->GetLineList()[index]);
}

UnReSeamTaping::LineTaping TapingOf(Line& line)
{
    return {line.GetID(), line.IsSeamTaping(), line.GetTapingFabric()};
}

} // namespace

UnReSeamTaping::Taping UnReSeamTaping::Capture(const Entries& entries)
{
    std::vector<Line*> lines;
    for (const auto& [shape, line] : entries)
        CollectTapedLines(shape, line, lines);
    Taping taping;
    for (Line* line : lines)
        taping.push_back(TapingOf(*line));
    return taping;
}

UnReSeamTaping::Taping UnReSeamTaping::SetTaping(const Entries& entries, bool on)
{
    Taping before;
    for (LineTaping& taping : Capture(entries)) {
        const bool seen = std::any_of(before.begin(), before.end(),
                                      [&](const LineTaping& kept) { return kept.lineId == taping.lineId; });
        if (!seen)
            before.push_back(std::move(taping));
    }
    for (const LineTaping& taping : before) {
        if (auto* line = dynamic_cast<Line*>(UIDElement::GetInstance()->Find(taping.lineId)))
            line->SetSeamTaping(on);
    }
    return before;
}

UnReSeamTaping::UnReSeamTaping(Editor2D* editor, const Entries& entries, Taping before)
    : UnReFunctionCloth(editor, QCoreApplication::translate("UnReFunction", "Seam Taping"))
    , other(std::move(before))
{
    for (const auto& entry : entries)
        shapeIds.push_back(entry.first ? entry.first->GetID() : 0u);
}

void UnReSeamTaping::Apply(Editor2D* /*editor*/, bool /*undo*/)
{
    for (LineTaping& kept : other) {
        auto* line = dynamic_cast<Line*>(UIDElement::GetInstance()->Find(kept.lineId));
        if (!line)
            continue;
        LineTaping current = TapingOf(*line);
        line->RestoreSeamTaping(kept.on, kept.fabric);
        kept = std::move(current);
    }
}

int UnReSeamTaping::PostUpdate()
{
    for (uint32_t id : shapeIds) {
        if (auto* shape = dynamic_cast<Shape2D*>(UIDElement::GetInstance()->Find(id)))
            Shape2D::MarkForUpdate(shape, 5, true);
    }
    return GetUpdateLevel();
}

} // namespace Quilvane
