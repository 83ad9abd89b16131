#pragma once
#include <QString>

// The part of a call sign that file names are built from: its leading run of
// digits and capital letters, or "YourCall" when there is none.
QString CallPart(const QString& call);
