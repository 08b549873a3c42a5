// Reads arbitrary bytes as a joined start command line (UTF-8, "^" after
// every word), the form a second instance forwards over the local socket.
// Nothing may crash or trip an assertion; the words join back to the line;
// a form check answers the same for the same words, and a test form is an
// accepted one; a pair that does not read leaves both values; sizes come
// only in the counts the avatar takes; the record readers change nothing
// for a word that is none of theirs and keep every number finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "Source/Common/StartCommandLine.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;

namespace {

bool Same(const BatchRecord& a, const BatchRecord& b)
{
    // Bitwise for the floats: a reader that stored a NaN must show here too.
    return a.avatarFile == b.avatarFile && a.clothFile == b.clothFile && a.imagePath == b.imagePath &&
           a.imageWidth == b.imageWidth && a.imageHeight == b.imageHeight && a.cameraFirst == b.cameraFirst &&
           a.cameraSecond == b.cameraSecond && std::memcmp(&a.imageAngle, &b.imageAngle, sizeof(float)) == 0 &&
           a.eightDirections == b.eightDirections && a.morphFile == b.morphFile &&
           std::memcmp(&a.morphFrameCount, &b.morphFrameCount, sizeof(float)) == 0 &&
           a.avatarSizeGroups == b.avatarSizeGroups && a.heightToNeck == b.heightToNeck && a.poseFile == b.poseFile &&
           a.hideAvatar == b.hideAvatar;
}

bool Finite(const BatchRecord& record)
{
    return std::isfinite(record.imageAngle) && std::isfinite(record.morphFrameCount);
}

void CheckIntegerPair(const QString& text)
{
    constexpr int kUntouched = -123457;
    int first = kUntouched;
    int second = kUntouched;
    if (!ReadIntegerPair(text, first, second)) {
        Check(first == kUntouched && second == kUntouched);
        return;
    }
    Check(text.count(QLatin1Char(' ')) == 1);
}

void CheckSizeGroups(const QString& word)
{
    const QStringList groups = CutAvatarSizeGroups(word);
    Check(groups.join(QString()) == word);
    Check(groups.size() == (word.size() + 3) / 4);
    for (qsizetype i = 0; i < groups.size(); ++i)
        Check(groups.at(i).size() == 4 || (i + 1 == groups.size() && !groups.at(i).isEmpty()));
    const std::vector<float> numbers = AvatarSizeNumbers(groups);
    Check(numbers.empty() || numbers.size() == 2 || numbers.size() == 8 || numbers.size() == 25);
    Check(numbers.empty() || numbers.size() == static_cast<size_t>(groups.size()));
    for (float number : numbers)
        Check(std::isfinite(number) && std::fabs(number) < 1000.0f);
}

void CheckRecordOption(const QString& word, const QString* argument)
{
    BatchRecord record;
    const BatchRecord before = record;
    const bool taken = ReadBatchRecordOption(word, argument, record);
    Check(Finite(record));
    if (!taken)
        Check(Same(record, before));
    // The two switches take no argument; a missing argument changes nothing
    // for the rest.
    const bool isSwitch = word == QLatin1String("-Save_Images_In_8Directions") || word == QLatin1String("-Hide_Avatar");
    if (argument == nullptr && !isSwitch)
        Check(Same(record, before));
    if (isSwitch)
        Check(taken && record.avatarSizeGroups.isEmpty() && record.imageWidth == before.imageWidth);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    const QString joined = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QStringList words = SplitJoinedCommandLine(joined);
    for (const QString& word : words)
        Check(!word.contains(QLatin1Char('^')));
    // The part after the last "^" is no word; all before it joins back.
    Check(JoinStartWords(words) == joined.left(joined.lastIndexOf(QLatin1Char('^')) + 1));
    Check(SplitJoinedCommandLine(JoinStartWords(words)) == words);

    const StartArgumentsCheck check = ValidateStartArguments(words);
    Check(!check.testRun || check.accepted);
    Check(!check.automaticTestMode || check.testRun);
    if (words.size() <= 2)
        Check(check.accepted && !check.testRun);
    if (check.accepted && !check.testRun && words.size() >= 3)
        Check(IsBatchStartArgument(words.at(1)));
    const StartArgumentsCheck again = ValidateStartArguments(words);
    Check(again.accepted == check.accepted && again.testRun == check.testRun &&
          again.automaticTestMode == check.automaticTestMode);

    BatchRecord loop;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString& word = words.at(i);
        Check(!IsBatchMarker(word) || IsBatchStartArgument(word));
        const int samples = AntiAliasingSampleIndex(word);
        Check(samples >= -1 && samples <= 5);
        CheckIntegerPair(word);
        CheckSizeGroups(word);
        const QString* argument = i + 1 < words.size() ? &words.at(i + 1) : nullptr;
        CheckRecordOption(word, argument);
        CheckRecordOption(word, nullptr);
        // The main window's loop from word 1: every word, arguments included.
        if (i > 0)
            ReadBatchRecordOption(word, argument, loop);
        Check(Finite(loop));
    }
    const std::vector<float> sizes = AvatarSizeNumbers(loop.avatarSizeGroups);
    Check(sizes.empty() || sizes.size() == static_cast<size_t>(loop.avatarSizeGroups.size()));
    return 0;
}
