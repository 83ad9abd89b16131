/*
 * Resets process-wide state around each test case. The start of a case cleans up, restores the
 * program state, clock and exit handler, then moves into new folders. The end of a case only
 * cleans up, so its folders stay on disk until the next case replaces them or the program ends.
 * The first clean-up builds the quiet data folder, which later cases share.
 */
#include "support/fresh_case.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include "log/keyer_calls.h"
#include "model/state.h"
#include "platform/clock.h"
#include "platform/data_files.h"
#include "platform/dialogs.h"
#include "platform/exit.h"
#include "platform/screen.h"
#include "support/wave_bytes.h"

FreshCaseListener::FreshCaseListener(std::function<void()> cleanUp)
    : cleanUp_(std::move(cleanUp)), startedIn_(QDir::currentPath()) {}

void FreshCaseListener::OnTestStart(const ::testing::TestInfo&) {
    CleanUp();
    ResetState();
    SetClock(nullptr);
    SetExitHandler([](int code) { ADD_FAILURE() << "EndProgram(" << code << ") was not expected"; });
    FreshFolders();
}

void FreshCaseListener::OnTestEnd(const ::testing::TestInfo&) { CleanUp(); }

void FreshCaseListener::OnTestProgramEnd(const ::testing::UnitTest&) {
    CleanUp();
    // CleanUp has just pointed at the quiet folder again, so this comes after it and before
    // quietData_ deletes that folder.
    SetInstalledDataDir(QString());
    QDir::setCurrent(startedIn_);
    root_.reset();
    quietData_.reset();
}

void FreshCaseListener::CleanUp() {
    // Runs while the case's dialogs and screen are still installed; an empty function would throw
    // when called.
    if (cleanUp_) cleanUp_();
    // The doubles a case installed go with it.
    SetDialogs(nullptr);
    SetScreen(nullptr);
    SetKeyers(nullptr);
    SetInstalledDataDir(QuietDataDir());
}

// Made once per process: every shipped file linked, the prompts silent copies.
QString FreshCaseListener::QuietDataDir() {
    if (!quietData_) {
        quietData_ = std::make_unique<QTemporaryDir>();
        const QString folder = quietData_->path();
        const QDir installed(QStringLiteral(KELVRA_DATA_DIR));
        for (const QString& name : installed.entryList(QDir::Files))
            if (!name.endsWith(QLatin1String(".wav"), Qt::CaseInsensitive))
                QFile::link(installed.absoluteFilePath(name), folder + '/' + name);
        SilencePrompts(folder);
    }
    return quietData_->path();
}

void FreshCaseListener::FreshFolders() {
    auto root = std::make_unique<QTemporaryDir>();
    // On failure this returns with root_ and the environment untouched.
    ASSERT_TRUE(root->isValid()) << root->errorString().toStdString();
    const QString home = root->filePath(QStringLiteral("home"));
    const QString start = root->filePath(QStringLiteral("start"));
    const QString config = home + QStringLiteral("/.config");
    const QString data = home + QStringLiteral("/.local/share");
    for (const QString& folder : {start, config, data}) QDir().mkpath(folder);
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", config.toLocal8Bit());
    qputenv("XDG_DATA_HOME", data.toLocal8Bit());
    // An inherited value could name a documents folder outside the temporary home.
    qunsetenv("XDG_DOCUMENTS_DIR");
    // Qt reads the settings folder once per process: point it at the fresh one.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config);
    // Leaves the previous start folder before the assignment below deletes it.
    QDir::setCurrent(start);
    root_ = std::move(root);  // the previous case's folders go now
}
