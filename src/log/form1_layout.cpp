// The main window's controls at their design values, in design order, and its
// menu bar.
#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>

#include "log/form1.h"
#include "model/state.h"
#include "platform/colours.h"
#include "platform/vbtimer.h"
#include "platform/widgets/vb_textbox.h"

namespace {

// White on navy marks section titles and also the fields that show computed values, such as the
// score figures and the clocks. Such a value field is made with an empty or placeholder caption
// that later code overwrites. A null group means the label goes in no container.
DesignProps Heading(const QString& caption, ControlGroup* group = nullptr) {
    DesignProps p;
    p.caption = caption;
    p.foreColor = kWhite;
    p.backColor = kNavy;
    p.group = group;
    return p;
}

DesignProps Caption(const QString& caption, ControlGroup* group = nullptr) {
    DesignProps p;
    p.caption = caption;
    p.backColor = kSilver;
    p.group = group;
    return p;
}

// Sets the caption alone and leaves colours, font and group at the DesignProps defaults. Buttons
// use it as well as labels, and Label3 takes it as a base and then adds its own colours.
DesignProps Text(const QString& caption) {
    DesignProps p;
    p.caption = caption;
    return p;
}

// A grid item: grey, "WWW" until the load names it.
struct GridItem {
    // The index is the slot in Label10, and SetUpGrid reads Sections and SectionName with the same
    // number. Each of 1 to 63 must therefore appear exactly once, or SetUpGrid writes through a
    // pointer that was not set here.
    int index;
    double left, top;
};

// The eleven call-area headings: caption, left, top, width, height.
struct AreaHeading {
    const char* caption;
    double left, top, width, height;
};

// The position in this table is the slot in lblCallArea, not the digit in the caption: "1" lands
// in slot 0, "0" in slot 9 and "Canada" in slot 10. The loop in BuildLayout counts to a literal
// 11, so a change in the number of rows has to be made there and in the member array too.
constexpr AreaHeading kAreaHeadings[] = {
    {"1", 4080, 3360, 735, 280},      {"2", 4080, 4560, 735, 280},
    {"3", 4080, 5280, 735, 280},      {"4", 5040, 3360, 735, 280},
    {"5", 5040, 4800, 735, 280},      {"6", 5040, 5940, 735, 280},
    {"7", 6000, 3360, 735, 280},      {"8", 6000, 4800, 375, 280},
    {"9", 6000, 5440, 375, 280},      {"0", 6960, 2800, 735, 280},
    {"Canada", 6900, 4160, 855, 300},
};

// Builds the 63 items, 49 from the table and 14 from the loop. The order in the vector decides
// only the order of creation; the slot comes from each item's own index.
std::vector<GridItem> GridItems() {
    std::vector<GridItem> items = {
        {1, 4080, 3720},  {2, 4080, 3960},  {3, 4080, 4200},  {4, 4560, 3720},
        {5, 4560, 3960},  {6, 4560, 4200},  {7, 4080, 4920},  {8, 4560, 4920},
        {9, 4080, 5640},  {10, 4080, 5880}, {11, 4560, 5640}, {12, 4560, 5880},
        {13, 5040, 3720}, {14, 5040, 3975}, {15, 5040, 4200}, {16, 5040, 4455},
        {17, 5520, 3720}, {18, 5520, 3960}, {19, 5520, 4200}, {20, 5520, 4440},
        {21, 5040, 5160}, {22, 5040, 5400}, {23, 5040, 5640}, {24, 5520, 5160},
        {25, 5520, 5400}, {26, 5520, 5640}, {27, 5280, 6240}, {28, 6000, 3720},
        {29, 6000, 3960}, {30, 6000, 4200}, {31, 6000, 4440}, {32, 6480, 3720},
        {33, 6480, 3960}, {34, 6480, 4200}, {35, 6480, 4440}, {36, 6000, 5140},
        {37, 6480, 4820}, {38, 6480, 5140}, {39, 6000, 5760}, {40, 6480, 5500},
        {41, 6480, 5760}, {42, 6960, 3120}, {43, 6960, 3360}, {44, 6960, 3600},
        {45, 6960, 3840}, {46, 7440, 3120}, {47, 7440, 3360}, {48, 7440, 3600},
        {49, 7440, 3840},
    };
    // Canada: 50 NF .. 56 ON and 57 MB .. 63 NU, tops 4500 to 5850 by 225.
    for (int k = 0; k < 7; ++k) {
        // Each pass adds one row of two columns. With k = 0 items 50 and 57 stand at top 4500, and
        // with k = 6 items 56 and 63 stand at 4500 + 225 * 6 = 5850.
        items.push_back({50 + k, 6960, 4500.0 + 225 * k});
        items.push_back({57 + k, 7440, 4500.0 + 225 * k});
    }
    return items;
}

// The recent-contacts list's focus loss and mouse release.
class RecentListEvents : public QObject {
public:
    // The parent passed in owns this object, so it goes when the list goes. The form is only
    // borrowed and has to outlive it.
    RecentListEvents(class Form1* form, QObject* parent) : QObject(parent), form_(form) {}
    // One instance watches both the list and its viewport, so the watched object is ignored and
    // only the event type counts. A filter runs before the widget's own handling, so
    // ListView1_MouseUp is called before the list emits itemClicked for the same release.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusOut) form_->ListView1_LostFocus();
        if (event->type() == QEvent::MouseButtonRelease)
            form_->ListView1_MouseUp(static_cast<QMouseEvent*>(event)->button());
        // False passes the event on. Returning true would keep the release from the list, and with
        // it the selection handling and the itemClicked signal that ListView1_ItemClick depends
        // on.
        return false;
    }

private:
    class Form1* form_;
};

}  // namespace

