#pragma once

// The number editors of the property rows over patterns of a garment: an
// active window holds the editor under test beside a second field that can
// take the focus, the editor edits the Library's pattern editor, and the
// test counts the records on its undo stack.

#include <memory>
#include <vector>

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QWheelEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include "PropertyGrid/KqSubPropertyItemT.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/Symmetry.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "support/LibraryGarmentTest.h"
#include "support/SquarePattern.h"
#include "support/widgets/WidgetEvents.h"

namespace QuilvanixTest {

// An int and a float property of every pattern with no side effects.
inline constexpr Quilvane::PropertyGetter<Quilvane::Pattern, int> kGetPercent = &Quilvane::Shape2D::GetShaveOffPercent;
inline constexpr Quilvane::PropertySetter<Quilvane::Pattern, int> kSetPercent = &Quilvane::Shape2D::SetShaveOffPercent;
inline constexpr Quilvane::PropertyGetter<Quilvane::Pattern, float> kGetThickness =
    &Quilvane::Shape2D::GetSketchThickness;
inline constexpr Quilvane::PropertySetter<Quilvane::Pattern, float> kSetThickness =
    &Quilvane::Shape2D::SetSketchThickness;

class NumberEditorTest : public LibraryGarmentTest {
protected:
    void SetUp() override
    {
        LibraryGarmentTest::SetUp();
        window = std::make_unique<QWidget>();
        layout = new QHBoxLayout(window.get());
        elsewhere = new QLineEdit(window.get());
        layout->addWidget(elsewhere);
    }

    void TearDown() override
    {
        window.reset();
        for (Quilvane::Pattern* pattern : made) {
            Quilvane::SymmetryPairVector unlinked;
            pattern->Unlink(unlinked);
        }
        editor().DiscardRedoRecords();
        for (Quilvane::Pattern* pattern : made)
            pattern->DetachFromParent();
        editor().ClearEditor();
        editor().ClothItems::ReleaseAll();
    }

    Quilvane::Pattern* AddPattern(int percent, float thickness = 1.0f)
    {
        Quilvane::Pattern* pattern = Add(std::make_unique<Quilvane::Pattern>(kSquare), 200.0f * float(made.size()));
        pattern->SetShaveOffPercent(percent);
        pattern->SetSketchThickness(thickness);
        return pattern;
    }

    // The editor in the active window, editing the Library's garment.
    template <class Editor>
    Editor* Place(std::unique_ptr<Editor> owned)
    {
        Editor* placed = owned.release();
        placed->SetPageContext({Quilvane::Library::GetInstance(), &editor(), nullptr, nullptr});
        layout->addWidget(placed);
        if (!ShowActive(*window))
            ADD_FAILURE() << "the window did not become active";
        recordsBefore = garment.editor.GetUndoRecordCount();
        return placed;
    }

    // The records the editor made, after those of adding the patterns.
    size_t Records() const { return garment.editor.GetUndoRecordCount() - recordsBefore; }
    void Undo() { editor().Undo(); }

    static std::vector<int> Percents(const std::vector<Quilvane::Pattern*>& patterns)
    {
        std::vector<int> values;
        for (const Quilvane::Pattern* pattern : patterns)
            values.push_back(pattern->GetShaveOffPercent());
        return values;
    }
    static std::vector<float> Thicknesses(const std::vector<Quilvane::Pattern*>& patterns)
    {
        std::vector<float> values;
        for (const Quilvane::Pattern* pattern : patterns)
            values.push_back(pattern->GetSketchThickness());
        return values;
    }

    // A vertical wheel of the delta over the widget: true when the widget
    // took it, false when it left it to the widgets around it (the platform's
    // wheel then goes on to the page, which scrolls).
    static bool Wheel(QWidget* widget, int delta)
    {
        const QPointF centre = QPointF(widget->rect().center());
        QWheelEvent wheel(centre, widget->mapToGlobal(centre), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(widget, &wheel);
        return wheel.isAccepted();
    }
    // The mouse leaving the widget.
    static void Leave(QWidget* widget)
    {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(widget, &leave);
    }

    std::unique_ptr<QWidget> window;
    QHBoxLayout* layout = nullptr;
    // A field beside the editor that takes the focus away from it.
    QLineEdit* elsewhere = nullptr;
    size_t recordsBefore = 0;
};

} // namespace QuilvanixTest
