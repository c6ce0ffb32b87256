#pragma once
// The settings store of a measuring tool: the program's organisation and
// application names, in a temporary folder that lives as long as the object,
// so that a tool never reads or changes the user's own settings.

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

struct ThrowawaySettings {
    ThrowawaySettings()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
        QCoreApplication::setOrganizationName(QStringLiteral("Tavrenne"));
        QCoreApplication::setApplicationName(QStringLiteral("Tavrenne"));
    }
    QTemporaryDir folder;
};
