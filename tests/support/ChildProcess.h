#pragma once
// Runs the test program again as a child process, for what only a new process shows (a
// restart reading the files the last run left) or what must not be able to hang the suite.
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace ui::test {

// Runs this test program again as a new process with only the tests matching `filter`
// (tests that run only as a child are named DISABLED_ so ordinary runs pass them by),
// with extra environment; returns its exit code (-1 when it did not finish in time).
inline int runChild(const QString& filter, const QProcessEnvironment& extra, QString* output = nullptr,
                    int timeoutMs = 60000)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(extra);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter, QStringLiteral("--gtest_also_run_disabled_tests")});
    if (!child.waitForFinished(timeoutMs)) {
        child.kill();
        child.waitForFinished();
        if (output)
            *output = QString::fromLocal8Bit(child.readAll());
        return -1;
    }
    if (output)
        *output = QString::fromLocal8Bit(child.readAll());
    return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
}

// Runs the child tests matching `filter` (see runChild): success when at least one ran and all
// passed; the child's output goes into the failure message, and into `output` when given.
inline ::testing::AssertionResult childTestsPass(const QString& filter, const QProcessEnvironment& extra,
                                                 QString* output = nullptr)
{
    QString text;
    const int code = runChild(filter, extra, &text);
    if (output)
        *output = text;
    if (code != 0 || !text.contains(QLatin1String("[  PASSED  ]"))
        || text.contains(QLatin1String("[  PASSED  ] 0 tests")))
        return ::testing::AssertionFailure() << "the child tests did not run and pass:\n" << text.toStdString();
    return ::testing::AssertionSuccess();
}

// The extra environment of a child in which the dynamic loader refuses the libraries named
// (file names, e.g. a platform module's), as on a machine where they are missing.
inline QProcessEnvironment withoutLibraries(const QStringList& fileNames)
{
    QProcessEnvironment env;
    env.insert(QStringLiteral("LD_AUDIT"), QStringLiteral(TEST_HIDE_LIBRARIES_AUDIT));
    env.insert(QStringLiteral("TEST_HIDDEN_LIBRARIES"), fileNames.join(QLatin1Char(':')));
    return env;
}

}  // namespace ui::test
