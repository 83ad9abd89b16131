#pragma once
// Running the main window's load in a test: a start folder with data and
// shared folders, a fixed screen and clock, scripted boxes, and a driver that
// answers the own-station window with real key presses and a click on Done.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "log/own_station_window.h"
#include "model/state.h"
#include "platform/widgets/key_clicks.h"
#include "platform/widgets/vb_textbox.h"
#include "startup/shared_prefs.h"

inline QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
}

// The preferences file with the given size, taskbar mode and operating time.
inline QByteArray PrefsWith(int fontScale, int taskbar = 0, const char* prior = "0") {
    return "\"K1ABC\"\r\n\"CT\"\r\n0\r\n\"USA\"\r\n72.5\r\n41.5\r\n" + QByteArray::number(fontScale) +
           "\r\n255\r\n16711680\r\n\"CW\"\r\n\"NA\"\r\n" + prior + "\r\n0\r\n" +
           QByteArray::number(taskbar) + "\r\n";
}

// Sets the folders of a start in the test's own current folder.
inline void UseTestFolders() {
    AppFolders& f = State().Folders;
    f.StartDir = QDir::currentPath();
    f.StartDrive = f.StartDir.left(1);
    f.SharedDir = QDir::current().filePath("Shared");
    f.DataDir = QDir::current().filePath("Data");
    QDir().mkpath(f.SharedDir);
    QDir().mkpath(f.DataDir + "/BACKUP");
    LoadSharedPrefs(f.SharedDir + "/SharedUserPreferences.xml");
}

// Answers the own-station window each time it opens: types the call and the
// state, then clicks Done. `seen` counts the windows answered.
class StationWindowDriver : public QObject {
public:
    explicit StationWindowDriver(QString call = "k1abc", QString state = "ct")
        : call_(std::move(call)), state_(std::move(state)) {
        connect(&poll_, &QTimer::timeout, this, [this] { Poll(); });
        poll_.start(5);
    }
    int seen = 0;

private:
    void Poll() {
        auto* w = qobject_cast<class frmStationID*>(QApplication::activeModalWidget());
        if (busy_ || !w || !w->isVisible()) return;
        busy_ = true;
        ++seen;
        QApplication::setActiveWindow(w);
        w->Text1->setFocus();
        w->Text1->SetText(QString());
        keys::Type(w->Text1, call_);
        w->Text5->setFocus();
        w->Text5->SetText(QString());
        keys::Type(w->Text5, state_);
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        busy_ = false;
    }
    bool busy_ = false;
    QString call_, state_;
    QTimer poll_;
};
