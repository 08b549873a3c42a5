// Reads arbitrary bytes as a light property file (".rlp": a plain XML body or
// a zip package). Nothing may crash, hang or assert; whatever is read holds
// finite values, an image taken from a package lies in that package's own
// folder below the temporary render folder, nothing else appears there, and
// an accepted body writes back and reads again to the same values.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include <QDir>
#include <QFile>
#include <QString>

#include "Source/Common/WorkFolders.h"
#include "Source/Common/XmlPropertyFile.h"
#include "Source/Ingredient/SceneGraph/LightProperties.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    const QString input = QuilvanixFuzz::RunFolder(true).filePath(QStringLiteral("Fuzz.rlp"));
    {
        QFile file(input);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }

    LightProperties properties;
    const QString defaultImage = properties.GetHdriPath();
    const bool loaded = properties.Load(input);
    Check(std::isfinite(properties.GetIntensity()) && std::isfinite(properties.GetAngle()));
    const QString renderFolder = GetRenderTempFolder();
    const QString image = properties.GetHdriPath();
    if (image != defaultImage)
        Check(image.startsWith(renderFolder + QStringLiteral("Fuzz/")) && !image.contains(QLatin1String("/../")));
    const QStringList unpacked = QDir(renderFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    Check(unpacked.isEmpty() || unpacked == QStringList{QStringLiteral("Fuzz")});

    if (loaded) {
        XmlPropertyFile written{QString()};
        Check(properties.WriteXml(written));
        XmlPropertyFile again{QString()};
        Check(again.LoadBytes(written.ToBytes()) == 0);
        LightProperties reread;
        Check(reread.ReadXml(again));
        Check(reread.GetIntensity() == properties.GetIntensity() && reread.GetAngle() == properties.GetAngle());
    }
    return 0;
}
