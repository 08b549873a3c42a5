// Reads arbitrary bytes as a trim file and loads every record it gives into
// a trim. Nothing may crash or trip an assertion; a refused file leaves no
// record and no extraction folder, a record that loads with a shape writes
// and reads back as a trim file of the same size, and every render shape a
// trim made goes with it.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QFileInfo>
#include <QString>

#include "Source/Cloth/Trim/TrimFile.h"
#include "Source/Cloth/Trim/TrimObject.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    Library* library = Library::GetInstance();
    library->SetMessageBoxesEnabled(false);
    const size_t shapesBefore = library->GetMaterialShapes().size();
    const QString path = QuilvanixFuzz::WriteInputFile(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), QStringLiteral("input.trm"));
    QString folder;
    {
        TrimFileContent content;
        QString error;
        const bool read = ReadTrimFile(path, content, error);
        folder = content.GetFolder();
        Check(read == !content.GetRecords().empty());
        for (const KqVariantMap& record : content.GetRecords()) {
            TrimObject trim;
            const bool loaded = trim.Load(record, nullptr, 0, content.GetFolder());
            Check(!trim.GetTrimName().isEmpty());
            if (!loaded || trim.GetTrimShape() == nullptr || trim.GetTrimShape()->GetShape() == nullptr)
                continue;
            Check(!trim.IsGlued());
            const QString again = QFileInfo(path).absolutePath() + QStringLiteral("/again.trm");
            if (!WriteTrimFile(trim, again, error))
                continue;
            TrimFileContent reread;
            Check(ReadTrimFile(again, reread, error));
            Check(reread.GetRecords().size() == 1);
            TrimObject copy;
            Check(copy.Load(reread.GetRecords()[0], nullptr, 0, reread.GetFolder()));
            for (int axis = 0; axis < 3; ++axis) {
                const float a = copy.GetExtent(axis);
                const float b = trim.GetExtent(axis);
                Check(a == b || (std::isnan(a) && std::isnan(b)));
            }
        }
    }
    Check(folder.isEmpty() || !QFileInfo::exists(folder));
    Check(library->GetMaterialShapes().size() == shapesBefore);
    library->PurgeUnreferencedMaterialsAndTextures();
    return 0;
}
