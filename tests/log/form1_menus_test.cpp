// The menu commands that open the keyer, spotting, voice navigation and
// band-map windows, chosen from the real menu bar.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>

#include "bandmaps/privilege_chart_window.h"
#include "bandmaps/spectrum_map_window.h"
#include "log/contest_prefs.h"
#include "spotting/dx_spotting_window.h"
#include "support/exit_catcher.h"
#include "support/qt_printers.h"
#include "support/wave_bytes.h"
#include "transmit/cw_keyer_window.h"
#include "transmit/voice_keyer_window.h"
#include "transmit/voice_navigation_window.h"
#include "form1_keys_support.h"

namespace {

// The first contact is from the USA and the second from Germany, so a reload of this log gives
// ContactCount 2 but a single row in List1, because the USA is not listed as a DX country.
const QByteArray kTwoContacts =
    "\"K1ABC\",\"599\",\"MA\",\"599\",\"USA\",\"2024/12/07\",\"22:00:01\",2\r\n"
    "\"DL1XX\",\"599\",\"14\",\"599\",\"Germany\",\"2024/12/07\",\"22:01:30\",10\r\n";

class MenusTest : public MainWindowKeys {
protected:
    // Built from the start folder in the program's state, not from the current folder, which two
    // of the tests move elsewhere before they choose a command.
    QString Path(const char* name) const { return State().Folders.StartDir + "/" + name; }
    // Saving the preferences fails: a folder stands where the file would go.
    void BreakPrefSave() { ASSERT_TRUE(QDir().mkpath(Path("Kelvrapref.txt"))); }
    ExitCatcher exits;
};

struct SettingsMenuCase {
    const char* item;
    const char* window;
    // Gives the window only if it is loaded. Each entry casts its own window class to DesignForm*,
    // so one table can hold windows of different types.
    DesignForm* (*loaded)();
};

const SettingsMenuCase kSettingsMenus[] = {
    {"mnuCW", "CWFrm", [] { return static_cast<DesignForm*>(CWFrmIfLoaded()); }},
    {"mnuVoice", "PhoneFrm", [] { return static_cast<DesignForm*>(PhoneFrmIfLoaded()); }},
};

// Finds the action by its object name, which must match exactly: findChild gives null for an
// unknown name, and the callers use the result at once.
QAction* Item(class Form1& form, const char* name) {
    return form.findChild<QAction*>(QString::fromLatin1(name));
}

TEST_F(MenusTest, KeyerSettingsShowModallyThenSaveAndReload) {
    for (const SettingsMenuCase& c : kSettingsMenus) {
        SCOPED_TRACE(c.item);
        // Every trace of the previous round goes first: with no preferences file and a count of 0,
        // the file and the 2 contacts found afterwards can only come from this command.
        QFile::remove(Path("Kelvrapref.txt"));
        WriteAll(Path("log.txt"), kTwoContacts);
        State().Log.ContactCount = 0;
        modalNames.clear();
        // Armed before the trigger, because the command does not return until its modal window has
        // closed.
        CloseNextModal();

        Item(*form, c.item)->trigger();

        EXPECT_EQ(modalNames, std::vector<QString>{c.window});
        EXPECT_TRUE(QFile::exists(Path("Kelvrapref.txt")));
        EXPECT_EQ(State().Log.ContactCount, 2);  // reloaded
        EXPECT_EQ(form->List1->count(), 1);
        ASSERT_NE(c.loaded(), nullptr);  // stays loaded, hidden
        EXPECT_FALSE(c.loaded()->isVisible());
    }
    EXPECT_TRUE(dialogs.Boxes().empty());
    EXPECT_EQ(exits.Calls(), 0);
}

TEST_F(MenusTest, AFailedSaveIsReportedOnceAndTheCommandGoesOn) {
    BreakPrefSave();
    for (const SettingsMenuCase& c : kSettingsMenus) {
        SCOPED_TRACE(c.item);
        // Cleared in each round, so the count of 1 below means one report per command and not one
        // for the whole loop.
        dialogs.Clear();
        WriteAll(Path("log.txt"), kTwoContacts);
        State().Log.ContactCount = 0;
        CloseNextModal();

        Item(*form, c.item)->trigger();

        EXPECT_EQ(dialogs.BoxesOf(BoxKind::Msg).size(), 1u);  // the save's own report
        EXPECT_EQ(State().Log.ContactCount, 2);              // the reload still ran
    }
    dialogs.Clear();
    // This window is modeless, so the command returns by itself and needs no CloseNextModal. The
    // failed save must not keep the window from opening.
    Item(*form, "mnuDXSpotting")->trigger();
    EXPECT_EQ(dialogs.BoxesOf(BoxKind::Msg).size(), 1u);
    EXPECT_TRUE(PacketSpotfrm().isVisible());
    EXPECT_EQ(exits.Calls(), 0);
}

TEST_F(MenusTest, ReloadOfAMissingLogIsAnEmptyLog) {
    QFile::remove(Path("log.txt"));
    // A stale count that the reload has to replace with 0. A missing file counts as an empty log,
    // so no box may come up either.
    State().Log.ContactCount = 3;
    CloseNextModal();
    Item(*form, "mnuVoice")->trigger();
    EXPECT_EQ(State().Log.ContactCount, 0);
    EXPECT_TRUE(dialogs.Boxes().empty());
    EXPECT_EQ(exits.Calls(), 0);
}

TEST_F(MenusTest, ReloadOfALogThatCannotBeReadKeepsTheProgramAndTheLogInMemory) {
    WriteAll(Path("log.txt"), kTwoContacts);
    CloseNextModal();
    Item(*form, "mnuCW")->trigger();
    // The good log must be in memory before the file is damaged. The damaged file has a single
    // line, so a count of 2 after the second command can only be the old contacts, kept because
    // the failed read did not replace them.
    ASSERT_EQ(State().Log.ContactCount, 2);

    // Damaged behind the program's back: a stray quote inside a value.
    const QByteArray damaged = "\"K1\"ABC\",\"599\",\"MA\",\"599\",\"USA\",\"2024/12/07\",\"22:00:01\",2\r\n";
    WriteAll(Path("log.txt"), damaged);
    CloseNextModal();
    Item(*form, "mnuCW")->trigger();

    ASSERT_EQ(dialogs.BoxesOf(BoxKind::Msg).size(), 1u);
    EXPECT_EQ(dialogs.Boxes()[0].title, "File Error");
    EXPECT_EQ(exits.Calls(), 0);
    EXPECT_EQ(State().Log.ContactCount, 2);
    EXPECT_EQ(State().Log.LogCall[1], "K1ABC");
    EXPECT_EQ(ReadAll(Path("log.txt")), damaged);  // left for the operator to repair
}

TEST_F(MenusTest, DxSpottingSavesFirstThenShowsModeless) {
    bool savedBeforeShown = false;
    // The word "class" is needed because the function PacketSpotfrm() hides the type of the same
    // name.
    class PacketSpotfrm& spot = PacketSpotfrm();  // loaded, hidden
    struct ShowWatch : QObject {
        std::function<void()> onShow;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Show && onShow) onShow();
            // False lets the event go on to the window, so watching does not change how it is
            // shown.
            return false;
        }
    } watch;
    watch.onShow = [&] { savedBeforeShown = QFile::exists(Path("Kelvrapref.txt")); };
    spot.installEventFilter(&watch);
    // Moved away from the start folder, so the check of the current folder below proves that the
    // command set it back.
    QDir::setCurrent(QDir::tempPath());

    Item(*form, "mnuDXSpotting")->trigger();

    EXPECT_TRUE(savedBeforeShown);
    EXPECT_TRUE(spot.isVisible());
    EXPECT_FALSE(spot.isModal());
    EXPECT_EQ(QDir::currentPath(), State().Folders.StartDir);
    spot.removeEventFilter(&watch);
}

