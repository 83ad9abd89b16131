// Every designed caption, and a value of the designed length in every box,
// shows whole in its control: each window the program has is loaded through
// its accessor on four screens (the main window also at 80 % form size), and
// every registered label, button, option, check box, frame and text box is
// measured with the font it is drawn with against its inside, and against the
// controls standing over it. A window added to the list below is measured the
// same way; a text box nobody listed a value for fails until one is listed.
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOption>
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "bandmaps/privilege_chart_window.h"
#include "bandmaps/spectrum_map_window.h"
#include "log/form1_test_support.h"
#include "log/help_page_window.h"
#include "log/colour_window.h"
#include "log/edit_contact_window.h"
#include "log/own_station_window.h"
#include "reports/summary_sheet_window.h"
#include "reports/rate_graph_window.h"
#include "spotting/dx_spotting_window.h"
#include "transmit/voice_navigation_window.h"
#include "transmit/code_practice_window.h"
#include "transmit/cw_keyer_window.h"
#include "transmit/cw_message_list_window.h"
#include "transmit/voice_keyer_window.h"
#include "transmit/winkey_window.h"
#include "support/wave_bytes.h"

namespace {

using Values = std::map<QString, QStringList>;  // control name: texts it must show whole

// The longest values each box (and each label the program fills) is designed
// for. Calls: twelve characters, the call box's limit, in the usual make of
// prefix, call and suffix. Countries: the entry box's 20 characters (the
// edit window's narrower box 17); the table's longest names (28) are longer
// than any of the boxes was made for.
const std::map<QString, Values>& DesignedValues() {
    static const QString call = QStringLiteral("PJ4/KB1ABC/P");
    static const QString country = QStringLiteral("Fed. Rep. of Germany");
    static const QString wave = QStringLiteral("/home/op/waves/cq.wav");
    // A CW message: a call sent twice with the contest word around it.
    static const QString message = QStringLiteral("CQ CQ TEST DE PJ4/KB1ABC/P PJ4/KB1ABC/P TEST");
    static const std::map<QString, Values> values = {
        {"Form1",
         {{"txtCall", {call}}, {"txtRSTR", {"599"}}, {"txtSec", {"NWT", "40"}}, {"txtRSTS", {"599"}},
          {"txtCntry", {country}}, {"txtPostConTime", {"23:59"}}, {"txtPostConDate", {"2013/01/26"}},
          {"lblTotCon", {"11000"}}, {"lblTotSec", {"110000"}}, {"lblsectogo", {"1063"}},
          {"lblTotScore", {"9876543"}}, {"lblAQSO20", {"999"}}, {"lblAQSO60", {"999"}},
          {"lblttrack", {"48:00:00"}}, {"lblCurTime", {"12:59:59"}}, {"Label16", {"AM", "PM"}},
          {"lblutctime", {"23:59:59"}}, {"Label2", {call}}, {"Label4", {"NWT"}}, {"Label22", {"359 "}},
          {"Label23", {"12,436 "}}, {"Label19", {"NA"}}}},
        {"frmEditCon",
         {{"txtEditCall", {call}}, {"txtEditCk", {"599"}}, {"txtEditSec", {"NWT"}}, {"txtEditNum", {"599"}},
          {"txtEditPre", {"Republic of Korea"}}, {"txtEditDate", {"2013/01/26"}}, {"txtEditTime", {"23:59:59"}},
          {"Text1", {"10"}}}},
        {"frmStationID",
         {{"Text1", {call}}, {"Text5", {"NWT"}}, {"Text6", {"-12.75"}}, {"Text2", {country}},
          {"Text3", {"-122.4194"}}, {"Text4", {"-33.86882"}}, {"Text7", {"NA"}}}},
        {"Form2",
         {{"Text2", {"K1ABC, W1XYZ, N1QRP, KB1ABC, WA1ZZZ, W1AW"}}, {"Text1", {"WCF"}},
          {"Text10", {"Yankee Clipper Contest Club"}}, {"Text5", {"Alexander Johnson"}},
          {"Text6", {"1234 Meadowbrook Lane"}}, {"Text7", {"Springfield, MA 01101"}},
          {"Text8", {"w1abc@gmail.com"}}, {"Text11", {"Great conditions on Saturday night!"}}}},
        {"GraphQSO", {{"lblY_16", {"480.0"}}, {"lblTime_0", {"23:59"}}, {"lblDate_0", {"12/31"}}}},
        {"CWFrm",
         {{"Text1", {message}}, {"Text2", {message}}, {"Text3", {message}}, {"Text4", {message}},
          {"Text5", {message}}, {"Text6", {message}}, {"Text7", {message}}, {"Text8", {message}},
          {"Text9", {message}}, {"Text12", {message}}, {"Text13", {message}}, {"Text10", {"12"}},
          {"Text11", {"40"}}, {"Text14", {"&H3BC"}}, {"txtSpace", {"-8"}}, {"txtCWLoop", {"59.5"}},
          {"txtLoop", {"12345678"}}}},
        {"frmCWStrings", {{"lblCWString_0", {"CQ TEST DE PJ4/KB1ABC/P TEST"}}}},
        {"frmCodePractice", {{"Text3", {"1000"}}, {"Text4", {"100"}}, {"Text5", {"W"}}, {"Label8", {"40"}}}},
        {"PacketSpotfrm",
         {{"txtHex", {"1B"}}, {"txtTelnetHost", {"dxc.k1xx.example"}}, {"txtTelnetPort", {"65535"}},
          {"txtSent", {"DX 1823.5 PJ4/KB1ABC/P up 2 listening for W6"}}}},
        {"frmWinKey",
         {{"txtWKComPort", {"255"}}, {"txtWKWPM", {"99"}}, {"txtWeight", {"99"}}, {"txtLeadIn", {"255"}},
          {"txtTail", {"255"}}, {"txtRatio", {"67"}},
          {"lblOpenStatus", {"No Echo Response", "No Open Response", "Get Com ST Failed", "Set Com ST Failed"}},
          {"lblVersion", {"Version # 31"}}}},
        {"PhoneFrm",
         {{"Text1", {wave}}, {"Text2", {wave}}, {"Text3", {wave}}, {"Text4", {wave}}, {"Text5", {wave}},
          {"Text6", {wave}}, {"Text7", {wave}}, {"Text8", {wave}}, {"Text9", {wave}}, {"Text10", {"30"}},
          {"Text11", {"&H3BC"}}, {"txtPHLoop", {"30"}}}},
    };
    return values;
}

// Every window but the main one, through its accessor.
const std::vector<std::function<DesignForm&()>>& OtherWindows() {
    static const std::vector<std::function<DesignForm&()>> windows = {
        []() -> DesignForm& { return frmEditCon(); }, []() -> DesignForm& { return frmStationID(); },
        []() -> DesignForm& { return Form5(); },      []() -> DesignForm& { return Form6(); },
        []() -> DesignForm& { return Form2(); },      []() -> DesignForm& { return GraphQSO(); },
        []() -> DesignForm& { return CWFrm(); },          []() -> DesignForm& { return PhoneFrm(); },
        []() -> DesignForm& { SilencePrompts(State().Folders.StartDir); return BlindFrm(); },       []() -> DesignForm& { return frmCWStrings(); },
        []() -> DesignForm& { return frmWinKey(); },      []() -> DesignForm& { return PacketSpotfrm(); },
        []() -> DesignForm& { return SpectrumMap(); },    []() -> DesignForm& { return frmBandPlan(); },
        []() -> DesignForm& { return frmCodePractice(); },
    };
    return windows;
}

// How a text lies in its control: the room it needs and the room it has, in
// pixels, and where its ink stands (control coordinates).
struct Fit {
    int needWidth, width, needHeight, height;
    QRect ink;
    bool Whole() const { return needWidth <= width && needHeight <= height; }
};

// Ink below the baseline: 0 for "Canada", the tail of the "g" in "Doug".
int InkBelow(const QFontMetrics& fm, const QString& text) {
    return std::max(0, fm.tightBoundingRect(text).bottom() + 1);
}

int WidestWord(const QFontMetrics& fm, const QString& text) {
    int widest = 0;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        widest = std::max(widest, fm.size(Qt::TextShowMnemonic, word).width());
    return widest;
}

// The text laid out in `inside` as the control draws it: one line, or wrapped
// at its words. Its ink must lie inside: every line as wide as its room, the
// last line's ink above the bottom edge.
Fit Lay(const QFontMetrics& fm, const QString& text, const QRect& inside, int alignment, bool wrap) {
    const int flags = alignment | Qt::TextShowMnemonic | (wrap ? Qt::TextWordWrap : 0);
    const QRect laid = fm.boundingRect(inside, flags, text);
    const int lineWidth = wrap ? WidestWord(fm, text) : fm.size(Qt::TextShowMnemonic, text).width();
    const QRect tight = fm.tightBoundingRect(text);
    const int inkTop = laid.top() + fm.ascent() + tight.top();
    const int inkBottom = laid.bottom() + 1 - fm.descent() + InkBelow(fm, text);
    const QRect ink(QPoint(laid.left(), inkTop), QPoint(laid.right(), inkBottom - 1));
    return {lineWidth, inside.width(), inkBottom - std::min(inside.top(), inkTop), inside.height(), ink};
}

Fit LabelFit(const QLabel& label, const QString& text) {
    const int m = label.margin();
    const QRect inside = label.contentsRect().marginsRemoved({m, m, m, m});
    return Lay(QFontMetrics(label.font()), text, inside, label.alignment(), label.wordWrap());
}

Fit BoxFit(const QLineEdit& box, const QString& value) {
    QStyleOptionFrame opt;
    opt.initFrom(&box);
    opt.lineWidth =
        box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, &box) : 0;
    const QRect contents = box.style()->subElementRect(QStyle::SE_LineEditContents, &opt, &box)
                               .marginsRemoved(box.textMargins());
    constexpr int kMargin = 2;  // the line edit's own, either side of the text
    const QRect inside = contents.adjusted(kMargin, 0, -kMargin, 0);
    Fit f = Lay(QFontMetrics(box.font()), value, inside, Qt::AlignLeft | Qt::AlignVCenter, false);
    f.needWidth += 1;  // the caret after the last character
    return f;
}

