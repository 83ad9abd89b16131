/*
 * Builds a window from controls given in twips and keeps it in step with the screen's scale and
 * the window's frame. Each control has a DesignControl record that holds the designed values; its
 * Apply methods turn them into pixels, fonts and palettes on the Qt widget. The Add methods go
 * through Register, which creates the record and gives the widget its parent. Lines have no
 * widget: PaintLines draws them on the surface, on groups and labels, or on a layer of their own.
 * Load, Unload and ShowModal run the window's life, and Unload leaves deletion until no handler is
 * running.
 */
#include "platform/widgets/design_form.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QHelpEvent>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTextDocument>
#include <QToolTip>
#include <QTreeWidget>
#include <cmath>

#include "platform/colours.h"
#include "platform/screen.h"
#include "platform/widgets/list_cell_pictures.h"
#include "platform/widgets/returns_activation.h"
#include "platform/widgets/vb_textbox.h"
#include "platform/widgets/vbcolor.h"

namespace {


double TppX() { return Screen().TwipsPerPixelX(); }
double TppY() { return Screen().TwipsPerPixelY(); }

// Twips to whole pixels, bounded to what a widget can take.
int ToPixels(double twips, double tpp) {
    // The clamp comes before the cast because a double too large for an int has no defined
    // conversion. It does not stop NaN, so callers check for finite values first. 1000 twips at 15
    // to the pixel give 66.67, so 67.
    const double px = std::round(twips / tpp);
    return static_cast<int>(std::clamp(px, -double(QWIDGETSIZE_MAX), double(QWIDGETSIZE_MAX)));
}

bool Finite(std::initializer_list<double> values) {
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

// Kinds whose colours are text on a base (boxes and lists) rather than
// window text on a window background.
bool IsBoxKind(ControlKind kind) {
    return kind == ControlKind::TextBox || kind == ControlKind::ListBox ||
           kind == ControlKind::ComboBox || kind == ControlKind::ListView;
}

// Lines of its designed font that a label's designed height holds, on the
// design surface (15 twips to the pixel): the first one its ascent and descent
// rounded up, each further one a line's spacing.
int DesignedLines(double heightTwips, const DesignFont& font) {
    // A fixed scale, so that whether a label wraps does not change with the screen. With a first
    // line of 16 pixels and a spacing of 15, 480 twips are 32 pixels and hold floor(16 / 15) = 1
    // further line, two in all.
    constexpr double kDesignTwipsPerPixel = 15;
    const QFontMetricsF fm(StandInFont(font, kDesignTwipsPerPixel));
    const double first = std::ceil(fm.ascent()) + std::ceil(fm.descent());
    const double more = std::floor((heightTwips / kDesignTwipsPerPixel - first) / fm.lineSpacing());
    return std::isfinite(more) ? 1 + static_cast<int>(std::clamp(more, 0.0, 1000.0)) : 1;
}

// Whether the lines of `caption` laid out in `room`, on one line or wrapped
// at its words, leave no ink below the room's bottom.
bool HoldsLines(const QFont& font, const QString& caption, QSize room, bool wrap) {
    const QFontMetrics fm(font);
    const int flags = Qt::TextShowMnemonic | (wrap ? Qt::TextWordWrap : 0);
    const QRect laid = fm.boundingRect(QRect(QPoint(), room), flags, caption);
    // Space kept for descenders counts only as far as the caption has ink there. With a descent of
    // 4 and no ink below the baseline, a layout 16 pixels tall fits a room of 12.
    const int unusedDescent = fm.descent() - std::max(0, fm.tightBoundingRect(caption).bottom() + 1);
    return laid.height() - unusedDescent <= room.height();
}

// A command button whose caption one line cannot hold wraps it at its words,
// centred, when its height holds the lines: a button designed two lines tall
// shows a two-line caption.
class CommandButton final : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override {
        QStyleOptionButton opt;
        initStyleOption(&opt);
        const QRect inside = style()->subElementRect(QStyle::SE_PushButtonContents, &opt, this);
        const QFontMetrics fm(font());
        constexpr int kWrapped = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
        // The stock painting serves both a caption that fits on one line and one that would be too
        // tall even when wrapped.
        if (fm.size(Qt::TextShowMnemonic, opt.text).width() <= inside.width() ||
            fm.boundingRect(inside, kWrapped, opt.text).height() > inside.height()) {
            QPushButton::paintEvent(event);
            return;
        }
        QStylePainter painter(this);
        const QString caption = opt.text;
        // The style draws the button without its text, which is then drawn wrapped on top; left
        // in, the caption would appear twice.
        opt.text.clear();
        painter.drawControl(QStyle::CE_PushButton, opt);
        style()->drawItemText(&painter, inside, kWrapped, opt.palette, isEnabled(), caption,
                              QPalette::ButtonText);
    }
};

// Shows a control's tool tip as plain text: a call or a band name from a file
// never renders as markup.
class PlainToolTips final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() != QEvent::ToolTip || !widget || widget->toolTip().isEmpty()) return false;
        // The cast relies on the type test above: a ToolTip event is a QHelpEvent. WhiteSpacePre
        // keeps the text's own line breaks and spaces.
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(),
                           Qt::convertFromPlainText(widget->toolTip(), Qt::WhiteSpacePre), widget);
        // Ends the event here, or the widget would go on to show the same tip its own way.
        return true;
    }
};

