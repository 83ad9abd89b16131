#pragma once
// Shared set-up of the main window's key and menu tests: the real main window,
// shown with the focus in the call box, scripted dialogs, and recorders for
// the keyer calls.
#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "log/form1.h"
#include "log/keyer_calls.h"
#include "model/state.h"
#include "platform/widgets/vb_textbox.h"
#include "support/scripted_dialogs.h"
#include "log_test_support.h"

// Records the keyers' calls instead of keying or playing anything. The
// sending loop behaves as the keyer's: it sets CWSending while it runs, lets
// the test act in the middle of it (as events would run), then sends the
// buffer empty.
class RecordingKeyers : public KeyerCalls {
public:
    std::vector<std::pair<std::string, int>> calls;  // ("FKeyCW", 113), ("Loop", 0) ...
    std::vector<QString> loopStartBuffers;            // CWBuffer as each loop began
    std::function<void()> duringLoop;

    void FKeyCW(int& keyCode) override { calls.emplace_back("FKeyCW", keyCode); }
    void FKeyPhone(int& keyCode) override { calls.emplace_back("FKeyPhone", keyCode); }
    void LoopThroughCWBuffer() override {
        calls.emplace_back("Loop", 0);
        CWKeyerState& cw = State().CW;
        loopStartBuffers.push_back(cw.CWBuffer);
        cw.CWSending = 1;
        if (duringLoop) duringLoop();
        lastSent = cw.CWBuffer;
        cw.CWBuffer.clear();
        cw.CWSending = 0;
    }
    QString lastSent;  // what the loop took from the buffer in the end
};

class MainWindowKeys : public ::testing::Test {
protected:
    void SetUp() override {
        ProgramState& s = FreshLogState();
        s.Own.ContestMode = QStringLiteral("CW");
        SetKeyers(&keyers);
        form = &Form1();
        form->show();
        QApplication::setActiveWindow(form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        FocusCall();
    }
    void TearDown() override {
        SetKeyers(nullptr);
    }

    void FocusCall() {
        QApplication::setActiveWindow(form);
        form->txtCall->setFocus();
        ASSERT_TRUE(keys_wait([&] { return QApplication::focusWidget() == form->txtCall; }));
    }
    template <class Pred>
    static bool keys_wait(Pred pred) {
        for (int i = 0; i < 100 && !pred(); ++i) QTest::qWait(5);
        return pred();
    }

    // A key as the operator presses it in the focused call box.
    void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(form->txtCall, key, mods);
    }
    void Type(const char* text) { QTest::keyClicks(form->txtCall, QString::fromLatin1(text)); }

    // Closes the next modal window as soon as it shows (by hiding it, as its
    // Done does) and remembers its name and the current folder it saw.
    void CloseNextModal(bool closeBox = false) {
        auto* poll = new QTimer;
        poll->setInterval(2);
        QObject::connect(poll, &QTimer::timeout, [this, poll, closeBox] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) return;
            poll->stop();
            poll->deleteLater();
            modalNames.push_back(modal->objectName());
            modalFolders.push_back(QDir::currentPath());
            if (closeBox)
                modal->close();
            else
                modal->hide();
        });
        poll->start();
    }
    // Lets events run until the modal windows expected so far have come and gone.
    bool ModalsClosed(size_t count) {
        return keys_wait([&] { return modalNames.size() >= count && !QApplication::activeModalWidget(); });
    }
    // Lets the window a shortcut opens after its key come up.
    static void LetWindowsOpen() { QTest::qWait(20); }

    int32_t DialogBack() const { return form->Control(QStringLiteral("lblDialog")).BackColor(); }

    ScopedScriptedDialogs dialogs;
    RecordingKeyers keyers;
    class Form1* form = nullptr;
    std::vector<QString> modalNames;
    std::vector<QString> modalFolders;
};
