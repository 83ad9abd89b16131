#pragma once
// The program's keyer chip: the twelve calls the windows make, on one driver
// (winkey_driver.h) bound to the chip's own serial port, COM `port` of the
// shared serial layer. Results as the driver gives them: 0 done, the open
// codes of wk_open, the status of wk_getstatus, -9 when the chip is not open.
// Arguments reach the chip unchanged.
#include <cstdint>
#include <functional>

int32_t wk_open(uint8_t& version, uint8_t port);
int32_t wk_close();
int32_t wk_char(uint8_t code);
int32_t wk_clearbuf();
int32_t wk_getstatus();
int32_t wk_backspace();
int32_t wk_wpm(uint8_t wpm);
int32_t wk_weight(uint8_t weight);
int32_t wk_ptt_leadtail(uint8_t leadIn, uint8_t tail);
int32_t wk_ditdah_ratio(uint8_t ratio);
int32_t wk_pincfg(uint8_t pins);
int32_t wk_setmode(uint8_t mode);

// Runs when the chip's line fails under one of the calls (unplugged, or its
// port taken on a way out) and the driver has closed itself; the next wk_open
// may open it again. Empty: none.
void SetWinKeyLostHandler(std::function<void()> handler);
