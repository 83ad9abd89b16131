#pragma once
// The telnet route's texts: what the monitor shows when a connection is
// tried, when text cannot go out yet, and for each socket error number.
#include <QString>
#include <QStringView>

// Replaces the monitor text when a connection is tried.
QString TelnetAttemptText(QStringView host, int port);
// Appended when Enter finds no connection.
QString TelnetNotConnectedText();
// The message of a socket error number; "Error number N" for a number
// without a text of its own.
QString TelnetErrorText(int number);
