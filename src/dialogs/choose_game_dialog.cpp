#include "dialogs/dialogs.h"

class QWidget;

namespace Dialogs {
void OpenChooseGame(QWidget*) {}
} // namespace Dialogs
