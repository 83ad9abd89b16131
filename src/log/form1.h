#pragma once
// The main window: the contest log's working window. It exists once and
// lives until the program ends.
//
// The window is built (every control at its design value) when it is
// constructed; Load() runs Form_Load. Other windows reach it through
// TheForm1(), which builds it (not loaded) when it does not exist yet.
//
// The procedures of each area live in their own file:
//   form1_layout.cpp    the controls and the menu bar
//   form1_load.cpp      load, activation, mouse move, preferences, UTC check
//   form1_shutdown.cpp  close request, unload, terminate, Exit, session end
//   form1_sizing.cpp    percentage scaling, screen fit, the size commands
//   form1_logfile.cpp   log load, new log, delete        (log file)
//   form1_score.cpp     score block, rates, clocks       (score)
//   form1_recent.cpp    recent-contacts list             (recent contacts)
//   form1_backup.cpp    backup, archive, restore         (backups)
//   form1_setup.cpp     own-station setup                (own station)
#include <QPointer>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>  // entry line helpers
#include <vector>

#include "platform/design_form.h"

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
    Form1();
    ~Form1() override;

    // ---- Controls, in design order ------------------------------------------

    // Recent contacts
    QLabel* lblRecentContacts = nullptr;
    QPushButton* cmdList = nullptr;
    QTreeWidget* ListView1 = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdDelete = nullptr;

    // Score block
    QLabel* lblScorStats = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* lblTotCon = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* lblTotSec = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* lblsectogo = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* lblTotScore = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* lblAQSO20 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* lblAQSO60 = nullptr;
    QLabel* Label15 = nullptr;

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
    QLabel* Label12 = nullptr;
    QLabel* lblttrack = nullptr;
    QPushButton* cmdLogOn = nullptr;
    QLabel* Label2 = nullptr;  // own call
    QLabel* Label1 = nullptr;  // "RST"
    QLabel* Label4 = nullptr;  // own section
    QLabel* lblCurTime = nullptr;
    QLabel* Label16 = nullptr;
    QLabel* lblutctime = nullptr;
    QLabel* Label11 = nullptr;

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

    // Non-visual (both enabled at design; the layout wires them and the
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

    // ---- Load, activation, preferences (form1_load.cpp) ----------------------
    void Form_Activate();
    void Form_MouseMove();
    // Writes "Kelvrapref.txt"; a failure is reported once (file and reason)
    // and gives false, so no caller adds a box.
    bool SavePref();
    void LoadCWSettings();  // never fails outward

    // ---- Shut-down (form1_shutdown.cpp) --------------------------------------
    void Form_Terminate();
    void mnuExit_Click();
    // The desktop session is ending: closes a running period and makes the
    // silent backup, once.
    void SessionEnding();

    // ---- Sizing (form1_sizing.cpp) --------------------------------------------
    void ScaleToPercent();
    void FitToScreen();
    void FitContactList();
    void mnuFormSize_Click();
    void mnuTaskbar_Click();

    // ---- Log file (form1_logfile.cpp) ----------------------------------------
    void mnuopen2();
    void StartNewLog();
    void mnuNew_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();

    // ---- Score, rates, clocks (form1_score.cpp) ------------------------------
    void MarkSection();
    void Labeldisplay();
    void TimeStats();
    void Timer1_Timer();
    void Timer2_Timer();
    void cmdLogOn_Click();

    // ---- Recent contacts (form1_recent.cpp) ----------------------------------
    void ListContacts();
    void cmdList_Click();
    // Wired by the layout: a header click (column 0-based), a row click, the
    // list losing the focus, a mouse release over the list (after the click).
    void ListView1_ColumnClick(int column);
    void ListView1_ItemClick(QTreeWidgetItem* item);
    void ListView1_LostFocus();
    void ListView1_MouseUp(Qt::MouseButton button);
    void mnuCopyListtoClipboard_Click();

    // ---- Backups (form1_backup.cpp) ------------------------------------------
    void Backup();
    void mnuArchive_Click();
    void mnuRestore_Click();

    // ---- Own station (form1_setup.cpp) ---------------------------------------
    void mnuSetup_Click();

    // ---- Band map (form1_bandmap.cpp; the spot area comes with DX spotting) ---
    void RefreshBandMap();

    // ---- Later areas: declared here, defined by their own files when built ---
    // Logging a contact
    void Mains();
    void frmcmp();
    // Entry line
    void Capital(int& KeyAscii);
    void number(int& KeyAscii);
    void cmdClear_Click();
    void cmdDup_Click();
    void txtCall_Change();
    void txtCall_LostFocus();
    void txtRSTS_Change();
    // Duplicates
    void dupcheck();
    void DupePause();
    // Country lookup and bearing
    void CountryLookup();
    void HDCalc(float latitude, float longitude);
    // Post-contest entry and the menu commands that open other windows
    void mnuPostContest_Click();
    void mnuCW_Click();
    void mnuVoice_Click();
    void mnuColors_Click();
    void mnuDXSpotting_Click();
    void mnuSpectrumMap_Click();
    void mnuBlind_Click();
    void mnuPrivileges_Click();
    void mnuGraph_Click();
    void mnuHelp_Click();
    void mnuWriteSumm_Click();
    void mnuADIF_Click();
    // DX spotting on the main window
    void PacketResize();
    void ScaleBandMap();
    void BandMapSpots();
    // (Form_KeyDown / Form_KeyPress: overrides of DesignForm's, added with the
    // keyboard commands.)

    // ---- Helper sections of the other authors (each clearly commented) -------

    // ---- Help page and colour window (form1_windows.cpp) ---------------------
    // Connects the Help and Colors menu items to their commands.
    void ConnectWindowMenus();

    // ---- Reports: summary sheet, ADIF export, rate graph (form1_reports.cpp) -
    // Connects the Write Cabrillo Summary, Export ADIF Format and Graph menu
    // items to their commands.
    void ConnectReportMenus();

    // ---- Entry line, logging a contact, duplicates, post-contest entry -------
    //      (form1_entry.cpp, form1_mains.cpp, form1_dupes.cpp,
    //      form1_postcontest.cpp)
    // Hooks the entry boxes, the post-contest boxes, Clear, the
    // partial-duplicate switch, the grid and the post-contest menu item to
    // their rules; calling it again changes nothing.
    void ConnectEntryLine();
    void txtCall_KeyPress(int& KeyAscii);
    void txtRSTR_KeyPress(int& KeyAscii);
    void txtSec_KeyPress(int& KeyAscii);
    void txtRSTS_KeyPress(int& KeyAscii);
    void txtCntry_KeyPress(int& KeyAscii);
    void txtCntry_Change();
    void txtCall_GotFocus();
    void txtRSTR_GotFocus();
    void txtSec_GotFocus();
    void txtRSTS_GotFocus();
    void txtCntry_GotFocus();
    void Label10_Click(int Index);
    void Label10_MouseMove(int Index);
    void PartialDupes(int& KeyAscii);  // the key being typed into the call box, upper-cased
    void SectionCheck();
    void txtPostConTime_KeyPress(int& KeyAscii);
    void txtPostConDate_KeyPress(int& KeyAscii);
    void txtPostConTime_GotFocus();
    void txtPostConDate_GotFocus();
    // The worked-country list and its heading from WorkedCountries.
    void ShowWorkedCountries();

    // ---- Keyboard commands and the menu commands that open the keyer,
    //      spotting and band-map windows (form1_keys.cpp, form1_menus.cpp)
    // Key preview, before the focused control; also called with their own
    // arguments by the CW message list window. Setting KeyCode or KeyAscii to
    // 0 cancels the key for the control (and for that window).
    void Form_KeyDown(int& KeyCode, int& Shift) override;
    void Form_KeyPress(int& KeyAscii) override;
    // Ends keyboard CW (and its notice) once F12 could no longer end it: no
    // keying interface chosen, or not a CW log.
    void EndStrandedKeyboardCW();
    // Connects the CW, Voice, Configure, View Spectrum Map, Voice Navigation
    // and Privileges menu items to their commands.
    void ConnectOpenWindowMenus();
    // 1 after a key-down with Ctrl alone held: the next character is swallowed.
    uint8_t CtrlHandled = 0;

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;
    bool event(QEvent* event) override;

