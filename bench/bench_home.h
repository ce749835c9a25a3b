#pragma once

#include <QString>

// Points HOME and the XDG folders at a folder of the benchmark's own, so that the data module
// opens the generated store and never the user's.
void useHome(const QString& home);
// Points XDG_RUNTIME_DIR at the folder, made for the user alone: the program keeps what a run
// needs beside the store there, away from the user's own.
void useRuntimeFolder(const QString& folder);
