#pragma once

#include <QStringList>

#include <functional>

// Runs one command line (the arguments after the program's name) with its output on the
// process's standard output and error, and gives the exit status. Needs a QCoreApplication.
// `ended`, when given, is called with the status once a command has run, while its list is still
// in memory: the program ends there without the cost of letting a million records go.
int RunCli(QStringList args, const std::function<int(int status)>& ended = {});
