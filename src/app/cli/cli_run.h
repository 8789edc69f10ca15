#pragma once

#include <QStringList>

// Runs one command line (the arguments after the program's name) with its output on the
// process's standard output and error, and gives the exit status. Needs a QCoreApplication.
int RunCli(QStringList args);
