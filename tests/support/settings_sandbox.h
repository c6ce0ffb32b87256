#pragma once
// Moves the per-user settings (and with them the settings store) into a fresh
// temporary folder for the lifetime of the object, so that a test never reads
// or writes the user's own settings. Sandboxes may nest; the destructor puts
// back the folder that was in force before. Both make the store open the file
// of the folder in force when it is next used.
//
//     SettingsSandbox sandbox;
//     QVERIFY(sandbox.isValid());
//     Registry.SetColorIndex(5);   // lands in sandbox.path()

#include <QString>
#include <QTemporaryDir>
#include <optional>

class SettingsSandbox {
public:
    SettingsSandbox();
    ~SettingsSandbox();
    SettingsSandbox(const SettingsSandbox&) = delete;
    SettingsSandbox& operator=(const SettingsSandbox&) = delete;

    bool isValid() const { return m_dir.isValid(); }
    // The folder that QSettings uses for user settings while the sandbox lives.
    QString path() const { return m_dir.path(); }
    // The file of the settings store inside it.
    static QString storeFile();

    // Puts a raw text under section/key, bypassing cRegistry, as an outside
    // edit would (e.g. writeText("Data", "ColorIndex", "abc")).
    static void writeText(const QString& section, const QString& key, const QString& text);
    // The raw text under section/key; nullopt when the key is missing.
    static std::optional<QString> readText(const QString& section, const QString& key);

private:
    QTemporaryDir m_dir;
    QString m_previous;
};
