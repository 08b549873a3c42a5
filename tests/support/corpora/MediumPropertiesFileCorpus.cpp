// Render medium settings files (".rmp"): the file the writer makes, one of
// the defaults, one with an older version text, one without its last group
// (read as far as it goes), and files the reader refuses.

#include "support/corpora/CorpusCatalogue.h"

#include "Source/Ingredient/Material/MediumProperties.h"

using namespace Quilvane;

namespace QuilvanixTest {

namespace {

const QString kFolder = QStringLiteral("MediumPropertiesFile");

QByteArray Written(bool customised)
{
    return WrittenBy(QStringLiteral("render.rmp"), [customised](const QString& path) {
        MediumProperties properties;
        if (customised) {
            properties.SetMediumType(2);
            properties.Set(1, true, ImageProperties::kCustomSizePreset, 1, 1234.5f, 777.25f, true, 2, 150.0f);
            properties.SetEtc(true, 0.35, -1.25, {0.1f, 0.2f, 0.3f, 0.4f, QStringLiteral("Sky")});
            properties.SetImageCount(3);
            properties.TurntableImageProperties::SetDirection(1);
            properties.SetFrameCount(2);
            properties.SetTotalDuration(8.0f);
            properties.TurntableVideoProperties::SetDirection(1);
            properties.SetVideoCodec(1);
        }
        return properties.SaveFile(path);
    });
}

} // namespace

std::vector<CorpusFile> MediumPropertiesFileCorpus()
{
    return {
        {kFolder, QStringLiteral("render.rmp"), [] { return Written(true); }},
        {kFolder, QStringLiteral("defaults.rmp"), [] { return Written(false); }},
        {kFolder, QStringLiteral("version-0.9.rmp"),
         [] { return Written(true).replace("<MEDIUM_PROPERTY_VERSION>1.0<", "<MEDIUM_PROPERTY_VERSION>0.9<"); }},
        {kFolder, QStringLiteral("broken-no-etc.rmp"), [] { return Written(true).replace("Etc>", "Other>"); }},
        {kFolder, QStringLiteral("broken-no-header.rmp"), [] { return Written(true).replace("Header>", "Heading>"); }},
        {kFolder, QStringLiteral("broken-cut.rmp"), [] { return Written(true).left(200); }},
        {kFolder, QStringLiteral("broken-not-xml.rmp"), [] { return QByteArray("Medium 2"); }},
    };
}

} // namespace QuilvanixTest