// The window's inside, on which controls stand and lines are painted.
class DesignSurface final : public QWidget {
public:
    explicit DesignSurface(DesignForm* form) : QWidget(form), form_(form) {}

protected:
    void paintEvent(QPaintEvent* event) override {
        // Once the lines have their own layer the surface leaves them out, so that they are not
        // drawn beneath the controls as well.
        if (!form_->LinesHaveTheirLayer()) form_->PaintLines(*this, event->rect());
    }

private:
    DesignForm* form_;
};

// A label that draws the window's lines crossing it over its own face.
class LinesOverLabel final : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override {
        QLabel::paintEvent(event);
        // The label may stand in a frame or a group, so the form is looked for all the way up. The
        // lines come after the label's own painting and so lie on top of it.
        for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
            if (auto* form = dynamic_cast<DesignForm*>(w)) {
                form->PaintLines(*this, event->rect());
                return;
            }
        }
    }
};

// The lines once they stand between controls: a see-through layer over the
// whole inside that takes no mouse event.
class LineLayer final : public QWidget {
public:
    LineLayer(DesignForm* form, QWidget* inside) : QWidget(inside), form_(form) {
        setObjectName(QStringLiteral("LineLayer"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(inside->rect());
        // Needed because a child added to a window already on screen stays hidden until it is
        // shown.
        show();
    }

protected:
    void paintEvent(QPaintEvent* event) override { form_->PaintLines(*this, event->rect()); }

private:
    DesignForm* form_;
};

}  // namespace

// ---- Fonts -------------------------------------------------------------------

QFont StandInFont(const DesignFont& font, double twipsPerPixel) {
    struct StandIn {
        const char* designed;
        const char* family;
    };
    static constexpr StandIn kStandIns[] = {
        {"MS Sans Serif", "Liberation Sans"},   {"Microsoft Sans Serif", "Liberation Sans"},
        {"Arial", "Liberation Sans"},           {"Arial Narrow", "Liberation Sans Narrow"},
        {"MS Serif", "Liberation Serif"},
        {"Times New Roman", "Liberation Serif"}, {"Courier New", "Liberation Mono"},
        {"Courier", "Liberation Mono"},
    };
    // A family that is not in the table is asked for under its own name.
    QString family = font.name;
    for (const StandIn& s : kStandIns)
        if (font.name.compare(QLatin1String(s.designed), Qt::CaseInsensitive) == 0)
            family = QLatin1String(s.family);
    QFont f(family);
    // 20 twips to the point; a hair of slack for a size the 32-bit scaling
    // left a hair short of a whole pixel.
    const double pixels = std::floor(font.size * 20 / twipsPerPixel + 1e-4);
    // At 15 twips to the pixel 8 points are 160 / 15 = 10.67, so 10 pixels. Qt takes no pixel size
    // below 1, hence the lower bound.
    f.setPixelSize(std::isfinite(pixels) ? static_cast<int>(std::clamp(pixels, 1.0, 1e6)) : 1);
    f.setStretch(kStandInWidth);
    f.setBold(font.bold);
    // Every attribute set, so nothing is taken from the window's font.
    f.setItalic(false);
    f.setUnderline(false);
    f.setStrikeOut(false);
    return f;
}

// ---- DesignControl ----------------------------------------------------------

DesignControl::DesignControl(DesignForm* form, ControlKind kind, const QString& name)
    : form_(form), kind_(kind), name_(name) {
    // These defaults are only recorded. ApplyColors touches the palette just for colours marked as
    // set, so a control left alone keeps the style's look.
    const bool box = IsBoxKind(kind);
    fore_ = box ? kWindowText : kButtonText;
    back_ = box ? kWindowBackground : kButtonFace;
}

// The setters keep the unrounded twips and work out the pixels from them again, so rounding errors
// do not build up over repeated moves.
void DesignControl::SetLeft(double v) { left_ = v; ApplyGeometry(); }
void DesignControl::SetTop(double v) { top_ = v; ApplyGeometry(); }
void DesignControl::SetWidth(double v) { width_ = v; ApplyGeometry(); }
void DesignControl::SetHeight(double v) { height_ = v; ApplyGeometry(); }

// Stores all four values before applying them once, so the widget does not pass through a
// half-changed position.
void DesignControl::Move(double left, double top, double width, double height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    ApplyGeometry();
}

// Line ends are kept in twips and converted by PaintLines, so a change needs only a repaint.
void DesignControl::SetX1(double v) { x1_ = v; Repaint(); }
void DesignControl::SetY1(double v) { y1_ = v; Repaint(); }
void DesignControl::SetX2(double v) { x2_ = v; Repaint(); }
void DesignControl::SetY2(double v) { y2_ = v; Repaint(); }

void DesignControl::SetFontName(const QString& name) { font_.name = name; ApplyFont(); }
void DesignControl::SetFontSize(double points) { font_.size = points; ApplyFont(); }
void DesignControl::SetFontBold(bool bold) { font_.bold = bold; ApplyFont(); }

// A colour set again as it stands is not applied again: a new palette makes Qt
// work out again which controls hide the window behind them, and repaint.
void DesignControl::SetForeColor(int32_t bgr) {
    // The flag is tested too: the first colour set may equal the recorded default and must still
    // reach the palette.
    if (foreSet_ && fore_ == bgr) return;
    fore_ = bgr;
    foreSet_ = true;
    ApplyColors();
}

void DesignControl::SetBackColor(int32_t bgr) {
    if (backSet_ && back_ == bgr) return;
    back_ = bgr;
    backSet_ = true;
    ApplyColors();
}

void DesignControl::SetBorderColor(int32_t bgr) { borderColor_ = bgr; Repaint(); }
void DesignControl::SetBorderWidth(int pixels) { borderWidth_ = pixels; Repaint(); }

bool DesignControl::Visible() const {
    // isHidden rather than isVisible: a control on a window not yet shown still counts as visible
    // unless it was hidden itself.
    if (widget_) return !widget_->isHidden();
    return lineVisible_;
}

void DesignControl::SetVisible(bool visible) {
    if (widget_) {
        widget_->setVisible(visible);
        return;
    }
    lineVisible_ = visible;
    Repaint();
}

void DesignControl::BringToFront() {
    if (widget_) widget_->raise();
}

void DesignControl::SetColumnWidth(int index, double width) {
    // Columns count from 1 for the caller and from 0 in columns_ and the header.
    columns_.at(index - 1) = width;
    ApplyColumn(index);
}

void DesignControl::AddColumn(const QString& title, double width) {
    // Recorded first, because ApplyColumn below looks the width up.
    columns_.push_back(width);
    if (auto* view = As<QTreeWidget>()) {
        view->setColumnCount(ColumnCount());
        view->headerItem()->setText(ColumnCount() - 1, title);
    }
    ApplyColumn(ColumnCount());
}

void DesignControl::ApplyGeometry() {
    // A value that is not finite leaves the widget where it last stood.
    if (!widget_ || !Finite({left_, top_, width_, height_})) return;
    const double tx = TppX(), ty = TppY();
    // Edges are rounded, not sizes, so neighbouring controls stay flush.
    const int l = ToPixels(left_, tx), t = ToPixels(top_, ty);
    // At 15 twips to the pixel, a control at 100 with width 100 runs from pixel 7 to 13, and a
    // neighbour at 200 starts at 13. The width rounded by itself would be 7 and overlap it.
    const int r = ToPixels(left_ + width_, tx), b = ToPixels(top_ + height_, ty);
    pixels_ = QRect(l, t, std::max(0, r - l), std::max(0, b - t));
    // A grouped control is placed relative to its group, whose own bounds may have to change with
    // it.
    if (group_)
        group_->Place(this);
    else
        widget_->setGeometry(pixels_);
    // The room for the caption has changed, so the font is fitted again.
    if (!caption_.isEmpty()) ApplyFont();
}

void DesignControl::ApplyFont() {
    if (!widget_ || !hasFont_ || !std::isfinite(font_.size)) return;
    // Starts from the designed size on each call, so a caption made smaller earlier grows back
    // when its control does.
    QFont f = StandInFont(font_, TppY());
    // The designed caption's lines stand whole: where the scaling gives a
    // font taller than its control can hold them (fonts that follow the width
    // on a wide screen, or a height that shrinks with the work area), it is
    // drawn a pixel smaller until they fit.
    if (!caption_.isEmpty()) {
        const QRect room = CaptionRoom();
        // Ends at one pixel at the latest. An empty room, as CaptionRoom gives for a widget that
        // is neither label nor button, leaves the font at full size.
        while (f.pixelSize() > 1 && !room.isEmpty() && !HoldsLines(f, caption_, room.size(), wraps_))
            f.setPixelSize(f.pixelSize() - 1);
    }
    widget_->setFont(f);
}

QRect DesignControl::CaptionRoom() const {
    // Works out the part of the control left for its caption: for a label the contents less its
    // margin, for a button what the style reports for its kind.
    if (auto* label = As<QLabel>()) {
        const int m = label->margin();
        return label->contentsRect().marginsRemoved({m, m, m, m});
    }
    auto* button = As<QAbstractButton>();
    if (!button) return {};
    QStyleOptionButton opt;
    // The button's own initStyleOption is protected, so the option is filled in from outside.
    opt.initFrom(button);
    opt.text = button->text();
    const QStyle::SubElement room = kind_ == ControlKind::CheckBox      ? QStyle::SE_CheckBoxContents
                                    : kind_ == ControlKind::OptionButton ? QStyle::SE_RadioButtonContents
                                                                         : QStyle::SE_PushButtonContents;
    return button->style()->subElementRect(room, &opt, button);
}

void DesignControl::ApplyColors() {
    if (!widget_ || (!foreSet_ && !backSet_)) return;
    // Starts from the present palette, so roles not set below keep their colours.
    QPalette pal = widget_->palette();
    const bool box = IsBoxKind(kind_);
    if (foreSet_) {
        const QColor c = VbColor(fore_);
        // Text on a box and text on a window are different palette roles; setting the wrong one
        // would show nothing. The button roles are set as well, for widgets that draw with those.
        pal.setColor(box ? QPalette::Text : QPalette::WindowText, c);
        pal.setColor(QPalette::ButtonText, c);
    }
    if (backSet_) {
        const QColor c = VbColor(back_);
        pal.setColor(box ? QPalette::Base : QPalette::Window, c);
        pal.setColor(QPalette::Button, c);
        // A label or a similar widget does not fill its background by itself, so the colour would
        // stay unseen.
        if (!box) widget_->setAutoFillBackground(true);
    }
    widget_->setPalette(pal);
}

void DesignControl::ApplyColumn(int index) {
    auto* view = As<QTreeWidget>();
    const double w = columns_.at(index - 1);
    if (!view || !std::isfinite(w)) return;
    // resizeSection sends sectionResized, and the handler from AddListView would write the rounded
    // width back: 1000 twips at 15 to the pixel become 67 pixels and then 1005. The flag keeps the
    // designed value.
    applyingColumns_ = true;
    view->header()->resizeSection(index - 1, std::max(0, ToPixels(w, TppX())));
    applyingColumns_ = false;
}

void DesignControl::Repaint() {
    if (kind_ == ControlKind::Line) form_->RepaintLines();
}

// ---- ControlGroup -----------------------------------------------------------

ControlGroup::ControlGroup(DesignForm* form, QWidget* surface) : QWidget(surface), form_(form) {
    setAutoFillBackground(true);  // the surface's colour, which it inherits
    hide();                       // until a member is shown
}

void ControlGroup::paintEvent(QPaintEvent* event) {
    if (!form_->LinesHaveTheirLayer()) form_->PaintLines(*this, event->rect());  // else drawn over the controls
}

void ControlGroup::Adopt(DesignControl* member) {
    // Does not lay anything out yet: the widget is still hidden, and the show at the end of
    // Register brings the filter's call to Cover.
    members_.push_back(member);
    member->Widget()->installEventFilter(this);
}

void ControlGroup::Forget(DesignControl* member) {
    // The filter goes before the record, so hiding the widget later no longer reaches this group.
    member->Widget()->removeEventFilter(this);
    std::erase(members_, member);
    Cover();
}

void ControlGroup::Place(DesignControl* member) {
    const QRect before = covered_;
    // When the bounds change, Cover moves every member. When they do not, only this one may have
    // moved, and it is set below.
    Cover();
    if (covered_ == before) member->Widget()->setGeometry(member->pixels_.translated(-covered_.topLeft()));
}

// Fits the group to its shown members. Members at (10,10) and (50,10), each 20 by 20, give a group
// at (10,10) of 60 by 20, with the second member at (40,0) inside it.
void ControlGroup::Cover() {
    QRect covered;
    QRegion area;
    for (const DesignControl* m : members_) {
        if (m->Widget()->isHidden()) continue;
        covered |= m->pixels_;
        area += m->pixels_;
    }
    if (covered != covered_) {
        covered_ = covered;
        setGeometry(covered);
        // Includes hidden members, so they stand in the right place when shown. Their pixels_ are
        // relative to the surface, their geometry to the group.
        for (const DesignControl* m : members_) m->Widget()->setGeometry(m->pixels_.translated(-covered.topLeft()));
    }
    // The gaps are not the container's: other controls and the window's
    // lines show there as they would without it.
    area.translate(-covered.topLeft());
    if (area != mask()) setMask(area);
    // With no shown member the group hides; the first one shown brings it back.
    if (isHidden() != covered.isEmpty()) setVisible(!covered.isEmpty());
}

bool ControlGroup::eventFilter(QObject*, QEvent* event) {
    // These two events follow a member's own show or hide, not that of its window, so closing the
    // window does not shrink the group.
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) Cover();
    return false;
}

