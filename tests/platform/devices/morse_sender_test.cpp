#include "platform/devices/morse_sender.h"

#include <gtest/gtest.h>

#include <sys/prctl.h>

#include "platform/devices/key_line.h"
#include "support/fake_key_clock.h"
#include "support/morse_decoder.h"
#include "transmit/cw_keyer_rules.h"

namespace {

constexpr int64_t kMs = 1'000'000;

class MorseSender : public ::testing::Test {
protected:
    // Keys text at a speed with a method, as the keyer does character by character.
    void Key(const char* text, const char* speed = "20", MorseTiming method = MorseTiming::Timer,
             const char* wordSpace = "0", double loops = 0) {
        for (const char* p = text; *p; ++p) {
            const std::optional<CharacterPlan> plan = PlanCharacter(QChar(*p), QString::fromLatin1(speed),
                                                                    QString::fromLatin1(wordSpace));
            if (!plan) continue;
            KeyElements(plan->elements, plan->extraUp,
                        {method, plan->unitMs, LoopLimit(loops, plan->wpm)}, &line, clock);
        }
    }
    // Durations between successive Sets, in ms.
    std::vector<double> Steps() const {
        std::vector<double> out;
        const auto& e = line.Entries();
        for (size_t i = 1; i < e.size(); ++i) out.push_back(double(e[i].ns - e[i - 1].ns) / kMs);
        return out;
    }
    std::vector<std::pair<int64_t, bool>> States() const {
        std::vector<std::pair<int64_t, bool>> out;
        for (const auto& e : line.Entries()) out.emplace_back(e.ns, e.down);
        out.emplace_back(clock.now, false);
        return out;
    }
    FakeKeyClock clock;
    RecordingKeyLine line{clock};
};

TEST_F(MorseSender, EAt20WpmIsDown60ThenUp180AndEveryElementSetsTheLine) {
    const int64_t start = clock.now;
    Key("E");
    ASSERT_EQ(line.Entries().size(), 4u);  // "1000": the line set for each element
    EXPECT_TRUE(line.Entries()[0].down);
    for (int i = 1; i < 4; ++i) EXPECT_FALSE(line.Entries()[i].down);
    EXPECT_EQ(line.Entries()[1].ns - line.Entries()[0].ns, 60 * kMs);
    EXPECT_EQ(clock.now - start, 240 * kMs);

    line.Clear();
    Key("e");
    EXPECT_EQ(Steps(), (std::vector<double>{60, 60, 60}));
}

TEST_F(MorseSender, ElementTimeOfEachMethodAt13Wpm) {
    Key("E", "13", MorseTiming::Timer);
    EXPECT_EQ(Steps()[0], 93);  // ceil(92.3077)
    EXPECT_GT(clock.spins, 0);
    line.Clear();
    Key("E", "13", MorseTiming::Sleep);
    EXPECT_EQ(Steps()[0], 92);  // 92.3077 rounded half to even
    EXPECT_GT(clock.sleeps, 0);
    EXPECT_EQ(ElementNs(MorseTiming::Sleep, 48.5), 48 * kMs);
    EXPECT_EQ(ElementNs(MorseTiming::Sleep, 49.5), 50 * kMs);
    EXPECT_EQ(ElementNs(MorseTiming::Timer, 48.0), 48 * kMs);
    EXPECT_EQ(ElementNs(MorseTiming::Timer, 48.01), 49 * kMs);
}

TEST_F(MorseSender, LoopCountsTheCalibratedSteps) {
    Key("E", "20", MorseTiming::Loop, "0", 1'200'000);
    ASSERT_EQ(clock.loopLimits.size(), 4u);
    EXPECT_DOUBLE_EQ(clock.loopLimits[0], 1'200'000);
    clock.loopLimits.clear();
    Key("T", "13", MorseTiming::Loop, "0", 1'200'000);
    EXPECT_EQ(std::ceil(clock.loopLimits[0]), 1'846'154);
    EXPECT_EQ(clock.spins + clock.sleeps, 0);
}

TEST_F(MorseSender, LateWakeUpsDoNotMoveTheElementsAfterThem) {
    clock.lateNs = 300'000;  // every wait ends 0.3 ms late
    const int64_t start = clock.now;
    Key("PARIS ", "20", MorseTiming::Sleep);
    // Inside each character the elements stay on the 60 ms grid from its start.
    for (double step : Steps()) EXPECT_NEAR(std::fmod(step, 60.0), 0.0, 0.31) << step;
    // "PARIS " is 54 units (a word space of 3 + 8); each of the six characters
    // ends one late wake-up after its grid, and only that one.
    EXPECT_EQ(clock.now - start, 3240 * kMs + 6 * 300'000);
}

TEST_F(MorseSender, WordSpaceOfTheSpaceAfterE) {
    const std::pair<const char*, int> cases[] = {{"0", 11}, {"-4", 7}, {"-8", 3}, {"2", 13}};
    for (const auto& [adjustment, units] : cases) {
        SCOPED_TRACE(adjustment);
        line.Clear();
        Key("E ", "20", MorseTiming::Timer, adjustment);
        const int64_t upFrom = line.Entries()[1].ns;
        EXPECT_EQ(clock.now - upFrom, units * 60 * kMs);
    }
}

TEST_F(MorseSender, CharactersOutsideTheTableAndBadSpeedsTakeNoTime) {
    const int64_t start = clock.now;
    Key("%#$+!");
    Key("E", "0");
    Key("E", "-5");
    Key("E", "");
    EXPECT_TRUE(line.Entries().empty());
    EXPECT_EQ(clock.now, start);
}

TEST_F(MorseSender, NoLineIsStillTimed) {
    const int64_t start = clock.now;
    EXPECT_EQ(KeyElements("1000", 0, {MorseTiming::Timer, 60, 0}, nullptr, clock), Keyed::Whole);
    EXPECT_EQ(clock.now - start, 240 * kMs);
}

TEST_F(MorseSender, ARefusedLineEndsTheCharacterWithTheKeyUp) {
    // "A" = 10111000: the third Set (key down) fails.
    line.FailFrom(2);
    const int64_t start = clock.now;
    EXPECT_EQ(KeyElements("10111000", 0, {MorseTiming::Timer, 60, 0}, &line, clock), Keyed::LineFailed);
    // The recorder kept the two Sets before; the end tried key up (refused too).
    ASSERT_EQ(line.Entries().size(), 2u);
    EXPECT_EQ(clock.now - start, 120 * kMs);  // nothing after the failure is timed

    // A line that fails only on its way down is set up before returning.
    class DownFails : public KeyLine {
    public:
        bool Set(bool down) noexcept override {
            sets.push_back(down);
            return !down;
        }
        std::vector<bool> sets;
    } downFails;
    downFails.sets.reserve(8);
    EXPECT_EQ(KeyElements("1000", 0, {MorseTiming::Timer, 60, 0}, &downFails, clock), Keyed::LineFailed);
    EXPECT_EQ(downFails.sets, (std::vector<bool>{true, false}));
}

TEST_F(MorseSender, TimerSlackIsOneNanosecondOnlyDuringTheCharacter) {
    const long before = prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0);
    Key("E", "20", MorseTiming::Sleep);
    EXPECT_EQ(clock.slackInWait, 1);
    EXPECT_EQ(prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0), before);
}

TEST_F(MorseSender, DecodedFromTheRecordedEdges) {
    Key("CQ TEST JA1ABC", "25", MorseTiming::Timer, "-2");
    EXPECT_EQ(DecodeMorse(States()), "CQ TEST JA1ABC");
    EXPECT_EQ(line.Dropped(), 0u);
}

TEST(LoopCalibration, FiveMillionStepsScaledTo60Ms) {
    FakeKeyClock clock;
    clock.nsPerStep = 50;  // 5,000,000 steps in 250 ms
    EXPECT_EQ(MeasureLoopsPer60ms(clock), 1'200'000);
    clock.nsPerStep = 0.1;  // 0.5 ms: too fast to measure
    EXPECT_EQ(MeasureLoopsPer60ms(clock), std::nullopt);
    // The real counter runs on the real clock.
    const std::optional<double> loops = MeasureLoopsPer60ms(SystemKeyClock());
    ASSERT_TRUE(loops);
    EXPECT_GT(*loops, 0);
}

}  // namespace
