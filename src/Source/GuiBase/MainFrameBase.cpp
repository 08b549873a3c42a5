/*
 * Holds the small rules of the main window that need no widgets: which list a code or element type
 * refreshes, where trim anchors come from, and how mode names, history marks and numbered names
 * are worked out. The refreshes end in virtual methods that a derived window fills in. The rest
 * are static functions that depend on their arguments, apart from the anchor lookup, which uses
 * one installed source shared by all instances.
 */
#include "Source/GuiBase/MainFrameBase.h"

#include <algorithm>
#include <utility>

#include <QRegularExpression>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Ingredient/Element/Element.h"

namespace Quilvane {

namespace {

MainFrameBase::TrimAnchorSource trimAnchorSource = nullptr;

} // namespace

MainFrameBase::MainFrameBase() = default;

MainFrameBase::~MainFrameBase() = default;

void MainFrameBase::UpdateLibraryListByCode(char code)
{
    switch (code) {
    case '"': RebuildFabricList(true); break;
    case '*': RebuildTopStitchStyleList(); break;
    case '>': RebuildPuckeringStyleList(); break;
    default: break;
    }
}

void MainFrameBase::RefreshLibraryListOfElement(Element* element)
{
    if (element == nullptr)
        return;
    if (element->GetType() == 42)
        RefreshTopstitchStyleNames();
    else if (element->GetType() == 62)
        RefreshPuckeringNames();
}

void MainFrameBase::SetTrimAnchorSource(TrimAnchorSource source)
{
    trimAnchorSource = source;
}

const vec3* MainFrameBase::GetTrimAnchor(const Element* element, int& count, mat4& matrix)
{
    // Both outputs are set before the early return, so the caller can read them even when the
    // result is null.
    matrix = Mat4Identity();
    count = 0;
    if (element == nullptr || trimAnchorSource == nullptr)
        return nullptr;
    const vec3* points = trimAnchorSource(element, count, matrix);
    // A source that finds no points leaves nothing to read.
    if (points == nullptr || count < 0)
        count = 0;
    return count > 0 ? points : nullptr;
}

// The match is exact and case-sensitive. The numbers are not consecutive: 7 has no name here.
int MainFrameBase::PlayModeOfName(const QString& name)
{
    static const std::pair<const char*, int> kModes[] = {
        {"animation", 0}, {"simulation", 1}, {"sketch", 2},         {"placement_on_fabric", 3},
        {"colorway", 4},  {"ppe", 5},        {"modular_design", 6}, {"uv_editor", 8},
    };
    for (const auto& [text, mode] : kModes)
        if (name == QLatin1String(text))
            return mode;
    return -1;
}

// With undo position 2, items 0 and 1 are done, 2 is current, 3 is undone and the start item is
// done. With position -1 the start item is current and items from 0 up are undone.
MainFrameBase::HistoryMark MainFrameBase::MarkOfHistoryItem(int index, int undoPosition)
{
    if (index < 0)
        return undoPosition < 0 ? HistoryMark::Current : HistoryMark::Done;
    if (index < undoPosition)
        return HistoryMark::Done;
    return index == undoPosition ? HistoryMark::Current : HistoryMark::Undone;
}

float MainFrameBase::OpacityOfHistoryMark(HistoryMark mark)
{
    switch (mark) {
    case HistoryMark::Done: return 0.7f;
    case HistoryMark::Current: return 1.0f;
    case HistoryMark::Undone: return 0.3f;
    }
    // Reached only by a value outside the enumeration, which is shown fully opaque.
    return 1.0f;
}

// Gaps are not filled: "Custom_1" and "Custom_4" give 5. The word is escaped so that its
// punctuation is matched literally, and the whole name must fit, so "Custom_4_copy" is ignored.
// Nine digits at most keep the number and its successor within an int.
int MainFrameBase::NextNumberAfter(const QStringList& names, const QString& word)
{
    const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QRegularExpression::escape(word) + QStringLiteral("_(\\d{1,9})")));
    int highest = 0;
    for (const QString& name : names) {
        const QRegularExpressionMatch match = pattern.match(name);
        if (match.hasMatch())
            highest = std::max(highest, match.captured(1).toInt());
    }
    return highest + 1;
}

} // namespace Quilvane