// ---- DesignForm -------------------------------------------------------------

DesignForm::DesignForm(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), surface_(new DesignSurface(this)), toolTips_(new PlainToolTips(this)) {
    // The surface fills its own background, in the window's colour: a repaint
    // on it then stops there, not at the window behind it.
    surface_->setAutoFillBackground(true);
    InstallKeyAdapter();
}

// The controls go before their records.
DesignForm::~DesignForm() { delete surface_; }

void DesignForm::SetFormLeft(double v) { left_ = v; ApplyFramePos(); }
void DesignForm::SetFormTop(double v) { top_ = v; ApplyFramePos(); }
void DesignForm::SetFormWidth(double v) { width_ = v; ApplyFrameSize(); }
void DesignForm::SetFormHeight(double v) { height_ = v; ApplyFrameSize(); }

void DesignForm::SetDesignSize(double width, double height) {
    width_ = width;
    height_ = height;
    ApplyFrameSize();
}

// The reverse of ScaleWidth and ScaleHeight: adds the frame and the menu bar that those take off.
void DesignForm::SetDesignClientSize(double width, double height) {
    const QSize extra = FrameExtraPixels();
    const int menu = menuBar_ ? menuBar_->sizeHint().height() : 0;
    SetDesignSize(width + extra.width() * TppX(), height + (extra.height() + menu) * TppY());
}

