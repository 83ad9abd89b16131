/*
 * Tears down the program's windows between test cases while scripted dialogs and a do-nothing exit
 * handler are in place.
 */
#include "support/fresh_windows.h"

#include <QApplication>
#include <QEvent>

#include "log/form1.h"
#include "platform/devices/winkey_calls.h"
#include "platform/exit.h"
#include "platform/widgets/design_form.h"
#include "support/scripted_dialogs.h"

void DestroyAllWindows() {
    SetDialogs(nullptr);
    {
        ScopedScriptedDialogs quiet;
        const std::function<void(int)> guard = SetExitHandler([](int) {});
        delete Form1IfLoaded();
        DestroyAllForms();
        // Deferred deletions normally wait for an event loop, so they are delivered here by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A keyer chip a case left open goes with its window.
        wk_close();
        SetExitHandler(guard);
    }
}
