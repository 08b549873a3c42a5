// What a second start counts as forwardable, and what a running instance
// accepts from the channel.
#include <gtest/gtest.h>

#include <vector>

#include "KqSingleApplication.h"

using namespace Quilvane;

namespace {

struct Argv {
    explicit Argv(std::vector<QByteArray> words) : words(std::move(words))
    {
        for (QByteArray& word : this->words)
            pointers.push_back(word.data());
        pointers.push_back(nullptr);
    }
    int Count() const { return static_cast<int>(words.size()); }
    char** Data() { return pointers.data(); }
    std::vector<QByteArray> words;
    std::vector<char*> pointers;
};

} // namespace

TEST(KqSingleApplication, StartWordsEndAtTheFirstEmptyArgumentAndTheForwardTestIgnoresCase)
{
    struct Case {
        std::vector<QByteArray> argv;
        QStringList words;
        bool forward;
    };
    const Case cases[] = {
        {{}, {}, false},
        {{"/bin/q"}, {"/bin/q"}, false},
        {{"/bin/q", "-o", "coat.zpac"}, {"/bin/q", "-o", "coat.zpac"}, true},
        {{"/bin/q", "-clear"}, {"/bin/q", "-clear"}, true},
        {{"/bin/q", "-CLEAR"}, {"/bin/q", "-CLEAR"}, true},
        {{"/bin/q", "-goz"}, {"/bin/q", "-goz"}, true},
        {{"/bin/q", "project.zprj"}, {"/bin/q", "project.zprj"}, false},
        {{"/bin/q", "-open"}, {"/bin/q", "-open"}, false},
        // The program path is a word like any other.
        {{"-e"}, {"-e"}, true},
        // After an empty argument nothing counts.
        {{"/bin/q", "", "-o", "coat.zpac"}, {"/bin/q"}, false},
        // Local 8-bit text: UTF-8, or else Windows-1252.
        {{"/bin/q", "m\xc3\xa4ntel", "\xe4"}, {"/bin/q", QStringLiteral("mäntel"), QStringLiteral("ä")}, false},
    };
    for (const Case& c : cases) {
        Argv argv(c.argv);
        EXPECT_EQ(KqSingleApplication::StartWords(argv.Count(), argv.Data()), c.words)
            << c.words.join(' ').toStdString();
        EXPECT_EQ(KqSingleApplication::HasForwardOption(argv.Count(), argv.Data()), c.forward)
            << c.words.join(' ').toStdString();
    }
    EXPECT_TRUE(KqSingleApplication::StartWords(0, nullptr).isEmpty());
}

TEST(KqSingleApplication, OnlyBatchCommandLinesWithoutTestFormsAreAcceptedFromTheChannel)
{
    struct Case {
        const char* text;
        bool accepted;
    };
    const Case cases[] = {
        {"/bin/q^-View_Shadow^-clear^", true},
        {"/bin/q^-View_Shadow^-o^coat.zpac^-e^", true},
        // Two words do nothing in the running window; "-o" as word 1 would
        // close it.
        {"/bin/q^-clear^", false},
        {"/bin/q^-o^coat.zpac^", false},
        {"/bin/q^-view_shadow^-clear^", false},
        {"/bin/q^-View_Shadow^", false},
        {"", false},
        {"^^^", false},
        // The automatic-test forms start detached processes and crash runs.
        {"/bin/q^-View_Shadow^-Test^-UI^", false},
        {"/bin/q^-View_Shadow^-open_test^-crashed^", false},
        {"/bin/q^-View_Shadow^-GoZ_Install^", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KqSingleApplication::IsAcceptedForwardedMessage(QString::fromUtf8(c.text)), c.accepted) << c.text;
}
