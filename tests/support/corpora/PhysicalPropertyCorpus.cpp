// Physical-property presets: text versions 1 to 3, binary versions 4 to 6 in
// containers (written through both access kinds), a container of another
// kind and a binary body cut short. The program writes no presets of its own.

#include "support/corpora/CorpusCatalogue.h"

#include <cstdio>

#include "Source/Common/KqFile.h"
#include "support/layouts/ContainerLayout.h"
#include "support/layouts/PhysicalPresetLayout.h"

using namespace Quilvane;

namespace QuilvanixTest {

namespace {

const QString kFolder = QStringLiteral("PhysicalProperty");
constexpr int kPreset = KqFileTypePhysicalProperty;

QByteArray PresetContainer(const QString& name, int type, const QByteArray& body, bool viaHandle)
{
    return WithFixedStamps(WrittenBy(name, [&](const QString& path) {
        if (!viaHandle) {
            KqFile writer(path, KQFILE_USING_FILEPATH, type);
            return writer.SetContent(body) && writer.SaveFile();
        }
        KqFile writer(path, KQFILE_USING_FILEPOINTER, type);
        FILE* stream = nullptr;
        return writer.GetContentFilePointer(&stream)
               && std::fwrite(body.constData(), 1, static_cast<size_t>(body.size()), stream)
                      == static_cast<size_t>(body.size())
               && writer.WriteContentSizeAndClose(stream);
    }));
}

} // namespace

std::vector<CorpusFile> PhysicalPropertyCorpus()
{
    return {
        {kFolder, QStringLiteral("Silk.PSP"),
         [] { return TextPreset(1, "Stored Name", {0.0002f, 50000, 60000, 7000, 3000, 0.0005f, 0.6f}); }},
        {kFolder, QStringLiteral("Cotton.PSP"),
         [] {
             return TextPreset(2, "Cotton Poplin",
                               {0.0003f, 120000, 110000, 9000, 3500, 0.0004f, 0.65f, 0.35f, 0.45f, 3800});
         }},
        // Windows line ends, as some older writers saved it.
        {kFolder, QStringLiteral("Denim.PSP"),
         [] {
             return TextPreset(3, "Denim Heavy",
                               {0.0004f, 150000, 160000, 17000, 4000, 0.0002f, 0.7f, 0.3f, 0.5f, 4500, 99}, "\r\n");
         }},
        {kFolder, QStringLiteral("Wool.PSP"),
         [] {
             const QByteArray body =
                 BinaryPresetBody(4, "Stored Wool", {0.0002f, 11, 12, 13, 14, 0.5f, 0.6f, 0.1f, 0.7f, 15, 99});
             return PresetContainer(QStringLiteral("Wool.PSP"), kPreset, body, false);
         }},
        {kFolder, QStringLiteral("Linen.PSP"),
         [] {
             const QByteArray body =
                 BinaryPresetBody(5, "Stored Linen", {0.0003f, 31, 32, 33, 34, 0.35f, 0.4f, 0.15f, 0.8f, 35});
             return PresetContainer(QStringLiteral("Linen.PSP"), kPreset, body, false);
         }},
        {kFolder, QStringLiteral("Satin.PSP"),
         [] {
             const QByteArray body = BinaryPresetBody(
                 6, "Stored Satin", {0.0004f, 21, 22, 23, 24, 0.25f, 0.3f, 0.4f, 0.2f, 0.5f, 0.6f, 25});
             return PresetContainer(QStringLiteral("Satin.PSP"), kPreset, body, true);
         }},
        // A fabric container under a preset's name holds no preset.
        {kFolder, QStringLiteral("FabricContainer.PSP"),
         [] {
             const QByteArray body = BinaryPresetBody(6, "Not A Preset", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
             return PresetContainer(QStringLiteral("FabricContainer.PSP"), KqFileTypeFabric, body, false);
         }},
        // Cut after the density: the name and density are kept, the rest stays.
        {kFolder, QStringLiteral("Short.PSP"),
         [] {
             return PresetContainer(QStringLiteral("Short.PSP"), kPreset, BinaryPresetBody(6, "Short", {0.5f}), false);
         }},
    };
}

} // namespace QuilvanixTest
