#include "Source/PatternEditor/Shape/Shape2DList.h"

#include <cstdint>
#include <memory>

#include <QtGlobal>

#include "Source/Common/ClothFileInfoVersions.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Garment/GarmentStreamFields.h"

namespace Quilvane {

namespace {

// The least one shape takes: its colour and hole lines in the text form;
// the header, matrix and two empty lists in the binary form.
constexpr uint64_t kMinTextShapeBytes = 20;
constexpr uint64_t kMinBinaryShapeBytes = 1 + 1 + 4 + 4 + 4 + 36 + 4 + 4;

} // namespace

bool Shape2DList::ReadLegacy(FILE* file, int version, Shape2D* owner, const QString& basePath,
                             uint32_t bendingIndexOffset)
{
    if (!file)
        return false;
    const bool text = version < kGarmentBinaryVersion;
    uint32_t count = 0;
    if (text) {
        int n = 0;
        if (ScanStreamText(file, "ShapeCount: %d\n", {&n}) != 1 || n < 0)
            return false;
        count = static_cast<uint32_t>(n);
    } else if (!ReadStreamUInt32(file, count)) {
        return false;
    }
    // A text shape takes at least its colour and hole lines.
    if (!StreamCanHold(file, count, text ? kMinTextShapeBytes : kMinBinaryShapeBytes)) {
        qCWarning(lcModel, "Shape stream: %u shapes do not fit the stream", count);
        return false;
    }
    for (uint32_t i = 0; i < count; ++i) {
        int number = 0;
        if (text && ScanStreamText(file, "Shape[%d]\n", {&number}) != 1)
            return false;
        auto shape = std::make_unique<Shape2D>();
        if (!shape->ReadLegacy(file, version, owner, basePath, bendingIndexOffset))
            return false;
        Shape2D* read = shape.release();
        push_back(read);
        if (owner)
            owner->AddChild(read);
    }
    return true;
}

} // namespace Quilvane
