#pragma once
// Set-up shared by the benchmark programs: a private temporary home for the run's XDG folders, and a companion
// process started for the run. What is measured is each program's own business.

#include "tests/support/CompanionProcess.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace zq::bench {

// Points the configuration, state and runtime folders into a temporary folder while it lives; create it before
// the application object, which reads them.
class PrivateHome {
public:
    PrivateHome()
    {
        qputenv("XDG_CONFIG_HOME", home_.filePath("config").toLocal8Bit());
        qputenv("XDG_STATE_HOME", home_.filePath("state").toLocal8Bit());
        QDir().mkpath(home_.filePath("runtime"));
        QFile::setPermissions(home_.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", home_.filePath("runtime").toLocal8Bit());
    }

private:
    QTemporaryDir home_;
};

// The companion for the run, stopped when the object goes.
class RunningCompanion {
public:
    // Starts program and waits until its window answers; false when it does not.
    bool Start(const QString& program) { return test::StartCompanion(process_, program); }
    ~RunningCompanion()
    {
        process_.kill();
        process_.waitForFinished(5000);
    }

private:
    QProcess process_;
};

} // namespace zq::bench