QSize DesignForm::FrameExtraPixels() const {
    // frameGeometry includes the title bar and borders, geometry does not; the difference is what
    // the frame adds, 0 by 0 while none is known.
    const QRect frame = frameGeometry();
    const QRect inside = geometry();
    return {std::max(0, frame.width() - inside.width()),
            std::max(0, frame.height() - inside.height())};
}

double DesignForm::ScaleWidth() const { return width_ - FrameExtraPixels().width() * TppX(); }

double DesignForm::ScaleHeight() const {
    const int menu = menuBar_ ? menuBar_->sizeHint().height() : 0;
    return height_ - (FrameExtraPixels().height() + menu) * TppY();
}

void DesignForm::ApplyFrameSize() {
    if (!Finite({width_, height_})) return;
    const QSize extra = FrameExtraPixels();
    // The designed size is that of the whole window, frame included, while resize takes the
    // inside.
    const QSize inside(std::max(0, ToPixels(width_, TppX()) - extra.width()),
                       std::max(0, ToPixels(height_, TppY()) - extra.height()));
    // Set before the resize, since resizeEvent compares with it. Qt holds the event of a hidden
    // window back until it is shown, when applying_ is false again; this comparison then keeps
    // rounded pixels from replacing the designed size.
    appliedSize_ = inside;
    appliedExtra_ = extra;
    applying_ = true;
    resize(inside);
    applying_ = false;
    // Called directly as well, because the resize event may come later or, with the size
    // unchanged, not at all.
    LayOutInside();
}

