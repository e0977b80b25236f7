// Children are collected as soon as they end: a SIGCHLD handler waits for every finished
// child without blocking, so a launched program never lingers as a zombie, whether the
// program is busy, idle or in a dialog.
#pragma once

namespace platform::launch {

// Installs the handler once per process; later calls do nothing.
void CollectEndedChildren();

}  // namespace platform::launch
