#pragma once
// The help page: the read-me "readKelvra.txt" in a scrolling, read-only box
// with a Close button. The Help menu shows it modally and unloads it after.
#include <QString>

#include "platform/widgets/design_form.h"

class QPlainTextEdit;
class QPushButton;

inline constexpr char kReadMeFileName[] = "readKelvra.txt";

// The read-me's text: "readKelvra.txt" of the start folder, else the one the
// program ships; Windows-1252 bytes as plain text. Empty when neither can be read.
QString ReadMeText(const QString& startDir);

class Form5 : public DesignForm {
    Q_OBJECT
public:
    Form5();

    QPushButton* Command1;  // Close
    QPlainTextEdit* Text1;

    void Command1_Click();

protected:
    void Form_Load() override;
};

// The one Form5 window, loaded on first use.
class Form5& Form5();
class Form5* Form5IfLoaded();
