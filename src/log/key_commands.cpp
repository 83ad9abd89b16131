/*
 * Answers questions about keys and keyboard CW from the arguments alone; nothing here opens a
 * window, sends or keeps state, so acting on the answer is the caller's part.
 */
#include "log/key_commands.h"

CtrlShortcut CtrlShortcutOf(int keyCode) {
    switch (keyCode) {
    case 'B': return CtrlShortcut::SpectrumMap;
    case 'C': case 'S': return CtrlShortcut::CWKeyer;
    case 'D': return CtrlShortcut::DXSpotting;
    case 'F': return CtrlShortcut::BandPlan;
    case 'P': return CtrlShortcut::VoiceKeyer;
    case 'R': return CtrlShortcut::CancelOnly;
    case 'W': return CtrlShortcut::CWMessages;
    default: return CtrlShortcut::None;
    }
}

bool ModeIs(const QString& contestMode, const char* name) {
    return contestMode.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

int CwKeyerCode(int keyCode) {
    // F10 must be tested first, because it lies inside the range below and would otherwise be
    // returned unchanged.
    if (keyCode == vk::F10) return vk::CwF10;
    if (keyCode >= vk::F1 && keyCode <= vk::F11) return keyCode;
    return 0;
}

QString SpeedMessage(const QString& speedBox) { return speedBox + QStringLiteral(" WPM"); }

bool KeyboardCWStranded(const ProgramState& s) {
    return s.CW.KeyboardCWMode != 0 && (s.CW.CWKeyingMode == 0 || !ModeIs(s.Own.ContestMode, "CW"));
}
