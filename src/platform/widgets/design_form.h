#pragma once
// Windows laid out on a design surface in twips.
//
// A DesignForm keeps, for itself and for every control, the design values in
// twips and points as doubles: the window's outer frame (left, top, width,
// height) and font; each control's kind, designed name, geometry (lines: end
// points), font, colours and list-view column widths. Setting a value stores
// it and applies it, converting to pixels only then (1 px =
// Screen().TwipsPerPixelX() twips), so scaling again and again never drifts.
// Controls are registered in design order; the scalers walk that order.
//
// Every control gets an explicit font of its own; the window's font is a value
// of the window only and reaches no control. Positions of a control inside a
// frame are relative to the frame. Lines are painted by the window. Labels
// show plain text. A focused command button is pressed by Enter and by Space.
//
//   class frmEditCon : public DesignForm {
//   public:
//       frmEditCon() {
//           SetDesignSize(6000, 3500);
//           AddLabel("Label1", {120, 120, 975, 255}, {.caption = "Call"});
//           txtCall = AddTextBox("txtCall", {1200, 120, 1095, 285});
//           auto* box = AddFrame("Frame1", {120, 600, 3000, 1200}, {.caption = "Mode"});
//           AddOptionButton("Option1", {120, 240, 1000, 255}, {.caption = "CW", .frame = box});
//           AddLine("Line1", 0, 2000, 6000, 2000);
//       }
//       void Form_Load() override { ResizeForm(*this); }
//       VbTextBox* txtCall;
//   };
//
// Every window exists once and is reached through an accessor function with
// the window's own name, which loads it on first use, and XIfLoaded(), which
// never loads it. The accessor hides the class name, as a designed window's
// name is both its type and its one instance; code that means the type
// writes `class X`. Behind the accessors stands a function-local LazyForm:
//
//   // edit_contact_window.h
//   class frmEditCon& frmEditCon();
//   class frmEditCon* frmEditConIfLoaded();
//   // edit_contact_window.cpp
//   namespace {
//   LazyForm<class frmEditCon>& Slot() {
//       static LazyForm<class frmEditCon> slot;
//       return slot;
//   }
//   }  // namespace
//   class frmEditCon& frmEditCon() { return Slot()(); }
//   class frmEditCon* frmEditConIfLoaded() { return Slot().IfLoaded(); }
//
//   frmEditCon().txtCall->SetText("K1ABC");  // first touch loads it, hidden
//   frmEditCon().ShowModal();
//   frmEditCon().Unload();   // the next touch builds it fresh
//   ShowModalOverAndUnload(*this, frmEditCon, frmEditConIfLoaded);  // all three at once
#include <QFont>
#include <QGroupBox>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <QWindow>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/colours.h"
#include "platform/widgets/key_adapter.h"

class QCheckBox;
class QComboBox;
class QEventLoop;
class QLabel;
class QListWidget;
class QMenuBar;
class QPainter;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class VbTextBox;
class DesignForm;
class ControlGroup;

enum class ControlKind {
    Label,
    TextBox,
    CommandButton,
    CheckBox,
    OptionButton,
    Frame,
    ListBox,
    ComboBox,
    ListView,
    Image,
    Line,
    NonVisual,  // timer, menu, serial port, socket, file dialog, media player, system information
    Other,      // a visible control outside the kinds above
};

struct DesignFont {
    QString name = QStringLiteral("MS Sans Serif");
    double size = 8.25;  // points
    bool bold = false;
};

// The font a designed face and size are drawn with, one pixel being
// `twipsPerPixel` twips. Each designed face is stood in for by a face with its
// advance widths: Arial by Liberation Sans, and MS Sans Serif by it too (the
// same 6-pixel average letter and 13-pixel line at its designed 8 points);
// Arial Narrow by Liberation Sans Narrow; Times New Roman and MS Serif by
// Liberation Serif; the Courier faces by
// Liberation Mono; any other name is passed on as it is. The size is the
// designed one in whole pixels, never rounded up. At those widths the designed
// boxes are a few pixels short of holding their values once the frames and
// text margins drawn here are counted (at 640 x 480 a 12-character call needs
// 87 % in the call boxes, a date 91 % in the edit window's date box), so the
// stand-in is drawn condensed to kStandInWidth of its width, at its full
// height, a little narrower than the tightest box needs.
inline constexpr int kStandInWidth = 85;  // percent
QFont StandInFont(const DesignFont& font, double twipsPerPixel);

struct TwipRect {
    double left = 0, top = 0, width = 0, height = 0;
};

