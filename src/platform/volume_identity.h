#pragma once

#include "platform/volumes.h"

#include <QString>

// The identity the system gives the file system on `device` mounted at `root`: UUID and label as
// libblkid reads them (Windows: the volume serial number and label of the drive), capacity and
// free bytes of the mounted file system. What cannot be read stays unknown.
VolumeIdentity ReadVolumeIdentity(const QString& device, const QString& root);
