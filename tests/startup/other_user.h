#pragma once
// Runs a step as a user without rights to the test's files, so that "cannot
// read" and "cannot list" cases happen even when the tests run as root.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <unistd.h>

template <typename Step>
void RunAsOtherUser(Step step) {
    if (::geteuid() != 0) {
        step();
        return;
    }
    // The other user must reach the test's folders; only those are opened up, never /tmp.
    const QString temp = QDir::tempPath() + "/";
    for (QString dir = QDir::currentPath(); dir.startsWith(temp); dir = QFileInfo(dir).path())
        QFile::setPermissions(dir, QFile::permissions(dir) | QFile::ExeOther);
    ASSERT_EQ(::setegid(65534), 0);
    ASSERT_EQ(::seteuid(65534), 0);
    step();
    ASSERT_EQ(::seteuid(0), 0);
    ASSERT_EQ(::setegid(0), 0);
}