// Design values given to the factory methods.
struct DesignProps {
    QString caption;  // a text box's text
    DesignFont font;
    std::optional<int32_t> foreColor;  // &H00BBGGRR; unset: the kind's system colour
    std::optional<int32_t> backColor;
    Qt::Alignment alignment = Qt::AlignLeft;
    QGroupBox* frame = nullptr;  // the frame the control stands in
    ControlGroup* group = nullptr;  // the container it stands in (AddGroup), without a frame
    // A label the window's lines are drawn over, as a line made after it
    // stands in front of it: a white axis on a navy bar.
    bool linesOver = false;
};

// One registered control with its design values.
class DesignControl {
public:
    ControlKind Kind() const { return kind_; }
    const QString& Name() const { return name_; }
    QWidget* Widget() const { return widget_; }  // nullptr for lines and non-visual controls
    QObject* Object() const { return object_; }  // the widget, or a non-visual control's object
    DesignControl* Frame() const { return frame_; }
    template <class W>
    W* As() const { return qobject_cast<W*>(widget_); }

    bool HasGeometry() const { return widget_ != nullptr; }
    // Made at run time by AddRuntimeLabel: its caption is data, not design.
    bool RunTime() const { return runTime_; }
    bool HasFont() const { return hasFont_; }
    bool IsLine() const { return kind_ == ControlKind::Line; }

    double Left() const { return left_; }
    double Top() const { return top_; }
    double Width() const { return width_; }
    double Height() const { return height_; }
    void SetLeft(double v);
    void SetTop(double v);
    void SetWidth(double v);
    void SetHeight(double v);
    void Move(double left, double top, double width, double height);

    double X1() const { return x1_; }
    double Y1() const { return y1_; }
    double X2() const { return x2_; }
    double Y2() const { return y2_; }
    void SetX1(double v);
    void SetY1(double v);
    void SetX2(double v);
    void SetY2(double v);

    const DesignFont& Font() const { return font_; }
    void SetFontName(const QString& name);
    void SetFontSize(double points);
    void SetFontBold(bool bold);

    int32_t ForeColor() const { return fore_; }
    int32_t BackColor() const { return back_; }
    void SetForeColor(int32_t bgr);
    void SetBackColor(int32_t bgr);

    // Lines: colour, width in pixels, visibility.
    int32_t BorderColor() const { return borderColor_; }
    void SetBorderColor(int32_t bgr);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int pixels);
    bool Visible() const;
    void SetVisible(bool visible);
    // Brings the control in front of the others on its surface (a line is
    // painted on the surface itself, under every control).
    void BringToFront();

    // List-view column headers, numbered from 1, widths in twips.
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    double ColumnWidth(int index) const { return columns_.at(index - 1); }
    void SetColumnWidth(int index, double width);
    void AddColumn(const QString& title, double width);

private:
    friend class DesignForm;
    friend class ControlGroup;
    DesignControl(DesignForm* form, ControlKind kind, const QString& name);
    void ApplyGeometry();
    void ApplyFont();
    QRect CaptionRoom() const;
    void ApplyColors();
    void ApplyColumn(int index);
    void Repaint();

    DesignForm* form_;
    ControlKind kind_;
    QString name_;
    QWidget* widget_ = nullptr;
    ControlGroup* group_ = nullptr;
    QRect pixels_;  // where the widget stands on the window's surface
    QObject* object_ = nullptr;
    DesignControl* frame_ = nullptr;
    double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    double x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    bool hasFont_ = false;
    DesignFont font_;
    int32_t fore_ = 0, back_ = 0;
    bool foreSet_ = false, backSet_ = false;
    int32_t borderColor_ = kWindowText;
    int borderWidth_ = 1;
    bool lineVisible_ = true;
    std::vector<double> columns_;
    bool applyingColumns_ = false;
    bool runTime_ = false;
    QString caption_;     // the designed caption, kept whole by the font it is drawn with
    bool wraps_ = false;  // the caption may wrap at its words
};

