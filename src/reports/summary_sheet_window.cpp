/*
 * Lays out the entry form for the contest summary and moves its contents to and from plain
 * structs. Loading fills six boxes from the remembered details. Command4 collects the options and
 * boxes through Boxes and Details and passes both to RunSummaryWrite, which does the file work,
 * the messages and the saving. The form itself writes no file and stores no setting.
 */
#include "reports/summary_sheet_window.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "log/form1.h"
#include "platform/widgets/form_resize.h"
#include "platform/widgets/vb_textbox.h"

namespace {

const DesignFont kLabelFont{QStringLiteral("Arial"), 9.75, false};

// The frame is given for option buttons, which belong to a group; captions placed directly on the
// sheet leave it null.
DesignProps Caption(const QString& caption, QGroupBox* frame = nullptr) {
    DesignProps p;
    p.caption = caption;
    p.frame = frame;
    return p;
}

// Used for every label on the sheet except Label11, which keeps the font DesignProps starts with.
DesignProps ArialCaption(const QString& caption) {
    DesignProps p = Caption(caption);
    p.font = kLabelFont;
    return p;
}


// The function-local static holds the one form and is constructed at the first call, not at
// program start.
LazyForm<class Form2>& Slot() {
    static LazyForm<class Form2> slot;
    return slot;
}
}  // namespace

class Form2& Form2() { return Slot()(); }
class Form2* Form2IfLoaded() { return Slot().IfLoaded(); }

Form2::Form2()
    : DesignForm(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Summary Sheet Information"));
    SetDesignClientSize(9225, 4305);

    // In tab order.
    Frame3 = AddFrame(QStringLiteral("Frame3"), {2280, 240, 5055, 615}, Caption(QStringLiteral("Operator:")));
    // Option positions count from the corner of their frame, not of the window: Option7 ends at
    // 3480 + 1335 = 4815, within the 5055 width of Frame3.
    Option6 = AddOptionButton(QStringLiteral("Option6"), {240, 240, 975, 255},
                              Caption(QStringLiteral("Single"), Frame3));
    Option1 = AddOptionButton(QStringLiteral("Option1"), {1440, 240, 1815, 255},
                              Caption(QStringLiteral("Single Assisted"), Frame3));
    Option7 = AddOptionButton(QStringLiteral("Option7"), {3480, 240, 1335, 255},
                              Caption(QStringLiteral("Multiple"), Frame3));
    Frame6 = AddFrame(QStringLiteral("Frame6"), {120, 1080, 3855, 615},
                      Caption(QStringLiteral("Power Category:")));
    Option20 = AddOptionButton(QStringLiteral("Option20"), {120, 240, 855, 195},
                               Caption(QStringLiteral("QRP"), Frame6));
    Option19 = AddOptionButton(QStringLiteral("Option19"), {1320, 240, 1095, 195},
                               Caption(QStringLiteral("Low"), Frame6));
    Option18 = AddOptionButton(QStringLiteral("Option18"), {2640, 240, 855, 195},
                               Caption(QStringLiteral("High"), Frame6));
    // Qt's default Tab chain follows creation order, so moving one of these calls changes where
    // Tab goes next. The numbers in the names say nothing about the order.
    Text2 = AddTextBox(QStringLiteral("Text2"), {4200, 1440, 4815, 285});
    Text1 = AddTextBox(QStringLiteral("Text1"), {7320, 1920, 1695, 285});
    Text10 = AddTextBox(QStringLiteral("Text10"), {120, 2160, 3735, 285});
    Text5 = AddTextBox(QStringLiteral("Text5"), {1680, 2640, 2175, 285});
    Text6 = AddTextBox(QStringLiteral("Text6"), {1680, 3000, 2175, 285});
    Text7 = AddTextBox(QStringLiteral("Text7"), {1680, 3360, 2175, 285});
    Text8 = AddTextBox(QStringLiteral("Text8"), {1680, 3720, 1455, 285});
    Text11 = AddTextBox(QStringLiteral("Text11"), {4920, 3120, 4095, 285});
    Command4 = AddButton(QStringLiteral("Command4"), {4200, 3720, 3615, 375},
                         Caption(QStringLiteral("Write Cabrillo Summary")));
    Command3 = AddButton(QStringLiteral("Command3"), {8160, 3720, 735, 375}, Caption(QStringLiteral("Done")));

    // Nothing in the code ties a label to its box except position: Label6 and Text5 share the top
    // 2640, Label9 and Text6 share 3000. Move them together.
    AddLabel(QStringLiteral("Label2"), {4200, 1080, 3975, 255},
             ArialCaption(QStringLiteral("If multioperator, list calls of all operators:")));
    AddLabel(QStringLiteral("Label11"), {240, 1920, 2895, 255},
             Caption(QStringLiteral("Club Name (if club participation):")));
    AddLabel(QStringLiteral("Label1"), {5160, 1920, 2055, 255},
             ArialCaption(QStringLiteral("Your ARRL Section:")));
    AddLabel(QStringLiteral("Label12"), {5280, 2520, 3615, 495},
             ArialCaption(QStringLiteral("Soapbox (Add any comments you would like to make about the contest):")));
    AddLabel(QStringLiteral("Label6"), {120, 2640, 1095, 255},
             ArialCaption(QStringLiteral("Your Name:")));
    AddLabel(QStringLiteral("Label9"), {120, 3000, 1455, 255},
             ArialCaption(QStringLiteral("Address Line 1:")));
    AddLabel(QStringLiteral("Label8"), {120, 3360, 1455, 255},
             ArialCaption(QStringLiteral("Address Line 2:")));
    AddLabel(QStringLiteral("Label7"), {120, 3720, 1335, 255},
             ArialCaption(QStringLiteral("Email Address:")));

    // A rectangle round the sheet.
    AddLine(QStringLiteral("Line1"), 40, 120, 9120, 120);
    AddLine(QStringLiteral("Line2"), 9120, 120, 9120, 4200);
    AddLine(QStringLiteral("Line3"), 40, 4200, 9120, 4200);
    AddLine(QStringLiteral("Line4"), 40, 120, 40, 4200);

    // One option per frame starts checked. The same two choices, Single and Low, are the fallbacks
    // in Boxes.
    Option6->setChecked(true);
    Option19->setChecked(true);
    // The section and the operators' calls are typed in capitals.
    Text1->KeyPress = [](int& keyAscii) { Form1().Capital(keyAscii); };
    // The key code comes by reference, so Capital can replace the character. Form1() is called at
    // each key press, not while this form is being built.
    Text2->KeyPress = [](int& keyAscii) { Form1().Capital(keyAscii); };
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
}