void DesignForm::ApplyFramePos() {
    if (!Finite({left_, top_})) return;
    // moveEvent compares with this, for the same reason as with appliedSize_.
    appliedPos_ = QPoint(ToPixels(left_, TppX()), ToPixels(top_, TppY()));
    applying_ = true;
    move(appliedPos_);  // a window's position is that of its frame
    applying_ = false;
}

void DesignForm::LayOutInside() {
    const int menu = menuBar_ ? menuBar_->sizeHint().height() : 0;
    if (menuBar_) menuBar_->setGeometry(0, 0, width(), menu);
    // The surface starts below the menu bar, so control positions do not depend on whether there
    // is one.
    surface_->setGeometry(0, menu, width(), std::max(0, height() - menu));
    if (lineLayer_) lineLayer_->setGeometry(surface_->rect());
}

void DesignForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOutInside();
    // A size the user or the window system gave is the window's size now.
    if (!applying_ && size() != appliedSize_) {
        const QSize extra = FrameExtraPixels();
        // 400 pixels inside and 8 of frame at 15 twips to the pixel become 408 * 15 = 6120 twips.
        width_ = (width() + extra.width()) * TppX();
        height_ = (height() + extra.height()) * TppY();
        appliedSize_ = size();
    }
    FollowFrameMetrics();
}

// The window system reports its frame once the window is shown: the frame
// keeps the size the window was given, and the inside shrinks to fit it.
void DesignForm::FollowFrameMetrics() {
    // ApplyFrameSize records the frame it reckoned with, so this comes to rest once the frame
    // stops changing.
    if (isWindow() && !applying_ && FrameExtraPixels() != appliedExtra_) ApplyFrameSize();
}

void DesignForm::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // A form used as a child has no frame position of its own to follow.
    if (!applying_ && isWindow() && pos() != appliedPos_) {
        left_ = pos().x() * TppX();
        top_ = pos().y() * TppY();
        appliedPos_ = pos();
    }
    FollowFrameMetrics();
}

void DesignForm::SetFormFontName(const QString& name) {
    font_.name = name;
    ApplyMenuFont();
}

void DesignForm::SetFormFontSize(double points) {
    font_.size = points;
    ApplyMenuFont();
}

void DesignForm::SetFormFontBold(bool bold) {
    font_.bold = bold;
    ApplyMenuFont();
}

void DesignForm::ApplyMenuFont() {
    if (!menuBar_ || !std::isfinite(font_.size)) return;
    const QFont f = StandInFont(font_, TppY());
    menuBar_->setFont(f);
    // A menu is a window of its own: it takes no font from the bar.
    for (QMenu* menu : menuBar_->findChildren<QMenu*>()) menu->setFont(f);
    // The bar's height follows its font, so the surface below it may have to move.
    LayOutInside();
}

void DesignForm::showEvent(QShowEvent* event) {
    ApplyMenuFont();  // menus added since the font was last set
    QWidget::showEvent(event);
}

void DesignForm::SetBackColor(int32_t bgr) {
    back_ = bgr;
    QPalette pal = surface_->palette();
    pal.setColor(QPalette::Window, VbColor(bgr));
    surface_->setPalette(pal);
    surface_->setAutoFillBackground(true);
}

QMenuBar* DesignForm::MenuBar() {
    // Created on first use: a window that never asks for a menu bar gives it no height.
    if (!menuBar_) {
        menuBar_ = new QMenuBar(this);
        menuBar_->show();
        ApplyMenuFont();
    }
    return menuBar_;
}

QWidget* DesignForm::ParentFor(QGroupBox* frame) const {
    return frame ? static_cast<QWidget*>(frame) : surface_;
}