TEST_F(MenusTest, SpectrumMapAndPrivilegesShowModallyAndUnload) {
    QTemporaryDir elsewhere;
    QDir::setCurrent(elsewhere.path());
    CloseNextModal();
    Item(*form, "mnuSpectrumMap")->trigger();
    // Set again because the first command may have changed the current folder. The second window
    // then also starts from elsewhere, and index 1 in modalFolders belongs to it.
    QDir::setCurrent(elsewhere.path());
    CloseNextModal();
    Item(*form, "mnuPrivileges")->trigger();

    EXPECT_EQ(modalNames, (std::vector<QString>{"SpectrumMap", "frmBandPlan"}));
    // The privilege chart reads its band plan from the start folder.
    EXPECT_EQ(modalFolders[1], State().Folders.StartDir);
    EXPECT_EQ(SpectrumMapIfLoaded(), nullptr);
    EXPECT_EQ(frmBandPlanIfLoaded(), nullptr);
    EXPECT_FALSE(QFile::exists(Path("Kelvrapref.txt")));  // nothing saved
}

TEST_F(MenusTest, VoiceNavigationShowsModelessAndSavesNothing) {
    SilencePrompts(State().Folders.StartDir);
    Item(*form, "mnuBlind")->trigger();
    ASSERT_NE(BlindFrmIfLoaded(), nullptr);
    EXPECT_TRUE(BlindFrm().isVisible());
    EXPECT_FALSE(BlindFrm().isModal());
    EXPECT_FALSE(QFile::exists(Path("Kelvrapref.txt")));
}

}  // namespace
