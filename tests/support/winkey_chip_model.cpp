/*
 * Parses the host's bytes one at a time and plays the commands and text they form against a clock
 * the caller passes in. Receive gathers a command and its parameters, then RunAdmin or RunHost
 * acts on it; text and buffered commands go through Queue into a FIFO. KeyNext moves the front
 * entry out of the FIFO and works out when it ends, and Advance finishes entries whose end has
 * come. Receive and Advance both close with ReportStatus, so a change of state reaches the host in
 * the same call.
 */
#include "support/winkey_chip_model.h"

#include <cstdio>
#include <cstring>

namespace {

// Parameter counts of the host commands 0x00..0x1F (0x16 takes one more
// unless its first is 0; 0x00 is the admin prefix).
constexpr int kHostParams[32] = {0, 1, 1, 1, 2, 3, 1, 0, 0, 1, 0, 1, 1, 1, 1, 15,
                                 1, 1, 1, 0, 1, 0, 1, 1, 1, 1, 1, 2, 1, 1, 0, 0};
// Admin commands of a version-2 chip, 0x00..0x0E; later ones are version 3 only.
constexpr int kAdminParams[15] = {1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 256, 1};

// Yields an empty pattern for whatever is not listed, lower-case letters and the space included.
const char* MorseOf(char c) {
    static const char* const letters[26] = {".-",   "-...", "-.-.", "-..",  ".",    "..-.", "--.",
                                            "....", "..",   ".---", "-.-",  ".-..", "--",   "-.",
                                            "---",  ".--.", "--.-", ".-.",  "...",  "-",    "..-",
                                            "...-", ".--",  "-..-", "-.--", "--.."};
    static const char* const digits[10] = {"-----", ".----", "..---", "...--", "....-",
                                           ".....", "-....", "--...", "---..", "----."};
    if (c >= 'A' && c <= 'Z') return letters[c - 'A'];
    if (c >= '0' && c <= '9') return digits[c - '0'];
    switch (c) {
        case '.': return ".-.-.-";
        case ',': return "--..--";
        case '?': return "..--..";
        case '/': return "-..-.";
        case '=': return "-...-";
        case '-': return "-....-";
        case '+': return ".-.-.";
        case '(': return "-.--.";
        case ')': return "-.--.-";
        case ':': return "---...";
        case ';': return "-.-.-.";
        case '\'': return ".----.";
        case '"': return ".-..-.";
        case '@': return ".--.-.";
        default: return "";
    }
}

// Units of a character's elements and the gaps between them, without the letter space.
int ElementUnits(char c) {
    // For 'A', ".-", one gap plus 1 plus 3 makes 5 units. An empty pattern gives 0, not -1.
    const char* pattern = MorseOf(c);
    const int n = static_cast<int>(std::strlen(pattern));
    int units = n > 0 ? n - 1 : 0;
    for (int i = 0; i < n; ++i) units += pattern[i] == '-' ? 3 : 1;
    return units;
}

// Text keyed with its letter space; a word space adds four to the letter space before it.
int TextUnits(char c) {
    // "A B" keys A as 5 + 3 and the space as 4, which leaves 7 units between the letters. A
    // character without a pattern takes no time, but still takes its byte in the buffer.
    if (c == ' ') return 4;
    const int units = ElementUnits(c);
    return units > 0 ? units + 3 : 0;
}

}  // namespace

void WinKeyChipModel::Receive(uint8_t byte, Clock::time_point now, std::vector<uint8_t>& out) {
    // Queue has no time argument, so the arrival time is kept here for the keying it may start.
    now_ = now;
    switch (parse_) {
        case Parse::AdminNumber:
            parse_ = Parse::Command;
            // The table ends at 0x0E. The parser is already back at Command, so the byte after an
            // unknown number is read as a new command.
            if (byte >= std::size(kAdminParams)) return Fault("admin command the chip does not know", byte);
            Start(byte, true, out);
            break;
        case Parse::Params:
            params_.push_back(byte);
            // This has to come before the comparison with need_: 0x16 0x00 is complete after one
            // parameter, while 0x16 0x01 must wait for a second.
            if (!admin_ && command_ == 0x16 && params_.size() == 1 && byte != 0) need_ = 2;
            if (params_.size() == need_) {
                parse_ = Parse::Command;
                admin_ ? RunAdmin(out) : RunHost(out);
            }
            break;
        case Parse::Command:
            // Tested before hostOpen_, because host open itself arrives behind this prefix.
            if (byte == 0x00) {
                parse_ = Parse::AdminNumber;
            } else if (!hostOpen_) {
                // Standalone, the chip acts on admin commands only; no-ops resynchronise.
                if (byte != 0x13) Fault("byte before host open", byte);
            } else if (byte >= 0x80) {
                Fault("byte that is neither text nor command", byte);
            } else if (byte >= 0x20) {
                const char c = static_cast<char>(byte);
                Queue(Entry{1, TextUnits(c), std::string(1, c)});
            } else {
                Start(byte, false, out);
            }
            break;
    }
    ReportStatus(out);
}

