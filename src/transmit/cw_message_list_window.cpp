/*
 * Builds a window of twelve rows, each a key label beside a message label, and sends a row's
 * message when it is clicked. The texts belong to the keyer window and are copied in at each
 * activation, so an edit made there shows here at the next activation. A click passes through the
 * event filter to Label1_Click, which turns the row into a key code for the keyer's FKeyCW. Keys
 * take another path, straight to the main window's handlers.
 */
#include "transmit/cw_message_list_window.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "log/form1.h"
#include "model/state.h"
#include "platform/widgets/form_resize.h"
#include "platform/widgets/vb_textbox.h"
#include "transmit/cw_keyer_window.h"

namespace {

LazyForm<class frmCWStrings>& Slot() {
    static LazyForm<class frmCWStrings> slot;
    return slot;
}

constexpr float kFontCap = 1.5f;

}  // namespace

frmCWStrings::frmCWStrings()
    : DesignForm(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frmCWStrings"));
    setWindowTitle(QStringLiteral("CW Strings"));
    SetDesignClientSize(3600, 4560);
    SetKeyPreview(true);
    DesignProps top;
    top.caption = QStringLiteral("Press Ctrl W to Show this form.");
    AddLabel(QStringLiteral("Label2"), {120, 60, 3360, 255}, top);
    for (int i = 0; i < 12; ++i) {
        // Rows are 300 apart: row 0 starts at 390 and row 11 at 3690, ending at 3945, just above
        // the Done button at 4050.
        const double y = 390 + i * 300;
        DesignProps key;
        key.caption = QStringLiteral("F%1").arg(i + 1);
        key.font.bold = true;
        Label1[i] = AddLabel(ItemName(QStringLiteral("Label1"), i), {120, y, 540, 255}, key);
        DesignProps text;
        if (i == 11) text.caption = QStringLiteral("Keyboard");
        lblCWString[i] = AddLabel(ItemName(QStringLiteral("lblCWString"), i), {720, y, 2760, 255}, text);
        Label1[i]->installEventFilter(this);
        lblCWString[i]->installEventFilter(this);
    }
    DesignProps done;
    done.caption = QStringLiteral("Done");
    Command1 = AddButton(QStringLiteral("Command1"), {1260, 4050, 1095, 375}, done);
    connect(Command1, &QPushButton::clicked, this, [this] { showMinimized(); });
}

void frmCWStrings::Form_Load() {
    try {
        ScaleToScreenCentred(*this, FontRatioRule::Width, kFontCap);
    } catch (const ScaleFailure&) {
        // A screen that cannot be measured leaves the design size.
    }
}

bool frmCWStrings::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) Form_Activate();
    return DesignForm::event(e);
}

// QLabel has no click signal, so the constructor installs this filter on both labels of each row,
// and a left-button release on either counts as a click. The event still goes on to the base
// class.
bool frmCWStrings::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        for (int i = 0; i < 12; ++i)
            if (watched == Label1[i] || watched == lblCWString[i]) Label1_Click(i);
    }
    return DesignForm::eventFilter(watched, e);
}

void frmCWStrings::Form_Activate() {
    class CWFrm& keyer = CWFrm();
    // Rows 0 to 8 read boxes 1 to 9. Rows 9 and 10 skip to boxes 12 and 13, where the F10 and F11
    // messages are kept. Row 11 keeps its fixed caption.
    for (int i = 0; i < 11; ++i) lblCWString[i]->setText(keyer.MessageBox(i < 9 ? i + 1 : i + 3)->Text());
}

void frmCWStrings::Label1_Click(int index) {
    const HandlerScope running(*this);  // the close box may unload it while the message is keyed
    if (State().CW.CWKeyingMode == 0) return;
    // Row 0 gives 112 (F1) and row 10 gives 122 (F11).
    int keyCode = 112 + index;
    if (keyCode == 121) keyCode = 124;  // F10's message is addressed as 124
    if (keyCode == 123) return;         // the "Keyboard" row
    CWFrm().FKeyCW(keyCode);
}

void frmCWStrings::Form_KeyDown(int& KeyCode, int& Shift) {
    const HandlerScope running(*this);
    Form1().Form_KeyDown(KeyCode, Shift);
}

void frmCWStrings::Form_KeyPress(int& KeyAscii) {
    const HandlerScope running(*this);
    Form1().Form_KeyPress(KeyAscii);
}

class frmCWStrings& frmCWStrings() { return Slot()(); }
class frmCWStrings* frmCWStringsIfLoaded() { return Slot().IfLoaded(); }
