#pragma once

// A tack page in an active window beside a field that takes the focus,
// editing a pattern editor of its own; the display unit is chosen before the
// page is built, and the test counts the records on the editor's undo stack.

#include <memory>

#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

#include "KqWidget/KqPropertyItem.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"
#include "support/DocumentPatternEditor.h"
#include "support/RecordingMainFrame.h"
#include "support/widgets/WidgetEvents.h"

namespace QuilvanixTest {

inline constexpr int kThreadLengthMillimetre = 4;

// Page is built as Page(context, parent) and has GetThreadLengthEditor();
// Frame is the main frame the page's context names.
template <class Page, class Frame = RecordingMainFrame>
class ThreadLengthPageTest : public ::testing::Test {
protected:
    void SetUp() override { Build(kThreadLengthMillimetre); }
    void TearDown() override
    {
        window.reset();
        Quilvane::Library::GetInstance()->ClearSelection();
        Quilvane::Library::GetInstance()->SetUnitCode(kThreadLengthMillimetre);
    }

    void Build(int unit)
    {
        window.reset();
        Quilvane::Library::GetInstance()->SetUnitCode(unit);
        window = std::make_unique<QWidget>();
        auto* layout = new QHBoxLayout(window.get());
        elsewhere = new QLineEdit(window.get());
        layout->addWidget(elsewhere);
        Quilvane::PropertyPageContext context;
        context.library = Quilvane::Library::GetInstance();
        context.patternEditor = &editor;
        context.mainFrame = &frame;
        page = new Page(context, window.get());
        layout->addWidget(page);
        window->resize(420, 300);
        if (!ShowActive(*window))
            ADD_FAILURE() << "the window did not become active";
    }

    auto* Row() const { return page->GetThreadLengthEditor(); }
    QDoubleSpinBox* Field() const { return Row()->doubleSpinBox; }
    bool RowShown() const { return Row()->GetRow()->isVisibleTo(page); }
    QLineEdit* FieldText() const
    {
        QDoubleSpinBox* field = Field();
        return field->findChild<QLineEdit*>();
    }
    void TypeIn(const QString& text)
    {
        Click(FieldText());
        FieldText()->selectAll();
        Type(Field(), text);
        Key(Field(), Qt::Key_Return);
    }
    void PressReturn()
    {
        Click(FieldText());
        Key(Field(), Qt::Key_Return);
    }
    size_t Records() const { return editor.GetUndoPosition(); }
    QString LastRecordText() const
    {
        return Records() > 0 ? editor.GetUndoRecord(editor.GetUndoPosition() - 1)->GetText() : QString();
    }

    DocumentPatternEditor editor;
    Frame frame;
    std::unique_ptr<QWidget> window;
    QLineEdit* elsewhere = nullptr;
    Page* page = nullptr;
};

} // namespace QuilvanixTest
