#include "dialogs/dialogs.h"

class QWidget;

namespace Dialogs {
void OpenStatistics(QWidget*) {}
} // namespace Dialogs
