#pragma once
// The main window: the contest log's working window. It exists once and
// lives until the program ends. Form1() builds it (every control at its design
// value) on first use without loading it; the program then runs Load(), which
// runs Form_Load.
//
// Its procedures live in one file per area; the sections below follow this map:
//   form1.cpp             construction, the accessors, activation events
//   form1_layout.cpp      the controls and the menu bar
//   form1_load.cpp        load, activation, mouse move, preferences, UTC check
//   form1_shutdown.cpp    close request, unload, terminate, Exit, session end
//   form1_sizing.cpp      stretch at load, percentage scaling, screen fit, size commands
//   form1_logfile.cpp     log load, new log, edit, delete
//   form1_entry.cpp       the entry boxes' key, change and focus rules, country and bearing, grid
//   form1_mains.cpp       logging a contact
//   form1_dupes.cpp       the duplicate check, the partial-duplicate list, the pause
//   form1_postcontest.cpp post-contest entry
//   form1_score.cpp       score block, rates, clocks
//   form1_recent.cpp      recent-contacts list
//   form1_backup.cpp      backup, archive, restore
//   form1_setup.cpp       own-station setup
//   form1_windows.cpp     the help page and colour window commands
//   form1_reports.cpp     the summary sheet, ADIF export and rate graph commands
//   form1_keys.cpp        keyboard commands
//   form1_menus.cpp       the commands that open the keyer, spotting and band-map windows
//   form1_spots.cpp       the spot store's entry, the spot list, the spot area's room
//   form1_bandmap.cpp     the band map
#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/widgets/design_form.h"
#include "spotting/spot_store.h"

class QAction;
class QMenu;
class QTreeWidgetItem;
class VbTextBox;
class VbTimer;
// Entry line rules (contact_rules.h, dupe_rules.h)
struct EntryFields;
struct PartialDupeResult;
struct UtcStamp;
enum class EntryBox;

inline constexpr char kForm1Caption[] = "Corvane's Kelvra Meter Contest Log 2.6";

class Form1 : public DesignForm {
    Q_OBJECT
public:
    // ---- form1.cpp ----------------------------------------------------------------
    Form1();
    ~Form1() override;

protected:
    bool event(QEvent* event) override;  // activation runs Form_Activate

private:
    // The objects that pass widget events on to the window: they go first
    // when it is destroyed, so that a widget losing the focus as it goes
    // never calls into the half-destroyed window.
    std::vector<QPointer<QObject>> eventRelays_;

public:
    // ---- Controls, in design order (form1_layout.cpp) ------------------------

    // Recent contacts
    QLabel* lblRecentContacts = nullptr;
    QPushButton* cmdList = nullptr;
    QTreeWidget* ListView1 = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdDelete = nullptr;

    // Score block
    QLabel* lblScorStats = nullptr;  // "Score Statistics"
    QLabel* Label5 = nullptr;        // "Total Contacts ..."
    QLabel* lblTotCon = nullptr;
    QLabel* Label13 = nullptr;       // "Total Points ..."
    QLabel* lblTotSec = nullptr;     // the total points, not sections
    QLabel* Label6 = nullptr;        // "Total Multipliers ..."
    QLabel* lblsectogo = nullptr;    // the total multipliers, not sections to go
    QLabel* Label7 = nullptr;        // "Total Score..."
    QLabel* lblTotScore = nullptr;
    QLabel* Label8 = nullptr;        // "QSOs / Hr (last 20 min)"
    QLabel* lblAQSO20 = nullptr;     // the hourly rate of the last 20 minutes
    QLabel* Label9 = nullptr;        // "QSOs / Hr (last 60 min)"
    QLabel* lblAQSO60 = nullptr;     // the contacts of the last 60 minutes
    QLabel* Label15 = nullptr;       // "Sections worked: n"

