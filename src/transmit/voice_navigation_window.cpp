/*
 * Builds the settings window for spoken prompts and plays them through a single wave player. An
 * option's click handler only speaks; the choice reaches the shared state, and from there the
 * saved preferences, when Done reads the buttons. Loading runs the other way, from the stored mode
 * to a checked button and its prompt. Each prompt goes through BlindKeyPhone, which closes the
 * player before opening the next file, so a new prompt replaces one still playing.
 */
#include "transmit/voice_navigation_window.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <thread>

#include "log/contest_prefs.h"
#include "model/state.h"
#include "platform/data_files.h"
#include "platform/devices/wave_player.h"
#include "platform/files.h"
#include "platform/widgets/work_area_fit.h"

namespace {

// Holds the single window slot in a function-local static, constructed at the first call. `class`
// is required in the template argument because the header also declares a function BlindFrm, which
// hides the type's plain name.
LazyForm<class BlindFrm>& Slot() {
    static LazyForm<class BlindFrm> slot;
    return slot;
}

const DesignFont kHeadingFont{QStringLiteral("MS Sans Serif"), 8.25, true};

constexpr char kBackground[] =
    "Voice navigation is for operators who cannot see the screen.  Once the navigation wave files "
    "are copied and one of the options below is chosen, a recorded voice names each data entry field "
    "as it receives the focus, and a duplicate contact is announced.";
constexpr char kSuggestions[] =
    "Additional suggestions and ideas for supporting visually impaired hams are welcome and appreciated.";
constexpr char kFilesNote[] =
    "The navigation audio wave files must be added to the working directory of this program.";
constexpr char kWorkingDirectory[] = "Put the audio wave files in this program's working directory: ";
constexpr char kInstruction[] =
    "Choose one of the options below.  Select Off to turn the navigation function off, Call to indicate "
    "the Call field only and All Data Fields to provide verbal prompts through all the data fields.";

}  // namespace

