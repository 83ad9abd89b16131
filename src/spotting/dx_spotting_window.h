#pragma once
// The DX spotting window: the operator picks the cluster route ("None",
// "TNC", "Telnet", "AGW Packet Engine"), the serial options of a packet TNC,
// the telnet host and port and the main window's display; the same window
// carries the live link: its monitor, the send box, Open Port, Close Port and
// Spot Last. It exists once; its first touch loads it (restoring
// "PackSpot.txt" and opening the saved route), Done only hides it, and the
// link keeps running while it is hidden.
//
// The telnet and AGW routes (the "Telnet and AGW routes" section below) are
// in cluster_routes_window.cpp; dx_spotting_window.cpp gives them the frame
// they run in.
#include <QPlainTextEdit>
#include <QString>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "platform/widgets/design_form.h"
#include "spotting/monitor_log.h"
#include "spotting/spot_settings_file.h"
#include "spotting/cluster_line_buffer.h"

class AgwClient;
class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class SerialPort;
class TelnetSocket;
class VbTextBox;
class VbTimer;

// The monitor box: the exact text of the link (CR LF pairs and all) in a
// read-only monospace view, refreshed once per pass of the event loop.
class MonitorBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit MonitorBox(QWidget* parent = nullptr);
    const QString& Text() const { return log_.Text(); }
    qsizetype Caret() const { return log_.Caret(); }
    // The text to change; the view follows when events next run.
    MonitorLog& Log();
    // Brings the view up to date at once.
    void Sync();

private:
    MonitorLog log_;
    bool syncPending_ = false;
    quint64 shownReplacements_ = ~quint64(0);
    qsizetype shownLength_ = 0;
};

class PacketSpotfrm : public DesignForm {
    Q_OBJECT
public:
    PacketSpotfrm();
    ~PacketSpotfrm() override;

    // ---- Controls, in design order -------------------------------------------
    QLabel* Label1 = nullptr;  // "Select Option:"
    QListWidget* List1 = nullptr;  // the route list
    QGroupBox* Frame2 = nullptr;   // "Main Form Display"
    QRadioButton* OptBand = nullptr;
    QRadioButton* OptList = nullptr;
    QCheckBox* chkDX = nullptr;
    QCheckBox* chkConvToHex = nullptr;
    QLabel* Label2 = nullptr;
    VbTextBox* txtHex = nullptr;
    QLabel* Label7 = nullptr;
    VbTextBox* txtTelnetHost = nullptr;
    QLabel* Label3 = nullptr;
    VbTextBox* txtTelnetPort = nullptr;
    QGroupBox* fraPort = nullptr;
    std::array<QRadioButton*, 10> optComm{};  // element i: COM i + 1
    QGroupBox* fraBaud = nullptr;
    QRadioButton* optBaud12 = nullptr;
    QRadioButton* optBaud24 = nullptr;
    QRadioButton* optBaud48 = nullptr;
    QRadioButton* optBaud96 = nullptr;
    QRadioButton* optBaud144 = nullptr;
    QRadioButton* optBaud192 = nullptr;
    QGroupBox* fraParity = nullptr;
    QRadioButton* optParityOdd = nullptr;
    QRadioButton* optParityNone = nullptr;
    QRadioButton* optParityEven = nullptr;
    QGroupBox* fraData = nullptr;
    QRadioButton* optData7 = nullptr;
    QRadioButton* optData8 = nullptr;
    QGroupBox* fraStop = nullptr;
    QRadioButton* optStop1 = nullptr;
    QRadioButton* optStop2 = nullptr;
    QGroupBox* fraPower = nullptr;
    QRadioButton* optPowerNone = nullptr;
    QRadioButton* optPowerRTS = nullptr;
    QRadioButton* optPowerDTR = nullptr;
    QGroupBox* Frame1 = nullptr;  // "Handshaking"
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QRadioButton* Option3 = nullptr;
    QRadioButton* Option4 = nullptr;
    QPushButton* Command1 = nullptr;  // "Open Port"
    QPushButton* Command2 = nullptr;  // "Close Port"
    QPushButton* Command3 = nullptr;  // "&Spot Last"
    QPushButton* cmdDone = nullptr;
    QLabel* Label4 = nullptr;  // "Listening": shown while a route is open or opening
    QLabel* Label6 = nullptr;  // the send box caption
    VbTextBox* txtSent = nullptr;
    MonitorBox* txtUnProcessed = nullptr;
    DesignControl* Line1 = nullptr;
    VbTimer* Timer1 = nullptr;  // 333 ms
    SerialPort* comComm1 = nullptr;  // the TNC's port
    TelnetSocket* Winsock1 = nullptr;  // the telnet route's socket
    AgwClient* Agw = nullptr;          // the AGW route's packet engine