    // Entry line: captions lblStation(0..4) (0 "RST Sn", 1 "Country", 2 "Call",
    // 3 "RST Rc", 4 "St/Pr/Zn"); lblStation(5) is the "DX" heading.
    std::array<QLabel*, 6> lblStation{};
    VbTextBox* txtCall = nullptr;
    VbTextBox* txtRSTR = nullptr;
    VbTextBox* txtSec = nullptr;
    VbTextBox* txtRSTS = nullptr;
    VbTextBox* txtCntry = nullptr;
    QLabel* Label3 = nullptr;  // "New"
    QPushButton* cmdClear = nullptr;

    // Messages, post-contest row, duplicates, bearing row
    QLabel* lblDialog = nullptr;
    QLabel* lblPostConTime = nullptr;
    VbTextBox* txtPostConTime = nullptr;
    QLabel* lblPostConDate = nullptr;
    VbTextBox* txtPostConDate = nullptr;
    QLabel* lblPossDup = nullptr;
    QPushButton* cmdDup = nullptr;
    QLabel* lblDupe = nullptr;
    QLabel* Label17 = nullptr;  // " Bearing:"
    QLabel* Label22 = nullptr;  // bearing
    QLabel* Label18 = nullptr;  // "Miles:"
    QLabel* Label23 = nullptr;  // miles
    QLabel* Label20 = nullptr;  // "Con:"
    QLabel* Label19 = nullptr;  // continent

    // Bottom row: operating time, own station, clocks
    QLabel* Label12 = nullptr;    // " Total Op Time:"
    QLabel* lblttrack = nullptr;  // the operating time
    QPushButton* cmdLogOn = nullptr;
    QLabel* Label2 = nullptr;  // own call
    QLabel* Label1 = nullptr;  // "RST"
    QLabel* Label4 = nullptr;  // own section
    QLabel* lblCurTime = nullptr;  // local time
    QLabel* Label16 = nullptr;     // "am" / "pm"
    QLabel* lblutctime = nullptr;
    QLabel* Label11 = nullptr;     // "UTC"

    // Multiplier grid: headings lblCallArea(0..10) ("1" .. "9", "0", "Canada"),
    // labels Label10(1..63) (index 0 unused), the 15 lines.
    std::array<QLabel*, 11> lblCallArea{};
    std::array<QLabel*, 64> Label10{};
    DesignControl* Line1 = nullptr;
    DesignControl* Line8 = nullptr;
    DesignControl* Line24 = nullptr;
    DesignControl* Line19 = nullptr;
    DesignControl* Line14 = nullptr;
    DesignControl* Line9 = nullptr;
    DesignControl* Line2 = nullptr;
    DesignControl* Line3 = nullptr;
    DesignControl* Line22 = nullptr;
    DesignControl* Line4 = nullptr;
    DesignControl* Line7 = nullptr;
    DesignControl* Line6 = nullptr;
    DesignControl* Line15 = nullptr;
    DesignControl* Line12 = nullptr;
    DesignControl* Line10 = nullptr;

    // Worked DX countries
    QListWidget* List1 = nullptr;

    // Spot area (hidden until a cluster route opens it)
    QTreeWidget* txtDX = nullptr;
    QLabel* lblDX = nullptr;
    DesignControl* LineDX = nullptr;
    std::array<QLabel*, 50> lblDXSpot{};
    std::array<QLabel*, 5> lblFreqSpot{};

    // Non-visual (both enabled from the start; the layout wires them and the
    // buttons cmdList, cmdEdit, cmdDelete, cmdLogOn to their _Click procedures)
    VbTimer* Timer1 = nullptr;  // 60000 ms: rates
    VbTimer* Timer2 = nullptr;  // 1000 ms: clocks
    // cdbFile: the common file dialog is Dialogs().OpenFile/SaveFile; it is
    // registered as a non-visual control so the scalers see it in design order.

