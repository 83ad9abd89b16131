#pragma once
// The program's one global state area: plain records of fixed-capacity,
// 1-based parallel arrays (index 0 unused), read and written directly by
// every window on the one user-interface thread.

#include <QDateTime>
#include <QHash>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "model/call_index.h"

struct ContactLog {
    static constexpr int Capacity = 11000;
    std::vector<QString> LogCall, LogRstRcvd, LogSection, LogRstSent, LogCountry, LogDate, LogTime;
    std::vector<float> LogPoints;
    int32_t ContactCount = 0;
    float LoadedContactCount = 0;  // ContactCount after the first load that found contacts
    bool LogLoaded = false;  // "log.txt" was read in this run: only then may it be appended or rewritten
    CallIndex Calls;  // of LogCall, kept in step by the operations that change the log
    ContactLog();
};

struct CountryTable {
    static constexpr int Capacity = 10000;
    std::vector<QString> CtyPrefix, CtyName, CtyContinent, CtyZone;
    std::vector<float> CtyLongitude, CtyLatitude;  // degrees; longitude positive west
    int32_t CtyCount = 0;
    CountryTable();
};

struct SectionTable {
    static constexpr int Capacity = 100;
    std::array<QString, Capacity + 1> Sections{};
    std::array<QString, Capacity + 1> SectionName{};
    int16_t SectionCount = 0;
    QHash<QString, int> Index;  // CaseKey of each entry: its first index (1..SectionCount)
};

// The 63 state and province multipliers in grid order (entry i is grid label i).
struct SectionEntry {
    const char* abbreviation;
    const char* name;
};
extern const std::array<SectionEntry, 63> kSectionList;
void BuildSectionTable(SectionTable& table);

struct ContestScore {
    static constexpr int Capacity = 1000;
    std::vector<QString> WorkedCountries;
    int32_t CountryMults = 0;
    int32_t SectionMults = 0;
    double TotalPoints = 0;
    std::array<bool, SectionTable::Capacity + 1> SectionWorked{};  // per entry of Sections
    ContestScore();
};

struct OwnStation {
    QString OwnCall, OwnSpc, OwnCountry, OwnContinent;
    float OwnLongitude = 0, OwnLatitude = 0;
    float UtcOffset = 0;  // hours added to local time to give UTC
    QString ContestMode;  // "CW" or "SSB"
};

struct DisplayPrefs {
    uint8_t FontScale = 0;  // percent of the screen, 30..100
    uint8_t TaskbarMode = 0;
    int32_t WorkedColor = 0;  // &H00BBGGRR
    int32_t NeededColor = 0;
};

struct OperatingClock {
    uint8_t ClockOn = 0;
    QDateTime ClockStart;        // local start of the running period
    qint64 ClockStartMonoMs = 0; // monotonic reading at ClockStart: elapsed time survives clock changes
    float PriorOpSeconds = 0;
    float OpSeconds = 0;
};

struct VoiceKeyerState {
    uint8_t VoiceRepeat = 0;
    uint8_t VoiceNavMode = 0;  // 0 off, 1 call box only, 2 every entry box
};

struct AppFolders {
    QString StartDir, StartDrive, DataDir, SharedDir;
};

struct SharedPrefsStore {
    QString SharedPrefsText;
    QString SharedPrefsPath;
    bool SaveBlocked = false;  // the file exists but could not be read: never save over it
};

struct EntryState {
    uint8_t DupeFlag = 0;
    QDateTime DupeTime;
    uint8_t MissingFlag = 0;
    uint8_t BadSectionFlag = 0;
    QString PendingKey;
    uint8_t KeyForward = 0;
    uint8_t ShowPartials = 0;
    uint8_t ListAll = 0;
};

struct CWKeyerState {
    QString CWBuffer;
    uint8_t CWSending = 0;
    uint8_t CWKeyingMode = 0;  // 0 none, 1 RTS, 2 DTR, 3 parallel port, 5 WinKey
    uint8_t CWRepeat = 0;
    uint8_t KeyboardCWMode = 0;
    QString CWCall, CWRST, CWNumber;
};

struct WinKeyState {
    int32_t WinKeyPort = 0;
    uint8_t WinKeyOpen = 0;  // firmware version reported at open; 0 = closed
    int32_t WinKeyStatus = 0;
    int32_t WinKeyPinConfig = 6;
    int32_t WinKeyMode = 0;
};

struct SpotSlots {
    static constexpr int Count = 50;  // slots 0..49, 49 newest
    std::array<QString, Count> SpotCall{};
    std::array<float, Count> SpotFreq{};  // MHz; 0 = empty or dropped
    std::array<QDateTime, Count> SpotTime{};  // local arrival; null while never filled
    std::array<qint64, Count> SpotStamp{};    // monotonic ms at arrival: ages count from it
    std::array<QString, Count> SpotLabel{};
    std::array<QString, Count> SpotStatus{};
};

// The privilege chart's band plan: made at its first opening and kept for the
// rest of the run, refilled by each opening that reads "BandPlan.txt".
struct BandPlanRecord {
    QString band;   // groups the records; the caption of the band's bar
    QString klass;  // "O" the band's own edges, else "N", "T", "P", "G", "A" or "E"
    QString mode;   // "CW" a Morse sub-band; any other text phone
    float low = 0, high = 0;  // in the file's unit
};
struct BandPlanTable {
    std::vector<BandPlanRecord> records;  // whole records only, at most 200
    bool overfull = false;                // the file held more: no chart is drawn
};

struct ProgramState {
    ContactLog Log;
    CountryTable Cty;
    SectionTable Sect;
    ContestScore Score;
    OwnStation Own;
    DisplayPrefs Display;
    OperatingClock Clock;
    VoiceKeyerState Voice;
    AppFolders Folders;
    SharedPrefsStore SharedPrefs;
    EntryState Entry;
    CWKeyerState CW;
    WinKeyState WinKey;
    SpotSlots Spots;
    BandPlanTable BandPlan;
};

// The one state area of the running program.
ProgramState& State();
// Back to the start values (every field zero or empty); tests call it between cases.
void ResetState();
