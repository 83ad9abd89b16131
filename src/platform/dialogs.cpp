/*
 * Picks the DialogLayer that answers the program's boxes and holds the fallback used without
 * windows. Dialogs() looks at the two pointers on each call, so a newly set layer takes effect
 * from the next box.
 */
#include "platform/dialogs.h"

#include <cstdio>

#include "platform/files.h"

namespace {

// Without a window system no one can answer a box: its text goes to the error
// output and it gives what closing it at once would give.
class PlainDialogs final : public DialogLayer {
public:
    MsgResult MsgBox(const QString& text, MsgButtons buttons, MsgIcon, const QString& title) override {
        std::fprintf(stderr, "%s: %s\n", qUtf8Printable(title), qUtf8Printable(text));
        return EscapeResult(buttons);
    }
    QString InputBox(const QString&, const QString&, const QString&) override { return QString(); }
    std::optional<QString> OpenFile(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<QString> SaveFile(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<int32_t> PickColor(int32_t) override { return std::nullopt; }
    void Beep() override {}
};

// Neither pointer owns its layer: whoever sets one must replace or reset it before the layer is
// destroyed.
DialogLayer* g_installed = nullptr;
DialogLayer* g_default = nullptr;

}  // namespace

// With the folder "/logs", the name "a.log" gives "/logs/a.log", "/x/a.log" stays as it is, and an
// empty name gives "/logs".
QString ProposedPath(const FileDialogRequest& request) {
    if (request.fileName.isEmpty()) return request.initialFolder;
    return JoinPath(request.initialFolder, request.fileName);
}

MsgResult EscapeResult(MsgButtons buttons) {
    switch (buttons) {
    case MsgButtons::OK: return MsgResult::OK;
    case MsgButtons::YesNo: return MsgResult::No;
    case MsgButtons::OKCancel:
    case MsgButtons::YesNoCancel:
    case MsgButtons::RetryCancel: return MsgResult::Cancel;
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // can warn when a new button set has no case.
    return MsgResult::Cancel;
}

DialogLayer& Dialogs() {
    static PlainDialogs plain;
    if (g_installed) return *g_installed;
    return g_default ? *g_default : plain;
}

void SetDialogs(DialogLayer* layer) { g_installed = layer; }
void SetDefaultDialogs(DialogLayer* layer) { g_default = layer; }
