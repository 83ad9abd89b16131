#include "platform/settings.h"

#include <QSettings>
#include <QStringList>

#include "platform/record.h"

namespace {

// The store is ~/.config/Corvane_Software.ini, section [Settings].
class Store {
public:
    Store() : settings_(QSettings::IniFormat, QSettings::UserScope, "Corvane_Software") {
        settings_.beginGroup("Settings");
    }
    QSettings& operator*() { return settings_; }
    QSettings* operator->() { return &settings_; }

private:
    QSettings settings_;
};

}  // namespace

QString GetSetting(const QString& key, const QString& defaultValue) {
    Store store;
    const QVariant value = store->value(key);
    if (!value.isValid()) return defaultValue;
    // A hand-edited value with unquoted commas reads back as a list.
    const QString text =
        value.typeId() == QMetaType::QStringList ? value.toStringList().join(", ") : value.toString();
    // The program stores short values only; a huge one is damage, and taken in
    // whole it would freeze the window that shows it.
    return text.size() > kMaxRecordLineBytes ? defaultValue : text;
}

bool SaveSetting(const QString& key, const QString& value, QString* error) {
    Store store;
    store->setValue(key, value);
    // setValue alone may leave the file for later; sync writes it now, so status tells how this
    // save went.
    store->sync();
    if (store->status() == QSettings::NoError) return true;
    if (error) {
        *error = store->status() == QSettings::AccessError
                     ? QString("The settings file %1 cannot be written.").arg(store->fileName())
                     : QString("The settings file %1 is not in a readable format.")
                           .arg(store->fileName());
    }
    return false;
}
