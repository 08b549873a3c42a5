/*
 * Provides test data for rows that edit several values per pattern. The row's getters and setters
 * are SegmentedPattern members, each forwarding a Segment field to one of the private templates,
 * which pick segments either by the selected flag or by id. The fixture selects segments in three
 * patterns, builds rows over those accessors and hands them a page context pointing at its own
 * editor and main frame. Rows must therefore be gone before the fixture is.
 */
#pragma once

// Patterns whose outline holds three segments with per-segment values, the
// first with a symmetric twin, and the per-segment rows bound to them over
// the page context of a document with a pattern editor.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <QString>

#include "PropertyGrid/KqCheckboxVT.h"
#include "PropertyGrid/KqDoubleSpinboxVT.h"
#include "PropertyGrid/KqSpinSliderVT.h"
#include "support/widgets/EditedPatterns.h"

namespace QuilvanixTest {

using namespace Quilvane;

// A pattern whose outline holds three segments, each with an elastic flag,
// a strength and a length; the row reads and writes the selected ones.
class SegmentedPattern : public EditedPattern {
public:
    // The id identifies a segment whatever is selected; the selected flag decides what the plain
    // and list accessors touch.
    struct Segment {
        uint32_t id = 0;
        bool selected = false;
        bool elastic = false;
        int strength = 10;
        float length = 100.0f;
    };

    // Only the ids are given, the other fields keep their defaults. Ids start at 1 but indices at
    // 0, so segments[0] has id 1.
    SegmentedPattern() : segments{{1}, {2}, {3}} {}

    std::vector<bool> GetElastic() const { return Read(&Segment::elastic); }
    void SetElastic(bool value) { Write(&Segment::elastic, value); }
    void SetElasticValues(const std::vector<bool>& values) { WriteList(&Segment::elastic, values); }
    SegmentEntries<bool> GetElasticEntries() const { return ReadEntries(&Segment::elastic); }
    void SetElasticEntries(const SegmentEntries<bool>& values) { WriteEntries(&Segment::elastic, values); }

    std::vector<int> GetStrength() const { return Read(&Segment::strength); }
    void SetStrength(int value) { Write(&Segment::strength, value); }
    void SetStrengthValues(const std::vector<int>& values) { WriteList(&Segment::strength, values); }

    std::vector<float> GetLength() const { return Read(&Segment::length); }
    void SetLength(float value) { Write(&Segment::length, value); }
    void SetLengthValues(const std::vector<float>& values) { WriteList(&Segment::length, values); }

    // Replaces the old selection rather than adding to it, and an empty list clears it. The values
    // are indices, not ids, and must lie within 0 to 2, as they are used unchecked.
    void Select(std::initializer_list<int> indices)
    {
        for (Segment& segment : segments)
            segment.selected = false;
        for (int index : indices)
            segments[static_cast<size_t>(index)].selected = true;
    }

    std::vector<Segment> segments;

private:
    // Gives one value per selected segment in outline order, without merging equal ones; with
    // nothing selected the result is empty.
    template <class V>
    std::vector<V> Read(V Segment::*field) const
    {
        std::vector<V> values;
        for (const Segment& segment : segments)
            if (segment.selected)
                values.push_back(segment.*field);
        return values;
    }
    template <class V>
    void Write(V Segment::*field, V value)
    {
        for (Segment& segment : segments)
            if (segment.selected)
                segment.*field = value;
    }
    // The list goes to the segments selected now, in order.
    template <class V>
    void WriteList(V Segment::*field, const std::vector<V>& values)
    {
        // Moves on only at a selected segment: with the first and third selected, {5, 7} gives 5
        // to the first and 7 to the third. A shorter list leaves the remaining segments as they
        // were, and surplus values are ignored.
        size_t next = 0;
        for (Segment& segment : segments)
            if (segment.selected && next < values.size())
                segment.*field = values[next++];
    }
    // Pairs each value with its segment's id, so the values can be written back to the same
    // segments after the selection has changed.
    template <class V>
    SegmentEntries<V> ReadEntries(V Segment::*field) const
    {
        SegmentEntries<V> entries;
        for (const Segment& segment : segments)
            if (segment.selected)
                entries.emplace_back(segment.id, segment.*field);
        return entries;
    }
    template <class V>
    void WriteEntries(V Segment::*field, const SegmentEntries<V>& entries)
    {
        // Matches by id and ignores the selection. An id no segment has changes nothing, and if an
        // id occurs twice the later entry wins.
        for (const auto& [id, value] : entries)
            for (Segment& segment : segments)
                if (segment.id == id)
                    segment.*field = value;
    }
};

// The values of every selected segment of the selection's patterns.
template <class V, std::vector<V> (SegmentedPattern::*Getter)() const>
inline void CollectSelected(KqSubPropertyItemT&, PropertyValueSet<V>& values, const std::vector<Element*>& elements)
{
    // Elements of another type fail the cast and are skipped. The getter is a template argument,
    // so each instantiation is a plain function that can be passed to a row's constructor.
    for (Element* element : elements)
        if (const auto* pattern = dynamic_cast<const SegmentedPattern*>(element))
            for (const V& value : (pattern->*Getter)())
                values.insert(value);
}

// Three patterns with differing selections: first and second together yield three selected values,
// two from first and one from second, while twin mirrors the selection of first.
class SegmentEditorsTest : public ::testing::Test {
protected:
    SegmentEditorsTest()
    {
        // Selecting in first does not reach the twin through Select, so the twin's segments are
        // selected separately below.
        first.SetPartner(&twin);
        first.Select({0, 1});
        second.Select({0});
        twin.Select({0, 1});
    }

