#include <cmath>
#include <memory>

#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/Shape/Shape2DHelpers.h"

namespace Quilvane {

namespace {

constexpr float kHalfTurnRadians = 3.1415927f;

// The pattern's solver takes the fabric again with the shape's region in it
// (or no longer in it).
void ResendFabricOfOwner(const Shape2D& shape)
{
    if (auto* pattern = dynamic_cast<Pattern*>(shape.GetOwnerPattern()))
        pattern->ApplyFabricPhysicalProperties();
}

} // namespace

int Shape2D::GetFoldStrength() const
{
    return static_cast<int>(GetInnerBKScale() * 5.0f);
}

void Shape2D::SetFoldStrength(int value)
{
    SetInnerBKScaleSlider(value);
}

int Shape2D::GetAngle() const
{
    // The setter stores sin((angle - 180) / 360 * pi); its argument lies in
    // [-pi/2, pi/2], where the arc sine gives it back.
    const float sine = std::fmax(-1.0f, std::fmin(1.0f, GetInnerRestSineAngle()));
    return static_cast<int>(std::lround(std::asin(sine) * 360.0f / kHalfTurnRadians + 180.0f));
}

void Shape2D::SetBond(bool on)
{
    if (!on) {
        SetPartialFabric(nullptr);
    } else {
        SetPartialFabric(std::make_shared<Fabric>());
        SetPartialFabricAdded(true);
    }
    ResendFabricOfOwner(*this);
}

void Shape2D::SetSkive(bool on)
{
    if (!on) {
        SetPartialFabric(nullptr);
    } else {
        std::shared_ptr<Fabric> source;
        if (auto* pattern = dynamic_cast<const Pattern*>(GetOwnerPattern()))
            source = pattern->GetFabricConst();
        SetPartialFabric(source ? std::make_shared<Fabric>(source, true) : std::make_shared<Fabric>());
        SetPartialFabricAdded(false);
    }
    ResendFabricOfOwner(*this);
}

} // namespace Quilvane