// Rectangles are in twips. The frame is created before the option buttons because each of them is
// handed it. Label7 is the one label kept in a field, since Form_Load completes its text with the
// start folder.
BlindFrm::BlindFrm() {
    setObjectName(QStringLiteral("BlindFrm"));
    setWindowTitle(QStringLiteral("Voice Navigation Settings"));
    SetDesignClientSize(9375, 5295);
    const auto label = [this](const char* name, const char* caption, TwipRect r,
                              const DesignFont& font = DesignFont()) {
        return AddLabel(QString::fromLatin1(name), r, {.caption = QString::fromLatin1(caption), .font = font});
    };
    label("Label1", "Background:", {240, 240, 2000, 255}, kHeadingFont);
    label("Label2", kBackground, {240, 540, 8895, 735});
    label("Label3", kSuggestions, {240, 1380, 8895, 490});
    label("Label4", "To Enable Voice Navigation:", {240, 1980, 3500, 255}, kHeadingFont);
    label("Label5", kFilesNote, {240, 2280, 8895, 255});
    Label7 = label("Label7", kWorkingDirectory, {240, 2640, 8895, 735});
    label("Label6", kInstruction, {240, 3480, 8895, 735});
    QGroupBox* frame = AddFrame(QStringLiteral("Frame1"), {240, 4320, 6255, 735},
                                {.caption = QStringLiteral("Choose your preferred option:")});
    Option1 = AddOptionButton(QStringLiteral("Option1"), {240, 360, 1335, 255},
                              {.caption = QStringLiteral("Off"), .frame = frame});
    Option2 = AddOptionButton(QStringLiteral("Option2"), {1800, 360, 1815, 255},
                              {.caption = QStringLiteral("Call Only"), .frame = frame});
    Option3 = AddOptionButton(QStringLiteral("Option3"), {3840, 360, 2175, 255},
                              {.caption = QStringLiteral("All Data Fields"), .frame = frame});
    Command1 = AddButton(QStringLiteral("Command1"), {7200, 4500, 1575, 420}, {.caption = QStringLiteral("Done")});
    MMControl1 = new WavePlayer(this);
    AddNonVisual(QStringLiteral("MMControl1"), MMControl1);

    // A click by the operator announces the option; one from the program
    // runs its handler where the program sets it.
    connect(Option1, &QRadioButton::clicked, this, [this] { Option1_Click(); });
    connect(Option2, &QRadioButton::clicked, this, [this] { Option2_Click(); });
    connect(Option3, &QRadioButton::clicked, this, [this] { Option3_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

void BlindFrm::Form_Load() {
    FitToWholeScreen(*this);  // the whole screen, not the work area
    Label7->setText(QString::fromLatin1(kWorkingDirectory) + State().Folders.StartDir);
    QRadioButton* options[] = {Option1, Option2, Option3};
    // Both arrays stand in mode order, so the stored number picks the button and its handler
    // together: 1 checks Call Only and runs Option2_Click.
    void (BlindFrm::*clicks[])() = {&BlindFrm::Option1_Click, &BlindFrm::Option2_Click, &BlindFrm::Option3_Click};
    const int mode = State().Voice.VoiceNavMode;
    // Another value (a hand-edited preferences file) chooses none.
    if (mode >= 0 && mode <= 2) {
        // setChecked does not emit clicked, so the connection made in the constructor stays silent
        // here and the handler has to be called directly for the mode to be announced.
        options[mode]->setChecked(true);
        (this->*clicks[mode])();
    }
}

void BlindFrm::Form_Unload(int&) { MMControl1->Command(QStringLiteral("Close")); }

void BlindFrm::BlindKeyPhone(const QString& name) {
    WavePlayer& player = *MMControl1;
    player.Notify = false;
    player.Wait = true;
    player.Shareable = false;
    player.DeviceType = QStringLiteral("WaveAudio");
    player.Command(QStringLiteral("Close"));  // cuts a prompt still playing
    const QString file = name + QStringLiteral(".wav");
    const QString found = FindDataFile({State().Folders.StartDir}, file);
    // When the search finds nothing, the start folder's path is set all the same, so FileName does
    // not keep the previous prompt's name for the Open below.
    player.FileName = found.isEmpty() ? JoinPath(State().Folders.StartDir, file) : found;
    player.Command(QStringLiteral("Open"));
    player.Command(QStringLiteral("play"));
}

void BlindFrm::Option1_Click() { BlindKeyPhone(QStringLiteral("NavDis")); }

void BlindFrm::Option2_Click() {
    // Two prompts are spoken in a row here. BlindKeyPhone begins with Close, so calling it again
    // without the wait below would cut "NavEn" off at its start.
    BlindKeyPhone(QStringLiteral("NavEn"));
    // No event is handled until "NavEn" has ended: "Call" follows it, never
    // over it. The player's mode ends by the prompt's length and a second.
    while (MMControl1->Mode() == WavePlayer::kModePlaying) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    BlindKeyPhone(QStringLiteral("Call"));
}

void BlindFrm::Option3_Click() { BlindKeyPhone(QStringLiteral("NavEn")); }

void BlindFrm::Command1_Click() {
    VoiceKeyerState& voice = State().Voice;
    // Neither button checked counts as 0. A stored 7, which checks nothing at load, therefore
    // becomes 0 if Done is clicked without a choice.
    voice.VoiceNavMode = Option2->isChecked() ? 1 : Option3->isChecked() ? 2 : 0;
    // The window is hidden rather than unloaded, so Form_Unload does not run and the player
    // remains usable for later prompts.
    hide();
    SaveContestPrefs(State());  // the main window's SavePref; a failure shows its own box
}

class BlindFrm& BlindFrm() { return Slot()(); }
class BlindFrm* BlindFrmIfLoaded() { return Slot().IfLoaded(); }
