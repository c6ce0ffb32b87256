/*
 * Runs the registered test classes one after another under a single QApplication, with user
 * settings sent to a temporary folder, and turns the summed failures into the exit code.
 */
#include "test_registry.h"

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <memory>

namespace test_support {
std::vector<Entry>& registry()
{
    // Built on first use, so that Register objects in other source files can add entries during
    // static initialisation, whatever order those files come in.
    static std::vector<Entry> entries;
    return entries;
}
} // namespace test_support

int main(int argc, char* argv[])
{
    // Never touch the user's own settings or data.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    // A folder of this run for every settings file, whatever a test forgets.
    QTemporaryDir settingsDir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());

    const char* only = nullptr;
    std::vector<char*> args{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (i == 1 && argv[i][0] != '-')
            only = argv[i];
        else
            args.push_back(argv[i]);
    }

    int failures = 0;
    int run = 0;
    for (const auto& entry : test_support::registry()) {
        if (only && std::strcmp(only, entry.name) != 0)
            continue;
        std::unique_ptr<QObject> test(entry.make());
        failures += QTest::qExec(test.get(), int(args.size()), args.data());
        ++run;
    }
    // Without this check a misspelt class name would run nothing and still exit with 0.
    if (only && run == 0) {
        qWarning("no test class named %s", only);
        return 1;
    }
    return failures == 0 ? 0 : 1;
}
