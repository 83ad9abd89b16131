#include "support/fresh_windows.h"

#include <QApplication>
#include <QEvent>

#include "log/form1.h"
#include "log/keyer_calls.h"
#include "platform/design_form.h"
#include "platform/exit.h"
#include "platform/screen.h"
#include "support/scripted_dialogs.h"
#include "transmit/winkey_calls.h"

void DestroyWindowsAndDoubles() {
    SetDialogs(nullptr);
    {
        ScopedScriptedDialogs quiet;
        const std::function<void(int)> guard = SetExitHandler([](int) {});
        delete Form1IfExists();
        DestroyAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetExitHandler(guard);
    }
    SetScreen(nullptr);
    SetKeyers(nullptr);
    SetWinKeyLink(nullptr);
}
