#pragma once
// The window's word to the player when the settings cannot be saved.

#include <QString>

class QWidget;

namespace SettingsNotice {
// The text of the notice, naming the settings file.
QString Text(const QString& file);
// From now on the store's failure to save opens, once and without waiting for
// the player, a notice owned by `owner` (titled "Tavrenne", OK, plain text).
void Install(QWidget* owner);
} // namespace SettingsNotice
