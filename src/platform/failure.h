#pragma once

#include <QString>

#include <stdexcept>

// A failure that ends a command and reaches the command's own recovery: an unreadable folder, a
// file that cannot be opened or written, a settings file that cannot be converted. platform/
// throws it for what the system refused; commands catch it and show their message, and procedures
// below them report nothing themselves.
class CommandFailure : public std::runtime_error {
public:
    explicit CommandFailure(const QString& what) : std::runtime_error(what.toStdString()), what_(what) {}
    const QString& message() const { return what_; }

private:
    QString what_;
};
