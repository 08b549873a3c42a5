#include <gtest/gtest.h>

#include "GuiLog.h"
#include "Simulation/SolverLog.h"
#include "Source/Common/BaseLog.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Renderer/RenderLog.h"

using namespace Quilvane;

// A log rule ("quilvanix.solver.debug=false") names a layer by its category.
TEST(LogCategories, EachLayerLogsUnderACategoryOfItsOwnName)
{
    const std::pair<const QLoggingCategory&, const char*> categories[] = {
        {lcBase(), "quilvanix.base"},     {lcSolver(), "quilvanix.solver"}, {lcModel(), "quilvanix.model"},
        {lcRender(), "quilvanix.render"}, {lcGui(), "quilvanix.gui"},       {lcProgram(), "quilvanix.program"}};
    for (const auto& [category, name] : categories) {
        EXPECT_STREQ(category.categoryName(), name);
        EXPECT_TRUE(category.isWarningEnabled()) << name;
    }
}