class DesignForm : public QWidget, public KeyPreviewTarget {
    Q_OBJECT
public:
    explicit DesignForm(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~DesignForm() override;

    // The outer frame in twips (its position on the screen, its full size).
    double FormLeft() const { return left_; }
    double FormTop() const { return top_; }
    double FormWidth() const { return width_; }
    double FormHeight() const { return height_; }
    void SetFormLeft(double v);
    void SetFormTop(double v);
    void SetFormWidth(double v);
    void SetFormHeight(double v);
    // The design size: sets the frame size on the design surface.
    void SetDesignSize(double width, double height);
    // The same from a designed inside (client) size: the frame is that inside
    // plus the window system's frame metrics and the menu bar, so ScaleWidth
    // and ScaleHeight give the designed inside back. Before the window is shown
    // (and wherever the window system reports no frame) the frame is the inside.
    void SetDesignClientSize(double width, double height);
    // The inside: the frame less the window system's frame metrics (zero
    // while it reports none) and the menu bar.
    double ScaleWidth() const;
    double ScaleHeight() const;

    // The window's own font: a value of the window that reaches no control;
    // the menu bar and its menus are drawn with it.
    const DesignFont& FormFont() const { return font_; }
    void SetFormFontName(const QString& name);
    void SetFormFontSize(double points);
    void SetFormFontBold(bool bold);
    int32_t BackColor() const { return back_; }
    void SetBackColor(int32_t bgr);

    // Factories: each registers the control in design order and returns it.
    // Tool tips of every control show as plain text.
    QLabel* AddLabel(const QString& name, TwipRect r, const DesignProps& p = {});
    VbTextBox* AddTextBox(const QString& name, TwipRect r, const DesignProps& p = {});
    QPushButton* AddButton(const QString& name, TwipRect r, const DesignProps& p = {});
    QCheckBox* AddCheckBox(const QString& name, TwipRect r, const DesignProps& p = {});
    QRadioButton* AddOptionButton(const QString& name, TwipRect r, const DesignProps& p = {});
    QGroupBox* AddFrame(const QString& name, TwipRect r, const DesignProps& p = {});
    QListWidget* AddListBox(const QString& name, TwipRect r, const DesignProps& p = {});
    QComboBox* AddComboBox(const QString& name, TwipRect r, const DesignProps& p = {});
    QTreeWidget* AddListView(const QString& name, TwipRect r, const DesignProps& p = {});
    QLabel* AddImage(const QString& name, TwipRect r, QGroupBox* frame = nullptr);
    DesignControl& AddLine(const QString& name, double x1, double y1, double x2, double y2,
                           int32_t color = kWindowText, int width = 1);
    DesignControl& AddNonVisual(const QString& name, QObject* object = nullptr);
    // Any other widget, placed and kept like the others; font: none when unset.
    DesignControl& AddOther(const QString& name, QWidget* widget, TwipRect r,
                            std::optional<DesignFont> font = std::nullopt,
                            QGroupBox* frame = nullptr);
    // A plain text label made at run time (the bars of a chart): it follows
    // the design controls in the order of making, and its caption is data,
    // drawn in the font given and wrapped or cut at its edges.
    QLabel* AddRuntimeLabel(const QString& name, TwipRect r, const DesignProps& p = {});
    // Removes a control made at run time: it is found by name no more, and
    // its widget goes when events next run.
    void RemoveControl(const QString& name);
    // A container for controls that stand together on the surface (DesignProps::group).
    ControlGroup* AddGroup(const QString& name);

    // Array items are named as "Label10_5".
    static QString ItemName(const QString& base, int index);

    DesignControl* Find(const QString& name) const;
    DesignControl& Control(const QString& name) const;  // the name must exist
    template <class W>
    W* Get(const QString& name) const { return Control(name).template As<W>(); }
    // In design order (index 0 first).
    const std::vector<std::unique_ptr<DesignControl>>& Controls() const { return controls_; }

    QMenuBar* MenuBar();  // made on first use; stands above the design surface

    // Keys: with preview on, Form_KeyDown and Form_KeyPress see every key first.
    void SetKeyPreview(bool on) { keyPreview_ = on; }
    bool KeyPreview() const override { return keyPreview_; }
    void Form_KeyDown(int& KeyCode, int& Shift) override;
    void Form_KeyPress(int& KeyAscii) override;

    // Lifecycle. Load runs Form_Load once (LazyForm calls it on first touch).
    // Unload asks Form_QueryUnload and Form_Unload (either may cancel), then
    // hides the window and destroys it once control is back in the event loop
    // it was called from, so a handler of the window may unload it. A handler
    // that lets events run (a sending loop) holds a HandlerScope: an unload
    // meanwhile destroys the window only after the last scope has ended.
    // UnloadMode: 0 the close box, 1 code.
    void Load();
    bool Unload(int unloadMode = 1);
    bool IsUnloaded() const { return unloaded_; }
    // Shows the window modally; returns when it is hidden.
    void ShowModal();

    // Lines are painted on the inside, under every control. This puts them in
    // front of the controls made before `control` (on the inside, not in a
    // frame) and behind it and every later one: a white axis over a navy bar,
    // under the labels written on it.
    void StackLinesUnder(const DesignControl& control);
    bool LinesHaveTheirLayer() const { return lineLayer_ != nullptr; }
    // Paints on `on` (the inside, or a widget on it) the lines that cross
    // `area` (pixels of `on`).
    void PaintLines(QWidget& on, const QRect& area) const;

protected:
    virtual void Form_Load() {}
    virtual void Form_QueryUnload(int& Cancel, int UnloadMode);
    virtual void Form_Unload(int& Cancel);

    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    friend class DesignControl;
    DesignControl& Register(ControlKind kind, const QString& name, QWidget* widget, TwipRect r,
                            std::optional<DesignFont> font, QGroupBox* frame,
                            ControlGroup* group = nullptr);
    template <class W>
    W* AddWidget(ControlKind kind, const QString& name, TwipRect r, const DesignProps& p);
    static void Captioned(DesignControl& c, const QString& caption, bool wraps);
    QWidget* ParentFor(QGroupBox* frame) const;
    void ApplyFrameSize();
    void ApplyFramePos();
    void ApplyMenuFont();
    void LayOutInside();
    void RepaintLines();
    void FollowFrameMetrics();
    QSize FrameExtraPixels() const;

    QWidget* surface_;
    QObject* toolTips_;  // shows every control's tool tip as plain text
    QWidget* lineLayer_ = nullptr;  // where the lines are painted once they stand between controls
    QMenuBar* menuBar_ = nullptr;
    std::vector<std::unique_ptr<DesignControl>> controls_;
    double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    QSize appliedSize_;
    QSize appliedExtra_;
    QPoint appliedPos_;
    bool applying_ = false;
    DesignFont font_;
    int32_t back_ = kButtonFace;
    bool keyPreview_ = false;
    bool loaded_ = false;
    bool unloaded_ = false;
    friend class HandlerScope;
    int runningHandlers_ = 0;
    bool destroyPending_ = false;
    QEventLoop* modalLoop_ = nullptr;
};

// Controls that stand together on a window's surface (a grid of labels, a
// block of scores) in one container: each keeps its designed name, geometry in
// the window's twips, font and colours, and stands on the same pixels as
// without it, but a repaint elsewhere on the window no longer walks each of
// them. The container is exactly what its shown members cover (nothing while
// none is shown), so the gaps between them stay the window's; it stands where
// its first member would stand among the window's controls, and under its
// members it draws what the surface would show, the background and the
// window's lines, so the window sees one opaque control instead of each
// member. Members are placed only through their design values
// (DesignControl), never moved as widgets.
class ControlGroup final : public QWidget {
public:
    ControlGroup(DesignForm* form, QWidget* surface);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    friend class DesignControl;
    friend class DesignForm;
    void Adopt(DesignControl* member);
    void Forget(DesignControl* member);
    // A member's pixels changed: it is placed, and the container follows
    // when what the members cover changed.
    void Place(DesignControl* member);
    void Cover();
    bool eventFilter(QObject* watched, QEvent* event) override;

