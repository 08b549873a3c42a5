/*
 * Judges a command line by its words, by position in the form check and by name for the options,
 * and turns it into settings or a filled record. The build's start keys are parsed once and shared
 * by the checks on word 1. Words travel as a list or as one line with "^" after each word, and
 * joining and splitting must keep to the same form. Numbers are tested before they are stored, so
 * a bad one leaves the earlier value in place. Avatar size digits are first gathered as groups and
 * become numbers in a separate step.
 */
#include "Source/Common/StartCommandLine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

#include "Source/Common/BaseLog.h"
#include "Source/Common/GoZAppsFolder.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/SettingsUtility.h"

#ifndef QV_START_KEYS
#error "QV_START_KEYS (the build's seven start keys) is set by CMakeLists.txt"
#endif

namespace Quilvane {

namespace {

constexpr int kStartKeyCount = 7;
// Start-up accepts the first six keys as word 1.
constexpr int kStartUpKeyCount = 6;

const QString kViewShadow = QStringLiteral("-View_Shadow");

bool IsExistingFile(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

bool IsStartUpKey(const QString& text)
{
    const QStringList& keys = GetStartKeys();
    // An unknown text has index -1, so both bounds are needed. The seventh key, at index 6, is
    // refused here.
    return keys.indexOf(text) >= 0 && keys.indexOf(text) < kStartUpKeyCount;
}

// A number option's argument: refused with a log line when it does not read.
bool ReadFloatArgument(const QString& option, const QString& text, float& value)
{
    bool ok = false;
    const float read = text.toFloat(&ok);
    // toFloat reads "inf" and "nan" without an error, so finiteness needs its own test. On refusal
    // value stays untouched, and the caller's default survives.
    if (!ok || !qIsFinite(read)) {
        qCWarning(lcBase, "%s: \"%s\" is no number; the option is ignored", qUtf8Printable(option),
                  qUtf8Printable(text));
        return false;
    }
    value = read;
    return true;
}

} // namespace

const QStringList& GetStartKeys()
{
    // Built at the first call and kept, so callers may hold on to the returned reference.
    static const QStringList keys = [] {
        const QStringList read = QStringLiteral(QV_START_KEYS).split(QLatin1Char(','), Qt::SkipEmptyParts);
        static const QRegularExpression form(QStringLiteral("^[0-9a-f]{32}$"));
        bool valid = read.size() == kStartKeyCount;
        for (const QString& key : read)
            valid = valid && form.match(key).hasMatch();
        kqAssertWithMessage(valid, __FILE__, __LINE__,
                            QStringLiteral("The build's start keys are not seven codes of 32 lowercase hex digits"));
        return read;
    }();
    return keys;
}

bool IsBatchStartArgument(const QString& text)
{
    return text == kViewShadow || GetStartKeys().contains(text);
}

bool IsBatchMarker(const QString& text)
{
    // constFirst needs a list that is not empty, so the build must supply at least one key.
    return text == kViewShadow || text == GetStartKeys().constFirst();
}

QString JoinStartWords(const QStringList& words)
{
    QString joined;
    for (const QString& word : words)
        joined += word + QLatin1Char('^');
    return joined;
}

QStringList SplitJoinedCommandLine(const QString& joined)
{
    // "a^b^" splits into "a", "b" and an empty part. Empty words in the middle are kept so that
    // later words hold their positions; an empty line ends up with no words.
    QStringList words = joined.split(QLatin1Char('^'), Qt::KeepEmptyParts);
    // Every word ends in "^": the part after the last one is no word.
    if (!words.isEmpty())
        words.removeLast();
    return words;
}

StartArgumentsCheck ValidateStartArguments(const QStringList& words)
{
    StartArgumentsCheck check;
    const qsizetype n = words.size();
    // The program path with at most one further word passes whatever that word is. Returning here
    // also makes the reads of words 1 and 2 below valid.
    if (n <= 2) {
        check.accepted = true;
        return check;
    }
    const bool keyed = words.at(1) == kViewShadow || IsStartUpKey(words.at(1));
    if (n == 3) {
        check.accepted = keyed;
        return check;
    }
    // The restart form sets testRun but not automaticTestMode. When the file does not exist, the
    // words fall through to the checks below, where "-crashed" is no batch option, and are
    // rejected.
    if (n == 4 && words.at(1) == QLatin1String("-Open_test") && words.at(2) == QLatin1String("-crashed") &&
        IsExistingFile(words.at(3))) {
        check.accepted = check.testRun = true;
        return check;
    }
    const QString& kind = words.at(2);
    // "-Install" passes with any count from five words up, "-Open" needs exactly six with an
    // existing file as word 5, and "-UI" needs exactly seven.
    if (n >= 5 && words.at(1) == QLatin1String("-Test") &&
        (kind == QLatin1String("-Install") || kind == QLatin1String("-Open") || kind == QLatin1String("-UI"))) {
        if (kind == QLatin1String("-Install"))
            check.accepted = true;
        else if (kind == QLatin1String("-Open"))
            check.accepted = n == 6 && IsExistingFile(words.at(5));
        else
            check.accepted = n == 7;
        // Both flags follow the verdict, so a rejected "-Test" line never reports a test run.
        check.testRun = check.automaticTestMode = check.accepted;
        return check;
    }
    static const QStringList batchOptions = {QStringLiteral("-o"),           QStringLiteral("-i"),
                                             QStringLiteral("-Load_Avatar"), QStringLiteral("-Load_Cloth"),
                                             QStringLiteral("-Save_Image"),  QStringLiteral("-GoZ")};
    // After a start key, word 2 must be one of these options. After "-View_Shadow" any word 2
    // passes, because keyed is already true then.
    if (batchOptions.contains(kind) || words.at(1) == kViewShadow)
        check.accepted = keyed;
    return check;
}

bool RunGoZInstallStep(const QStringList& words, const std::function<void()>& quit)
{
    for (const QString& word : words) {
        if (word != QLatin1String("-GoZ_Install"))
            continue;
        const QString logPath = GetGoZInstallLogPath();
        const bool installed = ReadSettingValue(QStringLiteral("GOZ"), QStringLiteral("Installed GoZ")).toBool();
        // Setting and log must both be there to skip the step, so deleting the log alone brings
        // the installation back at the next such start.
        if (installed && QFileInfo::exists(logPath))
            continue;
        SetSettingValue(QStringLiteral("GOZ"), QStringLiteral("Installed GoZ"), true);
        // Opening a file for writing does not create its folders, so they are made first.
        QDir().mkpath(QFileInfo(logPath).absolutePath());
        QFile log(logPath);
        // A log that cannot be made is only reported: the step still quits and returns true. With
        // the log still absent, the next such start repeats the step.
        if (!log.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qCWarning(lcBase, "The install log %s could not be made", qUtf8Printable(logPath));
        log.close();
        // Calling an empty std::function throws, hence the test.
        if (quit)
            quit();
        return true;
    }
    return false;
}

int AntiAliasingSampleIndex(const QString& word)
{
    static const QStringList samples = {QStringLiteral("off"), QStringLiteral("2"),  QStringLiteral("4"),
                                        QStringLiteral("8"),   QStringLiteral("16"), QStringLiteral("32")};
    return static_cast<int>(samples.indexOf(word));
}

void ApplyViewOptionsFromCommandLine(const QString& joined)
{
    // This constructor takes the organization and application names from QCoreApplication, so they
    // must be set before the call.
    QSettings settings;
    settings.beginGroup(QStringLiteral("Graphic Option"));
    bool viewShadow = settings.value(QStringLiteral("viewShadow"), false).toBool();
    bool useShader = settings.value(QStringLiteral("useShader"), false).toBool();
    int samples = settings.value(QStringLiteral("samples"), 0).toInt();
    const QStringList words = joined.split(QLatin1Char('^'), Qt::KeepEmptyParts);
    // Each word is tried as an option with its successor as the value, so pairs overlap:
    // "-Use_Shader^true^" gives ("-Use_Shader", "true") and ("true", ""), and the second matches
    // nothing. When an option is repeated, the last valid pair wins.
    for (qsizetype i = 1; i < words.size(); ++i) {
        const QString& option = words.at(i - 1);
        const QString& value = words.at(i);
        const bool isBool = value == QLatin1String("true") || value == QLatin1String("false");
        // "-View_Shadow" also serves as a bare marker in word 1. Followed by anything but true or
        // false, it leaves the stored value alone.
        if (option == kViewShadow && isBool)
            viewShadow = value == QLatin1String("true");
        else if (option == QLatin1String("-Use_Shader") && isBool)
            useShader = value == QLatin1String("true");
        else if (option == QLatin1String("-Anti_Aliasing") && AntiAliasingSampleIndex(value) >= 0)
            samples = AntiAliasingSampleIndex(value);
    }
    // Only a stored value can be out of range here, since a word from the line is taken only with
    // an index from 0 to 5.
    if (samples < 0 || samples > 5)
        samples = 0;
    settings.setValue(QStringLiteral("registryVersion"), 1);
    settings.setValue(QStringLiteral("viewShadow"), viewShadow);
    settings.setValue(QStringLiteral("useShader"), useShader);
    settings.setValue(QStringLiteral("samples"), samples);
}

bool ReadIntegerPair(const QString& text, int& first, int& second)
{
    const QStringList parts = text.split(QLatin1Char(' '));
    // Two spaces in a row give three parts, so "600  800" is refused while "600 800" reads.
    if (parts.size() != 2)
        return false;
    bool firstOk = false;
    bool secondOk = false;
    const int a = parts.at(0).toInt(&firstOk);
    const int b = parts.at(1).toInt(&secondOk);
    if (!firstOk || !secondOk)
        return false;
    // Assigned only after both parts have read, so a half-valid pair such as "600 x" changes
    // neither output.
    first = a;
    second = b;
    return true;
}

QStringList CutAvatarSizeGroups(const QString& digits)
{
    QStringList groups;
    // "17000950" becomes "1700" and "0950"; ten characters would leave a last group of two.
    for (qsizetype i = 0; i < digits.size(); i += 4)
        groups << digits.mid(i, 4);
    return groups;
}

std::vector<float> AvatarSizeNumbers(const QStringList& groups)
{
    const qsizetype count = groups.size();
    if (count != 25 && count != 8 && count != 2)
        return {};
    std::vector<float> numbers;
    numbers.reserve(static_cast<size_t>(count));
    for (const QString& group : groups) {
        // "1700" is 170.0: three digits, the point, the last digit.
        bool ok = false;
        const float number = (group.left(3) + QLatin1Char('.') + group.mid(3)).toFloat(&ok);
        // The length test refuses a short last group even if its digits read as a number. One bad
        // group discards the whole result, so callers never get a partly filled list.
        if (group.size() != 4 || !ok) {
            qCWarning(lcBase, "-Load_Avatar_Size: the group \"%s\" is no size; nothing is sized",
                      qUtf8Printable(group));
            return {};
        }
        numbers.push_back(number);
    }
    return numbers;
}

bool ReadBatchRecordOption(const QString& word, const QString* argument, BatchRecord& record)
{
    // The options without an argument.
    if (word == QLatin1String("-Save_Images_In_8Directions")) {
        record.eightDirections = true;
        return true;
    }
    if (word == QLatin1String("-Hide_Avatar")) {
        record.hideAvatar = true;
        return true;
    }
    static const QStringList withArgument = {
        QStringLiteral("-Load_Avatar"),      QStringLiteral("-Load_Cloth"),
        QStringLiteral("-Save_Image"),       QStringLiteral("-Save_Image_Size"),
        QStringLiteral("-Set_Camera"),       QStringLiteral("-Save_Image_Angle"),
        QStringLiteral("-Morph_Avatar"),     QStringLiteral("-Morph_Frame_Count"),
        QStringLiteral("-Load_Avatar_Size"), QStringLiteral("-Load_Avatar_Size_Height_To_Neck"),
        QStringLiteral("-Load_Pose")};
    // This list guards the chain below, whose last branch takes whatever is left. A new option
    // must be added in both places, or its argument lands in poseFile.
    if (!withArgument.contains(word))
        return false;
    // The option is recognized but has no value to take, so the record keeps what it had.
    if (argument == nullptr)
        return true;
    const QString& a = *argument;
    if (word == QLatin1String("-Load_Avatar")) {
        record.avatarFile = a;
    } else if (word == QLatin1String("-Load_Cloth")) {
        record.clothFile = a;
    } else if (word == QLatin1String("-Save_Image")) {
        record.imagePath = a;
    } else if (word == QLatin1String("-Save_Image_Size")) {
        // On failure the size set earlier stays, which is 600 by 800 in a fresh record.
        if (!ReadIntegerPair(a, record.imageWidth, record.imageHeight))
            qCWarning(lcBase,
                      "-Save_Image_Size needs two integers separated by a space, not \"%s\"; the option is ignored",
                      qUtf8Printable(a));
    } else if (word == QLatin1String("-Set_Camera")) {
        if (!ReadIntegerPair(a, record.cameraFirst, record.cameraSecond))
            qCWarning(lcBase, "-Set_Camera needs two integers separated by a space, not \"%s\"; the option is ignored",
                      qUtf8Printable(a));
    } else if (word == QLatin1String("-Save_Image_Angle")) {
        // The result is not needed: a refused number has been logged and the field is unchanged.
        ReadFloatArgument(word, a, record.imageAngle);
    } else if (word == QLatin1String("-Morph_Avatar")) {
        record.morphFile = a;
    } else if (word == QLatin1String("-Morph_Frame_Count")) {
        ReadFloatArgument(word, a, record.morphFrameCount);
    } else if (word == QLatin1String("-Load_Avatar_Size")) {
        // Groups add up over repeated options, and AvatarSizeNumbers judges their total count.
        // Each argument is cut by itself, so a short last group is not filled up from the next
        // one.
        record.avatarSizeGroups << CutAvatarSizeGroups(a);
    } else if (word == QLatin1String("-Load_Avatar_Size_Height_To_Neck")) {
        record.avatarSizeGroups << CutAvatarSizeGroups(a);
        record.heightToNeck = true;
    } else {
        // Only "-Load_Pose" gets this far.
        record.poseFile = a;
    }
    return true;
}

} // namespace Quilvane
