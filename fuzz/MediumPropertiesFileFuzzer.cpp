// Reads arbitrary bytes as a render medium settings file (".rmp"). Nothing
// may crash, hang or assert; whatever is read
// holds finite numbers, and a file that reads whole writes back and reads
// again to the same values.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QFile>

#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/MediumProperties.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;

namespace {

QByteArray Written(MediumProperties& properties, const QString& path)
{
    QFile::remove(path);
    Check(properties.SaveFile(path));
    QFile file(path);
    Check(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    // The settings store and the save folder lie in the run's own folders.
    const QString run = QuilvanixFuzz::RunFolder(true).path();
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(run + QStringLiteral("/config")));
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString path = QuilvanixFuzz::WriteInputFile(input, QStringLiteral("input.rmp"));

    MediumProperties properties;
    const bool loaded = properties.LoadFile(path);
    const QByteArray after = Written(properties, path + QStringLiteral(".after"));
    const ImageProperties::BackgroundColor& color = properties.GetBackgroundColor();
    for (const double value :
         {double(properties.GetWidth()), double(properties.GetHeight()), double(properties.GetImagePPI()),
          double(properties.GetTotalDuration()), double(properties.GetFrameDuration()), double(color.red),
          double(color.green), double(color.blue), double(color.alpha), properties.GetColorExposure(),
          properties.GetColorContrast()})
        Check(std::isfinite(value));

    if (loaded) {
        MediumProperties again;
        Check(again.LoadFile(path + QStringLiteral(".after")));
        Check(Written(again, path + QStringLiteral(".again")) == after);
    }
    Library::DestroyInstance();
    return 0;
}