// The command must lie inside its parameter table; Receive sees to that with its range checks. A
// command without parameters runs at once, as no further byte would trigger it.
void WinKeyChipModel::Start(uint8_t command, bool admin, std::vector<uint8_t>& out) {
    command_ = command;
    admin_ = admin;
    params_.clear();
    need_ = static_cast<size_t>(admin ? kAdminParams[command] : kHostParams[command]);
    if (need_ > 0) {
        parse_ = Parse::Params;
        return;
    }
    admin ? RunAdmin(out) : RunHost(out);
}

void WinKeyChipModel::RunAdmin(std::vector<uint8_t>& out) {
    switch (command_) {
        case 0x01:  // reset
        case 0x03:  // host close
            // Only the buffer and the host link are reset; speed, weight, mode and the other
            // settings keep their values.
            hostOpen_ = false;
            ClearBuffer();
            break;
        case 0x02:  // host open
            // Leaves before hostOpen_ is set, so text that follows counts as a fault.
            if (behaviour_ == Behaviour::NoVersion) break;
            hostOpen_ = true;
            lastStatus_ = 0xC0;  // idle goes without saying
            Say(out, kVersion);
            break;
        case 0x04:  // echo test
            Say(out, static_cast<uint8_t>(behaviour_ == Behaviour::WrongEcho ? params_[0] + 1 : params_[0]));
            break;
        default:  // parsed; not used by our host
            break;
    }
}

void WinKeyChipModel::RunHost(std::vector<uint8_t>& out) {
    // Start waited for the full parameter count, so the indexes used below exist; the highest is
    // 13, of the 15 that 0x0F takes.
    const auto p = [this](size_t i) { return static_cast<int>(params_[i]); };
    switch (command_) {
        // Applies from the next entry keyed; the end of the current one is already fixed.
        case 0x02: wpm_ = p(0); break;
        case 0x03: weight_ = p(0); break;
        case 0x04: leadIn_ = p(0); tail_ = p(1); break;
        case 0x06: paused_ = p(0) != 0; break;
        case 0x07: Say(out, 0x80); break;  // speed pot at its minimum
        // Removes the last entry whole, so a merged pair gives back 3 bytes. The character being
        // keyed has left the buffer and stays.
        case 0x08:                         // backspace: the last character still buffered
            if (!buffer_.empty()) {
                bufferedBytes_ -= buffer_.back().bytes;
                buffer_.pop_back();
            }
            break;
        case 0x09: pinConfig_ = p(0); break;
        case 0x0A: ClearBuffer(); break;
        case 0x0E: mode_ = p(0); break;
        case 0x0F:
            mode_ = p(0);
            wpm_ = p(1);
            weight_ = p(3);
            leadIn_ = p(4);
            tail_ = p(5);
            ratio_ = p(12);
            pinConfig_ = p(13);
            break;
        // Answered by the ReportStatus that ends this same Receive, even when the status has not
        // changed.
        case 0x15: statusAsked_ = true; break;
        case 0x17: ratio_ = p(0); break;
        case 0x1B: {  // two letters merged into one sign
            const char a = static_cast<char>(p(0)), b = static_cast<char>(p(1));
            // One unit joins the two letters instead of a letter space: A and R give 5 + 1 + 7 + 3
            // = 16.
            const int units = ElementUnits(a) + 1 + ElementUnits(b) + 3;
            Queue(Entry{3, units, std::string("<") + a + b + ">"});
            break;
        }
        // Unlike 0x02, this speed waits its turn, so text queued ahead of it still goes at the old
        // one.
        case 0x1C: Queue(Entry{2, 0, "", p(0)}); break;
        case 0x18: case 0x19: case 0x1A: case 0x1D:
            // Buffered commands with no effect here still take their room, so the XOFF level
            // counts them; they key in no time.
            Queue(Entry{2, 0, ""});
            break;
        case 0x1E: case 0x1F: Queue(Entry{1, 0, ""}); break;
        default:  // sidetone, pot setup, tune, HSCW, Farnsworth, extensions, paddle: no effect here
            break;
    }
}

