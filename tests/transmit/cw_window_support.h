#pragma once
// The main window in a CW log with the CW keyer on RTS keying, keyed on a
// recording line with a clock that moves only while the keyer waits, so a
// sending is instant and its Morse can be read back from the line. Keys are
// typed into the focused control; keys that must arrive while a message is
// being sent are posted beforehand: they arrive when the sending loop lets
// events run after its first character.
#include <QCoreApplication>
#include <QKeyEvent>

#include <string>
#include <utility>
#include <vector>

#include "log/entry_window_fixture.h"
#include "platform/devices/key_line.h"
#include "support/fake_key_clock.h"
#include "support/morse_decoder.h"
#include "transmit/code_practice_window.h"
#include "transmit/cw_keyer_window.h"
#include "transmit/cw_message_list_window.h"
#include "transmit/winkey_window.h"

class CWWindowTest : public EntryWindowTest {
protected:
    void SetUp() override {
        EntryWindowTest::SetUp();
        SetCWKeyClock(&keyClock);
        SetCWKeyLine(&line);
    }
    void TearDown() override {
        SetCWKeyLine(nullptr);
        SetCWKeyClock(nullptr);
        for (DesignForm* w : std::initializer_list<DesignForm*>{frmCodePracticeIfLoaded(), frmCWStringsIfLoaded(),
                                                               frmWinKeyIfLoaded(), CWFrmIfLoaded()})
            delete w;
        EntryWindowTest::TearDown();
    }

    // The main window with RTS keying chosen at 20 WPM, focus in the call box.
    class Form1& OpenCW(const QByteArray& logBytes = QByteArray()) {
        class Form1& f = Open(logBytes);
        class CWFrm& k = CWFrm();
        k.SelectOption(k.Option1);
        k.Text11->SetText(QStringLiteral("20"));
        f.activateWindow();
        f.txtCall->setFocus();
        return f;
    }
    static void Message(VbTextBox* box, const char* text) { box->SetText(QString::fromLatin1(text)); }

    // What the line keyed, read back as text.
    std::string Keyed() const {
        std::vector<std::pair<int64_t, bool>> states;
        for (const auto& e : line.Entries()) states.emplace_back(e.ns, e.down);
        states.emplace_back(keyClock.now, false);
        return DecodeMorse(states);
    }

    // A key press and release that arrive the next time events run.
    static void Post(Qt::Key key, const QString& text = QString(), bool autoRepeat = false,
                     QWidget* to = nullptr) {
        QWidget* w = to ? to : QApplication::focusWidget();
        QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text, autoRepeat));
        QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text, autoRepeat));
    }

    FakeKeyClock keyClock;
    RecordingKeyLine line{keyClock};
};
