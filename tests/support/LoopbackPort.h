#pragma once
// A TCP port on 127.0.0.1 that nothing listens on right now, for the private
// servers the tests start; 0 when none could be found.
#include <QtGlobal>

quint16 freeLoopbackPort();
