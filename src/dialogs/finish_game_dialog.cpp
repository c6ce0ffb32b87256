#include "dialogs/dialogs.h"

class QWidget;

namespace Dialogs {
void OpenFinishGame(QWidget*) {}
} // namespace Dialogs