void WinKeyChipModel::Queue(Entry entry) {
    // An entry that does not fit is dropped whole and what is already waiting stays. The entry
    // being keyed is not counted, so an idle chip takes 129 characters in a row.
    if (bufferedBytes_ + entry.bytes > kBufferBytes) {
        faults_.push_back("buffer overflow: the host sent on through XOFF");
        return;
    }
    bufferedBytes_ += entry.bytes;
    buffer_.push_back(std::move(entry));
    if (!keying_) KeyNext(now_);
}

void WinKeyChipModel::KeyNext(Clock::time_point from) {
    // Cleared first, so that each early return leaves the chip idle.
    keying_ = false;
    if (behaviour_ == Behaviour::StuckXoff || paused_ || buffer_.empty()) return;
    current_ = std::move(buffer_.front());
    buffer_.pop_front();
    bufferedBytes_ -= current_.bytes;
    if (current_.speed >= 0) wpm_ = current_.speed;
    // At 20 words a minute a unit is 60 ms, so '0' with its 22 units takes 1320 ms. A speed of
    // zero falls back to 20, which avoids a division by zero.
    const double unitMs = 1200.0 / (wpm_ > 0 ? wpm_ : 20);
    keyEnd_ = from + std::chrono::microseconds(static_cast<int64_t>(current_.units * unitMs * 1000));
    keying_ = true;
}

void WinKeyChipModel::Advance(Clock::time_point now, std::vector<uint8_t>& out) {
    // One call may finish several entries, when it comes late or when entries take no time.
    while (keying_ && now >= keyEnd_) {
        keyed_ += current_.keyed;
        // Serial echo (mode bit 2): each keyed character once it is sent.
        if ((mode_ & 0x04) && current_.keyed.size() == 1) Say(out, static_cast<uint8_t>(current_.keyed[0]));
        // The next entry starts where the last one ended, not at `now`, so late calls do not
        // stretch the text.
        KeyNext(keyEnd_);
    }
    ReportStatus(out);
}

WinKeyChipModel::Clock::time_point WinKeyChipModel::NextEvent() const {
    return keying_ ? keyEnd_ : Clock::time_point::max();
}

// The character under way is cut off too, and never reaches keyed_.
void WinKeyChipModel::ClearBuffer() {
    buffer_.clear();
    bufferedBytes_ = 0;
    keying_ = false;
    paused_ = false;
}

uint8_t WinKeyChipModel::StatusByte() const {
    if (behaviour_ == Behaviour::StuckXoff) return 0xC5;
    // kXoffAbove is 85, so 85 waiting bytes give 0xC4 and 86 give 0xC5.
    return static_cast<uint8_t>(0xC0 | (Busy() ? 0x04 : 0) | (bufferedBytes_ > kXoffAbove ? 0x01 : 0));
}

void WinKeyChipModel::ReportStatus(std::vector<uint8_t>& out) {
    if (!hostOpen_) return;
    const uint8_t status = StatusByte();
    // Without this, every byte received would bring a status byte back.
    if (status == lastStatus_ && !statusAsked_) return;
    lastStatus_ = status;
    statusAsked_ = false;
    Say(out, status);
}

void WinKeyChipModel::Say(std::vector<uint8_t>& out, uint8_t byte) const {
    // Only the answer is held back; the chip's state changes as usual.
    if (behaviour_ != Behaviour::Silent) out.push_back(byte);
}

void WinKeyChipModel::Fault(const char* what, uint8_t byte) {
    char text[96];
    std::snprintf(text, sizeof text, "%s: %02X", what, byte);
    faults_.push_back(text);
}
