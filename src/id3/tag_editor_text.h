#pragma once

#include <QString>

// The texts the tag editor shows the user, shared by the window and the command-line front.
inline const QString kTagEditorTitle = QStringLiteral("ID3 Tag Editor");
inline const QString kFileAccessError = QStringLiteral("File access error.");
