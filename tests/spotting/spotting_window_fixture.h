#pragma once
// The DX spotting window as the operator reaches it: the real main window,
// DX Spotting > Configure, clicks on routes and buttons, and the link's
// events let run until something shows.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QListWidget>
#include <QTest>

#include "log/form1_test_support.h"
#include "spotting/dx_spotting_window.h"
#include "support/program_folders.h"

class SpottingWindowFixture : public Form1Fixture {
protected:
    class Form1& Main() {
        if (!main_) main_ = &LoadWindow();
        return *main_;
    }
    // DX Spotting > Configure.
    class PacketSpotfrm& Configure() {
        Main().mnuDXSpotting->trigger();
        class PacketSpotfrm& w = PacketSpotfrm();
        QApplication::setActiveWindow(&w);
        return w;
    }
    void ClickRoute(class PacketSpotfrm& w, const QString& route) {
        QListWidgetItem* item = w.List1->findItems(route, Qt::MatchExactly).value(0);
        ASSERT_TRUE(item);
        QTest::mouseClick(w.List1->viewport(), Qt::LeftButton, {}, w.List1->visualItemRect(item).center());
    }
    // A button clicked where its caption stands (an option button takes a
    // click on its circle and caption, not on the blank beyond).
    void Click(QAbstractButton* button) {
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }
    QByteArray SettingsBytes() { return FileBytes(QDir::current().filePath(QStringLiteral("PackSpot.txt"))); }
    void WriteSettings(const QByteArray& bytes) { WriteAll(QDir::current().filePath(QStringLiteral("PackSpot.txt")), bytes); }
    // Lets the link's timer and events run until pred holds (two seconds at most).
    template <class Pred>
    bool Within(Pred pred, int ms = 2000) {
        QElapsedTimer t;
        t.start();
        while (!pred() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return pred();
    }

    class Form1* main_ = nullptr;
};
