#include "dialogs/dialogs.h"

class QWidget;

namespace Dialogs {
void OpenPlayers(QWidget*) {}
} // namespace Dialogs
