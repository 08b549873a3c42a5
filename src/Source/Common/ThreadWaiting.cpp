#include "Source/Common/ThreadWaiting.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include <unistd.h>

#include "Source/Common/BaseLog.h"

namespace Quilvane {

// Passive: a thread without work sleeps at once, so that beside other work
// the cores stay with the threads that have work. Beside a load the drape
// steps about as fast as with a spin bounded to 1,000 rounds, and many times
// faster than with the runtime's default spin.
const char* const kThreadWaitingVariable = "OMP_WAIT_POLICY";
const char* const kThreadWaitingValue = "passive";

bool IsThreadWaitingChosen()
{
    return std::getenv("OMP_WAIT_POLICY") != nullptr || std::getenv("GOMP_SPINCOUNT") != nullptr;
}

void ChooseThreadWaiting(char** argv)
{
    // Set after the new start too, so that it happens once.
    if (IsThreadWaitingChosen() || argv == nullptr || argv[0] == nullptr)
        return;
    // The executable's own path, not the link: the process keeps its name.
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    int error = errno;
    if (length > 0 && ::setenv(kThreadWaitingVariable, kThreadWaitingValue, 1) == 0) {
        path[length] = '\0';
        ::execv(path, argv);
        error = errno;
        ::unsetenv(kThreadWaitingVariable);
    }
    qCWarning(lcBase, "Threads keep the default waiting: the program could not start again (%s)", std::strerror(error));
}

namespace {

constexpr int64_t kDefaultSpinCount = 300000;

// Whether text is word in any letter case, with blanks around it.
bool IsWord(const char* text, const char* word)
{
    if (text == nullptr)
        return false;
    while (*text == ' ' || *text == '\t')
        ++text;
    const size_t length = std::strlen(word);
    if (::strncasecmp(text, word, length) != 0)
        return false;
    for (text += length; *text == ' ' || *text == '\t';)
        ++text;
    return *text == '\0';
}

// A count as GOMP_SPINCOUNT holds it; false for anything else, which the
// runtime ignores.
bool ParseSpinCount(const char* text, int64_t& count)
{
    if (text == nullptr)
        return false;
    while (*text == ' ' || *text == '\t')
        ++text;
    if (IsWord(text, "infinite") || IsWord(text, "infinity")) {
        count = kSpinWithoutEnd;
        return true;
    }
    if (*text < '0' || *text > '9')
        return false;
    errno = 0;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text, &end, 10);
    if (errno == ERANGE)
        return false;
    // k, M, G, T: thousands up to 10^12.
    unsigned long long scale = 1;
    const char* const suffixes = "kmgt";
    const char* suffix = *end != '\0' ? std::strchr(suffixes, std::tolower(static_cast<unsigned char>(*end))) : nullptr;
    if (suffix != nullptr) {
        for (const char* k = suffixes; k <= suffix; ++k)
            scale *= 1000ull;
        ++end;
    }
    while (*end == ' ' || *end == '\t')
        ++end;
    if (*end != '\0')
        return false;
    count = value > static_cast<unsigned long long>(kSpinWithoutEnd) / scale ? kSpinWithoutEnd
                                                                             : static_cast<int64_t>(value * scale);
    return true;
}

} // namespace

int64_t ThreadWaitSpinCount(const char* waitPolicy, const char* spinCount)
{
    int64_t count = kDefaultSpinCount;
    if (ParseSpinCount(spinCount, count))
        return count;
    if (IsWord(waitPolicy, "passive"))
        return 0;
    if (IsWord(waitPolicy, "active"))
        return kSpinWithoutEnd;
    return kDefaultSpinCount;
}

int64_t ThreadWaitSpinCount()
{
    static const int64_t count = ThreadWaitSpinCount(std::getenv("OMP_WAIT_POLICY"), std::getenv("GOMP_SPINCOUNT"));
    return count;
}

} // namespace Quilvane
