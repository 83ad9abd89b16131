// The main window's recent-contacts list: the last 20 or all contacts, newest
// first, a once-only sort by a column, the Edit and Delete buttons, the right
// click that edits and the copy to the clipboard.
#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>

#include <algorithm>
#include <vector>

#include "log/form1.h"
#include "log/recent_list.h"
#include "model/state.h"
#include "platform/widgets/vb_textbox.h"

namespace {

QStringList RowTexts(const QTreeWidgetItem* row, int columns) {
    QStringList texts;
    for (int c = 0; c < columns; ++c) texts << row->text(c);
    return texts;
}

}  // namespace

void Form1::ListContacts() {
    const ContactLog& log = State().Log;
    const bool all = State().Entry.ListAll == 1;
    ListView1->clear();
    const int first = FirstListedRecord(log.ContactCount, all);
    QList<QTreeWidgetItem*> rows;
    rows.reserve(std::max(0, log.ContactCount - first + 1));
    for (int n = log.ContactCount; n >= first; --n)
        rows << new QTreeWidgetItem(RecentRowTexts(log, n));
    ListView1->addTopLevelItems(rows);
    listedNewest_ = all ? 0 : log.ContactCount;
}

void Form1::ListNewContact() {
    const ContactLog& log = State().Log;
    const int n = log.ContactCount;
    const int shown = n - 1 - FirstListedRecord(n - 1, false) + 1;
    if (State().Entry.ListAll == 1 || n < 1 || listedNewest_ != n - 1 ||
        ListView1->topLevelItemCount() != shown) {
        ListContacts();
        return;
    }
    // Nothing stays selected, as after a refill.
    ListView1->setCurrentItem(nullptr);
    ListView1->clearSelection();
    const QStringList newest = RecentRowTexts(log, n);
    if (shown == n - FirstListedRecord(n, false) + 1) {
        ShiftRowsDown(newest);
    } else {
        ListView1->insertTopLevelItem(0, new QTreeWidgetItem(newest));
    }
    listedNewest_ = n;
}

// A full list keeps its rows: each takes the texts of the row above and the
// top one the new texts. Told nothing, the list moves what it shows down by a
// row and draws only the new top row, where a changed model would lay out
// and draw every row and the header.
void Form1::ShiftRowsDown(const QStringList& newest) {
    const int rows = ListView1->topLevelItemCount();
    const int columns = ListView1->columnCount();
    {
        const QSignalBlocker quiet(ListView1->model());
        for (int r = rows - 1; r >= 0; --r) {
            QTreeWidgetItem* row = ListView1->topLevelItem(r);
            for (int c = 0; c < columns; ++c)
                row->setText(c, r > 0 ? ListView1->topLevelItem(r - 1)->text(c) : newest.value(c));
        }
    }
    const int height = ListView1->visualItemRect(ListView1->topLevelItem(0)).height();
    if (height > 0)
        ListView1->viewport()->scroll(0, height);
    else
        ListView1->viewport()->update();
}

void Form1::cmdList_Click() {
    EntryState& entry = State().Entry;
    if (entry.ListAll == 0) {
        cmdList->setText(QStringLiteral("All"));
        entry.ListAll = 1;
    } else {
        cmdList->setText(QStringLiteral("Last 20"));
        entry.ListAll = 0;
    }
    ListContacts();
    txtCall->setFocus();
}

void Form1::ListView1_ColumnClick(int column) {
    if (column < 0 || column >= ListView1->columnCount()) return;
    listedNewest_ = 0;  // sorted: the next contact refills the list
    QTreeWidgetItem* selected = ListView1->selectedItems().value(0);
    std::vector<QTreeWidgetItem*> rows;
    rows.reserve(ListView1->topLevelItemCount());
    while (ListView1->topLevelItemCount() > 0) rows.push_back(ListView1->takeTopLevelItem(0));
    std::stable_sort(rows.begin(), rows.end(), [column](QTreeWidgetItem* a, QTreeWidgetItem* b) {
        return ListTextLess(a->text(column), b->text(column));
    });
    ListView1->addTopLevelItems(QList<QTreeWidgetItem*>(rows.begin(), rows.end()));
    // A row stands for its record whatever the order, so the selection stays.
    if (selected) ListView1->setCurrentItem(selected);
}

void Form1::ListView1_ItemClick(QTreeWidgetItem*) {
    if (ListView1->topLevelItemCount() == 0) return;
    cmdEdit->setVisible(true);
    cmdDelete->setVisible(true);
}

// Keeps the buttons up while the operator moves from the list to one of them.
void Form1::ListView1_LostFocus() { ListView1_ItemClick(nullptr); }

void Form1::ListView1_MouseUp(Qt::MouseButton button) {
    if (button != Qt::RightButton) return;
    if (ListView1->topLevelItemCount() == 0) return;
    cmdEdit_Click();
}

void Form1::mnuCopyListtoClipboard_Click() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    const int columns = ListView1->columnCount();
    QStringList titles = RowTexts(ListView1->headerItem(), columns);
    std::vector<QStringList> rows;
    rows.reserve(ListView1->topLevelItemCount());
    for (int r = 0; r < ListView1->topLevelItemCount(); ++r)
        rows.push_back(RowTexts(ListView1->topLevelItem(r), columns));
    clipboard->setText(ListClipboardText(titles, rows));
}
