// The start words of a batch run: their form check, the view options, the
// exchange's install step and the values the word loop collects.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

#include "Source/Common/GoZAppsFolder.h"
#include "Source/Common/SettingsUtility.h"
#include "Source/Common/StartCommandLine.h"

using namespace Quilvane;

namespace {

// Fixes the element type to QString, so a row can mix QString variables, keys and literals without
// naming QStringList each time.
QStringList Words(std::initializer_list<QString> words)
{
    return QStringList(words);
}

} // namespace

// Ties the key list to the two predicates. IsBatchStartArgument holds for each listed key and for
// "-View_Shadow", while IsBatchMarker holds only for the first key and "-View_Shadow". Moving
// another key to the front of the list therefore changes which one is the marker.
TEST(StartCommandLine, TheSevenStartKeysAreDistinctHexCodesAndOnlyTheFirstMarksABatchForTheWindow)
{
    const QStringList& keys = GetStartKeys();
    // An ASSERT, because keys.first() below needs a non-empty list and the order of the keys
    // carries meaning.
    ASSERT_EQ(keys.size(), 7);
    const QRegularExpression form(QStringLiteral("^[0-9a-f]{32}$"));
    for (const QString& key : keys) {
        EXPECT_TRUE(form.match(key).hasMatch()) << key.toStdString();
        // A count of 1 for each key rules out duplicates, so a position in the list identifies a
        // key.
        EXPECT_EQ(keys.count(key), 1);
        EXPECT_TRUE(IsBatchStartArgument(key));
        EXPECT_EQ(IsBatchMarker(key), key == keys.first());
    }
    EXPECT_TRUE(IsBatchStartArgument(QStringLiteral("-View_Shadow")));
    EXPECT_TRUE(IsBatchMarker(QStringLiteral("-View_Shadow")));
    // Both predicates compare exactly: another letter case is refused, and so is an empty word.
    // The upper-cased key is a different word only while the first key contains a letter from a to
    // f; a key of digits alone would come back unchanged and fail here.
    for (const QString& other :
         {QString(), QStringLiteral("-view_shadow"), keys.first().toUpper(), QStringLiteral("-o")}) {
        EXPECT_FALSE(IsBatchStartArgument(other)) << other.toStdString();
        EXPECT_FALSE(IsBatchMarker(other)) << other.toStdString();
    }
}

// The caret ends a word rather than separating two. Text after the last caret is dropped, so
// "/bin/q^-o^coat.vadi" gives two words and "/bin/q" gives none. Two carets in a row enclose an
// empty word, which is why "^" yields one empty word and not an empty list.
TEST(StartCommandLine, AJoinedLineSplitsIntoTheWordsBeforeItsLastCaret)
{
    struct Case {
        const char* joined;
        QStringList words;
    };
    const Case cases[] = {
        {"", {}},
        {"/bin/q", {}},
        {"/bin/q^", {"/bin/q"}},
        {"/bin/q^^-o^", {"/bin/q", "", "-o"}},
        {"/bin/q^-o^coat.vadi", {"/bin/q", "-o"}},
        {"^", {""}},
    };
    for (const Case& c : cases) {
        const QStringList words = SplitJoinedCommandLine(QString::fromUtf8(c.joined));
        EXPECT_EQ(words, c.words) << c.joined;
        // Joining puts a caret after each word, the last one included, so splitting the result
        // returns the same list, empty words and the empty list included. None of the cases has a
        // caret inside a word.
        EXPECT_EQ(SplitJoinedCommandLine(JoinStartWords(words)), words) << c.joined;
    }
    EXPECT_EQ(JoinStartWords({"/bin/q", "", "-o"}), QStringLiteral("/bin/q^^-o^"));
}

