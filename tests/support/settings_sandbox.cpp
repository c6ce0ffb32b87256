#include "settings_sandbox.h"

#include "records/settings_store.h"

#include <QSettings>
#include <QStandardPaths>
#include <QVariant>
#include <vector>

namespace {

// The user settings folders of the sandboxes alive, innermost last.
std::vector<QString>& activePaths()
{
    static std::vector<QString> paths;
    return paths;
}

// The store keeps its file open for the run: it opens the new one when next used.
void pointSettingsAt(const QString& dir)
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir);
    Registry.Reopen();
}

// Opens the store's file directly (fallbacks off, as the store reads it).
struct RawStore : QSettings {
    RawStore() : QSettings(cRegistry::StorePath(), QSettings::NativeFormat) { setFallbacksEnabled(false); }
};

} // namespace

SettingsSandbox::SettingsSandbox()
{
    // Outside any sandbox QSettings uses the config folder of QStandardPaths,
    // which test_main puts into test mode.
    m_previous = activePaths().empty() ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                                       : activePaths().back();
    if (!m_dir.isValid())
        qFatal("settings sandbox: cannot create a temporary folder");
    activePaths().push_back(m_dir.path());
    pointSettingsAt(m_dir.path());
}

SettingsSandbox::~SettingsSandbox()
{
    activePaths().pop_back();
    pointSettingsAt(m_previous);
}

QString SettingsSandbox::storeFile() { return cRegistry::StorePath(); }

void SettingsSandbox::writeText(const QString& section, const QString& key, const QString& text)
{
    RawStore store;
    store.setValue(section + u'/' + key, text);
    store.sync();
}

std::optional<QString> SettingsSandbox::readText(const QString& section, const QString& key)
{
    const QVariant value = RawStore().value(section + u'/' + key);
    if (!value.isValid())
        return std::nullopt;
    return value.toString();
}
