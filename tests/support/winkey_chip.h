#pragma once
// The chip simulator as the program's COM 5, for the window tests: the
// setting "SerialDevice5" names its pty, and Open() opens the program's
// chip on it as the WinKey window's Open leaves it (WinKeyOpen set).
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "model/state.h"
#include "platform/devices/winkey_calls.h"
#include "platform/settings.h"
#include "support/winkey_sim.h"

class ChipOnCom5 {
public:
    // 13 13 13, the echo test 00 04 55, host open 00 02.
    static constexpr size_t kHandshakeBytes = 8;

    ChipOnCom5() { SaveSetting(QStringLiteral("SerialDevice5"), QString::fromStdString(sim.DevicePath())); }
    ~ChipOnCom5() {
        for (const std::string& fault : sim.Chip([](const WinKeyChipModel& c) { return c.Faults(); }))
            ADD_FAILURE() << "chip saw: " << fault;
    }

    void Open() {
        uint8_t version = 0;
        ASSERT_EQ(wk_open(version, 5), 0);
        State().WinKey.WinKeyOpen = version;
        ASSERT_TRUE(sim.WaitForBytes(kHandshakeBytes));
    }

    // What the program wrote after the handshake, once `count` bytes of it have come.
    std::string SentAfterOpen(size_t count = 0,
                              std::chrono::milliseconds wait = std::chrono::milliseconds(1000)) const {
        sim.WaitForBytes(kHandshakeBytes + count, wait);
        const std::vector<uint8_t> all = sim.Received();
        return HexBytes(std::vector<uint8_t>(all.begin() + static_cast<long>(std::min(kHandshakeBytes, all.size())),
                                             all.end()));
    }

    WinKeySim sim;
};