private:
    void BuildLayout();  // form1_layout.cpp
    void BuildMenus();   // form1_layout.cpp
    void StretchToScreen();  // load step 2 (form1_sizing.cpp)
    void CreateListColumns();  // load steps 5 and 6 (form1_load.cpp)
    void SetUpGrid();  // load step 8 (form1_load.cpp)
    void LoadCountryTable();  // load step 13 (form1_load.cpp)
    void LoadVoiceSettings();  // load step 16 (form1_load.cpp)
    void CheckUtcOffset();
    void AskOpenLog();

    bool sessionEnded_ = false;
    // The objects that pass widget events on to the window: they go first
    // when it is destroyed, so that a widget losing the focus as it goes
    // never calls into the half-destroyed window.
    std::vector<QPointer<QObject>> eventRelays_;

    // ---- Entry line helpers (form1_entry.cpp, form1_mains.cpp, form1_dupes.cpp,
    //      form1_postcontest.cpp)
    void SetDupeListFont(double eighths);  // lblDupe: screen width x eighths / 9600 x FontScale %
    void CompleteCountry(int& KeyAscii);
    void SpeakBoxName(const char* prompt, int fromMode);
    void FillDefaultReport(VbTextBox* box);
    void ClearEntryBoxes();
    PartialDupeResult ListPartialDupes(int KeyAscii) const;
    void ShowPartialDupes(const PartialDupeResult& listing);
    EntryFields EntryFieldsNow() const;
    VbTextBox* EntryBoxOf(EntryBox box) const;
    // Stores the entry line as the next contact; false (with the reason in
    // lblDialog) when the log is full or the line could not be written.
    bool LogEntryLine(const std::optional<UtcStamp>& postContest);
    void mnuPostContest_Triggered();

    // ---- Keyboard command and menu helpers (form1_keys.cpp, form1_menus.cpp)
    bool RunCtrlShortcut(int& KeyCode);  // true when KeyCode was a shortcut letter
    void StopRepeats();
    void ShowKeyboardCW(bool on);
    // The log reload after a settings window: never ends the program.
    void ReloadAfterSettings();
};

// The one main window; built (not loaded) on first use.
Form1& TheForm1();
// The main window when it exists, else nullptr (never builds it).
Form1* Form1IfExists();

// The Form Size command's value for a numeric answer: limited to 30..100,
// then rounded half to even (84.5 gives 84, 85.5 gives 86).
uint8_t FormSizeAnswer(double value);
