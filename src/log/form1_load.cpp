// The main window's load, activation and background mouse move, the
// preferences save and the UTC-offset check.
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <exception>

#include "log/contest_prefs.h"
#include "log/country_table_file.h"
#include "log/form1.h"
#include "log/save_report.h"
#include "platform/clock.h"
#include "platform/data_files.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/vbtimer.h"
#include "platform/widgets/vb_textbox.h"
#include "transmit/cw_keyer_window.h"
#include "transmit/cw_settings_file.h"
#include "transmit/voice_keyer_window.h"
#include "transmit/voice_keyer_rules.h"

namespace {

struct ColumnDesign {
    const char* title;
    double width;
    Qt::Alignment alignment;
};

constexpr ColumnDesign kRecentColumns[] = {
    {"Rec#", 550, Qt::AlignLeft},  {"Call", 1000, Qt::AlignLeft}, {"Rec", 500, Qt::AlignLeft},
    {"Sec", 550, Qt::AlignLeft},   {"Snt", 500, Qt::AlignLeft},   {"Date", 600, Qt::AlignLeft},
    {"Time", 600, Qt::AlignLeft},  {"Country", 1200, Qt::AlignLeft}, {"Pts", 500, Qt::AlignLeft},
};

constexpr ColumnDesign kSpotColumns[] = {
    {"Call", 1040, Qt::AlignLeft},   {"Frequency", 880, Qt::AlignRight},
    {"QTH", 2000, Qt::AlignLeft},    {"Status", 0, Qt::AlignHCenter},
    {"Comments", 3400, Qt::AlignLeft}, {"Prefix", 520, Qt::AlignLeft},
    {"Time", 600, Qt::AlignLeft},    {"From", 520, Qt::AlignLeft},
};

constexpr char kOpenLogTitle[] = "Open existing log?";
constexpr char kOpenLogText[] =
    "Do you want to continue an existing contest? (Yes opens your existing log, No erases any "
    "existing log and starts a new log.)";
constexpr char kTimeOnHint[] = "Click \"Log Time On\" below when ready to begin!";

template <size_t N>
void AddColumns(DesignControl& view, const ColumnDesign (&columns)[N], double windowWidth) {
    auto* tree = view.As<QTreeWidget>();
    for (const ColumnDesign& c : columns) {
        view.AddColumn(QString::fromLatin1(c.title), c.width * windowWidth / 9600);
        tree->headerItem()->setTextAlignment(view.ColumnCount() - 1, c.alignment | Qt::AlignVCenter);
    }
}

}  // namespace

void Form1::Form_Load() {
    ProgramState& s = State();
    // One trap: the first failing step ends the load silently and the window
    // opens as far as the load got.
    try {
        s.Own.ContestMode = QStringLiteral("CW");
        Label3->hide();
        s.Display.FontScale = 0;
        StretchToScreen();
        FitContactList();
        lblDialog->setText(QString::fromLatin1(kTimeOnHint));
        CreateListColumns();
        BuildSectionTable(s.Sect);
        SetUpGrid();
        s.Entry.ShowPartials = 1;
        // A missing file is a first start and a short one keeps what it gave
        // (one box): either way the load goes on, at 100 % when the size read
        // is not one the size command could have stored.
        LoadContestPrefs(s);
        CheckUtcOffset();
        if (s.Display.FontScale < 100) ScaleToPercent();
        LoadCountryTable();
        mnuSetup_Click();
        AskOpenLog();
        LoadVoiceSettings();
        LoadCWSettings();
        FitToScreen();
    } catch (const std::exception&) {
    }
}

void Form1::CreateListColumns() {
    AddColumns(Control(QStringLiteral("ListView1")), kRecentColumns, FormWidth());
    AddColumns(Control(QStringLiteral("txtDX")), kSpotColumns, FormWidth());
}

void Form1::SetUpGrid() {
    const SectionTable& t = State().Sect;
    for (int i = 1; i <= 63; ++i) {
        Label10[i]->setText(t.Sections[i]);
        Label10[i]->setToolTip(t.SectionName[i]);
    }
}

void Form1::LoadCountryTable() {
    ProgramState& s = State();
    const AppFolders& f = s.Folders;
    const QString path =
        FindDataFile({f.SharedDir, f.DataDir, f.StartDir}, QLatin1String(kCountryTableFileName));
    if (path.isEmpty()) return;  // no table: the load goes on with none
    // Rows up to a damaged one stay loaded (a partial row is not counted) and
    // the load goes on; one box says where the table stopped.
    QByteArray bytes;
    QString error;
    if (ReadFileBytes(path, &bytes, &error)) error = ::LoadCountryTable(bytes, s.Cty).error;
    if (!error.isEmpty()) MsgBox(FileProblemText(path, error), QLatin1String(kCountryTableTitle));
}

void Form1::AskOpenLog() {
    const MsgResult answer = Dialogs().MsgBox(QString::fromLatin1(kOpenLogText), MsgButtons::YesNo,
                                              MsgIcon::Question, QString::fromLatin1(kOpenLogTitle));
    if (answer == MsgResult::Yes)
        mnuopen2();
    else
        StartNewLog();
    cmdEdit->hide();
    cmdDelete->hide();
}

void Form1::LoadVoiceSettings() {
    // A missing or short "wave2.txt" leaves the voice keyer at its start
    // values and the load goes on.
    const QString path = JoinPath(State().Folders.StartDir, kVoiceSettingsFileName);
    if (!QFileInfo(path).isFile()) return;
    QByteArray bytes;
    QString error;
    if (!ReadFileBytes(path, &bytes, &error)) return;
    PhoneFrm().ApplySettings(ReadVoiceSettings(bytes));  // loads it, hidden
}

void Form1::LoadCWSettings() {
    // Without "CW.txt" (first start) the keyer window loads at its first use
    // with its design values. A short or damaged file applies what it can;
    // nothing here may end the load.
    try {
        const QString path = JoinPath(State().Folders.StartDir, kCWSettingsFileName);
        if (!QFileInfo(path).isFile()) return;
        QByteArray bytes;
        QString error;
        if (!ReadFileBytes(path, &bytes, &error)) return;
        CWFrm().ApplySettings(ReadCWSettings(bytes));
    } catch (const std::exception&) {
    }
}

bool Form1::SavePref() { return SaveContestPrefs(State()); }

void Form1::CheckUtcOffset() {
    OwnStation& own = State().Own;
    const float kept = own.UtcOffset;
    try {
        const ClockReading now = TheClock().Read();
        const UtcOffsetCheck check = ::CheckUtcOffset(kept, now.local, now.utc);
        if (!check.ask) return;
        const QString answer =
            Dialogs().InputBox(check.prompt, QString::fromLatin1(kUtcCheckTitle), check.preset);
        const std::optional<float> offset = UtcOffsetAnswer(answer);
        if (!offset) return;
        own.UtcOffset = *offset;
        if (!SavePref()) own.UtcOffset = kept;
    } catch (const std::exception&) {
        own.UtcOffset = kept;
    }
}

void Form1::Form_Activate() { RefreshBandMap(); }

void Form1::Form_MouseMove() { lblDupe->setText(QString()); }
