// The simulator is only worth its "no faults" checks if it does flag what a
// real chip would misread.
#include "support/winkey_chip_model.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
// The no-ops and the echo test are accepted by a closed chip; only the last two bytes open it.
const Bytes kOpen = {0x13, 0x13, 0x13, 0x00, 0x04, 0x55, 0x00, 0x02};

// All bytes share one moment and Advance is not called, so the first character never ends and the
// buffer only fills.
size_t FaultsAfter(const Bytes& bytes) {
    WinKeyChipModel chip;
    std::vector<uint8_t> out;
    const auto now = WinKeyChipModel::Clock::now();
    for (uint8_t b : bytes) chip.Receive(b, now, out);
    return chip.Faults().size();
}

Bytes Opened(Bytes rest) {
    rest.insert(rest.begin(), kOpen.begin(), kOpen.end());
    return rest;
}

TEST(WinKeyChipModel, FlagsWhatTheProtocolHasNoPlaceFor) {
    struct Case {
        const char* name;
        Bytes bytes;
        size_t faults;
    };
    // A host command before host open counts twice because it is not parsed there: its parameter
    // 0x14 is a stray byte as well. The parameter case hides 0x0A and 0x87 among parameters, where
    // reading them as commands or text would clear the buffer or raise a fault.
    const Case cases[] = {
        {"handshake", kOpen, 0},
        {"text before host open", {0x41}, 1},
        {"host command before host open", {0x02, 0x14}, 2},
        {"parameters are not commands", Opened({0x04, 0x13, 0x0A, 0x01, 0x87, 0x0F, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10,
                                                11, 12, 13, 14, 0x16, 0x01, 0x05}),
         0},
        {"byte above 7F as text", Opened({0x41, 0xC4}), 1},
        {"admin command of a later chip", Opened({0x00, 0x14}), 1},
        {"back to admin only after host close", Opened({0x00, 0x03, 0x41}), 1},
        {"one keyed, 128 waiting, one too many", Opened(Bytes(130, 0x30)), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FaultsAfter(c.bytes), c.faults);
    }
}

TEST(WinKeyChipModel, ReportsXoffAboveTwoThirdsOfTheBuffer) {
    WinKeyChipModel chip;
    std::vector<uint8_t> out;
    const auto now = WinKeyChipModel::Clock::now();
    for (uint8_t b : kOpen) chip.Receive(b, now, out);
    EXPECT_EQ(out, (Bytes{0x55, 23}));
    out.clear();
    // The first character is being keyed, the rest wait in the buffer.
    for (int i = 0; i < 86; ++i) chip.Receive('0', now, out);
    // The first '0' makes the chip busy; the other 85 wait, which is exactly the limit and not
    // above it, so no second status comes.
    EXPECT_EQ(out, (Bytes{0xC4}));
    chip.Receive('0', now, out);
    EXPECT_EQ(out, (Bytes{0xC4, 0xC5}));
    // Clearing drops the character being keyed as well, so the chip goes straight from 0xC5 to
    // idle.
    chip.Receive(0x0A, now, out);
    EXPECT_EQ(out, (Bytes{0xC4, 0xC5, 0xC0}));
}

}  // namespace
