#pragma once
// Windows-1252 text: every file of the program is bytes in this code page.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

QString DecodeCp1252(QByteArrayView bytes);
// Characters outside the code page become '?'.
QByteArray EncodeCp1252(QStringView text);
// The same, appended to bytes without an intermediate copy.
void AppendCp1252(QByteArray& bytes, QStringView text);
// The same, written at out, which has room for text.size() bytes; the bytes written.
qsizetype WriteCp1252(char* out, QStringView text);
