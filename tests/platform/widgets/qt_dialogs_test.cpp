// The Qt dialog layer, driven through the real boxes on the offscreen platform.
#include "platform/dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

#include "platform/widgets/vbcolor.h"

namespace {

// Runs act on the modal box of type T once it is up (the box's own event loop
// delivers the timer).
template <typename T>
void WhenBoxIsUp(std::function<void(T*)> act, int triesLeft = 3000) {  // up to 30 s on a slow machine
    // Call this before the dialog call, which blocks until the box closes. Each look comes 10 ms
    // after the last, so 3000 tries make the 30 s.
    QTimer::singleShot(10, [act, triesLeft] {
        // The cast gives null when no box is up and also when the modal box is of another type;
        // both count as not yet.
        if (auto* box = qobject_cast<T*>(QApplication::activeModalWidget())) {
            act(box);
        } else if (triesLeft > 0) {
            WhenBoxIsUp<T>(act, triesLeft - 1);
        } else {
            ADD_FAILURE() << "no box came up";
            // Closes a box of an unexpected type, so the blocked dialog call can return and the
            // test fails instead of hanging.
            if (QWidget* w = QApplication::activeModalWidget()) w->close();
        }
    });
}

// Sends press and release straight to the widget with no text and without the shortcut check that
// keys::Press makes first.
void PressKey(QWidget* widget, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

}  // namespace

TEST(QtDialogs, MessageBoxShowsPlainTextTitleIconAndButtons) {
    // Set inside the callback, to prove that the checks in there really ran.
    bool seen = false;
    WhenBoxIsUp<QMessageBox>([&](QMessageBox* box) {
        seen = true;
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        // The tags and the ampersand must come through as they are, which goes with the plain text
        // format checked above.
        EXPECT_EQ(box->text(), "<b>K1ABC</b> & co");
        EXPECT_EQ(box->windowTitle(), "Duplicate");
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        // defaultButton() gives a QPushButton pointer and button() a QAbstractButton one; the cast
        // compares them as the same type.
        EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()), box->button(QMessageBox::Yes));
        // The click ends the box's event loop, so MsgBox returns only after this callback has done
        // its checks.
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(Dialogs().MsgBox("<b>K1ABC</b> & co", MsgButtons::YesNoCancel, MsgIcon::Exclamation,
                               "Duplicate"),
              MsgResult::No);
    EXPECT_TRUE(seen);
}

// Escape takes Cancel where there is one, No for Yes/No, and OK when that is the sole button.
TEST(QtDialogs, EscapeGivesCancelOrNoAsTheButtonsAllow) {
    const struct {
        MsgButtons buttons;
        MsgResult result;
    } cases[] = {{MsgButtons::OK, MsgResult::OK},
                 {MsgButtons::OKCancel, MsgResult::Cancel},
                 {MsgButtons::YesNo, MsgResult::No},
                 {MsgButtons::YesNoCancel, MsgResult::Cancel},
                 {MsgButtons::RetryCancel, MsgResult::Cancel}};
    for (const auto& c : cases) {
        WhenBoxIsUp<QMessageBox>([](QMessageBox* box) { PressKey(box, Qt::Key_Escape); });
        // The number of the button set is printed on failure, since all rounds share the same text
        // and title.
        EXPECT_EQ(Dialogs().MsgBox("x", c.buttons, MsgIcon::None, "t"), c.result)
            << static_cast<int>(c.buttons);
    }
}

TEST(QtDialogs, EachButtonGivesItsResult) {
    const struct {
        MsgButtons buttons;
        QMessageBox::StandardButton button;
        MsgResult result;
    } cases[] = {{MsgButtons::OK, QMessageBox::Ok, MsgResult::OK},
                 {MsgButtons::OKCancel, QMessageBox::Ok, MsgResult::OK},
                 {MsgButtons::YesNo, QMessageBox::Yes, MsgResult::Yes},
                 {MsgButtons::YesNoCancel, QMessageBox::Cancel, MsgResult::Cancel},
                 {MsgButtons::RetryCancel, QMessageBox::Retry, MsgResult::Retry}};
    for (const auto& c : cases) {
        // Capturing c by reference works because MsgBox blocks until this click, within the same
        // round of the loop.
        WhenBoxIsUp<QMessageBox>([&](QMessageBox* box) { box->button(c.button)->click(); });
        EXPECT_EQ(Dialogs().MsgBox("x", c.buttons, MsgIcon::None, "t"), c.result);
    }
}

TEST(QtDialogs, InputBoxGivesTheTextOrEmptyOnCancel) {
    WhenBoxIsUp<QInputDialog>([](QInputDialog* box) {
        EXPECT_EQ(box->windowTitle(), "Confirm");
        EXPECT_EQ(box->labelText(), "Type <i>YES</i>");
        // labelText() returns the string whatever its format, so the label itself is looked up to
        // check that the tags are not rendered.
        const auto* label = box->findChild<QLabel*>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        EXPECT_EQ(box->textValue(), "NO");
        // Differs from the preset NO, so the result below must come from the edited field.
        box->setTextValue("YES");
        box->accept();
    });
    EXPECT_EQ(Dialogs().InputBox("Type <i>YES</i>", "Confirm", "NO"), "YES");

    WhenBoxIsUp<QInputDialog>([](QInputDialog* box) { box->reject(); });
    EXPECT_EQ(Dialogs().InputBox("p", "t", "preset"), "");
}

// The last member of the request asks for the overwrite question: false must set
// DontConfirmOverwrite, true must leave it unset.
TEST(QtDialogs, SaveDialogStartsAtThePresetAndHonoursPromptOverwrite) {
    const QString folder = QDir::currentPath();
    WhenBoxIsUp<QFileDialog>([&](QFileDialog* box) {
        EXPECT_EQ(box->windowTitle(), "Save Log");
        EXPECT_EQ(box->directory().absolutePath(), folder);
        EXPECT_TRUE(box->testOption(QFileDialog::DontConfirmOverwrite));
        EXPECT_EQ(box->acceptMode(), QFileDialog::AcceptSave);
        box->selectFile(folder + "/new.log");
        // accept() is protected in QFileDialog, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(box, "accept");
    });
    EXPECT_EQ(Dialogs().SaveFile({"Save Log", folder, "new.log", "Log Files (*.log)", false}),
              folder + "/new.log");

    WhenBoxIsUp<QFileDialog>([](QFileDialog* box) {
        EXPECT_FALSE(box->testOption(QFileDialog::DontConfirmOverwrite));
        box->reject();
    });
    // A rejected dialog gives no value at all, even though a file name was proposed.
    EXPECT_EQ(Dialogs().SaveFile({"Save Log", folder, "new.log", "", true}), std::nullopt);
}

// Mended: Enter takes the proposed name in its folder, whether the preset
// comes alone or with its folder (it was joined to the folder a second time).
TEST(QtDialogs, EnterInTheSaveDialogTakesTheProposedPath) {
    const QString data = QDir::currentPath() + "/Kelvra";
    // Creates both folder levels, so that the dialog can start in either; folders that exist
    // already are no error.
    QDir().mkpath(data + "/BACKUP");
    // A bare name is joined to the folder, while a preset that already holds the folder is taken
    // unchanged. The third case does the same one level deeper.
    const struct {
        QString folder, preset, taken;
    } cases[] = {
        {data, "N0CALL.log", data + "/N0CALL.log"},
        {data, data + "/N0CALL.log", data + "/N0CALL.log"},
        {data + "/BACKUP", data + "/BACKUP/N0CALL2005-12-04.log", data + "/BACKUP/N0CALL2005-12-04.log"},
    };
    for (const auto& c : cases) {
        const FileDialogRequest request{"Save", c.folder, c.preset, "Log Files (*.log)", true};
        // The path rule is checked without a dialog first, so a failure shows whether the rule or
        // the dialog went wrong.
        EXPECT_EQ(ProposedPath(request), c.taken);
        WhenBoxIsUp<QFileDialog>([](QFileDialog* box) {
            QWidget* focus = QApplication::focusWidget();
            // Enter goes to the focused widget as a user's key would. If nothing has the focus, or
            // it lies in another window, the box itself gets the key.
            PressKey(focus && focus->window() == box ? focus : box, Qt::Key_Return);
        });
        EXPECT_EQ(Dialogs().SaveFile(request), c.taken) << c.preset.toStdString();
    }
}

TEST(QtDialogs, OpenDialogCancelGivesNothing) {
    WhenBoxIsUp<QFileDialog>([](QFileDialog* box) {
        // ExistingFile lets the user pick one file, and it has to exist.
        EXPECT_EQ(box->fileMode(), QFileDialog::ExistingFile);
        box->reject();
    });
    EXPECT_EQ(Dialogs().OpenFile({"Open", QDir::currentPath(), "", "", false}), std::nullopt);
}

TEST(QtDialogs, ColourPickerWorksInBgrValues) {
    WhenBoxIsUp<QColorDialog>([](QColorDialog* box) {
        EXPECT_EQ(box->currentColor(), QColor(255, 0, 0));
        // Teal has red 0, green 192 and blue 192. With blue in the highest of the three bytes and
        // 192 being C0, that makes 0x00C0C000.
        box->setCurrentColor(QColor(0, 192, 192));
        box->accept();
    });
    EXPECT_EQ(Dialogs().PickColor(0x000000FF), 0x00C0C000);

    WhenBoxIsUp<QColorDialog>([](QColorDialog* box) { box->reject(); });
    // Cancel gives no value, not the starting colour, so a caller can tell it from choosing red
    // again.
    EXPECT_EQ(Dialogs().PickColor(0x000000FF), std::nullopt);
}