    // Menu bar
    QMenu* mnuFile = nullptr;
    QAction* mnuNew = nullptr;
    QAction* mnuOpen = nullptr;  // never available
    QAction* mnuArchive = nullptr;
    QAction* mnuRestore = nullptr;
    QAction* mnuWriteSumm = nullptr;
    QAction* mnuExport = nullptr;  // "&Export for Parvix Import": never available
    QAction* mnuADIF = nullptr;
    QAction* mnuCopyListtoClipboard = nullptr;
    QAction* mnuExit = nullptr;
    QMenu* mnuOptions = nullptr;
    QMenu* mnuTransmit = nullptr;
    QAction* mnuCW = nullptr;
    QAction* mnuVoice = nullptr;
    QMenu* mnuAppearance = nullptr;
    QAction* mnuFormSize = nullptr;
    QAction* mnuColors = nullptr;
    QAction* mnuTaskbar = nullptr;  // checkable: TaskbarMode not 0
    QMenu* mnuDXSpot = nullptr;
    QAction* mnuDXSpotting = nullptr;
    QAction* mnuSpectrumMap = nullptr;
    QAction* mnuBlind = nullptr;
    QAction* mnuPrivileges = nullptr;
    QAction* mnuPostContest = nullptr;  // checkable
    QAction* mnuSetup = nullptr;
    QAction* mnuGraph = nullptr;
    QAction* mnuHelp = nullptr;

private:
    void BuildLayout();
    void BuildMenus();

    // ---- Load, activation, preferences (form1_load.cpp) -------------------------
public:
    void Form_Activate();
    void Form_MouseMove();
    // Writes "Kelvrapref.txt"; a failure is reported once (file and reason)
    // and gives false, so no caller adds a box.
    bool SavePref();
    void LoadCWSettings();  // never fails outward

protected:
    void Form_Load() override;

private:
    void CreateListColumns();  // the recent-contacts list and the spot list
    void SetUpGrid();
    void LoadCountryTable();
    void LoadVoiceSettings();
    void CheckUtcOffset();
    void AskOpenLog();

    // ---- Shut-down (form1_shutdown.cpp) -----------------------------------------
public:
    void Form_Terminate();
    void mnuExit_Click();
    // The desktop session is ending: releases the keying and push-to-talk
    // lines, closes a running period and makes the silent backup, once.
    void SessionEnding();

protected:
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;

private:
    bool sessionEnded_ = false;

    // ---- Sizing (form1_sizing.cpp) ----------------------------------------------
public:
    void ScaleToPercent();
    void FitToScreen();
    void FitContactList();
    void mnuFormSize_Click();
    void mnuTaskbar_Click();

private:
    void StretchToScreen();  // at load: the window over the whole screen

    // ---- Log file (form1_logfile.cpp) -------------------------------------------
public:
    void mnuopen2();
    void StartNewLog();
    void mnuNew_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();

    // ---- Entry line (form1_entry.cpp) -------------------------------------------
    // Hooks the entry boxes, the post-contest boxes, Clear, the
    // partial-duplicate switch, the grid and the post-contest menu item to
    // their rules; calling it again changes nothing.
    void ConnectEntryLine();
    void Capital(int& KeyAscii);
    void number(int& KeyAscii);
    void txtCall_KeyPress(int& KeyAscii);
    void txtRSTR_KeyPress(int& KeyAscii);
    void txtSec_KeyPress(int& KeyAscii);
    void txtRSTS_KeyPress(int& KeyAscii);
    void txtCntry_KeyPress(int& KeyAscii);
    void txtCall_Change();
    void txtRSTS_Change();
    void txtCntry_Change();
    void CountryLookup();
    void HDCalc(float latitude, float longitude);
    void txtCall_GotFocus();
    void txtRSTR_GotFocus();
    void txtSec_GotFocus();
    void txtRSTS_GotFocus();
    void txtCntry_GotFocus();
    void txtCall_LostFocus();
    void cmdClear_Click();
    void cmdDup_Click();
    void Label10_Click(int Index);
    void Label10_MouseMove(int Index);

private:
    void SetDupeListFont(double eighths);  // lblDupe: screen width x eighths / 9600 x FontScale %
    void CompleteCountry(int& KeyAscii);
    void SpeakBoxName(const char* prompt, int fromMode);
    void FillDefaultReport(VbTextBox* box);
    void ClearEntryBoxes();

