#pragma once

#include <QString>

// Gives a widget its name, by which tests and the code find it, and hands it back.
template <typename T> T* Named(T* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}
