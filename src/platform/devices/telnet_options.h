#pragma once
// Cluster nodes speak raw text over TCP, but many run behind a telnet server
// that opens with option negotiation. The filter takes those sequences out of
// the received stream and refuses every option: DO x is answered WONT x and
// WILL x is answered DONT x, each option once per connection, so a node that
// repeats its offer cannot start a loop. WONT and DONT need no answer: they
// are the state a refusing peer is in already. IAC IAC stands for one byte
// FF; a subnegotiation (SB ... IAC SE) and the other commands go.
//
// Sequences split across reads are kept in the filter's state.
#include <QByteArray>
#include <QByteArrayView>

#include <bitset>
#include <cstdint>

class TelnetOptionFilter {
public:
    // One received block: returns its data bytes and appends to `replies`
    // the refusals it calls for.
    QByteArray Filter(QByteArrayView received, QByteArray& replies);
    // A new connection: no sequence pending, no option answered yet.
    void Reset();

private:
    enum class State : uint8_t { Data, Command, Option, Sub, SubCommand };
    State state_ = State::Data;
    uint8_t verb_ = 0;  // WILL, WONT, DO or DONT awaiting its option byte
    std::bitset<256> refusedDo_;
    std::bitset<256> refusedWill_;
};
