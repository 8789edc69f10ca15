#pragma once

#include <QIcon>

// The pictures of the toolbar and the table: the desktop theme's icon when it has one, otherwise a
// simple picture drawn here, so that no button is ever empty.
enum class Picture { CreateList, SaveCopy, OpenList, DeleteItem, RenameItem, Search, Refresh, AudioFile };

QIcon PictureIcon(Picture picture);
// The drawn picture alone, without asking the theme.
QIcon DrawnIcon(Picture picture);