// Buttons wrap a caption one line cannot hold when their height holds it.
Fit ButtonFit(const QPushButton& button) {
    QStyleOptionButton opt;
    opt.initFrom(&button);
    opt.text = button.text();
    const QRect inside = button.style()->subElementRect(QStyle::SE_PushButtonContents, &opt, &button);
    const QFontMetrics fm(button.font());
    const Fit line = Lay(fm, button.text(), inside, Qt::AlignCenter, false);
    return line.Whole() ? line : Lay(fm, button.text(), inside, Qt::AlignCenter, true);
}

Fit OptionFit(const QAbstractButton& option, QStyle::SubElement contents) {
    QStyleOptionButton opt;
    opt.initFrom(&option);
    opt.text = option.text();
    const QRect inside = option.style()->subElementRect(contents, &opt, &option);
    return Lay(QFontMetrics(option.font()), option.text(), inside, Qt::AlignLeft | Qt::AlignVCenter,
               false);
}

Fit FrameFit(const QGroupBox& frame) {
    QStyleOptionGroupBox opt;
    opt.initFrom(&frame);
    opt.text = frame.title();
    opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect label =
        frame.style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, &frame);
    const Fit f =
        Lay(QFontMetrics(frame.font()), frame.title(), label, Qt::AlignLeft | Qt::AlignTop, false);
    return {label.left() + f.needWidth, frame.width(), label.top() + f.needHeight, frame.height(),
            f.ink};
}

