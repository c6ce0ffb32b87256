#include "dialogs/dialogs.h"

class QWidget;

namespace Dialogs {
void OpenSelectModeless(QWidget*) {}
void OpenSelectModal(QWidget*) {}
QWidget* SelectDialog() { return nullptr; }
} // namespace Dialogs
