/*
 * Turns the state of the cloth into plain data for display: sewing threads, pins, line courses,
 * length labels, arrangement ghosts and anchor points, plus the colours of pins and intersections.
 * Drawing itself is handed to one installed drawing object, which receives the controller as an
 * argument. The collectors work on the meshes and flags as they stand at the time of the call and
 * return fresh vectors. Positions in them are copies, while patterns, pins and lines are plain
 * pointers still owned elsewhere, so such a result must not outlive the objects it points to.
 */
#include "Source/Cloth/ClothControllerDrawing.h"

#include <algorithm>
#include <cmath>

#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Ingredient/Avatar/AvatarManagerBase.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyle.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"
#include "Source/PatternEditor/Shape/Pin.h"

namespace Quilvane {

namespace {
// Shared by all controllers and not owned: nothing here deletes it. Whoever installs a drawing
// object must keep it alive until another one or null is installed.
ClothControllerDrawing* installed = nullptr;
}

void SetClothControllerDrawing(ClothControllerDrawing* drawing)
{
    installed = drawing;
}

ClothControllerDrawing* GetClothControllerDrawing()
{
    return installed;
}

void ClothController::Draw(bool outline, Camera* camera, bool shaderOn)
{
    // With nothing installed the call does nothing, so a controller can exist without any
    // rendering.
    if (installed != nullptr)
        installed->Draw(*this, outline, camera, shaderOn);
}

// There are two sources. Until the sewing is built, threads come from the springs of the
// simulation; afterwards they come from the built seam line pairs, which also carry the shown and
// active state of their group.
std::vector<ClothController::SewingThread> ClothController::CollectSewingThreads() const
{
    std::vector<SewingThread> threads;
    const vec4 red(1.0f, 0.0f, 0.0f, 1.0f);
    if (!listSeamLinePairGroup.IsSewingBuilt()) {
        // The count and the array are separate, so the smaller one limits the loop and a count
        // that runs ahead cannot read past the end.
        const size_t count = std::min<size_t>(uiSpringCount, arrSpring.size());
        for (size_t i = 0; i < count; ++i) {
            const DeforQuilvaneSpring& spring = arrSpring[i];
            // Other spring types are not sewing. The index checks drop a spring whose vertices lie
            // outside the current positions.
            if ((spring.iType == kSpringSeam || spring.iType == kSpringLayer) &&
                spring.uiVertexA < arrPosition.size() && spring.uiVertexB < arrPosition.size())
                threads.push_back({arrPosition[spring.uiVertexA], arrPosition[spring.uiVertexB], red});
        }
        return threads;
    }
    for (SeamLinePairGroup* group : listSeamLinePairGroup) {
        if (group == nullptr || !group->IsShown())
            continue;
        // Threads of an inactive group stay visible, but as a faint white with alpha 0.2.
        const vec4 color = group->IsActive() ? red : vec4(1.0f, 1.0f, 1.0f, 0.2f);
        for (const SeamLinePair* pair : group->GetBuiltPairs()) {
            if (pair == nullptr)
                continue;
            const SeamLine& line1 = pair->GetSide1();
            const SeamLine& line2 = pair->GetSide2();
            const Pattern* pattern1 = line1.GetPattern();
            const Pattern* pattern2 = line2.GetPattern();
            // Both ends have to be simulated and displayed; otherwise a thread would lead to cloth
            // that is not on screen.
            if (!SimulatesPattern(pattern1) || !SimulatesPattern(pattern2) || !IsPatternDisplayed(pattern1) ||
                !IsPatternDisplayed(pattern2))
                continue;
            const std::vector<unsigned int>& points1 = line1.GetMeshVertices();
            const std::vector<unsigned int>& points2 = line2.GetMeshVertices();
            // Lines without mesh points are not sewn on the cloth yet.
            if (points1.empty() || points2.empty())
                continue;
            // Subtracting one is valid only because empty lines were skipped above; the unsigned
            // size would wrap around otherwise.
            const size_t last1 = points1.size() - 1;
            const size_t last2 = points2.size() - 1;
            const size_t m = std::max(last1, last2);
            // The finer line sets the number of threads, and the coarser one repeats points so
            // that both ends meet. With 5 and 3 points, last1 is 4, last2 is 2 and m is 4: the
            // first line runs through 0, 1, 2, 3, 4 and the second through 0, 1, 1, 2, 2.
            for (size_t k = 0; k <= m; ++k) {
                // When both lines have a single point m is 0, and the test avoids dividing by it.
                // The cast to double keeps the fraction that the added 0.5 then rounds to the
                // nearest index.
                const size_t i1 =
                    m == 0 ? 0 : static_cast<size_t>(std::floor(static_cast<double>(last1 * k) / m + 0.5));
                const size_t i2 =
                    m == 0 ? 0 : static_cast<size_t>(std::floor(static_cast<double>(last2 * k) / m + 0.5));
                threads.push_back({pattern1->GetMesh3DPosition(static_cast<int>(points1[i1])),
                                   pattern2->GetMesh3DPosition(static_cast<int>(points2[i2])), color});
            }
        }
    }
    return threads;
}

bool ClothController::IsPatternDisplayed(const Pattern* pattern)
{
    // Null counts as not displayed, so callers can pass a pattern they have not checked and use it
    // once this returns true.
    return pattern != nullptr && pattern->IsRenderMeshFlagged();
}

bool ClothController::IsRenderShapeDisplayed() const
{
    return pClothNode != nullptr && pClothNode->IsVisible();
}

// The order of the cases is their priority: the pattern's state comes before the pin's, and
// attached comes before selected. A selected pin that is attached therefore shows the attached
// colour, and on a frozen pattern all pins look alike.
void ClothController::GetPinColors(const Pattern& pattern, const Pin& pin, vec4& marker, vec4& point)
{
    const vec4 lilac(0.58f, 0.59f, 0.91f, 1.0f);
    const auto withAlpha = [](vec4 c, float a) {
        c.w = a;
        return c;
    };
    if (pattern.IsFrozen()) {
        marker = withAlpha(lilac, 0.5f);
        point = lilac;
    } else if (!pattern.IsActive()) {
        marker = vec4(0.0f, 0.0f, 0.8f, 0.2f);
        point = withAlpha(lilac, 0.6f);
    } else if (!pin.IsActive()) {
        if (pin.IsSelected()) {
            marker = vec4(0.7373f, 0.7373f, 0.2745f, 0.2f);
            point = vec4(0.7373f, 0.7373f, 0.5294f, 0.6f);
        } else {
            marker = vec4(0.0f, 0.0f, 0.2745f, 0.2f);
            point = vec4(0.5804f, 0.5882f, 0.9098f, 0.6f);
        }
    } else if (pin.IsAttached()) {
        // The point colour is set first because the marker is derived from it, as the same colour
        // at half opacity.
        point = ColorAndStyle::GetInstance()->AttachedPinColor;
        marker = withAlpha(point, 0.5f);
    } else if (pin.IsSelected()) {
        point = vec4(0.94f, 0.61f, 0.25f, 1.0f);
        marker = withAlpha(point, 0.5f);
    } else {
        point = ColorAndStyle::GetInstance()->PinColor;
        marker = withAlpha(point, 0.5f);
    }
}

// Pins come from two places, the pattern's own list and its lines. Each is returned with its
// pattern because its point index is local to that pattern's mesh.
std::vector<std::pair<const Pattern*, const Pin*>> ClothController::CollectDisplayedPins() const
{
    std::vector<std::pair<const Pattern*, const Pin*>> pins;
    for (int i = 0; i < GetPatternCount(); ++i) {
        const Pattern* pattern = GetPatternAt(i);
        if (!IsPatternDisplayed(pattern))
            continue;
        const uint32_t vertexCount = pattern->GetVertexCount();
        const auto add = [&](const Pin* pin) {
            // A pin beyond the mesh has no vertex to stand on.
            if (pin != nullptr && pin->GetLocalPointIndex() < vertexCount)
                pins.emplace_back(pattern, pin);
        };
        // The list is held by pointer and may be absent, which is no reason to pass over the pins
        // on the lines.
        if (pattern->listPin != nullptr) {
            for (const Pin* pin : *pattern->listPin)
                add(pin);
        }
        for (const Line* line : pattern->GetLineList()) {
            if (line == nullptr)
                continue;
            for (const Pin* pin : line->GetPins())
                add(pin);
        }
    }
    return pins;
}

// The first matching case wins, and a skipped intersection is grey whatever its values are. Mixed
// pairs tested through the helper ignore order, so (1, 2) and (2, 1) are both cyan. A combination
// without a case of its own, such as (2, 3), ends as red.
vec4 ClothController::GetIntersectionColor(int32_t s, int32_t t, bool skipped)
{
    if (skipped)
        return vec4(0.9f, 0.9f, 0.9f, 1.0f);
    const auto either = [&](int32_t a, int32_t b) { return (s == a && t == b) || (s == b && t == a); };
    if (s == 0)
        return vec4(0.0f, 0.0f, 1.0f, 1.0f);
    if (s == 2 && t == 2)
        return vec4(0.0f, 0.0f, 0.5f, 1.0f);
    if ((s == 1 && t == 1) || (s == 3 && t == 3))
        return vec4(0.0f, 1.0f, 0.0f, 1.0f);
    if (either(1, 2))
        return vec4(0.0f, 1.0f, 1.0f, 1.0f);
    if (either(1, 3))
        return vec4(0.0f, 0.1f, 0.1f, 1.0f);
    if (s == 5 && t == 5)
        return vec4(1.0f, 1.0f, 0.0f, 1.0f);
    return vec4(1.0f, 0.0f, 0.0f, 1.0f);
}

std::vector<const Line*> ClothController::CollectOverlayLines(const Pattern& pattern, LineOverlay overlay)
{
    std::vector<const Line*> lines;
    const auto addLines = [&](const Shape2D& shape) {
        for (const Line* line : shape.GetLineList()) {
            if (line != nullptr)
                lines.push_back(line);
        }
    };
    // The pattern's own lines belong to every overlay except the internal one, which is about
    // inner shapes alone.
    if (overlay != LineOverlay::Internal)
        addLines(pattern);
    for (const Shape2D* inner : pattern.listInnerShape) {
        if (inner == nullptr)
            continue;
        // Internal takes the inner shapes that are not holes, Style those whose style line is
        // shown, and Outline takes them all, holes included.
        if ((overlay == LineOverlay::Internal && !inner->IsHole()) ||
            (overlay == LineOverlay::Style && inner->IsStyleLineShown()) || overlay == LineOverlay::Outline)
            addLines(*inner);
    }
    return lines;
}

std::vector<std::vector<vec3>> ClothController::CollectLinePolylines(LineOverlay overlay) const
{
    std::vector<std::vector<vec3>> polylines;
    const auto addPoints = [&](std::vector<vec3> polyline) {
        // Fewer than two points make no segment, so lines without a usable course on the mesh drop
        // out here for patterns and seams alike.
        if (polyline.size() >= 2)
            polylines.push_back(std::move(polyline));
    };
    for (int i = 0; i < GetPatternCount(); ++i) {
        // The outline rendering takes every pattern, shown or not.
        const Pattern* pattern = GetPatternAt(i);
        if (pattern == nullptr || (overlay != LineOverlay::Outline && !IsPatternDisplayed(pattern)))
            continue;
        for (const Line* line : CollectOverlayLines(*pattern, overlay))
            addPoints(pattern->GetMeshPolyline3D(line->GetMeshPointIndices()));
    }
    if (overlay != LineOverlay::Outline)
        return polylines;
    // Only the outline overlay gets this far. It adds both sides of each built pair, without
    // asking whether the group is shown or active.
    for (const SeamLinePairGroup* group : listSeamLinePairGroup) {
        if (group == nullptr)
            continue;
        for (const SeamLinePair* pair : group->GetBuiltPairs()) {
            if (pair == nullptr)
                continue;
            for (const SeamLine* line : {&pair->GetSide1(), &pair->GetSide2()}) {
                if (const Pattern* pattern = line->GetPattern())
                    addPoints(pattern->GetMeshPolyline3D(line->GetMeshVertices()));
            }
        }
    }
    return polylines;
}

std::vector<const Pattern*> ClothController::CollectArrangementGhostPatterns() const
{
    std::vector<const Pattern*> out;
    const AvatarManagerBase* avatar = Library::GetInstance()->GetAvatar();
    // Ghosts need both switches, the controller's own and the avatar's for arrangement points.
    if (!bArrangementGhostShown || avatar == nullptr || !avatar->IsShowArrangementPoint())
        return out;
    // Both calls fill the same vector, and a pattern may turn up by either route. The search in
    // the result below keeps its first occurrence only.
    std::vector<Pattern*> patterns;
    CollectSelectedPatterns(patterns);
    CollectPatternsWithSelectedTwin(patterns);
    for (const Pattern* pattern : patterns) {
        // There must be an arranged position for each vertex: with 100 positions for 120 vertices
        // the pattern is left out, since drawing it would read past the end.
        if (pattern != nullptr && !pattern->arrArrangedPosition3D.empty() &&
            pattern->arrArrangedPosition3D.size() >= pattern->GetVertexCount() &&
            std::find(out.begin(), out.end(), pattern) == out.end())
            out.push_back(pattern);
    }
    return out;
}

// The length is the sum of the segments between the line's mesh points in 3D, so it follows the
// cloth as it currently lies. It is converted to the display unit only for the text.
std::vector<ClothController::LengthLabel> ClothController::CollectLineLengthLabels(const Pattern& pattern)
{
    std::vector<LengthLabel> labels;
    const Library* library = Library::GetInstance();
    for (const Line* line : pattern.GetLineList()) {
        if (line == nullptr)
            continue;
        const std::vector<vec3> points = pattern.GetMeshPolyline3D(line->GetMeshPointIndices());
        if (points.size() < 2)
            continue;
        float length = 0.0f;
        for (size_t k = 0; k + 1 < points.size(); ++k)
            length += Vec3Length(points[k + 1] - points[k]);
        const QString text = QString::number(library->ToDisplayUnit(length), 'f', library->GetUnitDecimals()) +
                             QLatin1Char(' ') + library->GetUnitName();
        // The label sits at the middle point by count, not by length: index 2 of 5 points, and
        // index 1, the end, of a line with just two.
        labels.push_back({points[points.size() / 2], text});
    }
    return labels;
}

std::vector<ClothController::LengthLabel> ClothController::CollectLineLengthLabels() const
{
    std::vector<LengthLabel> labels;
    for (int i = 0; i < GetPatternCount(); ++i) {
        const Pattern* pattern = GetPatternAt(i);
        // The condition is an existing render mesh, not the displayed flag that the pins and
        // threads go by.
        if (pattern == nullptr || pattern->GetRenderMesh() == nullptr)
            continue;
        const std::vector<LengthLabel> own = CollectLineLengthLabels(*pattern);
        labels.insert(labels.end(), own.begin(), own.end());
    }
    return labels;
}

// First gathers the meshes behind the selection, then takes at most one anchor from each. With
// some tools there are no anchors at all, and the selection is not even collected.
std::vector<vec3> ClothController::CollectSelectedAnchors()
{
    std::vector<vec3> anchors;
    Library* library = Library::GetInstance();
    const int tool = library->GetCurrent3DTool();
    if (tool == 8 || tool == 9 || library->IsSelectOrPinTool())
        return anchors;
    std::vector<SelectedElement> selected;
    library->CollectSelectedElements(selected);
    std::vector<const MatMesh*> meshes;
    for (const SelectedElement& record : selected) {
        const Element* element = record.GetElement();
        // A selected pattern stands for the meshes of its render shape.
        if (const auto* pattern = dynamic_cast<const Pattern*>(element)) {
            if (const MatShape* shape = pattern->GetRenderMesh()) {
                for (const MatMesh* mesh : shape->GetMatMeshes())
                    if (mesh != nullptr)
                        meshes.push_back(mesh);
            }
        } else if (const auto* mesh = dynamic_cast<const MatMesh*>(element)) {
            meshes.push_back(mesh);
        }
    }
    // Taken before visibility is tested, so even a hidden first mesh provides the common node.
    const Transformer3D* firstNode = meshes.empty() ? nullptr : meshes.front()->GetTransformer3D();
    for (const MatMesh* mesh : meshes) {
        const MatShape* shape = mesh->GetMatShape();
        // A mesh is left out if it or its shape is hidden; one without a shape depends on its own
        // flag alone.
        if (!mesh->IsVisible() || (shape != nullptr && !shape->IsVisible()))
            continue;
        const Transformer3D* node = mesh->GetTransformer3D();
        if (node != nullptr && node->IsZipperPart()) {
            // With several meshes selected, zipper parts share the position of the first mesh's
            // node; a single one, or a first mesh without a node, falls back to the part's own.
            // Elements 12 to 14 of the matrix are its translation.
            const mat4 world = (meshes.size() > 1 && firstNode != nullptr ? firstNode : node)->GetWorldMatrix();
            anchors.emplace_back(world[12], world[13], world[14]);
        } else if (mesh->GetPickedTriangle() >= 0) {
            anchors.push_back(mesh->GetAnchorWorldPosition());
        }
    }
    return anchors;
}

} // namespace Quilvane