    // ---- Form-level variables -------------------------------------------------
    // SpotRoute, the serial choices as last opened, CommPortNumber,
    // PowerLine and HandshakeOption: what Done saves.
    SpotVariables Vars;
    uint8_t LoadingSettings = 0;
    QString CommSettings;
    QString SerialChunk;
    ClusterLineBuffer ReceiveBuffer;
    ClusterLineBuffer TelnetLines;  // the telnet route's lines, cut as the TNC's are
    float LabelUpdateTimeCounter = 0;  // ticks since the last spot or label refresh
    QString ConnectedCall;             // the AGW route's connected station
    QString AgwOwnCall;

    // The route list's text; empty while no row is selected.
    QString RouteListText() const;
    // The open state: Label4 shown (not its window).
    bool LinkOpen() const;

    // ---- Setup side --------------------------------------------------------------
    void LoadSpotSettings();
    void SaveSpotSettings();
    void List1_Click();
    void DisableAllOptions();
    void EnableTncOptions();
    void EnableTelnetOptions();
    void EnableAgwOptions();
    void ShowRouteHelp();
    void Form_Activate();
    void cmdDone_Click();
    // The 21 option clicks: each closes the link unless the settings are being restored.
    void SerialOption_Click();

    // ---- Link frame and the TNC route --------------------------------------------
    void Command1_Click();  // Open Port
    void Command2_Click();  // Close Port
    void Command3_Click();  // Spot Last
    void Timer1_Timer();
    void ReadSerialOptions();
    void OpenTncPort();
    void ReadTncInput();
    void Form_KeyDown(int& KeyCode, int& Shift) override;
    void txtSent_KeyPress(int& KeyAscii);

    // ---- Spot intake ---------------------------------------------------------------
    void ProcessTncBuffer();
    void PostSpotToBandMap(const QString& frequency, const QString& call, const QString& line);
    void TrimMonitorLog();

    // ---- Telnet and AGW routes ---------------------------------------------------
    // In cluster_routes_window.cpp. Open Port calls TelnetConnect
    // or AgwConnect; Enter in the send box calls TelnetSendLine on the telnet
    // route and AgwSendLine while the AGW route's timer runs; each timer tick
    // on the AGW route calls AgwPoll; Close Port calls CloseTelnetSocket
    // always and EndAgwLink on the AGW route; txtSent_Change runs on every
    // change of the send box; the window's unload calls UnloadRoutes. The
    // socket's events run Winsock1_DataArrival and Winsock1_Error.
    void TelnetConnect();
    void TelnetSendLine();
    void Winsock1_DataArrival(qsizetype bytesTotal);
    void Winsock1_Error(int number);
    void CloseTelnetSocket();
    void AgwConnect();
    void AgwSendLine();
    void AgwPoll();
    void EndAgwLink();
    void txtSent_Change();
    void UnloadRoutes();

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;
    bool event(QEvent* event) override;

private:
    void FitToScreen();
    void SetOption(QRadioButton* button, bool selected);
    void SetGroup(std::initializer_list<QWidget*> controls, bool enabled);
    void TncOpenFailed();
    void SerialDeviceVanished();
    void AgwConnectFailed();
    void AgwSend(const QString& text);
    void PostSpotLines(const QStringList& lines);
    void ReleaseTelnetRedraws();
    bool sendingLongLine_ = false;    // txtSent_Change is emptying the box
    bool telnetRedrawsHeld_ = false;  // telnet spots wait for the next tick's band-map redraw
    // The serial option buttons of each group with the value each stands for.
    using OptionValue = std::pair<QRadioButton*, const char*>;
    std::vector<OptionValue> BaudOptions() const;
    std::vector<OptionValue> ParityOptions() const;
    std::vector<OptionValue> DataBitOptions() const;
    std::vector<OptionValue> StopBitOptions() const;
    std::vector<OptionValue> PowerOptions() const;
    std::array<QRadioButton*, 4> HandshakeOptions() const;
    int listRowAtPress_ = -1;  // the route list's selected row when a mouse press reached it
};

PacketSpotfrm& PacketSpotfrm();
class PacketSpotfrm* PacketSpotfrmIfLoaded();
