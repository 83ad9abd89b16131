#pragma once
// A dialog layer for tests: every box is recorded, and answered from queues
// the test fills beforehand. A box with no queued answer gets the safe answer
// (OK on an OK box, otherwise Cancel or No; empty input; no file; no colour)
// and is recorded as unanswered.
//
//   ScopedScriptedDialogs d;               // installed until the end of scope
//   d.QueueMsgResult(MsgResult::Yes);
//   d.QueueInput("YES");
//   RunTheCode();
//   ASSERT_EQ(d.Boxes().size(), 2u);
//   EXPECT_EQ(d.Boxes()[0].text, "Delete the log?");
//   EXPECT_EQ(d.Unanswered(), 0);
#include <QString>
#include <QStringList>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs.h"

enum class BoxKind { Msg, Input, OpenFile, SaveFile, Color };

struct BoxRecord {
    BoxKind kind = BoxKind::Msg;
    QString title;
    QString text;  // message text, or the input box prompt
    MsgButtons buttons = MsgButtons::OK;
    MsgIcon icon = MsgIcon::None;
    QString preset;  // input preset, or the file dialog's preset file name
    QString filter;
    QString initialFolder;
    bool promptOverwrite = false;
    bool hidePatterns = false;
    int32_t initialColor = 0;
    bool answered = false;  // false: no answer was queued and the safe one was given
    // The answer the code received (the field of this box's kind).
    MsgResult msgResult = MsgResult::OK;
    QString inputResult;
    std::optional<QString> fileResult;
    std::optional<int32_t> colorResult;
};

class ScriptedDialogs : public DialogLayer {
public:
    void QueueMsgResult(MsgResult result) { msg_.push_back(result); }
    void QueueInput(const QString& text) { input_.push_back(text); }
    void QueueInputCancel() { input_.push_back(QString()); }
    // Answers the next open or save dialog.
    void QueueFile(const QString& path) { file_.push_back({FileAnswer::Path, path}); }
    void QueueFileCancel() { file_.push_back({FileAnswer::Cancel, QString()}); }
    // The user takes what the dialog proposes (presses Enter): the path the
    // real dialog layer would give back.
    void QueueFileAccept() { file_.push_back({FileAnswer::Accept, QString()}); }
    void QueueColor(int32_t bgr) { color_.push_back(bgr); }
    void QueueColorCancel() { color_.push_back(std::nullopt); }

    // Runs as each box appears, after it is recorded and before it takes its
    // answer: it may look at the program's state or queue the answer itself.
    std::function<void(const BoxRecord&)> onBox;

    const std::vector<BoxRecord>& Boxes() const { return boxes_; }
    std::vector<BoxRecord> BoxesOf(BoxKind kind) const;
    // Texts of the message boxes, in order.
    QStringList MsgTexts() const;
    // Titles and texts of every box so far, in order (easy to compare with literals).
    std::vector<std::string> Titles() const;
    std::vector<std::string> Texts() const;
    int Unanswered() const;
    // Queued answers no box has taken.
    int PendingAnswers() const;
    int Beeps() const { return beeps_; }
    void Clear();

    MsgResult MsgBox(const QString& text, MsgButtons buttons, MsgIcon icon,
                     const QString& title) override;
    QString InputBox(const QString& prompt, const QString& title, const QString& preset) override;
    std::optional<QString> OpenFile(const FileDialogRequest& request) override;
    std::optional<QString> SaveFile(const FileDialogRequest& request) override;
    std::optional<int32_t> PickColor(int32_t initial) override;
    void Beep() override { ++beeps_; }

private:
    size_t Record(BoxRecord record);
    std::optional<QString> File(BoxKind kind, const FileDialogRequest& request);

    std::deque<MsgResult> msg_;
    std::deque<QString> input_;
    struct FileAnswer {
        enum Kind { Path, Cancel, Accept } kind;
        QString path;
    };
    std::deque<FileAnswer> file_;
    std::deque<std::optional<int32_t>> color_;
    std::vector<BoxRecord> boxes_;
    int beeps_ = 0;
};

// Installs a layer for the length of a scope and puts the previous one back.
class ScopedDialogLayer {
public:
    explicit ScopedDialogLayer(DialogLayer& layer) : previous_(&Dialogs()) { SetDialogs(&layer); }
    ~ScopedDialogLayer() { SetDialogs(previous_); }
    ScopedDialogLayer(const ScopedDialogLayer&) = delete;
    ScopedDialogLayer& operator=(const ScopedDialogLayer&) = delete;

private:
    DialogLayer* previous_;
};

// A ScriptedDialogs that is installed while it lives.
class ScopedScriptedDialogs : public ScriptedDialogs {
public:
    ScopedScriptedDialogs() : install_(*this) {}

private:
    ScopedDialogLayer install_;
};
