#pragma once

#include <QString>

// Ends the process with `status` without running the destructors of what is still alive, once every
// output stream is flushed: the system takes a million records back at once, where freeing them one
// by one takes longer than the rest of a command's end. Only for the very end of a program whose
// files are all written (each is committed before its command returns). In a build with the leak
// checker, which must see every block freed, it returns and the program ends as usual.
void ExitWithoutTeardown(int status);

// Hands what is left of standard output to its file; false, with the system's reason, when that or
// an earlier write to it failed (a full disk, a closed terminal).
bool StandardOutputWritten(QString* error);
