/*
 * Reports no volumes: the table it returns is always empty.
 */
#include "platform/volumes.h"

VolumeTable LiveVolumeTable()
{
    return {};
}
