#pragma once

#include <QIcon>

// The program's own icon, the one its desktop entry shows, for its windows and the about box.
QIcon ProgramIcon();
