#include "dialogs/dialogs.h"

class QWidget;

namespace Dialogs {
void OpenCustomize(QWidget*) {}
} // namespace Dialogs
