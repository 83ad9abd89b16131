/*
 * Builds the help window and fills it with the read-me text. One lazily made instance sits in a
 * static slot that both accessors go through. The constructor lays out the controls at their
 * design sizes; the load step then scales them and, only if that worked, reads the file. Closing
 * just hides the window, and unloading is left to the code that showed it.
 */
#include "log/help_page_window.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include "model/state.h"
#include "platform/colours.h"
#include "platform/cp1252.h"
#include "platform/data_files.h"
#include "platform/files.h"
#include "platform/widgets/form_resize.h"

namespace {
LazyForm<class Form5>& Slot() {
    static LazyForm<class Form5> slot;
    return slot;
}
}  // namespace

class Form5& Form5() { return Slot()(); }
class Form5* Form5IfLoaded() { return Slot().IfLoaded(); }

QString ReadMeText(const QString& startDir) {
    const QString path = FindDataFile({startDir}, QString::fromLatin1(kReadMeFileName));
    QByteArray bytes;
    QString error;
    // A file not found and a file not readable give the same empty text; the error is not passed
    // on.
    if (path.isEmpty() || !ReadFileBytes(path, &bytes, &error)) return {};
    QString text = DecodeCp1252(bytes);
    // Only CR LF pairs are changed; a lone CR stays in the text.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

Form5::Form5() : DesignForm(nullptr, Qt::Window) {
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Help Page"));
    SetDesignClientSize(7725, 6000);
    SetBackColor(kDarkNavy);

    // Close comes first in the tab order, so it has the focus when the page opens.
    DesignProps close;
    close.caption = QStringLiteral("Close");
    close.font = {QStringLiteral("Arial"), 8.25, true};
    Command1 = AddButton(QStringLiteral("Command1"), {3240, 5400, 1215, 375}, close);
    Text1 = new QPlainTextEdit;
    AddOther(QStringLiteral("Text1"), Text1, {240, 240, 7215, 4935},
             DesignFont{QStringLiteral("MS Sans Serif"), 9.75, true});
    Text1->setReadOnly(true);
    Text1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette pal = Text1->palette();
    pal.setColor(QPalette::Base, QColor(0xE0, 0xE0, 0xE0));
    Text1->setPalette(pal);
    // Tab leaves the text box, so the Close button can be reached from the keyboard.
    Text1->setTabChangesFocus(true);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    Command1->setFocus();
}

void Form5::Form_Load() {
    // A failure anywhere in the load ends it quietly: the page opens as far as it got.
    try {
        // A ScaleFailure also skips the text, and the page then opens with an empty box.
        ScaleToScreenCentred(*this, FontRatioRule::Smaller);
    } catch (const ScaleFailure&) {
        return;
    }
    Text1->clear();
    Text1->setPlainText(ReadMeText(State().Folders.StartDir));
}

// Hiding is enough here: mnuHelp_Click shows the page through ShowModalOverAndUnload.
void Form5::Command1_Click() { hide(); }
