#pragma once

#include <QString>
#include <QUrl>

#include <functional>

// The error ShellOpen reports for a refused request: the shell's result code translated into
// the program's own error number and description.
struct ShellError {
    int code = 0; // the shell's result code, 0 to 32
    qint64 number = 0;
    QString description;
    QString source; // the executable's name followed by ".GShell"
};

// The shell's result codes the program gives or looks at itself; above 32 the request was taken.
namespace ShellResult {
constexpr int FileNotFound = 2;
constexpr int PathNotFound = 3;
constexpr int AccessDenied = 5;
constexpr int NoAssociation = 31;
} // namespace ShellResult

// The error of one shell result code from 0 to 32.
ShellError ShellErrorForCode(int code);

// How the desktop is asked to open a URL; true when it took the request.
using UrlOpener = std::function<bool(const QUrl&)>;

// Opens a file or web address with its associated program. A local file is checked first, so that
// the platform's failures map onto the shell's codes: a missing folder 3, a missing file 2, an
// unreadable file 5, a type without an associated program 31. On Windows the shell itself answers.
// Parameters and a working folder, which no caller gives, are passed to a started program.
bool ShellOpen(const QString& file, int showState, const QString& parameters, const QString& workingFolder,
               const QString& verb, const UrlOpener& opener, ShellError* error = nullptr);

// The result code a local file would give before it reaches the opener; 33 when none of the checks
// refuses it. `hasAssociation` answers whether a file of that kind has a program to open it.
int ShellCheckLocalFile(const QString& path, const std::function<bool(const QString&)>& hasAssociation);