    // ---- Logging a contact (form1_mains.cpp) ------------------------------------
public:
    void Mains();
    void frmcmp();
    void SectionCheck();
    // The worked-country list and its heading from WorkedCountries.
    void ShowWorkedCountries();
    // The same after a contact of a new country: as refilled, by adding it.
    void ShowNewWorkedCountry();

private:
    void ShowWorkedCountryCount();
    EntryFields EntryFieldsNow() const;
    VbTextBox* EntryBoxOf(EntryBox box) const;
    // Stores the entry line as the next contact; false (with the reason in
    // lblDialog) when the log is full or the line could not be written.
    bool LogEntryLine(const std::optional<UtcStamp>& postContest);

    // ---- Duplicates (form1_dupes.cpp) -------------------------------------------
public:
    void dupcheck();
    void DupePause();
    void PartialDupes(int& KeyAscii);  // the key being typed into the call box, upper-cased

private:
    PartialDupeResult ListPartialDupes(int KeyAscii) const;
    void ShowPartialDupes(const PartialDupeResult& listing);

    // ---- Post-contest entry (form1_postcontest.cpp) -----------------------------
public:
    void mnuPostContest_Click();
    void txtPostConTime_KeyPress(int& KeyAscii);
    void txtPostConDate_KeyPress(int& KeyAscii);
    void txtPostConTime_GotFocus();
    void txtPostConDate_GotFocus();

private:
    void mnuPostContest_Triggered();

    // ---- Score, rates, clocks (form1_score.cpp) ---------------------------------
public:
    void MarkSection();
    void Labeldisplay();
    void TimeStats();
    void Timer1_Timer();
    void Timer2_Timer();
    void cmdLogOn_Click();

    // ---- Recent contacts (form1_recent.cpp) -------------------------------------
    void ListContacts();
    // After a contact is logged: the list as ListContacts would leave it, made
    // by adding the new row at the top (and dropping the 21st) when the list
    // shows the last 20 in their order; otherwise refilled.
    void ListNewContact();
    void cmdList_Click();
    // Wired by the layout: a header click (column 0-based), a row click, the
    // list losing the focus, a mouse release over the list (after the click).
    void ListView1_ColumnClick(int column);
    void ListView1_ItemClick(QTreeWidgetItem* item);
    void ListView1_LostFocus();
    void ListView1_MouseUp(Qt::MouseButton button);
    void mnuCopyListtoClipboard_Click();

private:
    void ShiftRowsDown(const QStringList& newest);
    int listedNewest_ = 0;  // the top row's record while the list shows the last 20 in order; else 0

public:
    // ---- Backups (form1_backup.cpp) ---------------------------------------------
    void Backup();
    void mnuArchive_Click();
    void mnuRestore_Click();

    // ---- Own station (form1_setup.cpp) ------------------------------------------
    void mnuSetup_Click();

    // ---- Help page and colour window (form1_windows.cpp) ------------------------
    // Connects the Help and Colors menu items to their commands.
    void ConnectWindowMenus();
    void mnuHelp_Click();
    void mnuColors_Click();

    // ---- Reports: summary sheet, ADIF export, rate graph (form1_reports.cpp) ----
    // Connects the Write Cabrillo Summary, Export ADIF Format and Graph menu
    // items to their commands.
    void ConnectReportMenus();
    void mnuWriteSumm_Click();
    void mnuADIF_Click();
    void mnuGraph_Click();

