/*
 * Keeps an image's file name; Refresh leaves the picture unchanged.
 */
#include "Source/Ingredient/Image.h"

namespace Quilvane {

Image::Image(const QString& fileName) : fileName(fileName) {}

Image::~Image() = default;

void Image::Refresh() {}

} // namespace Quilvane
