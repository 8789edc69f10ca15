#pragma once

#include <QString>

#include <stdexcept>

// A failure that ends a command and reaches the command's own recovery: an unreadable folder, a
// file that cannot be opened or written, a settings file that cannot be converted. Commands catch
// it and show their message; procedures below them report nothing themselves.
class CommandFailure : public std::runtime_error {
public:
    explicit CommandFailure(const QString& what) : std::runtime_error(what.toStdString()), what_(what) {}
    const QString& message() const { return what_; }

private:
    QString what_;
};

// Thrown by a scan at its next yield once the user has stopped it or ended the program: it passes
// every skip-and-go-on rule of a scan, so the command ends at once and its atomic writes leave the
// old files as they were. A command that scans catches it and shows the old list again.
class CommandStopped : public std::runtime_error {
public:
    CommandStopped() : std::runtime_error("The scan was stopped.") {}
};
