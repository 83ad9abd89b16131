/*
 * Paints the panel of a line edit from a cached picture: the first paint of a given look renders
 * the base style into a transparent pixmap, and later paints copy it. Every other element goes
 * straight to the base style. Callers share one style object, which belongs to the application.
 */
#include "platform/widgets/text_box_style.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>

namespace {

class PanelPictureStyle final : public QProxyStyle {
public:
    explicit PanelPictureStyle(const QString& base) : QProxyStyle(base) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        const auto* panel = qstyleoption_cast<const QStyleOptionFrame*>(option);
        // An empty rectangle would make a null pixmap that cannot be painted on, so it takes the
        // plain route too.
        if (element != PE_PanelLineEdit || !panel || option->rect.isEmpty()) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        const qreal ratio = painter->device()->devicePixelRatioF();
        // Everything the drawing depends on: size, state, palette, frame, direction.
        const QString key = QStringLiteral("kelvra-text-box-%1x%2-%3-%4-%5-%6-%7-%8")
                                .arg(option->rect.width())
                                .arg(option->rect.height())
                                .arg(static_cast<int>(option->state))
                                .arg(option->palette.cacheKey())
                                .arg(panel->lineWidth)
                                .arg(panel->midLineWidth)
                                .arg(static_cast<int>(option->direction))
                                .arg(ratio);
        QPixmap picture;
        if (!QPixmapCache::find(key, &picture)) {
            // At ratio 1.5 a 100 x 20 box gets 150 x 30 pixels, which still paint as 100 x 20.
            picture = QPixmap(option->rect.size() * ratio);
            picture.setDevicePixelRatio(ratio);
            picture.fill(Qt::transparent);
            QPainter on(&picture);
            // The key leaves the position out, so the picture is drawn at (0, 0) and boxes of the
            // same look can share it.
            QStyleOptionFrame atOrigin = *panel;
            atOrigin.rect.moveTopLeft(QPoint(0, 0));
            QProxyStyle::drawPrimitive(element, &atOrigin, &on, widget);
            on.end();
            QPixmapCache::insert(key, picture);
        }
        painter->drawPixmap(option->rect.topLeft(), picture);
    }
};

}  // namespace

QStyle* TextBoxStyle() {
    // Becomes null when the application object deletes the style, so no dangling pointer is handed
    // out.
    static QPointer<QStyle> style;
    if (!style) {
        // Going by name gives the proxy a base style of its own; passed the application's style
        // object, it would take ownership of it.
        style = new PanelPictureStyle(QApplication::style()->name());
        style->setParent(qApp);
    }
    return style;
}
