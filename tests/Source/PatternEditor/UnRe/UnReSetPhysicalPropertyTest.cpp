// The record of whole physical properties: undo and redo give each fabric
// its own property back, names, curves and type codes included, and pass
// over a fabric deleted meanwhile.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/UnRe/UnReSetPhysicalProperty.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;

namespace {

PatternPhysicalProperty Property(const char* name, float stretch, int typeCode)
{
    PatternPhysicalProperty property;
    property.qsPhysicalPropertyName = QString::fromLatin1(name);
    property.fSuK = stretch;
    property.fFriction = stretch / 100000.0f;
    property.enFabricType = typeCode;
    return property;
}

TEST(PhysicalPropertyRecord, UndoAndRedoGiveEachFabricItsWholePropertyAndPassOverADeletedOne)
{
    auto a = std::make_shared<Fabric>();
    auto b = std::make_unique<Fabric>();
    a->SetPhysicalProperty(Property("Own", 5000.0f, 3));
    b->SetPhysicalProperty(Property("Other", 7000.0f, 1));
    UnReSetPhysicalProperty record(nullptr, QStringLiteral("Preset"), {a.get(), b.get()},
                                   {a->GetPhysicalProperty(), b->GetPhysicalProperty()},
                                   {Property("Denim", 900000.0f, 0), Property("Denim", 900000.0f, 0)});
    a->SetPhysicalProperty(Property("Denim", 900000.0f, 0));
    b.reset();

    record.Undo(nullptr);
    EXPECT_EQ(a->GetPhysicalPropertyName(), QStringLiteral("Own"));
    EXPECT_EQ(a->GetStretchWeft(), 5000.0f);
    EXPECT_FLOAT_EQ(a->GetFriction(), 0.05f);
    EXPECT_EQ(a->GetPhysicalProperty().enFabricType, 3);
    record.Redo(nullptr);
    EXPECT_EQ(a->GetPhysicalPropertyName(), QStringLiteral("Denim"));
    EXPECT_EQ(a->GetStretchWeft(), 900000.0f);
    EXPECT_EQ(record.GetFabricCount(), 2u);
}

} // namespace