// A visible control standing over the text's ink: a later sibling, or for a
// frame's title one of the frame's own controls; for a control in a container
// (a widget with a mask) also a later sibling of the container.
const QWidget* Cover(const QWidget& control, QRect ink) {
    ink &= control.rect();  // what lies beyond the edge is not drawn
    const QRect inParent = ink.translated(control.pos());
    // A widget with a mask stands only where its mask is.
    const auto covers = [](const QObject* o, const QRect& r) {
        auto* w = qobject_cast<const QWidget*>(o);
        if (!w || w->isHidden()) return static_cast<const QWidget*>(nullptr);
        const QRegion stands = w->mask().isEmpty() ? QRegion(w->geometry()) : w->mask().translated(w->pos());
        return stands.intersects(r) ? w : nullptr;
    };
    const auto laterSiblings = [&covers](const QWidget& w, const QRect& r) -> const QWidget* {
        const QObjectList& siblings = w.parentWidget()->children();
        for (qsizetype i = siblings.indexOf(&w) + 1; i < siblings.size(); ++i)
            if (const QWidget* over = covers(siblings[i], r)) return over;
        return nullptr;
    };
    const QWidget& parent = *control.parentWidget();
    if (!parent.mask().isEmpty() && parent.parentWidget())
        if (const QWidget* w = laterSiblings(parent, inParent.translated(parent.pos()))) return w;
    if (const QWidget* w = laterSiblings(control, inParent)) return w;
    for (const QObject* child : control.children())
        if (const QWidget* w = covers(child, ink)) return w;
    return nullptr;
}

