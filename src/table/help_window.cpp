#include "table/help_window.h"

namespace mHelp {
void ShowContents() {}
void ShowTopic(int16_t, QWidget*) {}
QWidget* HelpWindow() { return nullptr; }
int16_t CurrentTopic() { return -1; }
QString PageHtml(int16_t) { return {}; }
} // namespace mHelp