// The common path of the Add methods: makes the record, hangs the widget in its frame, group or
// surface, then applies position and font. The new record is the last in controls_, and callers
// rely on that when they use controls_.back(). Records are held by unique_ptr, so references to
// them stay valid as the list grows.
DesignControl& DesignForm::Register(ControlKind kind, const QString& name, QWidget* widget,
                                    TwipRect r, std::optional<DesignFont> font,
                                    QGroupBox* frame, ControlGroup* group) {
    auto control = std::unique_ptr<DesignControl>(new DesignControl(this, kind, name));
    DesignControl& c = *control;
    controls_.push_back(std::move(control));
    c.widget_ = widget;
    c.object_ = widget;
    // Found by object name, so the frame must have been added before the controls inside it.
    if (frame) c.frame_ = Find(frame->objectName());
    if (widget) {
        widget->setObjectName(name);
        // A frame takes precedence: with both given, the control goes into the frame and the group
        // is not used.
        if (group && !frame) {
            widget->setParent(group);
            c.group_ = group;
            group->Adopt(&c);
        } else {
            widget->setParent(ParentFor(frame));
        }
        widget->installEventFilter(toolTips_);
        c.left_ = r.left;
        c.top_ = r.top;
        c.width_ = r.width;
        c.height_ = r.height;
        c.ApplyGeometry();
        // Setting a parent hides a widget, so it is shown only after that.
        widget->show();
    }
    if (font) {
        c.hasFont_ = true;
        c.font_ = *font;
        c.ApplyFont();
    }
    return c;
}

// Creates the widget and registers it. Colours go straight into the record and are applied once
// together, where the setters would build a palette for each.
template <class W>
W* DesignForm::AddWidget(ControlKind kind, const QString& name, TwipRect r, const DesignProps& p) {
    auto* w = new W(ParentFor(p.frame));
    DesignControl& c = Register(kind, name, w, r, p.font, p.frame, p.group);
    if (p.foreColor) {
        c.fore_ = *p.foreColor;
        c.foreSet_ = true;
    }
    if (p.backColor) {
        c.back_ = *p.backColor;
        c.backSet_ = true;
    }
    c.ApplyColors();
    return w;
}

// Records the caption that the font has to hold and fits the font again. wraps says whether the
// caption may take several lines.
void DesignForm::Captioned(DesignControl& c, const QString& caption, bool wraps) {
    c.caption_ = caption;
    c.wraps_ = wraps;
    c.ApplyFont();
}

QLabel* DesignForm::AddLabel(const QString& name, TwipRect r, const DesignProps& p) {
    QLabel* w = p.linesOver ? AddWidget<LinesOverLabel>(ControlKind::Label, name, r, p)
                            : AddWidget<QLabel>(ControlKind::Label, name, r, p);
    // A caption with angle brackets is shown as written, not read as markup.
    w->setTextFormat(Qt::PlainText);
    // A label designed for two lines or more wraps its words; a one-line
    // label keeps its caption on one line, cut at its edge.
    w->setWordWrap(DesignedLines(r.height, p.font) > 1);
    // Comes after the wrapping is decided, because the fitting needs to know it.
    Captioned(*controls_.back(), p.caption, w->wordWrap());
    w->setAlignment(p.alignment | Qt::AlignTop);
    w->setText(p.caption);
    return w;
}

QLabel* DesignForm::AddRuntimeLabel(const QString& name, TwipRect r, const DesignProps& p) {
    DesignProps look = p;
    look.caption.clear();  // no designed caption for the font to keep whole
    QLabel* w = AddLabel(name, r, look);
    controls_.back()->runTime_ = true;
    w->setText(p.caption);
    return w;
}

VbTextBox* DesignForm::AddTextBox(const QString& name, TwipRect r, const DesignProps& p) {
    auto* w = AddWidget<VbTextBox>(ControlKind::TextBox, name, r, p);
    w->setAlignment(p.alignment | Qt::AlignVCenter);
    w->SetText(p.caption);
    return w;
}

QPushButton* DesignForm::AddButton(const QString& name, TwipRect r, const DesignProps& p) {
    QPushButton* w = AddWidget<CommandButton>(ControlKind::CommandButton, name, r, p);
    w->setAutoDefault(true);  // Enter presses the focused button, as Space does
    w->setText(p.caption);
    // The text is set before this call, because CaptionRoom passes the button's text to the style.
    Captioned(*controls_.back(), p.caption, true);
    return w;
}

QCheckBox* DesignForm::AddCheckBox(const QString& name, TwipRect r, const DesignProps& p) {
    auto* w = AddWidget<QCheckBox>(ControlKind::CheckBox, name, r, p);
    w->setText(p.caption);
    // These captions stay on one line, so the font is fitted to a single line.
    Captioned(*controls_.back(), p.caption, false);
    return w;
}

QRadioButton* DesignForm::AddOptionButton(const QString& name, TwipRect r, const DesignProps& p) {
    auto* w = AddWidget<QRadioButton>(ControlKind::OptionButton, name, r, p);
    w->setText(p.caption);
    Captioned(*controls_.back(), p.caption, false);
    return w;
}

