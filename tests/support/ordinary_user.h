#pragma once

#include <QString>

#include <functional>

// Runs `body` with the file rights of an ordinary user, so that tests of unreadable files and
// folders hold as root too, where permission bits stop nothing. For an ordinary user it simply runs.
// For root it runs in a forked child that has become the user "nobody" and owns `folder` (the
// test's temporary folder, so the child can work there); the child's failures are the test's.
void AsOrdinaryUser(const QString& folder, const std::function<void()>& body);