// Acceptance depends on the number of words and on the word after the program. One or two words
// pass whatever they are; longer lines need a batch key or marker there, or one of the fixed test
// forms. A refused line is expected to report both test flags as false.
TEST(StartCommandLine, OnlyTheKnownFormsOfTheStartWordsAreAccepted)
{
    // Two of the forms name a program file that must exist, so the table needs a path that is
    // there and one that is not.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString existing = folder.filePath(QStringLiteral("tool"));
    {
        // An empty file is enough for the accepted rows. The inner scope closes it before the
        // checks run.
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString missing = folder.filePath(QStringLiteral("gone"));
    // Positions count here: keys 0 and 5 may open a start line, whereas key 6 is refused although
    // IsBatchStartArgument accepts it.
    const QStringList& keys = GetStartKeys();
    const QString q = QStringLiteral("/bin/q");
    const QString shadow = QStringLiteral("-View_Shadow");
    struct Case {
        const char* name;
        QStringList words;
        bool accepted;
        // Set for the crash restart as well as for the "-Test" forms.
        bool testRun;
        // Set for the "-Test" forms only, so a crash restart is a test run without automatic mode.
        bool automaticTest;
    };
    // Neighbouring rows differ by one condition, which shows what decides. "-Test -Open" takes
    // exactly six words: the missing program fails on existence and the extra "c" on the count.
    // "-Test -UI" needs seven, so leaving out "menu" refuses it. After a key, "-o" passes and "-p"
    // does not, so the key alone does not admit every longer line.
    const Case cases[] = {
        {"program alone", Words({q}), true, false, false},
        {"one document", Words({q, QStringLiteral("coat.zprj")}), true, false, false},
        {"one unknown word", Words({q, QStringLiteral("-nonsense")}), true, false, false},
        {"keyed three words", Words({q, shadow, QStringLiteral("-i")}), true, false, false},
        {"first key", Words({q, keys.at(0), QStringLiteral("-clear")}), true, false, false},
        {"sixth key", Words({q, keys.at(5), QStringLiteral("-clear")}), true, false, false},
        {"seventh key is not for the start", Words({q, keys.at(6), QStringLiteral("-clear")}), false, false, false},
        {"three words unkeyed", Words({q, QStringLiteral("-o"), QStringLiteral("coat.vadi")}), false, false, false},
        {"crash restart", Words({q, QStringLiteral("-Open_test"), QStringLiteral("-crashed"), existing}), true, true,
         false},
        {"crash restart of nothing", Words({q, QStringLiteral("-Open_test"), QStringLiteral("-crashed"), missing}),
         false, false, false},
        {"installation test",
         Words({q, QStringLiteral("-Test"), QStringLiteral("-Install"), QStringLiteral("a"), QStringLiteral("b")}),
         true, true, true},
        {"installation test, waiting",
         Words({q, QStringLiteral("-Test"), QStringLiteral("-Install"), QStringLiteral("a"), QStringLiteral("b"),
                QStringLiteral("-wait")}),
         true, true, true},
        {"opening test",
         Words(
             {q, QStringLiteral("-Test"), QStringLiteral("-Open"), QStringLiteral("a"), QStringLiteral("b"), existing}),
         true, true, true},
        {"opening test of a missing program",
         Words(
             {q, QStringLiteral("-Test"), QStringLiteral("-Open"), QStringLiteral("a"), QStringLiteral("b"), missing}),
         false, false, false},
        {"opening test with a word too many",
         Words({q, QStringLiteral("-Test"), QStringLiteral("-Open"), QStringLiteral("a"), QStringLiteral("b"), existing,
                QStringLiteral("c")}),
         false, false, false},
        {"interface test",
         Words({q, QStringLiteral("-Test"), QStringLiteral("-UI"), QStringLiteral("a"), QStringLiteral("b"),
                QStringLiteral("7.1"), QStringLiteral("menu")}),
         true, true, true},
        {"interface test without its word",
         Words({q, QStringLiteral("-Test"), QStringLiteral("-UI"), QStringLiteral("a"), QStringLiteral("b"),
                QStringLiteral("7.1")}),
         false, false, false},
        {"unknown test kind",
         Words({q, QStringLiteral("-Test"), QStringLiteral("-Other"), QStringLiteral("a"), QStringLiteral("b")}), false,
         false, false},
        {"batch avatar and image",
         Words({q, shadow, QStringLiteral("-Load_Avatar"), QStringLiteral("a.avt"), QStringLiteral("-Save_Image"),
                QStringLiteral("a.png")}),
         true, false, false},
        {"the same without the marker",
         Words({q, QStringLiteral("-Load_Avatar"), QStringLiteral("a.avt"), QStringLiteral("-Save_Image"),
                QStringLiteral("a.png")}),
         false, false, false},
        {"keyed option", Words({q, keys.at(0), QStringLiteral("-o"), QStringLiteral("coat.vadi")}), true, false, false},
        {"keyed but an option of no start form",
         Words({q, keys.at(0), QStringLiteral("-p"), QStringLiteral("coat.vadi")}), false, false, false},
        {"start option unkeyed", Words({q, QStringLiteral("junk"), QStringLiteral("-GoZ"), QStringLiteral("head")}),
         false, false, false},
    };
    for (const Case& c : cases) {
        const StartArgumentsCheck check = ValidateStartArguments(c.words);
        // The case name is printed with each check, since the word lists are too long to tell the
        // rows apart in a failure.
        EXPECT_EQ(check.accepted, c.accepted) << c.name;
        EXPECT_EQ(check.testRun, c.testRun) << c.name;
        EXPECT_EQ(check.automaticTestMode, c.automaticTest) << c.name;
    }
}

// The function takes only the line; its input state and its result both go through the stored
// settings. Each case therefore stores a known state, calls it and reads the group back.
TEST(StartCommandLine, ViewOptionsWriteAllFourKeysAndKeepWhatTheLineDoesNotGive)
{
    struct Case {
        const char* line;
        bool shadow;
        bool shader;
        // The stored value is an index and not the number on the line: "off" is stored as 0, "16"
        // as 4 and "32" as 5.
        int samples;
    };
    // Each line starts from the stored shadow on, shader on and samples 3.
    const Case cases[] = {
        {"/bin/q^-Anti_Aliasing^16^", true, true, 4},
        {"/bin/q^-View_Shadow^false^-Use_Shader^false^-Anti_Aliasing^off^", false, false, 0},
        {"/bin/q^-Anti_Aliasing^32^-View_Shadow^true^", true, true, 5},
        // Values outside the lists change nothing.
        {"/bin/q^-View_Shadow^yes^-Use_Shader^TRUE^-Anti_Aliasing^3^", true, true, 3},
        // The batch marker alone is no view option.
        {"/bin/q^-View_Shadow^-Load_Avatar^a.avt^", true, true, 3},
    };
    for (const Case& c : cases) {
        // Built without arguments, QSettings picks its store from the application's names. Objects
        // on the same store within one process see each other's changes at once, so no sync is
        // needed around the call.
        QSettings settings;
        settings.beginGroup(QStringLiteral("Graphic Option"));
        // Stored again for each case, because what the previous case wrote stays in the settings.
        settings.setValue(QStringLiteral("viewShadow"), true);
        settings.setValue(QStringLiteral("useShader"), true);
        settings.setValue(QStringLiteral("samples"), 3);
        // Removed so that the 1 expected below has to come from this call and not from the case
        // before.
        settings.remove(QStringLiteral("registryVersion"));

        ApplyViewOptionsFromCommandLine(QString::fromUtf8(c.line));

        // Expected for each line, including those whose values are refused or that hold only the
        // marker: the version is written even when no option changes.
        EXPECT_EQ(settings.value(QStringLiteral("registryVersion")).toInt(), 1) << c.line;
        EXPECT_EQ(settings.value(QStringLiteral("viewShadow")).toBool(), c.shadow) << c.line;
        EXPECT_EQ(settings.value(QStringLiteral("useShader")).toBool(), c.shader) << c.line;
        EXPECT_EQ(settings.value(QStringLiteral("samples")).toInt(), c.samples) << c.line;
    }
    // A stored index out of range is written as 0.
    QSettings settings;
    // No group is open on this object, so the key carries the group name and reaches the same
    // entry as above. The line gives no samples, which makes the call fall back on the stored 9.
    settings.setValue(QStringLiteral("Graphic Option/samples"), 9);
    ApplyViewOptionsFromCommandLine(QStringLiteral("/bin/q^-Use_Shader^true^"));
    EXPECT_EQ(settings.value(QStringLiteral("Graphic Option/samples")).toInt(), 0);
}

// The argument is two integers with exactly one blank between them. It is taken whole or not at
// all: "1024 x" does not change the width alone. Negative numbers and zero pass, so no range is
// enforced at this point.
TEST(StartCommandLine, TheImageSizeAndCameraTakeTwoIntegersOrNothing)
{
    struct Case {
        const char* argument;
        bool read;
        int first;
        int second;
    };
    // In the refused rows the two numbers are the image size a new record starts with, 600 by 800.
    const Case cases[] = {
        {"1024 768", true, 1024, 768},   {"-5 0", true, -5, 0},          {"1024", false, 600, 800},
        {"1024 768 1", false, 600, 800}, {"1024  768", false, 600, 800}, {"1024 x", false, 600, 800},
        {"", false, 600, 800},
    };
    for (const Case& c : cases) {
        const QString argument = QString::fromUtf8(c.argument);
        // A new record for each case, since a refused argument shows only as untouched defaults.
        BatchRecord record;
        // The result tells that the word is a record option, not that its argument could be read;
        // it is true for the refused rows too.
        EXPECT_TRUE(ReadBatchRecordOption(QStringLiteral("-Save_Image_Size"), &argument, record));
        EXPECT_EQ(record.imageWidth, c.first) << c.argument;
        EXPECT_EQ(record.imageHeight, c.second) << c.argument;
        EXPECT_TRUE(ReadBatchRecordOption(QStringLiteral("-Set_Camera"), &argument, record));
        // The camera values start at 0, unlike the image size, so the 600 and 800 of the refused
        // rows do not apply here.
        EXPECT_EQ(record.cameraFirst, c.read ? c.first : 0) << c.argument;
        EXPECT_EQ(record.cameraSecond, c.read ? c.second : 0) << c.argument;
    }
    // Standing last, the option has no argument to read.
    BatchRecord record;
    EXPECT_TRUE(ReadBatchRecordOption(QStringLiteral("-Save_Image_Size"), nullptr, record));
    EXPECT_EQ(record.imageWidth, 600);
    EXPECT_EQ(record.imageHeight, 800);
}

// A true result means the word was handled here; false hands it back to the caller. One record is
// passed through all the calls, so the values must add up without disturbing each other.
TEST(StartCommandLine, TheRecordOptionsFillTheirValuesAndLeaveOtherWordsToTheLoop)
{
    BatchRecord record;
    const QString avatar = QStringLiteral("a.avt");
    const QString angle = QStringLiteral("45.5");
    const QString notANumber = QStringLiteral("many");
    EXPECT_TRUE(ReadBatchRecordOption(QStringLiteral("-Load_Avatar"), &avatar, record));
    EXPECT_TRUE(ReadBatchRecordOption(QStringLiteral("-Save_Image_Angle"), &angle, record));
    // "many" is no number, yet the option still counts as handled and the frame count reads 30
    // afterwards.
    EXPECT_TRUE(ReadBatchRecordOption(QStringLiteral("-Morph_Frame_Count"), &notANumber, record));
    // This option and the next are plain flags: one is given no argument and the other an
    // unrelated word, and both are set.
    EXPECT_TRUE(ReadBatchRecordOption(QStringLiteral("-Save_Images_In_8Directions"), nullptr, record));
    EXPECT_TRUE(ReadBatchRecordOption(QStringLiteral("-Hide_Avatar"), &avatar, record));
    EXPECT_EQ(record.avatarFile, avatar);
    EXPECT_FLOAT_EQ(record.imageAngle, 45.5f);
    EXPECT_FLOAT_EQ(record.morphFrameCount, 30.0f);
    EXPECT_TRUE(record.eightDirections);
    EXPECT_TRUE(record.hideAvatar);
    // Options with case differences and the loop's own options are not
    // record options.
    for (const char* word : {"-load_avatar", "-o", "-e", "-GoZ_Install", "a.avt"})
        EXPECT_FALSE(ReadBatchRecordOption(QString::fromUtf8(word), &avatar, record)) << word;
}

// Sizes pass through two steps. CutAvatarSizeGroups cuts the digits into groups of four and keeps
// a shorter rest as the last group; AvatarSizeNumbers then turns the groups into numbers, or gives
// an empty list when their count or form is wrong.
TEST(StartCommandLine, OnlyTwoEightOrTwentyFiveSizeGroupsGiveSizes)
{
    EXPECT_EQ(CutAvatarSizeGroups(QStringLiteral("17006500")), (QStringList{"1700", "6500"}));
    EXPECT_EQ(CutAvatarSizeGroups(QStringLiteral("170065")), (QStringList{"1700", "65"}));
    EXPECT_TRUE(CutAvatarSizeGroups(QString()).isEmpty());

    // A group counts tenths: "1700" becomes 170.0 and "6500" becomes 650.0.
    EXPECT_EQ(AvatarSizeNumbers(CutAvatarSizeGroups(QStringLiteral("17006500"))), (std::vector<float>{170.0f, 650.0f}));
    // 32 digits make 8 groups, and the 100 digits below make 25.
    EXPECT_EQ(AvatarSizeNumbers(CutAvatarSizeGroups(QString(8 * 4, QLatin1Char('1')))).size(), 8u);
    EXPECT_EQ(AvatarSizeNumbers(CutAvatarSizeGroups(QString(25 * 4, QLatin1Char('2')))).size(), 25u);
    // Refused by count are three groups, one group and nine groups. "170065" has two groups but
    // the second is short, and "1700ab00" has a group that is not all digits; one bad group
    // empties the whole result.
    for (const QString& digits : {QStringLiteral("170065001234"), QStringLiteral("1700"), QString(9 * 4, '1'),
                                  QStringLiteral("170065"), QStringLiteral("1700ab00")})
        EXPECT_TRUE(AvatarSizeNumbers(CutAvatarSizeGroups(digits)).empty()) << digits.toStdString();

    // Both options add their groups to the same list.
    BatchRecord record;
    // One group alone gives no sizes, but the groups of the two options together make a list of
    // two, an accepted count.
    const QString first = QStringLiteral("1700");
    const QString second = QStringLiteral("6500");
    ReadBatchRecordOption(QStringLiteral("-Load_Avatar_Size"), &first, record);
    EXPECT_FALSE(record.heightToNeck);
    ReadBatchRecordOption(QStringLiteral("-Load_Avatar_Size_Height_To_Neck"), &second, record);
    EXPECT_EQ(record.avatarSizeGroups, (QStringList{"1700", "6500"}));
    EXPECT_TRUE(record.heightToNeck);
}

// The step returns true when it did the install and asked to quit, and false when the start should
// go on. Installed means that the stored record and the log file are both there, so losing one of
// them is enough to repeat the step.
TEST(StartCommandLine, TheExchangeInstallStepQuitsOnlyUntilItsRecordAndLogExist)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Names the temporary folder as the apps folder before the step first runs.
    SetSettingValue(QStringLiteral("GOZ"), QStringLiteral("GoZAppsFolder"), folder.path());
    const QStringList install = {QStringLiteral("/bin/q"), QStringLiteral("-GoZ_Install")};
    int quits = 0;
    // The step ends the program through this callback; counting the calls lets the test go on and
    // shows that each install quits once.
    const auto quit = [&quits] { ++quits; };

    // The option is matched with its letter case, so this line neither installs nor quits.
    EXPECT_FALSE(RunGoZInstallStep({QStringLiteral("/bin/q"), QStringLiteral("-goz_install")}, quit));
    EXPECT_EQ(quits, 0);

    EXPECT_TRUE(RunGoZInstallStep(install, quit));
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(QFile::exists(GetGoZInstallLogPath()));
    // The log is created empty; its existence is what counts, not its content.
    EXPECT_EQ(QFileInfo(GetGoZInstallLogPath()).size(), 0);
    EXPECT_TRUE(IsGoZInstalled());

    // Installed: the start goes on.
    EXPECT_FALSE(RunGoZInstallStep(install, quit));
    EXPECT_EQ(quits, 1);

    // A log that went makes the install run again.
    ASSERT_TRUE(QFile::remove(GetGoZInstallLogPath()));
    EXPECT_TRUE(RunGoZInstallStep(install, quit));
    EXPECT_EQ(quits, 2);
    EXPECT_TRUE(IsGoZInstalled());
}
