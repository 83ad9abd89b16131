#pragma once
// The per-user settings store: application "Corvane_Software", section
// "Settings", text values; a missing key reads as the default given.
#include <QString>

QString GetSetting(const QString& key, const QString& defaultValue = QString());
// Returns false (with the reason) when the store cannot be written.
bool SaveSetting(const QString& key, const QString& value, QString* error = nullptr);