// The texts a control must show, each with how it lies; none for a control
// without text of its own.
std::vector<std::pair<QString, Fit>> TextsOf(const DesignControl& c, const QStringList& values) {
    std::vector<std::pair<QString, Fit>> texts;
    const QWidget* w = c.Widget();
    if (!w || !c.HasFont() || c.Kind() == ControlKind::Image) return texts;
    if (auto* label = c.As<QLabel>()) {
        QStringList all = values;
        if (!label->text().isEmpty()) all.prepend(label->text());
        for (const QString& t : all) texts.emplace_back(t, LabelFit(*label, t));
    } else if (auto* box = c.As<QLineEdit>()) {
        QStringList all = values;
        if (!box->text().isEmpty()) all.prepend(box->text());
        for (const QString& t : all) texts.emplace_back(t, BoxFit(*box, t));
    } else if (auto* b = c.As<QPushButton>()) {
        texts.emplace_back(b->text(), ButtonFit(*b));
    } else if (auto* o = c.As<QRadioButton>()) {
        texts.emplace_back(o->text(), OptionFit(*o, QStyle::SE_RadioButtonContents));
    } else if (auto* k = c.As<QCheckBox>()) {
        texts.emplace_back(k->text(), OptionFit(*k, QStyle::SE_CheckBoxContents));
    } else if (auto* g = c.As<QGroupBox>()) {
        texts.emplace_back(g->title(), FrameFit(*g));
    }
    return texts;
}

void ExpectTextsWhole(const DesignForm& form, const QString& where) {
    const auto found = DesignedValues().find(form.objectName());
    const Values values = found == DesignedValues().end() ? Values() : found->second;
    for (const auto& owned : form.Controls()) {
        const DesignControl& c = *owned;
        if (c.RunTime()) continue;  // a chart's labels show data, drawn as it falls
        const auto listed = values.find(c.Name());
        const QStringList extra = listed == values.end() ? QStringList() : listed->second;
        const QString name = where + " " + form.objectName() + "." + c.Name();
        if (auto* box = c.As<QLineEdit>(); box && extra.isEmpty())
            ADD_FAILURE() << name.toStdString() << ": list a value of the designed length for this box";
        for (const auto& [text, fit] : TextsOf(c, extra)) {
            const std::string shown = (name + " \"" + text + "\"").toStdString();
            EXPECT_TRUE(fit.Whole()) << shown << " in " << c.Widget()->font().pixelSize() << " px needs "
                                     << fit.needWidth << " x " << fit.needHeight << ", has " << fit.width
                                     << " x " << fit.height;
            if (const QWidget* over = Cover(*c.Widget(), fit.ink))
                ADD_FAILURE() << shown << " lies under " << over->objectName().toStdString();
        }
    }
    // The menu bar and its menus are drawn with the window's font, and every
    // title stands on the bar.
    if (auto* bar = form.findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly)) {
        const int pixels = StandInFont(form.FormFont(), Screen().TwipsPerPixelY()).pixelSize();
        EXPECT_EQ(bar->font().pixelSize(), pixels) << where.toStdString();
        for (QMenu* menu : bar->findChildren<QMenu*>()) EXPECT_EQ(menu->font().pixelSize(), pixels);
        for (QAction* a : bar->actions())
            EXPECT_TRUE(bar->rect().contains(bar->actionGeometry(a))) << a->text().toStdString();
    }
}

struct ScreenCase {
    int width, height;  // pixels at 15 twips
    uint8_t formSize;   // the main window's percentage of the screen
};

void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.width << " x " << c.height << " at " << int(c.formSize) << " %";
}

class DesignedTextsFit : public Form1Fixture, public ::testing::WithParamInterface<ScreenCase> {
protected:
    void TearDown() override { delete Form1IfLoaded(); }  // the next screen lays it out afresh
};

TEST_P(DesignedTextsFit, EveryCaptionAndDesignedValueShowsWholeInItsControl) {
    const ScreenCase sc = GetParam();
    ScopedFixedScreen screen(sc.width * 15.0, sc.height * 15.0, sc.width * 15.0, (sc.height - 40) * 15.0);
    fontScale_ = sc.formSize;
    const QString where = QStringLiteral("%1x%2 at %3 %:").arg(sc.width).arg(sc.height).arg(sc.formSize);
    class Form1& main = LoadWindow();
    ExpectTextsWhole(main, where);
    if (sc.formSize != 100) return;
    for (const auto& window : OtherWindows()) {
        DesignForm& form = window();
        ExpectTextsWhole(form, where);
        form.Unload();
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, DesignedTextsFit,
                         ::testing::Values(ScreenCase{640, 480, 100}, ScreenCase{960, 720, 100},
                                           ScreenCase{1280, 1024, 100}, ScreenCase{1920, 1080, 100},
                                           ScreenCase{640, 480, 80}, ScreenCase{960, 720, 80},
                                           ScreenCase{1280, 1024, 80}, ScreenCase{1920, 1080, 80}),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) {
                             const ScreenCase& c = info.param;
                             return std::to_string(c.width) + "x" + std::to_string(c.height) + "_at_" +
                                    std::to_string(c.formSize);
                         });

}  // namespace
