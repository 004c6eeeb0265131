#pragma once
// Turns SIGTERM and SIGINT into an ordinary close of the main window, so
// the usual shutdown runs instead of the process dying mid-write.
class QWidget;

void closeWindowOnTerminationSignals(QWidget *window);
