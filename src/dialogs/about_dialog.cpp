#include "dialogs/dialogs.h"

class QWidget;

namespace Dialogs {
void OpenAbout(QWidget*) {}
} // namespace Dialogs
