/*
 * Forwards free functions to one shared driver object. Calls on the open chip pass through
 * Checked, which compares the driver's open state before and after and runs the lost handler when
 * the call itself closed the driver. wk_open and wk_close go straight to the driver, so a failed
 * open or a deliberate close does not run the handler.
 */
#include "platform/devices/winkey_calls.h"

#include "platform/devices/winkey_driver.h"
#include "platform/devices/winkey_serial_link.h"

namespace {

// Built at the first call; on a normal exit its destructor closes a chip that is still open.
WinKeyDriver& Driver() {
    static WinKeyDriver driver(OpenWinKeySerialLink);
    return driver;
}

std::function<void()>& LostHandler() {
    static std::function<void()> handler;
    return handler;
}

// Runs a call of the open driver and tells when the line failed under it.
template <class Call>
int32_t Checked(Call call) {
    WinKeyDriver& driver = Driver();
    const bool wasOpen = driver.IsOpen();
    const int32_t result = call(driver);
    // Both states are needed: a call on a driver that was already closed gives -9 without running
    // the handler, so one lost line is told once.
    if (wasOpen && !driver.IsOpen() && LostHandler()) {
        // Copied: the handler may replace itself.
        const std::function<void()> handler = LostHandler();
        handler();
    }
    // The handler may have opened the chip again by now; the caller still gets the result of the
    // failed call.
    return result;
}

}  // namespace

int32_t wk_open(uint8_t& version, uint8_t port) { return Driver().Open(version, port); }
int32_t wk_close() { return Driver().Close(); }
int32_t wk_char(uint8_t code) { return Checked([code](WinKeyDriver& d) { return d.Char(code); }); }
int32_t wk_clearbuf() { return Checked([](WinKeyDriver& d) { return d.ClearBuffer(); }); }
int32_t wk_getstatus() { return Checked([](WinKeyDriver& d) { return d.GetStatus(); }); }
int32_t wk_backspace() { return Checked([](WinKeyDriver& d) { return d.Backspace(); }); }
int32_t wk_wpm(uint8_t wpm) { return Checked([wpm](WinKeyDriver& d) { return d.Wpm(wpm); }); }
int32_t wk_weight(uint8_t weight) { return Checked([weight](WinKeyDriver& d) { return d.Weight(weight); }); }
int32_t wk_ptt_leadtail(uint8_t leadIn, uint8_t tail) {
    return Checked([leadIn, tail](WinKeyDriver& d) { return d.PttLeadTail(leadIn, tail); });
}
int32_t wk_ditdah_ratio(uint8_t ratio) { return Checked([ratio](WinKeyDriver& d) { return d.DitDahRatio(ratio); }); }
int32_t wk_pincfg(uint8_t pins) { return Checked([pins](WinKeyDriver& d) { return d.PinConfig(pins); }); }
int32_t wk_setmode(uint8_t mode) { return Checked([mode](WinKeyDriver& d) { return d.SetMode(mode); }); }

// An empty function turns the notice off, as Checked tests it before the call.
void SetWinKeyLostHandler(std::function<void()> handler) { LostHandler() = std::move(handler); }
