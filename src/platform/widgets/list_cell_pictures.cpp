/*
 * Paints plain list cells from a cache of pixmaps. paint() fills in the cell's full style option,
 * asks IsPlain() whether it may be cached, and looks it up by everything that shapes its drawing.
 * A miss renders the cell once through the base delegate; either way the pixmap is then copied to
 * the cell's place.
 */
#include "platform/widgets/list_cell_pictures.h"

#include <QHashFunctions>
#include <QPainter>

namespace {

// A cell drawn on nothing but the view's base colour, as the picture is.
bool IsPlain(const QStyleOptionViewItem& o) {
    constexpr QStyle::State kLively = QStyle::State_Selected | QStyle::State_MouseOver | QStyle::State_HasFocus;
    constexpr QStyleOptionViewItem::ViewItemFeatures kDrawn =
        QStyleOptionViewItem::Alternate | QStyleOptionViewItem::HasCheckIndicator |
        QStyleOptionViewItem::HasDecoration;
    return !(o.state & kLively) && !(o.features & kDrawn) && o.backgroundBrush.style() == Qt::NoBrush &&
           o.palette.base().style() == Qt::SolidPattern && !o.rect.isEmpty();
}

// The pictures kept: a list of 20 rows of 9 columns, with room for more.
constexpr qsizetype kMostPictures = 512;

}  // namespace

// Alignment, elide mode, direction and ratio are left out; cells differing only there share a hash
// and operator== still separates them.
size_t qHash(const ListCellPictures::Cell& c, size_t seed) {
    return qHashMulti(seed, c.text, c.width, c.height, c.state, c.features, c.palette, c.font);
}

void ListCellPictures::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem o = option;
    initStyleOption(&o, index);
    if (!IsPlain(o)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const qreal ratio = painter->device()->devicePixelRatioF();
    const Cell cell{o.text,
                    o.rect.width(),
                    o.rect.height(),
                    static_cast<int>(o.state),
                    static_cast<int>(o.features),
                    o.palette.cacheKey(),
                    o.font,
                    static_cast<int>(o.displayAlignment),
                    static_cast<int>(o.textElideMode),
                    static_cast<int>(o.direction),
                    ratio};
    auto found = pictures_.constFind(cell);
    if (found == pictures_.constEnd()) {
        // At 512 entries the whole cache is dropped and later repaints refill it.
        if (pictures_.size() >= kMostPictures) pictures_.clear();
        // Sized in device pixels: a 100 x 20 cell at ratio 1.5 gets a 150 x 30 pixmap.
        QPixmap picture(o.rect.size() * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(o.palette.base().color());
        QPainter on(&picture);
        QStyleOptionViewItem atOrigin = option;
        // The key holds no position, so the picture is drawn at the origin and serves any row.
        atOrigin.rect.moveTopLeft(QPoint(0, 0));
        QStyledItemDelegate::paint(&on, atOrigin, index);
        on.end();
        found = pictures_.insert(cell, picture);
    }
    painter->drawPixmap(o.rect.topLeft(), *found);
}
