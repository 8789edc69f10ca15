#pragma once

#include <QIcon>

// The pictures of the toolbar and the table, drawn here in colour, each with a disabled look of its
// own (grey, pale and faint), so that a greyed button reads as greyed on every desktop. The themes'
// pictures are not taken: many are grey already, and then enabled and disabled look alike.
enum class Picture {
    CreateList,
    SaveCopy,
    OpenList,
    DeleteItem,
    RenameItem,
    Search,
    Refresh,
    AudioFile,
    Disks
};

QIcon PictureIcon(Picture picture);
