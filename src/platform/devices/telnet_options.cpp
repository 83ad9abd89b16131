/*
 * Sorts received bytes into plain data and telnet commands with a state machine that takes one
 * byte at a time. The state, the pending verb and the record of refusals outlive each call, so a
 * block may end anywhere inside a sequence. Replies are only appended for the caller to send.
 */
#include "platform/devices/telnet_options.h"

namespace {

constexpr uint8_t kSe = 240;
constexpr uint8_t kSb = 250;
constexpr uint8_t kWill = 251;
constexpr uint8_t kWont = 252;
constexpr uint8_t kDo = 253;
constexpr uint8_t kDont = 254;
constexpr uint8_t kIac = 255;

}  // namespace

void TelnetOptionFilter::Reset() {
    state_ = State::Data;
    verb_ = 0;
    refusedDo_.reset();
    refusedWill_.reset();
}

QByteArray TelnetOptionFilter::Filter(QByteArrayView received, QByteArray& replies) {
    QByteArray data;
    data.reserve(received.size());
    for (const char ch : received) {
        const auto b = static_cast<uint8_t>(ch);
        switch (state_) {
        case State::Data:
            if (b == kIac)
                state_ = State::Command;
            else
                data.append(ch);
            break;
        case State::Command:
            if (b == kIac) {
                data.append(ch);
                state_ = State::Data;
            } else if (b >= kWill) {
                // Only 251 to 254 get here, because 255 was taken by the first test.
                verb_ = b;
                state_ = State::Option;
            } else if (b == kSb) {
                state_ = State::Sub;
            } else {
                state_ = State::Data;  // a two-byte command (NOP, GA, ...): dropped
            }
            break;
        case State::Option:
            // For example, 255 253 1 appends 255 252 1, and the same three bytes again append
            // nothing.
            if (verb_ == kDo && !refusedDo_[b]) {
                refusedDo_[b] = true;
                replies.append(char(kIac)).append(char(kWont)).append(ch);
            } else if (verb_ == kWill && !refusedWill_[b]) {
                refusedWill_[b] = true;
                replies.append(char(kIac)).append(char(kDont)).append(ch);
            }
            state_ = State::Data;
            break;
        case State::Sub:
            if (b == kIac) state_ = State::SubCommand;
            break;
        case State::SubCommand:
            // After 255 255 240 the state is still Sub: the second 255 returns there and 240 is
            // skipped as content.
            state_ = b == kSe ? State::Data : State::Sub;  // IAC IAC inside is part of it
            break;
        }
    }
    return data;
}
