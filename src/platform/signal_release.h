#pragma once
// Releasing keying and push-to-talk lines when the program is ended from
// outside: SIGTERM, SIGINT and SIGHUP (a logout, a closed terminal, kill).
//
// Every way out of the program releases the lines a device holds:
//   - normal ends (EndProgram, the desktop session's end, a window's unload)
//     run the release hooks of platform/exit.h (AddReleaseHook);
//   - the three signals run the signal-safe releases below, then end the
//     program with the signal's own status.
// A device layer registers one function in each list, once, with
//   [[maybe_unused]] static const bool registered = AddDeviceReleases(CloseMine, ReleaseMineFromSignal);
// The serial ports and the parallel key lines do so themselves; a device with
// a release of its own (a keyer chip's "clear buffer" byte, say) adds its
// pair the same way. The signal-safe one makes async-signal-safe calls only
// (write, ioctl, close on handles it saved in plain or atomic variables): no
// allocation, no lock, no Qt, no stdio.

using SignalSafeRelease = void (*)() noexcept;

// Returns false when the table (16 entries) is full. Adding the same function
// twice adds it once.
bool AddSignalSafeRelease(SignalSafeRelease release);
// Runs every registered release, in the order added.
void RunSignalSafeReleases() noexcept;

// Both releases of a device: onExit among the release hooks, onSignal among
// the signal-safe releases. Returns true (for a static initialiser).
bool AddDeviceReleases(void (*onExit)(), SignalSafeRelease onSignal);

// Installs the SIGTERM, SIGINT and SIGHUP handlers (once; again does nothing).
void InstallReleaseSignalHandlers();

// Everything the end of the desktop session must release: the release hooks
// (the signal-safe releases close handles behind their owners' backs, so they
// run only when the program ends right after). The program may go on
// afterwards: a device closed here opens again at its next use.
void ReleaseLinesForSessionEnd();
