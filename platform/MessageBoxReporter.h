#pragma once
// The desktop's report of a run-time error: a message box, where a display is present to show
// it. The report has gone to standard error already.

// Makes the message box the run-time error's reporter for the rest of the program.
void InstallMessageBoxReporter();
