/*
 * Stands in for the user when the program opens a dialog. Each call builds a BoxRecord, hands it
 * to Record, and only then looks at the front of the queue for its kind, so an answer queued by
 * the onBox hook still reaches the box that triggered it. Messages, inputs, files and colours have
 * separate queues, so their answers cannot get mixed up. An empty queue is no failure: the box
 * falls back to a default.
 */
#include "support/scripted_dialogs.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Tells whether the box has a button for the result. YesNo has no Cancel, so a queued Cancel does
// not fit it.
bool Offers(MsgButtons buttons, MsgResult result) {
    switch (buttons) {
    case MsgButtons::OK: return result == MsgResult::OK;
    case MsgButtons::OKCancel: return result == MsgResult::OK || result == MsgResult::Cancel;
    case MsgButtons::YesNo: return result == MsgResult::Yes || result == MsgResult::No;
    case MsgButtons::YesNoCancel:
        return result == MsgResult::Yes || result == MsgResult::No || result == MsgResult::Cancel;
    case MsgButtons::RetryCancel: return result == MsgResult::Retry || result == MsgResult::Cancel;
    }
    return false;
}

}  // namespace

size_t ScriptedDialogs::Record(BoxRecord record) {
    boxes_.push_back(record);
    // The hook gets its own copy: it may open further boxes.
    if (onBox) onBox(record);
    return boxes_.size() - 1;
}

MsgResult ScriptedDialogs::MsgBox(const QString& text, MsgButtons buttons, MsgIcon icon,
                                  const QString& title) {
    BoxRecord r;
    r.kind = BoxKind::Msg;
    r.title = title;
    r.text = text;
    r.buttons = buttons;
    r.icon = icon;
    const size_t i = Record(r);
    // Stays the result when nothing is queued and when the queued answer does not fit.
    MsgResult result = EscapeResult(buttons);
    if (!msg_.empty()) {
        const MsgResult queued = msg_.front();
        // Taken off before the check, so a misfit is used up. With Cancel and Yes queued, a first
        // YesNo box reports a failure and gets the escape result, and a second one gets Yes.
        msg_.pop_front();
        if (Offers(buttons, queued)) {
            result = queued;
            boxes_[i].answered = true;
        } else {
            ADD_FAILURE() << "queued answer " << static_cast<int>(queued)
                          << " is not a button of the box \"" << text.toStdString() << "\"";
        }
    }
    boxes_[i].msgResult = result;
    return result;
}

QString ScriptedDialogs::InputBox(const QString& prompt, const QString& title,
                                  const QString& preset) {
    BoxRecord r;
    r.kind = BoxKind::Input;
    r.title = title;
    r.text = prompt;
    r.preset = preset;
    const size_t i = Record(r);
    // A null string is the result both with no answer queued and with a queued cancel; only the
    // answered flag tells them apart.
    QString result;
    if (!input_.empty()) {
        result = input_.front();
        input_.pop_front();
        boxes_[i].answered = true;
    }
    boxes_[i].inputResult = result;
    return result;
}

// Open and save dialogs draw on the same queue, so a queued path goes to whichever of them comes
// first.
std::optional<QString> ScriptedDialogs::File(BoxKind kind, const FileDialogRequest& request) {
    BoxRecord r;
    r.kind = kind;
    r.title = request.title;
    r.preset = request.fileName;
    r.filter = request.filter;
    r.initialFolder = request.initialFolder;
    r.promptOverwrite = request.promptOverwrite;
    r.hidePatterns = request.hidePatterns;
    const size_t i = Record(r);
    std::optional<QString> result;
    if (!file_.empty()) {
        const FileAnswer answer = file_.front();
        file_.pop_front();
        boxes_[i].answered = true;
        // A queued Cancel matches neither test and leaves the result empty, though the box counts
        // as answered.
        if (answer.kind == FileAnswer::Path) result = answer.path;
        if (answer.kind == FileAnswer::Accept) {
            result = ProposedPath(request);
            // An empty proposal fails the test but is still returned as a present, empty path.
            if (result->isEmpty()) ADD_FAILURE() << "the dialog proposed no file to accept";
        }
    }
    boxes_[i].fileResult = result;
    return result;
}

std::optional<QString> ScriptedDialogs::OpenFile(const FileDialogRequest& request) {
    return File(BoxKind::OpenFile, request);
}

std::optional<QString> ScriptedDialogs::SaveFile(const FileDialogRequest& request) {
    return File(BoxKind::SaveFile, request);
}

std::optional<int32_t> ScriptedDialogs::PickColor(int32_t initial) {
    BoxRecord r;
    r.kind = BoxKind::Color;
    r.initialColor = initial;
    const size_t i = Record(r);
    std::optional<int32_t> result;
    if (!color_.empty()) {
        // The queued element is itself optional: an empty one is a cancel and still counts as an
        // answer.
        result = color_.front();
        color_.pop_front();
        boxes_[i].answered = true;
    }
    boxes_[i].colorResult = result;
    return result;
}

std::vector<BoxRecord> ScriptedDialogs::BoxesOf(BoxKind kind) const {
    std::vector<BoxRecord> out;
    std::copy_if(boxes_.begin(), boxes_.end(), std::back_inserter(out),
                 [kind](const BoxRecord& r) { return r.kind == kind; });
    return out;
}

QStringList ScriptedDialogs::MsgTexts() const {
    QStringList out;
    for (const BoxRecord& r : boxes_)
        if (r.kind == BoxKind::Msg) out << r.text;
    return out;
}

std::vector<std::string> ScriptedDialogs::Titles() const {
    std::vector<std::string> out;
    for (const BoxRecord& r : boxes_) out.push_back(r.title.toStdString());
    return out;
}

std::vector<std::string> ScriptedDialogs::Texts() const {
    std::vector<std::string> out;
    for (const BoxRecord& r : boxes_) out.push_back(r.text.toStdString());
    return out;
}

// A queued cancel counts as answered, a message answer that did not fit does not.
int ScriptedDialogs::Unanswered() const {
    return static_cast<int>(
        std::count_if(boxes_.begin(), boxes_.end(), [](const BoxRecord& r) { return !r.answered; }));
}

// With two inputs queued and one input box shown, this gives 1.
int ScriptedDialogs::PendingAnswers() const {
    return static_cast<int>(msg_.size() + input_.size() + file_.size() + color_.size());
}

// Drops unused answers along with the history, but leaves onBox set.
void ScriptedDialogs::Clear() {
    msg_.clear();
    input_.clear();
    file_.clear();
    color_.clear();
    boxes_.clear();
    beeps_ = 0;
}