void Form2::Form_Load() {
    ResizeForm(*this);
    // All six boxes are overwritten, with empty text where no setting is stored. The operators and
    // the soapbox are not among the remembered details and are left alone.
    const RememberedDetails d = LoadRememberedDetails();
    Text5->SetText(d.name);
    Text6->SetText(d.address1);
    Text7->SetText(d.address2);
    Text8->SetText(d.email);
    Text1->SetText(d.section);
    Text10->SetText(d.club);
}

// Fills in just what the form knows. The contest mode, own call, exchange and claimed score keep
// their defaults here, and RunSummaryWrite sets them from the program state.
CabrilloSummary Form2::Boxes() const {
    CabrilloSummary s;
    // The last branch catches everything else, so a category results even if no option is checked;
    // the power choice below works the same way.
    s.operatorCategory = Option7->isChecked()   ? OperatorCategory::Multiple
                         : Option1->isChecked() ? OperatorCategory::SingleAssisted
                                                : OperatorCategory::Single;
    s.power = Option18->isChecked()   ? PowerCategory::High
              : Option20->isChecked() ? PowerCategory::QRP
                                      : PowerCategory::Low;
    s.section = Text1->Text();
    s.operators = Text2->Text();
    s.club = Text10->Text();
    s.name = Text5->Text();
    s.address1 = Text6->Text();
    s.address2 = Text7->Text();
    s.email = Text8->Text();
    s.soapbox = Text11->Text();
    return s;
}

RememberedDetails Form2::Details() const {
    // The values are matched to the fields by position: name, two address lines, e-mail, section,
    // club. All are strings, so a wrong order would compile and store them under the wrong
    // settings.
    return {Text5->Text(), Text6->Text(), Text7->Text(), Text8->Text(), Text1->Text(), Text10->Text()};
}

void Form2::Command4_Click() {
    // Both structs are filled before the save dialog opens. After a cancel or a failure the focus
    // is not moved, so the user can try again from the same place.
    if (RunSummaryWrite(Boxes(), Details()) == SummaryWriteOutcome::Written) Command3->setFocus();
}

// Nothing is saved here: details typed but not written out with Command4 are not remembered.
void Form2::Command3_Click() { hide(); }
