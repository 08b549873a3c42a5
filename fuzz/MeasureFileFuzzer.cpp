// Reads arbitrary bytes as a measure file and as a tape file of the small
// test avatar, and as the element list of a stream. Nothing may crash or
// trip an assertion; a refused file leaves the avatar's lists as they were,
// and what was read lies on the skin and writes a file that reads again.
#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Library/Library.h"
#include "tests/support/MeasuredAvatar.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;

namespace {

void ReadAsFile(const QString& path, bool tapes)
{
    QuilvanixTest::MeasuredAvatar avatar;
    MeasureList& list = tapes ? avatar.root->GetAvatarTapes() : avatar.root->GetMeasures();
    const std::vector<Measure*> before(list.begin(), list.end());
    const bool read = tapes ? avatar.root->LoadAvatarTapeFile(path, false) : avatar.root->LoadMeasureFile(path, false);
    if (!read) {
        Check(std::vector<Measure*>(list.begin(), list.end()) == before);
        return;
    }
    for (const Measure* element : list)
        Check(element->GetPointPositions().size() <= element->GetPoints().size());
    const QString again = path + QStringLiteral(".again");
    Check(tapes ? avatar.root->SaveAvatarTapeFile(again) : avatar.root->SaveMeasureFile(again));
    QuilvanixTest::RecordAvatar other(0, 0);
    Check(tapes ? other.root->LoadAvatarTapeFile(again, false) : other.root->LoadMeasureFile(again, false));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("input"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(input);
    }
    ReadAsFile(path, false);
    ReadAsFile(path, true);
    {
        QuilvanixTest::RecordAvatar avatar(0, 0);
        SizeStreamReader in(input);
        avatar.root->ReadAvatarTapes(in, size > 0 ? data[0] % 5 : 0, true);
        avatar.root->RefreshAvatarTapes();
    }
    Library::DestroyInstance();
    return 0;
}
