#pragma once
// Every modal box of the program goes through this one layer, so tests can
// answer them from a script. Texts are shown as plain text, never markup.
#include <QString>
#include <cstdint>
#include <optional>

enum class MsgButtons { OK, OKCancel, YesNo, YesNoCancel, RetryCancel };
enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgResult { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct FileDialogRequest {
    QString title;
    QString initialFolder;
    QString fileName;      // preset name, alone or with its folder
    QString filter;        // Qt filter text, "Log Files (*.log);;All Files (*)"
    bool promptOverwrite = false;
    // Each filter shows its text without the last "(patterns)": "(*.wav) (*.wav *.WAV)"
    // shows as "(*.wav)" and matches both spellings.
    bool hidePatterns = false;
};

class DialogLayer {
public:
    virtual ~DialogLayer() = default;
    virtual MsgResult MsgBox(const QString& text, MsgButtons buttons, MsgIcon icon,
                             const QString& title) = 0;
    // Cancel gives empty text.
    virtual QString InputBox(const QString& prompt, const QString& title, const QString& preset) = 0;
    // The chosen path, or nullopt when the user cancelled.
    virtual std::optional<QString> OpenFile(const FileDialogRequest& request) = 0;
    virtual std::optional<QString> SaveFile(const FileDialogRequest& request) = 0;
    // Colours are &H00BBGGRR; nullopt on Cancel.
    virtual std::optional<int32_t> PickColor(int32_t initial) = 0;
    virtual void Beep() = 0;
};

// What a file dialog proposes, and what Enter accepts at once: the preset name
// in the initial folder (a preset with a folder of its own stands as it is),
// or the folder alone when there is no preset.
QString ProposedPath(const FileDialogRequest& request);

// The answer of a box closed with Esc or its close button: Cancel where the box
// has it, No on a Yes/No box, OK on an OK box.
MsgResult EscapeResult(MsgButtons buttons);

// The layer in use: the one a test installed, else the program's default (the
// Qt boxes, which InstallQtLayers() sets), else a plain fallback for a program
// without windows: a box's text goes to the error output and the box gives its
// Esc answer, an input box gives empty text, the file and colour dialogs give
// nothing (as if cancelled) and a beep is silent.
DialogLayer& Dialogs();
// Installs a layer for a test (not owned); nullptr goes back to the default.
void SetDialogs(DialogLayer* layer);
// Sets the program's default layer (not owned).
void SetDefaultDialogs(DialogLayer* layer);

// Shorthand for the common OK box.
inline MsgResult MsgBox(const QString& text, const QString& title,
                        MsgButtons buttons = MsgButtons::OK, MsgIcon icon = MsgIcon::None) {
    return Dialogs().MsgBox(text, buttons, icon, title);
}
inline void Beep() { Dialogs().Beep(); }
