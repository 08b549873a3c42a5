// Reads arbitrary bytes as a zipper slider's record (a value map's byte form)
// into a new slider, its images looked for in an empty folder. Nothing may
// crash, hang or trip an assertion; a refused record leaves the slider
// without part nodes, shapes or stray children, and a read one has the
// three-level hierarchy of its two parts with a finite pivot.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Cloth/Trim/ZipperSlider.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    KqVariantMap record;
    if (!KqVariantMapFromBytes(record, data, size))
        return 0;
    const QString folder = QuilvanixFuzz::RunFolder().filePath(QStringLiteral("images"));
    {
        ZipperSlider slider;
        if (!slider.LoadRecord(record, nullptr, 0, folder)) {
            Check(slider.GetSliderShape() == nullptr && slider.GetPullerShape() == nullptr);
            Check(slider.GetSliderNode() == nullptr && slider.GetPullerNode() == nullptr);
            Check(slider.GetChildren().empty() && slider.GetSceneObjects().empty());
        } else {
            Check(slider.GetSliderNode() != nullptr && slider.GetPullerNode() != nullptr);
            Check(slider.GetSliderNode()->GetParent() == &slider);
            Check(slider.GetPullerNode()->GetParent() == slider.GetSliderNode());
            Check(slider.GetSliderShape() != nullptr && slider.GetPullerShape() != nullptr);
            Check(slider.GetSliderShape()->GetParent() == slider.GetSliderNode());
            Check(slider.GetPullerShape()->GetParent() == slider.GetPullerNode());
            const vec3 pivot = slider.GetPullerPosition();
            Check(std::isfinite(pivot.x) && std::isfinite(pivot.y) && std::isfinite(pivot.z));
            Check(slider.GetSliderImageName().isEmpty() && slider.GetPullerImageName().isEmpty());
            // Written again, the record reads back.
            KqVariantMap again;
            slider.Save(again);
            ZipperSlider reread;
            Check(reread.LoadRecord(again, nullptr, 0, folder));
        }
    }
    Library::GetInstance()->PurgeUnreferencedItems();
    return 0;
}