// Creates the controls and stores them in the members that the other methods use without a null
// check, so it has to run before Form_Load. Rectangles are left, top, width, height in design
// units. Qt puts a later sibling in front of an earlier one, so where controls overlap the order
// of these statements decides which one is seen and clicked.
void Form1::BuildLayout() {
    // Recent contacts
    lblRecentContacts = AddLabel("lblRecentContacts", {0, 0, 6375, 375}, Heading("Recent Contacts"));
    cmdList = AddButton("cmdList", {5160, 80, 825, 240}, Text("Last 20"));
    cmdList->setToolTip("List all or last 20 contacts (Listing all will slow the program)");
    // The list has no columns yet. CreateListColumns adds them during the load, when their widths
    // can be scaled to the window's width at that time.
    ListView1 = AddListView("ListView1", {0, 480, 6375, 1935});
    ListView1->setToolTip("Click record to edit or delete.");
    // Edit and Delete lie on top of the list (tops 1440 to 2295 inside 480 to 2415), so they must
    // be created after it. AskOpenLog hides both once a log has been opened or started.
    cmdEdit = AddButton("cmdEdit", {2160, 1440, 1215, 855}, Text("Edit Contact"));
    cmdDelete = AddButton("cmdDelete", {4200, 1440, 1215, 855}, Text("Delete Contact"));

    // Score block, in one container (as the grid below): the labels no window
    // code moves stay out of the way of every repaint of the window.
    ControlGroup* score = AddGroup("ScoreBlock");
    lblScorStats = AddLabel("lblScorStats", {6480, 0, 2895, 375}, Heading("Score Statistics", score));
    // Holds the addresses of the label members, so that one loop can create a row's two labels and
    // store them. Caption and value have separate tops because the last row differs: 2280 for the
    // caption, 2265 for the value.
    struct ScoreRow {
        QLabel** caption;
        const char* captionName;
        const char* captionText;
        double captionTop;
        QLabel** value;
        const char* valueName;
        double valueTop;
    };
    const ScoreRow rows[] = {
        {&Label5, "Label5", "Total Contacts ..............", 480, &lblTotCon, "lblTotCon", 480},
        {&Label13, "Label13", "Total Points ..................", 840, &lblTotSec, "lblTotSec", 840},
        {&Label6, "Label6", "Total Multipliers ............", 1200, &lblsectogo, "lblsectogo", 1200},
        {&Label7, "Label7", "Total Score...................", 1560, &lblTotScore, "lblTotScore", 1560},
        {&Label8, "Label8", "QSOs / Hr (last 20 min)", 1920, &lblAQSO20, "lblAQSO20", 1920},
        {&Label9, "Label9", "QSOs / Hr (last 60 min)", 2280, &lblAQSO60, "lblAQSO60", 2265},
    };
    for (const ScoreRow& r : rows) {
        *r.caption = AddLabel(r.captionName, {6480, r.captionTop, 1935, 255}, Caption(r.captionText, score));
        *r.value = AddLabel(r.valueName, {8400, r.valueTop, 975, 280}, Heading(QString(), score));
    }
    Label15 = AddLabel("Label15", {6480, 2580, 2895, 285}, Caption("Sections worked:", score));

    // Entry line: captions above the five boxes
    struct EntryBox {
        // Slot in lblStation, which does not follow the screen: from left to right the captions
        // use slots 2, 3, 4, 0 and 1. Code that indexes lblStation relies on these numbers. Slot 5
        // is the "DX" heading made further down.
        int captionIndex;
        const char* caption;
        VbTextBox** box;
        const char* name;
        double left, width;
        int maxLength;
    };
    // Qt's default Tab order follows creation, so the order of these rows is also the order in
    // which Tab passes through the five boxes. Reordering them moves the focus path even if every
    // position stays the same.
    const EntryBox boxes[] = {
        {2, "Call", &txtCall, "txtCall", 0, 1095, 12},
        {3, "RST Rc", &txtRSTR, "txtRSTR", 1200, 975, 3},
        {4, "St/Pr/Zn", &txtSec, "txtSec", 2280, 1095, 6},
        {0, "RST Sn", &txtRSTS, "txtRSTS", 3480, 975, 3},
        {1, "Country", &txtCntry, "txtCntry", 4560, 1575, 30},
    };
    for (const EntryBox& b : boxes)
        lblStation[b.captionIndex] =
            AddLabel(ItemName("lblStation", b.captionIndex), {b.left, 2520, b.width, 375}, Heading(b.caption));
    lblStation[4]->setToolTip("State for US, Province for Canada or Zone for DX");
    for (const EntryBox& b : boxes) {
        *b.box = AddTextBox(b.name, {b.left, 2950, b.width, 285});
        (*b.box)->SetMaxLength(b.maxLength);
    }
    {
        // This label starts at 5900, while the Country heading reaches 4560 + 1575 = 6135. It has
        // to be created after the headings to stand in front of that overlap. Form_Load hides it
        // at the start.
        DesignProps p = Text("New");
        p.foreColor = kWhite;
        p.backColor = kDarkRed;
        Label3 = AddLabel("Label3", {5900, 2570, 375, 255}, p);
    }
    cmdClear = AddButton("cmdClear", {6240, 3000, 495, 255}, Text("&Clear"));
    cmdClear->setToolTip("Click to clear entry fields or press ALT C");

    // Message line and post-contest row
    {
        // Teal is the resting colour of the message line. ShowKeyboardCW puts the same constant
        // back when keyboard CW ends, and EndStrandedKeyboardCW recognises the mode's notice by
        // light yellow, so a new colour here must be matched there and must not be light yellow.
        DesignProps p;
        p.foreColor = kBlack;
        p.backColor = kTeal;
        lblDialog = AddLabel("lblDialog", {0, 3360, 3975, 975}, p);
        lblDialog->setToolTip(
            "It is not necessary to press Space or Tab to tab unless the Callsign includes a \"/\".");
    }
    // The post-contest row shares its place with the message line, which covers tops 3360 to 4335.
    // It is created later so that it lies in front when shown, and hidden below so that messages
    // can be read until then.
    lblPostConTime = AddLabel("lblPostConTime", {120, 3960, 735, 285}, Text("Time"));
    txtPostConTime = AddTextBox("txtPostConTime", {885, 3960, 540, 285});
    txtPostConTime->SetMaxLength(5);
    lblPostConDate = AddLabel("lblPostConDate", {1560, 3960, 645, 285}, Text("Date"));
    txtPostConDate = AddTextBox("txtPostConDate", {2280, 3960, 885, 285});
    txtPostConDate->SetMaxLength(10);
    // The casts give the braced list a single element type; labels and text boxes mixed as they
    // are would not compile in this loop.
    for (QWidget* w : {static_cast<QWidget*>(lblPostConTime), static_cast<QWidget*>(txtPostConTime),
                       static_cast<QWidget*>(lblPostConDate), static_cast<QWidget*>(txtPostConDate)})
        w->hide();

    // Duplicates
    lblPossDup = AddLabel("lblPossDup", {0, 4560, 3975, 375}, Heading("               Possible Duplicates"));
    // The button sits on the heading bar made just before it, so it has to come second to be
    // visible and clickable.
    cmdDup = AddButton("cmdDup", {3360, 4620, 495, 210}, Text("On"));
    cmdDup->setToolTip("Displaying partial dupes slows the program on older pc's.");
    // Starts empty, and Form_MouseMove empties it again.
    lblDupe = AddLabel("lblDupe", {0, 4920, 3975, 855});

    // Bearing, miles and continent row
    Label17 = AddLabel("Label17", {0, 5840, 840, 255}, Text(" Bearing:"));
    // The six labels of this row join without gaps: 0 + 840 = 840, 840 + 720 = 1560, and so on to
    // 3480 + 495 = 3975, the width of the message line. Widening one means moving all those to its
    // right.
    Label22 = AddLabel("Label22", {840, 5840, 720, 255});
    Label18 = AddLabel("Label18", {1560, 5840, 580, 255}, Text("Miles:"));
    Label23 = AddLabel("Label23", {2140, 5840, 900, 255});
    Label20 = AddLabel("Label20", {3040, 5840, 440, 255}, Text("Con:"));
    Label19 = AddLabel("Label19", {3480, 5840, 495, 255});

    // Bottom row
    Label12 = AddLabel("Label12", {0, 6190, 1260, 255}, Caption(" Total Op Time:"));
    lblttrack = AddLabel("lblttrack", {1270, 6180, 975, 270}, Heading("00:00:00"));
    cmdLogOn = AddButton("cmdLogOn", {2280, 6170, 1710, 300}, Text("Log \"Time On\""));
    cmdLogOn->setToolTip("Records On/Off times and controls duration clock.");
    Label2 = AddLabel("Label2", {5925, 6090, 1030, 375}, Heading("CALL"));
    Label1 = AddLabel("Label1", {6990, 6090, 615, 375}, Heading("RST"));
    Label4 = AddLabel("Label4", {7635, 6090, 645, 375}, Heading("SEC"));
    lblCurTime = AddLabel("lblCurTime", {8280, 6055, 735, 255}, Heading("Reg Time"));
    Label16 = AddLabel("Label16", {9110, 6055, 375, 255}, Heading("am"));
    lblutctime = AddLabel("lblutctime", {8280, 6270, 735, 255}, Heading("UTC TIME"));
    Label11 = AddLabel("Label11", {9110, 6270, 375, 255}, Heading("UTC"));

    // Multiplier grid, in one container
    ControlGroup* grid = AddGroup("MultiplierGrid");
    for (int i = 0; i < 11; ++i) {
        const AreaHeading& h = kAreaHeadings[i];
        lblCallArea[i] = AddLabel(ItemName("lblCallArea", i), {h.left, h.top, h.width, h.height},
                                  Heading(h.caption, grid));
    }
    // Item 9 is narrower than the rest: it ends at 4080 + 375 = 4455, short of the next column at
    // 4560. The others in that column end at 4575 and overlap their neighbour by 15.
    for (const GridItem& g : GridItems())
        Label10[g.index] = AddLabel(ItemName("Label10", g.index),
                                    {g.left, g.top, g.index == 9 ? 375.0 : 495.0, 255}, Caption("WWW", grid));
    // The grid items reach a little under the headings beside them ("Canada"
    // starts under WY): the headings stand in front.
    for (QLabel* heading : lblCallArea) heading->raise();
    // A line takes two end points, x1, y1, x2, y2, not a position and a size, and may run either
    // way: Line24 goes up from 6480 to 3330. The form keeps the address of each returned line, so
    // the lines must stay where they are in memory as more are added.
    Line1 = &AddLine("Line1", 6840, 3330, 4020, 3330);
    Line8 = &AddLine("Line8", 4020, 3330, 4020, 6480);
    Line24 = &AddLine("Line24", 4920, 6480, 4920, 3330);
    Line19 = &AddLine("Line19", 5880, 3330, 5880, 6480);
    Line14 = &AddLine("Line14", 6840, 2760, 6840, 6040);
    Line9 = &AddLine("Line9", 7800, 6040, 7800, 2760);
    Line2 = &AddLine("Line2", 6360, 2760, 9480, 2760);
    Line3 = &AddLine("Line3", 5880, 6040, 9480, 6040);
    Line22 = &AddLine("Line22", 4020, 4440, 4920, 4440);
    Line4 = &AddLine("Line4", 4020, 5160, 4920, 5160);
    Line7 = &AddLine("Line7", 4920, 4680, 5880, 4680);
    Line6 = &AddLine("Line6", 5880, 5880, 4920, 5880);
    Line15 = &AddLine("Line15", 5880, 4680, 6840, 4680);
    Line12 = &AddLine("Line12", 5880, 5360, 6840, 5360);
    Line10 = &AddLine("Line10", 6840, 4080, 7800, 4080);

    // Worked DX countries
    lblStation[5] = AddLabel(ItemName("lblStation", 5), {7920, 2800, 1500, 375}, Heading("DX"));
    List1 = AddListBox("List1", {7920, 3240, 1485, 2790});

    // Spot area: hidden and parked at top 1000 until a cluster route opens it.
    {
        DesignProps p;
        p.font = {QStringLiteral("Arial"), 8.25, false};
        p.foreColor = kWhite;
        p.backColor = kNavy;
        // The list and the map background lblDX have the same rectangle, two views of one area.
        // Both start hidden.
        txtDX = AddListView("txtDX", {96, 1000, 9312, 1000}, p);
        txtDX->hide();
        // The band map's labels in one container, as the grid.
        ControlGroup* bandMap = AddGroup("BandMap");
        DesignProps bg;
        bg.backColor = kNavy;
        bg.group = bandMap;
        bg.linesOver = true;  // the axis LineDX runs along it
        lblDX = AddLabel("lblDX", {96, 1000, 9312, 1000}, bg);
        lblDX->setFrameShape(QFrame::Box);
        lblDX->hide();
        // Spans exactly the width of lblDX, from 96 to 96 + 9312 = 9408, so the two have to be
        // moved and resized together.
        LineDX = &AddLine("LineDX", 96, 1000, 9408, 1000, kWhite);
        LineDX->SetVisible(false);
        DesignProps spot;
        spot.font = {QStringLiteral("MS Serif"), 6.75, false};
        spot.foreColor = kWhite;
        spot.alignment = Qt::AlignHCenter;
        spot.caption = QStringLiteral("DXLBL");
        spot.group = bandMap;
        // A fixed pool of 50 labels, all created now and hidden. Left 0 and the caption are only
        // starting values. They come after lblDX in the same container, which keeps them in front
        // of the background.
        for (int i = 0; i < 50; ++i) {
            lblDXSpot[i] = AddLabel(ItemName("lblDXSpot", i), {0, 1000, 600, 255}, spot);
            lblDXSpot[i]->hide();
        }
        // The same properties serve the frequency labels, so the placeholder caption is removed
        // first; otherwise they would start with the spot text.
        spot.caption.clear();
        for (int j = 0; j < 5; ++j) {
            lblFreqSpot[j] = AddLabel(ItemName("lblFreqSpot", j), {0, 1000, 615, 255}, spot);
            lblFreqSpot[j]->hide();
        }
    }

    // Non-visual controls
    Timer1 = new VbTimer(this);
    // Intervals are in milliseconds: Timer1 ticks once a minute and Timer2 once a second.
    Timer1->SetInterval(60000);
    AddNonVisual("Timer1", Timer1);
    Timer2 = new VbTimer(this);
    Timer2->SetInterval(1000);
    AddNonVisual("Timer2", Timer2);
    AddNonVisual("cdbFile");
    Timer1->SetEnabled(true);
    Timer2->SetEnabled(true);

    // The handlers are attached in the same call that enables the timers, before control returns
    // to the event loop. Keep it so, or an early tick would find no handler.
    Timer1->onTimer = [this] { Timer1_Timer(); };
    Timer2->onTimer = [this] { Timer2_Timer(); };
    connect(cmdList, &QPushButton::clicked, this, [this] { cmdList_Click(); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdLogOn, &QPushButton::clicked, this, [this] { cmdLogOn_Click(); });
    connect(ListView1, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* row) { ListView1_ItemClick(row); });
    connect(ListView1->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { ListView1_ColumnClick(column); });
    // A header emits sectionClicked only while its sections are clickable, and a tree view's
    // header is not so by default. Without this line ListView1_ColumnClick would never run from a
    // click.
    ListView1->header()->setSectionsClickable(true);
    auto* listEvents = new RecentListEvents(this, ListView1);
    eventRelays_.push_back(listEvents);
    // Both installs are needed: focus belongs to the list itself, while mouse events arrive at its
    // viewport.
    ListView1->installEventFilter(listEvents);
    ListView1->viewport()->installEventFilter(listEvents);
}