QGroupBox* DesignForm::AddFrame(const QString& name, TwipRect r, const DesignProps& p) {
    auto* w = AddWidget<QGroupBox>(ControlKind::Frame, name, r, p);
    // The title is not passed to Captioned, so a frame's font is not made smaller to fit.
    w->setTitle(p.caption);
    return w;
}

QListWidget* DesignForm::AddListBox(const QString& name, TwipRect r, const DesignProps& p) {
    return AddWidget<QListWidget>(ControlKind::ListBox, name, r, p);
}

QComboBox* DesignForm::AddComboBox(const QString& name, TwipRect r, const DesignProps& p) {
    return AddWidget<QComboBox>(ControlKind::ComboBox, name, r, p);
}

QTreeWidget* DesignForm::AddListView(const QString& name, TwipRect r, const DesignProps& p) {
    auto* w = AddWidget<QTreeWidget>(ControlKind::ListView, name, r, p);
    w->setItemDelegate(new ListCellPictures(w));
    // With this and the next settings the tree widget behaves as a flat table of rows.
    w->setRootIsDecorated(false);
    w->setItemsExpandable(false);
    w->setUniformRowHeights(true);
    w->setAllColumnsShowFocus(true);
    w->setSelectionMode(QAbstractItemView::SingleSelection);
    // A new tree widget starts with one column; AddColumn counts up from none.
    w->setColumnCount(0);
    w->header()->setStretchLastSection(false);
    w->header()->setSectionsMovable(false);
    DesignControl* c = controls_.back().get();
    // A column the user drags to a new width keeps that width.
    connect(w->header(), &QHeaderView::sectionResized, w, [c](int logical, int, int px) {
        // Skips the resizing that ApplyColumn does itself. The captured record pointer holds until
        // RemoveControl, which cuts this connection before the record goes.
        if (!c->applyingColumns_ && logical < c->ColumnCount())
            c->columns_[logical] = px * TppX();
    });
    return w;
}

QLabel* DesignForm::AddImage(const QString& name, TwipRect r, QGroupBox* frame) {
    auto* w = new QLabel(ParentFor(frame));
    Register(ControlKind::Image, name, w, r, std::nullopt, frame);
    return w;
}

DesignControl& DesignForm::AddLine(const QString& name, double x1, double y1, double x2,
                                   double y2, int32_t color, int width) {
    // With no widget Register only makes the record. The ends are written to the fields directly,
    // so one repaint at the end is enough.
    DesignControl& c = Register(ControlKind::Line, name, nullptr, {}, std::nullopt, nullptr);
    c.x1_ = x1;
    c.y1_ = y1;
    c.x2_ = x2;
    c.y2_ = y2;
    c.borderColor_ = color;
    c.borderWidth_ = width;
    RepaintLines();
    return c;
}

DesignControl& DesignForm::AddNonVisual(const QString& name, QObject* object) {
    DesignControl& c = Register(ControlKind::NonVisual, name, nullptr, {}, std::nullopt, nullptr);
    // Only the pointer is kept: the object gets no parent here, and RemoveControl drops the record
    // without deleting it.
    c.object_ = object;
    if (object) object->setObjectName(name);
    return c;
}

DesignControl& DesignForm::AddOther(const QString& name, QWidget* widget, TwipRect r,
                                    std::optional<DesignFont> font, QGroupBox* frame) {
    return Register(ControlKind::Other, name, widget, r, font, frame);
}

ControlGroup* DesignForm::AddGroup(const QString& name) {
    // Owned by the surface. A group has no record in controls_, so Find does not know it.
    auto* group = new ControlGroup(this, surface_);
    group->setObjectName(name);
    return group;
}

void DesignForm::RemoveControl(const QString& name) {
    for (auto it = controls_.begin(); it != controls_.end(); ++it) {
        if ((*it)->Name() != name) continue;
        // Must come before the record is erased, or the group would keep a pointer to freed
        // memory.
        if (ControlGroup* group = (*it)->group_) group->Forget(it->get());
        if (QWidget* w = (*it)->Widget()) {
            // The widget outlives its record until deleteLater takes effect, and the header's
            // handler holds a pointer to that record.
            if (auto* view = qobject_cast<QTreeWidget*>(w))
                QObject::disconnect(view->header(), nullptr, view, nullptr);
            // The name is free at once for a new control while the old widget still waits for
            // deletion.
            w->setObjectName(QString());
            w->hide();
            // Not deleted on the spot, because the call may come from one of this widget's own
            // signals.
            w->deleteLater();
        }
        // Read before the erase, which destroys the record.
        const bool line = (*it)->IsLine();
        controls_.erase(it);
        if (line) RepaintLines();
        return;
    }
}

QString DesignForm::ItemName(const QString& base, int index) {
    return base + QLatin1Char('_') + QString::number(index);
}

DesignControl* DesignForm::Find(const QString& name) const {
    // Goes through the records in the order they were added; the first exact match wins.
    for (const auto& c : controls_)
        if (c->Name() == name) return c.get();
    return nullptr;
}

DesignControl& DesignForm::Control(const QString& name) const {
    DesignControl* c = Find(name);
    // qFatal ends the program, so the caller gets a valid reference or nothing. Find is the one to
    // use for a name that may be absent.
    if (!c) qFatal("No control named %s on %s", qPrintable(name), qPrintable(objectName()));
    return *c;
}