    DesignForm* form_;
    std::vector<DesignControl*> members_;
    QRect covered_;
};

// Held by a handler of a window while it lets events run, so the window is
// not destroyed under it (see DesignForm::Unload).
class HandlerScope {
public:
    explicit HandlerScope(DesignForm& form) : form_(&form) { ++form.runningHandlers_; }
    ~HandlerScope() {
        if (form_ && --form_->runningHandlers_ == 0 && form_->destroyPending_) form_->deleteLater();
    }
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;

private:
    QPointer<DesignForm> form_;
};

// Every window slot in use, so that all their windows can go at once.
class LazyFormSlot {
public:
    LazyFormSlot(const LazyFormSlot&) = delete;
    LazyFormSlot& operator=(const LazyFormSlot&) = delete;

protected:
    LazyFormSlot();
    ~LazyFormSlot();
    QPointer<QWidget> form_;

private:
    friend void DestroyAllForms();
};

// Destroys the window of every slot at once, loaded or waiting to be deleted
// after its unload, without asking it or running its unload steps; the next
// touch of a slot builds its window fresh. For a clean slate between test cases.
void DestroyAllForms();

// The one instance of a window, loaded on first touch and built fresh after
// an unload.
template <class W>
class LazyForm : private LazyFormSlot {
public:
    LazyForm() = default;
    W& operator()() {
        if (!IsLoaded()) {
            W* form = new W();
            form_ = form;
            form->Load();
        }
        return *Form();
    }
    bool IsLoaded() const { return form_ && !Form()->IsUnloaded(); }
    W* IfLoaded() const { return IsLoaded() ? Form() : nullptr; }

private:
    W* Form() const { return static_cast<W*>(form_.data()); }
};

// Shows a window modally over its owner (standing above it, with no taskbar
// entry of its own), loading it first when needed, and unloads it once it has
// closed. Closed by its close box, the window has already unloaded itself, so
// ifLoaded looks it up again afterwards without loading it.
template <class W>
void ShowModalOverAndUnload(QWidget& owner, W& (*window)(), W* (*ifLoaded)()) {
    W& shown = window();
    if (QWindow* over = owner.windowHandle()) {
        shown.winId();
        if (QWindow* own = shown.windowHandle()) own->setTransientParent(over);
    }
    shown.ShowModal();
    if (W* still = ifLoaded()) still->Unload();
}
