/*
 * Both start hooks do nothing here; the desktop needs neither step.
 */
#include "PageSetup.h"

namespace PageSetup {

void beforeWindow() {}

void afterWindow(QWidget &) {}

} // namespace PageSetup
