#pragma once

namespace Quilvane {

// Registers every element kind of the document model, folder by folder
// (ElementKindRegistry). The program calls it once at start-up, before any
// document is read; so do the test mains and the fuzz targets that read
// patterns or garments. Calling it again changes nothing.
void RegisterDocumentElementKinds();

} // namespace Quilvane
