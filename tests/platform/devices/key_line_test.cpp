/*
 * Keys Morse through the RTS or DTR line of a serial port opened on a pseudo-terminal, then
 * decodes the text from the recorded line changes. The keying tests need the ioctl recorder and so
 * do their work in a child process. The last test runs without it and expects the key line to
 * report failure.
 */
#include "platform/devices/key_line.h"

#include <gtest/gtest.h>

#include <sys/ioctl.h>

#include "platform/devices/morse_sender.h"
#include "platform/devices/serial_port.h"
#include "support/ioctl_recorder.h"
#include "support/morse_decoder.h"
#include "support/pty_pair.h"
#include "transmit/cw_keyer_rules.h"

namespace {

// Keys text on a line of COM 2 in real time and reads it back from the
// recorded edges of that line.
void KeyAndDecode(bool rts) {
    PtyPair pty;
    ASSERT_TRUE(pty.Ok());
    pty.BecomeCom(2);
    SerialPort port(SerialUser::CwKeyer);
    port.SetCommPort(2);
    ASSERT_TRUE(port.SetPortOpen(true));
    SerialRtsKeyLine rtsLine(port);
    SerialDtrKeyLine dtrLine(port);
    // The two key lines are unrelated types to the conditional operator, so one is cast to the
    // base to give it a common type.
    KeyLine& line = rts ? static_cast<KeyLine&>(rtsLine) : dtrLine;
    for (QChar c : QStringLiteral("CQ DE")) {
        const std::optional<CharacterPlan> plan = PlanCharacter(c, u"30", u"0");
        ASSERT_TRUE(plan);
        ASSERT_EQ(KeyElements(plan->elements, 0, {MorseTiming::Timer, plan->unitMs, 0}, &line,
                              SystemKeyClock()),
                  Keyed::Whole);
    }
    const int keyed = rts ? TIOCM_RTS : TIOCM_DTR;
    std::vector<std::pair<int64_t, bool>> states;
    for (const LineRecord& r : RecordedLines()) {
        if (r.op == "OPEN") continue;
        // Bits other than the keyed line must stay 0 in each record.
        EXPECT_EQ(r.state & ~keyed, 0) << "the other line moved";
        states.emplace_back(r.ns, (r.state & keyed) != 0);
    }
    // A unit at 30 WPM is 1200 / 30 = 40 ms, given here in nanoseconds.
    EXPECT_EQ(DecodeMorse(states, 40'000'000), "CQ DE");  // 30 WPM
}

TEST(SerialKeyLine, RtsKeysMorseOnThePort) {
    // Outside the child, the test only checks that its run in the child passed.
    if (!InRecorderChild()) return ExpectPassedInRecorderChild();
    KeyAndDecode(true);
}

TEST(SerialKeyLine, DtrKeysMorseOnThePort) {
    if (!InRecorderChild()) return ExpectPassedInRecorderChild();
    KeyAndDecode(false);
}

TEST(SerialKeyLine, APortWithoutModemLinesRefusesTheKey) {
    // No recorder: a pty has no lines, so the key line reports the failure.
    PtyPair pty;
    pty.BecomeCom(2);
    SerialPort port(SerialUser::CwKeyer);
    port.SetCommPort(2);
    ASSERT_TRUE(port.SetPortOpen(true));
    SerialRtsKeyLine line(port);
    EXPECT_FALSE(line.Set(true));
    port.SetPortOpen(false);
    EXPECT_FALSE(line.Set(false));  // closed
}

}  // namespace
