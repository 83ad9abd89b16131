// A first start from the program's own start-up to the loaded main window,
// with every box answered as an operator would.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <gtest/gtest.h>

#include "log/form1.h"
#include "log/form1_load_support.h"
#include "model/state.h"
#include "startup/logo_window.h"
#include "startup/startup.h"
#include "support/exit_catcher.h"
#include "support/fake_clock.h"
#include "support/qt_printers.h"
#include "support/scoped_screen.h"
#include "support/scripted_dialogs.h"

namespace {

TEST(Form1FirstStart, LogoStationWindowQuestionThenTheWrittenPreferences) {
    ResetState();
    ScopedFixedScreen screen{19200, 15360, 19200, 14400};
    FakeClock fakeClock;
    ScopedClock clockInstall{fakeClock};
    ScopedScriptedDialogs dialogs;
    ExitCatcher exits;

    // While the logo shows, it has looked for its picture in the shared folder,
    // and the data folder is not made yet.
    const QString maker = QFile::decodeName(qgetenv("HOME")) + "/Documents/Corvane Software";
    int logos = 0;
    bool sharedDuringLogo = false, dataDuringLogo = true;
    QTimer logoPoll;
    QObject::connect(&logoPoll, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* logo = qobject_cast<class frmCorvaneLogo*>(w); logo && logo->isVisible()) {
                ++logos;
                sharedDuringLogo = QFileInfo(maker + "/Shared").isDir();
                dataDuringLogo = QFileInfo::exists(maker + "/Kelvra");
                logo->Image1_Click();
            }
    });
    logoPoll.start(5);
    RunStartUp(ShowLogoWindow);
    logoPoll.stop();
    EXPECT_EQ(logos, 1);
    EXPECT_TRUE(sharedDuringLogo);
    EXPECT_FALSE(dataDuringLogo);

    StationWindowDriver station("w1aw", "ct");
    dialogs.QueueMsgResult(MsgResult::No);  // start a new log
    dialogs.QueueInput("yes");              // the typed confirmation
    class Form1& form = Form1();
    form.Load();

    EXPECT_EQ(station.seen, 1);
    ASSERT_EQ(dialogs.Boxes().size(), 2u);
    EXPECT_EQ(dialogs.Boxes()[0].title, "Open existing log?");
    EXPECT_EQ(dialogs.Boxes()[1].kind, BoxKind::Input);
    EXPECT_EQ(exits.Calls(), 0);
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(State().Log.LogLoaded);

    const QString start = State().Folders.StartDir;
    EXPECT_EQ(start, QDir::currentPath());
    EXPECT_EQ(ReadBytes(start + "/log.txt"), QByteArray());
    EXPECT_EQ(ReadBytes(start + "/Kelvrapref.txt"),
              QByteArray("\"W1AW\"\r\n\"CT\"\r\n0\r\n\"\"\r\n0\r\n0\r\n100\r\n255\r\n16711680\r\n\"CW\"\r\n\"\"\r\n"
                         "0\r\n0\r\n0\r\n"));
}

}  // namespace