// Each entry gets its member's name as object name, so it can also be found by name through Qt.
// The ampersand letters are the only keys assigned here, and each must be unique within its menu.
void Form1::BuildMenus() {
    QMenuBar* bar = MenuBar();
    auto item = [this](QMenu* menu, const char* name, const QString& text) {
        QAction* a = menu->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        // No entry has a shortcut of its own. Qt would take such a key before the window's
        // key-down handler saw it, and the Ctrl commands are run from Form_KeyDown.
        a->setShortcut(QKeySequence());
        return a;
    };
    auto submenu = [](QMenu* parent, const char* name, const QString& text) {
        QMenu* m = parent->addMenu(text);
        m->setObjectName(QString::fromLatin1(name));
        return m;
    };
    auto top = [bar](const char* name, const QString& text) {
        QMenu* m = bar->addMenu(text);
        m->setObjectName(QString::fromLatin1(name));
        return m;
    };

    mnuFile = top("mnuFile", "&File");
    mnuNew = item(mnuFile, "mnuNew", "&New");
    mnuOpen = item(mnuFile, "mnuOpen", "&Open");
    // Greyed from the start. During the load, AskOpenLog reaches an existing log by calling
    // mnuopen2 directly.
    mnuOpen->setEnabled(false);
    mnuFile->addSeparator();
    mnuArchive = item(mnuFile, "mnuArchive", "Archive Current &Log");
    mnuFile->addSeparator();
    mnuRestore = item(mnuFile, "mnuRestore", "&Restore from Archive or Backup");
    mnuFile->addSeparator();
    mnuWriteSumm = item(mnuFile, "mnuWriteSumm", "&Write Cabrillo Summary");
    mnuFile->addSeparator();
    mnuExport = item(mnuFile, "mnuExport", "&Export for Parvix Import");
    mnuExport->setEnabled(false);
    mnuADIF = item(mnuFile, "mnuADIF", "Export &ADIF Format");
    mnuFile->addSeparator();
    mnuCopyListtoClipboard = item(mnuFile, "mnuCopyListtoClipboard", "&Copy Listed Items to Clipboard");
    mnuFile->addSeparator();
    mnuExit = item(mnuFile, "mnuExit", "E&xit");

    mnuOptions = top("mnuOptions", "&Options");
    mnuTransmit = submenu(mnuOptions, "mnuTransmit", "&Transmit");
    mnuCW = item(mnuTransmit, "mnuCW", "&CW");
    mnuVoice = item(mnuTransmit, "mnuVoice", "&Voice");
    mnuOptions->addSeparator();
    mnuAppearance = submenu(mnuOptions, "mnuAppearance", "&Appearance");
    mnuFormSize = item(mnuAppearance, "mnuFormSize", "&Form Size");
    mnuColors = item(mnuAppearance, "mnuColors", "&Colors");
    mnuTaskbar = item(mnuAppearance, "mnuTaskbar", "&Taskbar");
    mnuTaskbar->setCheckable(true);
    mnuOptions->addSeparator();
    mnuDXSpot = submenu(mnuOptions, "mnuDXSpot", "&DX Spotting");
    mnuDXSpotting = item(mnuDXSpot, "mnuDXSpotting", "&Configure");
    mnuSpectrumMap = item(mnuDXSpot, "mnuSpectrumMap", "&View Spectrum Map");
    mnuOptions->addSeparator();
    mnuBlind = item(mnuOptions, "mnuBlind", "&Voice Navigation");
    mnuOptions->addSeparator();
    mnuPrivileges = item(mnuOptions, "mnuPrivileges", "&Privileges");
    mnuOptions->addSeparator();
    // The letter is O because Privileges above already uses P in this menu.
    mnuPostContest = item(mnuOptions, "mnuPostContest", "P&ost Contest Mode");
    mnuPostContest->setCheckable(true);

    // Setup, Graph and Help act at once from the bar.
    auto barItem = [bar](const char* name, const QString& text) {
        QAction* a = bar->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    mnuSetup = barItem("mnuSetup", "&Setup");
    mnuGraph = barItem("mnuGraph", "&Graph");
    mnuHelp = barItem("mnuHelp", "&Help");

    // The commands built so far; the others are connected with their areas.
    connect(mnuNew, &QAction::triggered, this, [this] { mnuNew_Click(); });
    connect(mnuArchive, &QAction::triggered, this, [this] { mnuArchive_Click(); });
    connect(mnuRestore, &QAction::triggered, this, [this] { mnuRestore_Click(); });
    connect(mnuCopyListtoClipboard, &QAction::triggered, this, [this] { mnuCopyListtoClipboard_Click(); });
    connect(mnuExit, &QAction::triggered, this, [this] { mnuExit_Click(); });
    connect(mnuFormSize, &QAction::triggered, this, [this] { mnuFormSize_Click(); });
    // Qt flips the mark of a checkable action before it emits triggered. With TaskbarMode at 0 a
    // click has already set the mark, so it is first put back to match the state and only then
    // does mnuTaskbar_Click run. setChecked does not emit triggered, so this cannot call itself
    // again.
    connect(mnuTaskbar, &QAction::triggered, this, [this] {
        // The check mark shows TaskbarMode, never the click itself.
        mnuTaskbar->setChecked(State().Display.TaskbarMode != 0);
        mnuTaskbar_Click();
    });
    // Form_Load calls the same handler directly, before it asks about the existing log, so a
    // change to mnuSetup_Click affects every start as well as this menu entry.
    connect(mnuSetup, &QAction::triggered, this, [this] { mnuSetup_Click(); });
}