void DesignForm::Form_KeyDown(int&, int&) {}
void DesignForm::Form_KeyPress(int&) {}
// Left empty, the two unload hooks keep cancel at 0 and let the window go.
void DesignForm::Form_QueryUnload(int&, int) {}
void DesignForm::Form_Unload(int&) {}

void DesignForm::Load() {
    if (loaded_) return;
    // Set before the handler runs, so a Load called from inside Form_Load returns at once.
    loaded_ = true;
    Form_Load();
}

// Asks both handlers in turn, and either can keep the window by setting cancel to something other
// than 0. True means the window is unloaded, now or from an earlier call.
bool DesignForm::Unload(int unloadMode) {
    if (unloaded_) return true;
    int cancel = 0;
    Form_QueryUnload(cancel, unloadMode);
    if (cancel != 0) return false;
    Form_Unload(cancel);
    if (cancel != 0) return false;
    // Set before hide, so that a close or a second Unload that follows from it does not run the
    // handlers again.
    unloaded_ = true;
    // Hiding also ends a running ShowModal, by way of hideEvent.
    hide();
    if (runningHandlers_ > 0)
        destroyPending_ = true;  // the last HandlerScope destroys it
    else
        deleteLater();
    return true;
}

namespace {

std::vector<LazyFormSlot*>& Slots() {
    // Built on first use, so slots that are static objects can register whatever the order of
    // initialisation. It is finished before the first slot is, and so is destroyed after it.
    static std::vector<LazyFormSlot*> registered;
    return registered;
}

}  // namespace

LazyFormSlot::LazyFormSlot() { Slots().push_back(this); }

LazyFormSlot::~LazyFormSlot() { std::erase(Slots(), this); }

void DestroyAllForms() {
    // Copied: a window going may touch another slot and so register it.
    const std::vector<LazyFormSlot*> registered = Slots();
    // A slot with no window holds null, and deleting null does nothing.
    for (LazyFormSlot* slot : registered) delete slot->form_.data();
}

void DesignForm::closeEvent(QCloseEvent* event) {
    // A window already unloaded closes without asking again. When a handler cancels, the ignored
    // event keeps the window open.
    if (unloaded_ || Unload(0))
        event->accept();
    else
        event->ignore();
}

void DesignForm::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (modalLoop_) modalLoop_->quit();
}

void DesignForm::ShowModal() {
    const ReturnsActivation back;
    // The window may be deleted while the loop runs; the pointer then turns null and no member is
    // touched afterwards.
    QPointer<DesignForm> self(this);
    // Set before show, because a change of modality has no effect on a visible window.
    setWindowModality(Qt::ApplicationModal);
    show();
    // If the window was hidden again during show, hideEvent found no loop to end, and one started
    // now would have nothing to stop it.
    if (isVisible()) {
        QEventLoop loop;
        modalLoop_ = &loop;
        loop.exec(QEventLoop::DialogExec);
        // The loop lives on this stack frame, so the pointer must not outlast it.
        if (self) modalLoop_ = nullptr;
    }
    if (self) setWindowModality(Qt::NonModal);
}

void DesignForm::StackLinesUnder(const DesignControl& control) {
    // stackUnder works only between siblings, so a control in a frame or a group is passed over.
    if (!control.Widget() || control.Widget()->parentWidget() != surface_) return;
    if (!lineLayer_) lineLayer_ = new LineLayer(this, surface_);
    lineLayer_->stackUnder(control.Widget());
    // Clears away the lines that the surface painted itself before the layer existed.
    surface_->update();
}

void DesignForm::RepaintLines() {
    if (lineLayer_) lineLayer_->update();
    else surface_->update();
}

// Draws the lines that cross the area, in the order they were added. To be called from the paint
// event of the widget it draws on, as Qt allows no painter on a widget at other times.
void DesignForm::PaintLines(QWidget& on, const QRect& area) const {
    const double tx = TppX(), ty = TppY();
    // Lines are placed relative to the surface, the painter to the widget. On a label at (100,50)
    // a point at (120,60) is drawn at (20,10).
    const QPoint corner = on.mapTo(surface_, QPoint(0, 0));
    std::optional<QPainter> painter;  // begun only for a line that crosses the area
    for (const auto& c : controls_) {
        if (!c->IsLine() || !c->lineVisible_ || !Finite({c->x1_, c->y1_, c->x2_, c->y2_})) continue;
        const QPoint from = QPoint(ToPixels(c->x1_, tx), ToPixels(c->y1_, ty)) - corner;
        const QPoint to = QPoint(ToPixels(c->x2_, tx), ToPixels(c->y2_, ty)) - corner;
        const int width = std::max(1, c->borderWidth_);
        // Normalized because a line may run leftwards or upwards, and widened on each side because
        // a thick line reaches beyond the box of its ends.
        if (!QRect(from, to).normalized().adjusted(-width, -width, width, width).intersects(area)) continue;
        if (!painter) painter.emplace(&on);
        painter->setPen(QPen(VbColor(c->borderColor_), width));
        painter->drawLine(from, to);
    }
}
