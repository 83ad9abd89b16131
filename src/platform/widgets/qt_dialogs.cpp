/*
 * Shows message, input, file and colour dialogs through Qt and turns their answers into the values
 * DialogLayer returns. Each dialog method creates a ReturnsActivation before its dialog, so that
 * object outlives the dialog, then parents the dialog to BoxParent() and blocks until it closes.
 * ChoicesFor() serves MsgBox in both directions, naming the buttons to add and translating the
 * pressed one back.
 */
#include "platform/widgets/qt_layers.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <vector>

#include "platform/widgets/returns_activation.h"
#include "platform/widgets/vbcolor.h"

namespace {

struct ButtonChoice {
    QMessageBox::StandardButton button;
    MsgResult result;
};

// The order matters, since MsgBox makes the first entry the default button. The list is never
// empty, which its call to front() relies on.
std::vector<ButtonChoice> ChoicesFor(MsgButtons buttons) {
    using B = QMessageBox;
    switch (buttons) {
    case MsgButtons::OK: return {{B::Ok, MsgResult::OK}};
    case MsgButtons::OKCancel: return {{B::Ok, MsgResult::OK}, {B::Cancel, MsgResult::Cancel}};
    case MsgButtons::YesNo: return {{B::Yes, MsgResult::Yes}, {B::No, MsgResult::No}};
    case MsgButtons::YesNoCancel:
        return {{B::Yes, MsgResult::Yes}, {B::No, MsgResult::No}, {B::Cancel, MsgResult::Cancel}};
    case MsgButtons::RetryCancel:
        return {{B::Retry, MsgResult::Retry}, {B::Cancel, MsgResult::Cancel}};
    }
    // Reached only by a value outside the cases above, which gets a lone OK button.
    return {{B::Ok, MsgResult::OK}};
}

QMessageBox::Icon QtIcon(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::None: return QMessageBox::NoIcon;
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Information: return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

// Boxes centre over the window the user is working in.
QWidget* BoxParent() {
    // A modal window comes first, so a box opened from a dialog belongs to that dialog. With no
    // active window either, the result is null and the box has no parent.
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}

// A box without a title of its own carries the program's name.
QString BoxTitle(const QString& title) {
    return title.isEmpty() ? QGuiApplication::applicationDisplayName() : title;
}

// Qt's file dialogs return an empty path when cancelled; callers get nullopt for it.
std::optional<QString> Chosen(const QString& path) {
    if (path.isEmpty()) return std::nullopt;
    return path;
}

class QtDialogs final : public DialogLayer {
public:
    MsgResult MsgBox(const QString& text, MsgButtons buttons, MsgIcon icon,
                     const QString& title) override {
        const ReturnsActivation back;
        QMessageBox box(BoxParent());
        // Qt would otherwise guess the format, and text that looks like HTML would lose its tags.
        box.setTextFormat(Qt::PlainText);
        box.setText(text);
        box.setWindowTitle(BoxTitle(title));
        box.setIcon(QtIcon(icon));
        const std::vector<ButtonChoice> choices = ChoicesFor(buttons);
        const MsgResult escape = EscapeResult(buttons);
        for (const ButtonChoice& c : choices) {
            QPushButton* button = box.addButton(c.button);
            if (c.result == escape) box.setEscapeButton(button);
        }
        // The first button (OK, Yes or Retry) is the default, so Enter gives it.
        box.setDefaultButton(choices.front().button);
        box.exec();
        // Without a clicked button this yields NoButton, which matches no choice, so the escape
        // result is returned below.
        const QMessageBox::StandardButton pressed = box.standardButton(box.clickedButton());
        for (const ButtonChoice& c : choices)
            if (c.button == pressed) return c.result;
        return escape;
    }

    QString InputBox(const QString& prompt, const QString& title, const QString& preset) override {
        const ReturnsActivation back;
        QInputDialog dialog(BoxParent());
        dialog.setInputMode(QInputDialog::TextInput);
        dialog.setWindowTitle(BoxTitle(title));
        dialog.setLabelText(prompt);
        // QInputDialog has no setter for the label's text format, so the label is found among its
        // children.
        if (auto* label = dialog.findChild<QLabel*>()) label->setTextFormat(Qt::PlainText);
        dialog.setTextValue(preset);
        // Cancel gives a null string, while OK on a cleared field gives an empty one; isEmpty() is
        // true for both.
        if (dialog.exec() != QDialog::Accepted) return QString();
        return dialog.textValue();
    }

    std::optional<QString> OpenFile(const FileDialogRequest& request) override {
        const ReturnsActivation back;
        QFileDialog::Options options;
        // A filter such as "Text (*.txt)" is then listed as "Text".
        if (request.hidePatterns) options |= QFileDialog::HideNameFilterDetails;
        return Chosen(QFileDialog::getOpenFileName(BoxParent(), request.title, ProposedPath(request),
                                                   request.filter, nullptr, options));
    }

    std::optional<QString> SaveFile(const FileDialogRequest& request) override {
        const ReturnsActivation back;
        QFileDialog::Options options;
        // Qt asks before overwriting unless told not to, so the option is the reverse of the
        // request's flag.
        if (!request.promptOverwrite) options |= QFileDialog::DontConfirmOverwrite;
        return Chosen(QFileDialog::getSaveFileName(BoxParent(), request.title, ProposedPath(request),
                                                   request.filter, nullptr, options));
    }

    std::optional<int32_t> PickColor(int32_t initial) override {
        const ReturnsActivation back;
        const QColor chosen = QColorDialog::getColor(VbColor(initial), BoxParent());
        // A cancelled colour dialog returns an invalid QColor.
        if (!chosen.isValid()) return std::nullopt;
        return ToVbColor(chosen);
    }

    void Beep() override { QApplication::beep(); }
};

}  // namespace

// Built on the first call and kept until the program exits; callers do not own it.
DialogLayer& QtDialogLayer() {
    static QtDialogs qt;
    return qt;
}
