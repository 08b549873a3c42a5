// The requests of the core and of its undo records reach the window's
// property page.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QStackedLayout>

#include "PropertyGrid/PropertyEditorUtil.h"
#include "QtView2D.h"
#include "QuilvanixDocksStandIn.h"
#include "Source/Ingredient/Element.h"
#include "Source/Ingredient/Library.h"
#include "Source/PatternEditor/Fabric.h"
#include "Source/PatternEditor/Pattern.h"
#include "Source/PatternEditor/PatternEditor.h"
#include "Source/PatternEditor/ShapePointLine.h"
#include "Source/PatternEditor/UnReTranslation.h"
#include "View2DWidget.h"
#include "support/DocumentPatternEditor.h"

using namespace Quilvane;

namespace {

// A widget that is also a property editor utility, so one object can fill both pointer parameters
// of AddPropertyPage.
class BlankPage : public QWidget, public PropertyEditorUtil {
public:
    explicit BlankPage(QWidget* parent) : QWidget(parent) {}
};

std::unique_ptr<Pattern> Square()
{
    // The library is a singleton shared by the tests, so a fabric is added only when none is
    // current, and before the pattern is constructed.
    if (Library::GetInstance()->GetCurrentFabric() == nullptr)
        Library::GetInstance()->AddFabric(std::make_shared<Fabric>(), false, false);
    return std::make_unique<Pattern>(std::vector<vec2>{{0, 0}, {100, 0}, {100, 100}, {0, 100}});
}

} // namespace

TEST(QuilvanixCoreRequests, ThePropertyRequestsOfTheCoreShowTheirElements)
{
    QuilvanixTest::InstallPatternEditorQueries();
    Quilvanix window;
    QuilvanixTest::BuildDocksAsTheLayoutDoes(window);
    QWidget* area = window.GetPropertyPageStack()->parentWidget();
    for (const char* key : {"BasicProperty", "PropertyEditorProperty"}) {
        auto* page = new BlankPage(area);
        page->hide();
        window.AddPropertyPage(QLatin1String(key), page, page);
    }
    // The requests below go through the library, so they can reach this window only if it is the
    // registered main frame.
    ASSERT_EQ(Library::GetInstance()->GetMainFrame(), &window);
    const auto shown = [&] { return window.GetPropertyEditorElementList(); };

    Element plain;
    Library::GetInstance()->ShowPropertiesAndRefresh(&plain);
    EXPECT_EQ(shown(), std::vector<Element*>{&plain});
    window.ShowItemProperties(nullptr);
    EXPECT_TRUE(shown().empty());

    // A move record shows its first shape as the pattern window selects it.
    PatternEditor* editor = window.Get2DViewWidget()->GetScene()->GetPatternEditor();
    ASSERT_NE(editor, nullptr);
    std::unique_ptr<Pattern> moved = Square();
    // The editor gets a bare pointer while the unique pointer keeps ownership. The list must
    // therefore be emptied before the pattern dies, which happens before the window and its editor
    // are destroyed.
    editor->GetPatterns().push_back(moved.get());
    moved->Select();
    {
        // Constructing the record is enough to make the request; no undo or redo is run. The inner
        // scope ends the record while its pattern still exists.
        UnReTranslation record(editor, {ShapePointLine(moved.get(), 0)});
        EXPECT_EQ(shown(), std::vector<Element*>{moved.get()});
    }
    window.ShowItemProperties(nullptr);
    editor->GetPatterns().clear();
}
