#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include "Source/Common/ThreadWaiting.h"

using namespace Quilvane;

namespace {

struct ProbeRun {
    QStringList started; // ids and names printed before the choice
    QString running; // the line after it: id and arguments
    QString runtime; // the runtime's settings
    double waitingCpuMs = -1.0;
};

// The probe with the environment of this test less the waiting settings,
// plus `extra`.
ProbeRun RunProbe(const QStringList& extra)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("OMP_WAIT_POLICY"));
    environment.remove(QStringLiteral("GOMP_SPINCOUNT"));
    for (const QString& setting : extra)
        environment.insert(setting.section('=', 0, 0), setting.section('=', 1));
    QProcess probe;
    probe.setProcessEnvironment(environment);
    probe.start(QStringLiteral(QV_THREAD_WAITING_PROBE), {QStringLiteral("one"), QStringLiteral("two words")});
    EXPECT_TRUE(probe.waitForFinished(60000));
    EXPECT_EQ(probe.exitCode(), 0);
    ProbeRun run;
    run.runtime = QString::fromLocal8Bit(probe.readAllStandardError());
    for (const QString& line : QString::fromLocal8Bit(probe.readAllStandardOutput()).split('\n')) {
        if (line.startsWith(QStringLiteral("started ")))
            run.started << line.mid(8);
        else if (line.startsWith(QStringLiteral("running ")))
            run.running = line.mid(8);
        else if (line.startsWith(QStringLiteral("waiting cpu ms ")))
            run.waitingCpuMs = line.mid(15).toDouble();
    }
    return run;
}

QString RuntimeSetting(const ProbeRun& run, const QString& name)
{
    const QRegularExpression pattern(QStringLiteral("%1 = '([^']*)'").arg(name));
    return pattern.match(run.runtime).captured(1);
}

} // namespace

// Without a setting of the user the program starts once more, as the same
// process with the same name and arguments, and the runtime has taken the
// passive waiting: threads without work take almost no processor time.
TEST(ThreadWaiting, ProgramChoiceReachesTheRuntime)
{
    EXPECT_STREQ(kThreadWaitingVariable, "OMP_WAIT_POLICY");
    EXPECT_STREQ(kThreadWaitingValue, "passive");
    const ProbeRun run = RunProbe({});
    ASSERT_EQ(run.started.size(), 2) << run.started.join(',').toStdString();
    EXPECT_EQ(run.started[0], run.started[1]);
    // The kernel keeps 15 characters of a name.
    EXPECT_TRUE(run.started[0].endsWith(QStringLiteral(" thread_waiting_"))) << run.started[0].toStdString();
    EXPECT_EQ(run.running, run.started[0].section(' ', 0, 0) + QStringLiteral(" one two words"));
    EXPECT_EQ(RuntimeSetting(run, QStringLiteral("OMP_WAIT_POLICY")), QStringLiteral("PASSIVE"));
    EXPECT_EQ(RuntimeSetting(run, QStringLiteral("GOMP_SPINCOUNT")), QStringLiteral("0"));
    // Three threads waiting 200 ms each would take 600 ms spinning.
    EXPECT_GE(run.waitingCpuMs, 0.0);
    EXPECT_LT(run.waitingCpuMs, 60.0);
}

// A setting of the user is kept, whichever of the two it is: no new start.
TEST(ThreadWaiting, UserSettingIsKept)
{
    const ProbeRun spin = RunProbe({QStringLiteral("GOMP_SPINCOUNT=1234")});
    EXPECT_EQ(spin.started.size(), 1);
    EXPECT_EQ(RuntimeSetting(spin, QStringLiteral("GOMP_SPINCOUNT")), QStringLiteral("1234"));

    const ProbeRun active = RunProbe({QStringLiteral("OMP_WAIT_POLICY=active")});
    EXPECT_EQ(active.started.size(), 1);
    EXPECT_EQ(RuntimeSetting(active, QStringLiteral("OMP_WAIT_POLICY")), QStringLiteral("ACTIVE"));
    // Spinning threads take processor time while they wait.
    EXPECT_GT(active.waitingCpuMs, 100.0);
}

// The spins before a wait sleeps, as the runtime reads its two settings.
TEST(ThreadWaiting, SpinCountFollowsTheRuntimesSettings)
{
    struct Case {
        const char* policy;
        const char* spinCount;
        int64_t spins;
    };
    const Case cases[] = {
        {nullptr, nullptr, 300000},
        {"passive", nullptr, 0},
        {" PASSIVE ", nullptr, 0},
        {"active", nullptr, kSpinWithoutEnd},
        {"passively", nullptr, 300000},
        {"", nullptr, 300000},
        {nullptr, "1234", 1234},
        {nullptr, "10k", 10000},
        {nullptr, "3M", 3000000},
        {nullptr, "2T", 2000000000000},
        {nullptr, "infinite", kSpinWithoutEnd},
        {nullptr, "Infinity", kSpinWithoutEnd},
        {nullptr, "99999999999999999999", 300000},
        {nullptr, "9999999T", kSpinWithoutEnd},
        // The count wins over the policy; a count the runtime refuses leaves the policy.
        {"passive", "1000", 1000},
        {"active", "0", 0},
        {"passive", "ten", 0},
        {"passive", "10x", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ThreadWaitSpinCount(c.policy, c.spinCount), c.spins)
            << (c.policy ? c.policy : "(unset)") << " / " << (c.spinCount ? c.spinCount : "(unset)");
}
