#pragma once
// The item delegate of every list view of the design-surface windows: it
// draws a cell as the style draws it, keeps that picture for each text, size,
// state and palette, and copies it after. A list that gains a row at the top
// repaints every row, and each row then shows what the row above showed.
// Cells that are selected, under the mouse, focused, checkable or with an
// icon or a background of their own are drawn each time.
#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QStyledItemDelegate>

class ListCellPictures final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Everything a cell's drawing depends on.
    struct Cell {
        QString text;
        int width, height, state, features;
        qint64 palette;
        QFont font;
        int alignment, elide, direction;
        qreal ratio;
        bool operator==(const Cell&) const = default;
    };

private:
    mutable QHash<Cell, QPixmap> pictures_;
};

size_t qHash(const ListCellPictures::Cell& c, size_t seed = 0);
