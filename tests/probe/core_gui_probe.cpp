// Built only by a test that expects the build to fail: the core's include guard must reject it.
#include <QtWidgets/QWidget>

void probe() {}
