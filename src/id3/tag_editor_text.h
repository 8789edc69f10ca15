#pragma once

#include "core/command/user_texts.h"

#include <QString>

// The texts the tag editor shows the user, shared by the window and the command-line front.
inline const QString kTagEditorTitle = QStringLiteral("ID3 Tag Editor");
