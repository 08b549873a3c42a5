// Reads arbitrary bytes as a multiview settings file (".mvs"). Nothing may
// crash or hang; a file that is accepted holds values within the dialog's
// ranges, and what the writer makes of it reads back to the same record
// once its numbers went through the writer's rounding.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include <QByteArray>

#include "Source/Common/MultiviewSettingsFile.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QString error;
    const std::optional<MultiviewSettings> read = MultiviewSettingsFile::Read(input, &error);
    if (!read) {
        Check(!error.isEmpty());
        return 0;
    }
    Check(read->preset >= 0 && read->preset <= 12);
    Check(read->unit >= 0 && read->unit <= 3);
    Check(read->resolution >= 0 && read->resolution <= 1000);
    Check(std::isfinite(read->width) && read->width >= 1.0 && std::isfinite(read->height) && read->height >= 1.0);
    Check(read->views.size() <= MultiviewSettingsFile::kMaxViews);
    for (const MultiviewSettings::View& view : read->views) {
        Check(view.position >= 0 && view.position < MultiviewSettingsFile::kPositionCount);
        for (const float value : view.matrix)
            Check(std::isfinite(value));
    }

    // The writer's output of an accepted file is a file the reader accepts,
    // and writing that again gives the same bytes.
    const QByteArray written = MultiviewSettingsFile::ToBytes(*read);
    const std::optional<MultiviewSettings> again = MultiviewSettingsFile::Read(written);
    Check(again.has_value());
    Check(MultiviewSettingsFile::ToBytes(*again) == written);
    return 0;
}
