// The main window's recent-contacts list: the last 20 or all contacts, newest
// first, a once-only sort by a column, the Edit and Delete buttons, the right
// click that edits and the copy to the clipboard.
#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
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
    ListView1->clear();
    const int first = FirstListedRecord(log.ContactCount, State().Entry.ListAll == 1);
    QList<QTreeWidgetItem*> rows;
    rows.reserve(std::max(0, log.ContactCount - first + 1));
    for (int n = log.ContactCount; n >= first; --n)
        rows << new QTreeWidgetItem(RecentRowTexts(log, n));
    ListView1->addTopLevelItems(rows);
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