    PropertyPageContext Context()
    {
        // Holds pointers to the fixture's own members, not copies, so a row given this context
        // edits the same editor that Records reads.
        PropertyPageContext context;
        context.library = Library::GetInstance();
        context.patternEditor = &editor;
        context.mainFrame = &mainFrame;
        return context;
    }
    // The position is returned as it stands, with no starting value subtracted; a test that has
    // already made records should compare before and after.
    size_t Records() const { return editor.GetUndoPosition(); }

    // With byEntries the row also gets the accessors that go by id; without it, it has just those
    // that follow the current selection.
    std::unique_ptr<KqCheckboxVT<SegmentedPattern, bool>> MakeElastic(bool byEntries)
    {
        auto box = std::make_unique<KqCheckboxVT<SegmentedPattern, bool>>(
            &SegmentedPattern::SetElastic, &SegmentedPattern::GetElastic, &SegmentedPattern::SetElasticValues,
            &CollectSelected<bool, &SegmentedPattern::GetElastic>, QStringLiteral("Elastic"), true, true, 0, nullptr);
        if (byEntries)
            box->SetSegmentEntries(&SegmentedPattern::GetElasticEntries, &SegmentedPattern::SetElasticEntries);
        // Comes last, when the row already has its accessors.
        box->SetPageContext(Context());
        return box;
    }
    std::unique_ptr<KqDoubleSpinboxVT<SegmentedPattern, float>> MakeLength()
    {
        // Unlike the other two rows, this one is given no collecting function.
        auto box = std::make_unique<KqDoubleSpinboxVT<SegmentedPattern, float>>(
            &SegmentedPattern::SetLength, &SegmentedPattern::GetLength, &SegmentedPattern::SetLengthValues,
            QStringLiteral("Segment Length"), nullptr);
        // Includes the default length of 100.
        box->SetRange(0.0, 1000.0);
        box->SetPageContext(Context());
        return box;
    }
    std::unique_ptr<KqSpinSliderVT<SegmentedPattern, int>> MakeStrength()
    {
        auto slider = std::make_unique<KqSpinSliderVT<SegmentedPattern, int>>(
            &SegmentedPattern::SetStrength, &SegmentedPattern::GetStrength, &SegmentedPattern::SetStrengthValues,
            &CollectSelected<int, &SegmentedPattern::GetStrength>, QStringLiteral("Strength"), nullptr);
        // Includes the default strength of 10; zero lies outside.
        slider->SetRange(1, 100);
        slider->SetPageContext(Context());
        return slider;
    }

    // The test fabric is in place before the patterns are made.
    struct FabricFirst {
        // Members are built in declaration order, so fabricFirst has to stay above the patterns.
        FabricFirst() { AddTestFabric(); }
    } fabricFirst;
    // Declared before the patterns and so destroyed after them; moving it below them would reverse
    // that.
    DocumentPatternEditor editor;
    RecordingMainFrame mainFrame;
    SegmentedPattern first;
    SegmentedPattern second;
    SegmentedPattern twin;
};

} // namespace QuilvanixTest