    // ---- Keyboard commands (form1_keys.cpp) -------------------------------------
    // Key preview, before the focused control; also called with their own
    // arguments by the CW message list window. Setting KeyCode or KeyAscii to
    // 0 cancels the key for the control (and for that window).
    void Form_KeyDown(int& KeyCode, int& Shift) override;
    void Form_KeyPress(int& KeyAscii) override;
    // Ends keyboard CW (and its notice) once F12 could no longer end it: no
    // keying interface chosen, or not a CW log.
    void EndStrandedKeyboardCW();
    // 1 after a key-down with Ctrl alone held: the next character is swallowed.
    uint8_t CtrlHandled = 0;

private:
    bool RunCtrlShortcut(int& KeyCode);  // true when KeyCode was a shortcut letter
    void StopRepeats();
    void ShowKeyboardCW(bool on);

    // ---- Commands that open the keyer, spotting and band-map windows ------------
    //      (form1_menus.cpp)
public:
    // Connects the CW, Voice, Configure, View Spectrum Map, Voice Navigation
    // and Privileges menu items to their commands.
    void ConnectOpenWindowMenus();
    void mnuCW_Click();
    void mnuVoice_Click();
    void mnuDXSpotting_Click();
    void mnuSpectrumMap_Click();
    void mnuBlind_Click();
    void mnuPrivileges_Click();

private:
    // The log reload after a settings window: never ends the program.
    void ReloadAfterSettings();

    // ---- Spot store, spot list, spot area (form1_spots.cpp) ----------------------
public:
    // One spot from the cluster link: the call, the frequency text in kHz and
    // the announcement without its "DX ". Raises the own-call alert, stores
    // a spot with a frequency in SpotSlots, redraws the band maps and puts a
    // row on top of the spot list.
    void BandMapSpots(const QString& qDXSpotCall, const QString& qDXSpotFreq, const QString& qDXSpotRecord);
    // Spots stored between these two redraw the band maps once, when the
    // hold ends: a read that brings many spot lines draws its end state
    // once, as nothing runs between them that could show the steps.
    void HoldBandMapRedraws();
    void ReleaseBandMapRedraws();
    void txtDX_Click();
    void txtDX_DblClick();
    // Makes room for the spot area, switches it between list and band map,
    // or gives the room back, as the DX spotting window's route and display say.
    void PacketResize();
    SpotList SpotRows;  // the spot list's rows, as txtDX shows them

private:
    void ConnectSpotArea();
    void RedrawBandMaps();
    bool redrawsHeld_ = false;
    bool redrawPending_ = false;
    // A spotted call into the call box, cleaned, and a Tab to move on.
    void TakeSpottedCall(const QString& call);

    // ---- Band map (form1_bandmap.cpp) -------------------------------------------
public:
    void RefreshBandMap();
    void DisplayBandMapLabels();
    void ScaleBandMap();
    void lblDXSpot_MouseDown(int Index, Qt::MouseButtons Buttons);
    void lblDXSpot_MouseMove(int Index);
    void lblDX_Click();
    void lblDX_DblClick();

private:
    std::array<QString, SpotSlots::Count> spotToolTips_;  // each spot label's tool tip as plain text
    std::array<DesignControl*, SpotSlots::Count> spotLabelControls_{};  // lblDXSpot(i)'s design values
};

// ---- form1.cpp --------------------------------------------------------------------
// The one main window. Unlike the other windows' accessors, Form1() builds it
// on first use without loading it: the program runs Load() itself once the
// start-up is done, and the window lives until the program ends.
class Form1& Form1();
// The main window once it is built, else nullptr (never builds it).
class Form1* Form1IfLoaded();

// ---- form1_sizing.cpp -------------------------------------------------------------
// The Form Size command's value for a numeric answer: limited to 30..100,
// then rounded half to even (84.5 gives 84, 85.5 gives 86).
uint8_t FormSizeAnswer(double value);
