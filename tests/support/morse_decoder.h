#pragma once
// A Morse decoder for tests, independent of the keyer's own table: it reads
// text back from the times a key line went down and up. The unit is the
// shortest key-down unless given; a key-down under two units is a dot; a
// key-up under two units parts elements, under five parts characters, longer
// parts words.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

// (time in ns, key down) for every change of the line, in time order;
// repeated states are allowed. unitNs 0: the shortest key-down is the unit.
inline std::string DecodeMorse(const std::vector<std::pair<int64_t, bool>>& states, int64_t unitNs = 0) {
    static const std::map<std::string, char> code = {
        {".-", 'A'},    {"-...", 'B'},  {"-.-.", 'C'},  {"-..", 'D'},   {".", 'E'},     {"..-.", 'F'},
        {"--.", 'G'},   {"....", 'H'},  {"..", 'I'},    {".---", 'J'},  {"-.-", 'K'},   {".-..", 'L'},
        {"--", 'M'},    {"-.", 'N'},    {"---", 'O'},   {".--.", 'P'},  {"--.-", 'Q'},  {".-.", 'R'},
        {"...", 'S'},   {"-", 'T'},     {"..-", 'U'},   {"...-", 'V'},  {".--", 'W'},   {"-..-", 'X'},
        {"-.--", 'Y'},  {"--..", 'Z'},  {"-----", '0'}, {".----", '1'}, {"..---", '2'}, {"...--", '3'},
        {"....-", '4'}, {".....", '5'}, {"-....", '6'}, {"--...", '7'}, {"---..", '8'}, {"----.", '9'},
        {".-.-.-", '.'}, {"--..--", ','}, {"..--..", '?'}, {"-..-.", '/'}, {"-...-", '='},
    };
    // Edges only.
    std::vector<std::pair<int64_t, bool>> edges;
    for (const auto& s : states)
        if (edges.empty() ? s.second : edges.back().second != s.second) edges.push_back(s);
    int64_t unit = unitNs > 0 ? unitNs : INT64_MAX;
    for (size_t i = 0; unitNs == 0 && i + 1 < edges.size(); ++i)
        if (edges[i].second) unit = std::min(unit, edges[i + 1].first - edges[i].first);
    std::string text, symbol;
    auto flush = [&] {
        if (symbol.empty()) return;
        auto it = code.find(symbol);
        text += it == code.end() ? '#' : it->second;
        symbol.clear();
    };
    for (size_t i = 0; i + 1 < edges.size(); ++i) {
        const int64_t length = edges[i + 1].first - edges[i].first;
        if (edges[i].second) {
            symbol += length < 2 * unit ? '.' : '-';
        } else if (length >= 2 * unit) {
            flush();
            if (length >= 5 * unit) text += ' ';
        }
    }
    flush();
    return text;
}
